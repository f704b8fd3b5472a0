// cardart: draws the card game's art (see card_art.h) into the data folder as PNG files.
//   cardart <data folder>
#include <cstdio>
#include <string>

#include "card_art.h"
#include "tool_args.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace demoart {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    const std::string temp = path + ".tmp";
    if (!stbi_write_png(temp.c_str(), width, height, 4, rgba, width * 4) ||
        std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "cardart: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace demoart

namespace {

const char* const kUsage =
    "usage: cardart <data folder>\n"
    "Draws the harbour card game's cards into <data folder>/keeper/puzzles/harbour_cards/:\n"
    "card_back.png, card_shadow.png, card_select.png and face_<suit>_<rank>.png.\n"
    "  --help       this text\n";

}  // namespace

int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    if (argc != 2 || tool::IsOption(argv[1]))
        return tool::UsageError("cardart", "one data folder", kUsage);
    const std::string dir = argv[1];
    if (!tool::MakeFolder("cardart", dir + "/keeper/puzzles/harbour_cards")) return 1;
    return demoart::DrawCardArt(dir) ? 0 : 1;
}
