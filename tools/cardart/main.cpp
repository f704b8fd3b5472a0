// cardart: draws the card game's art (see card_art.h) into the data folder as PNG files.
//   cardart <data folder>
#include <cstdio>
#include <string>

#include "card_art.h"
#include "tool_args.h"

#include "image_write.h"

namespace demoart {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    return tool::WriteImage("cardart", path, width, height, rgba);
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
