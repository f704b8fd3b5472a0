// demoart: draws the demo game's generated images into a folder as PNG files.
//   demoart <output folder>        the renderer's test images (data/gfx/demo):
//     checker.png  64 x 64 opaque red/white checker of 8-pixel squares
//     disc.png     64 x 64 white disc whose alpha falls from 255 at the centre to 0 at the rim
//     glow.png     64 x 64 orange glow for additive drawing, alpha 255, colour falling off
//     frame.png    32 x 32 opaque blue square with a one-pixel yellow border
//   demoart --ui <output folder>   the UI art (data/ui_img, see palette.h for the palette):
//     button_off/over/down.png, skin/panel_*.png and skin/button_*_*.png nine-slice cells,
//     sparkle.png, coin.png, heart.png, backdrop.png, english/ribbon.png, german/ribbon.png,
//     dim.png, fade_bg.png, workshop_bg.png, credits_bg.png, banner.png (the game-flow screens),
//     row_select/row_hover.png, drop_button/drop_list.png, note.png, note_grip.png,
//     graph_fill/dot/column.png, line.png, cal_even/odd/head/today.png (the gallery screen)
//   demoart --fx <output folder>   the particle art (data/fx): star.png, puff.png, drop.png,
//     glow.png (white shapes the effects tint) and dusk.png (the card glowing effects sit on)
//   demoart --garden <data folder> the garden's art (see garden_art.h): chars/pip_*.png,
//     fx/pond_water.png, fx/flag.png, decals/spr_glow_007.png, ui_img/garden_bg.png
//   demoart --story <data folder>  the story art: cutscene/harbour.png, shop.png, market.png
//     (the three story pictures), ui_img/story_frame.png (laid over them) and
//     ui_img/blank_cutscene.jpg (shown before a scene's picture is in)
//   demoart --scene <output folder>   the scene art (data/scene): harbour.jpg (the harbour at
//     dusk), clouds, boat, glows, shimmer, pier and pennant pieces the scenes animate, and the
//     frames of the cutscene characters Mira and Tobin
//   demoart --rooms <data folder>  the demo rooms' art (see room_art.h): keeper/kitchen_bg.jpg
//     and the kitchen's things (keeper/*.png), the shore's sea, land, gull, crab and starfish,
//     and the water's texture img/water_texture.jpg
//   demoart --slides <data folder>  the sliding puzzles' art (see slide_art.h):
//     keeper/puzzles/window_slide/ and keeper/puzzles/net_rows/
//   demoart --menu <data folder>   the start-up and menu art (see menu_art.h): distro/studio.jpg
//     (the studio's splash page), ui_img/logo.png, ui_img/row*.png, ui_img/arrow_*.png
//   demoart --editor <data folder>   the developer editors' art (see editor_art.h): the colour
//     picker's pieces under framework/ and effects/default_part.png
//   demoart --signals <data folder>  the signal puzzles' art (see signal_art.h): the flag
//     board, the knot board and the lamp wall under keeper/puzzles/, the paint pots' icons
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart_lock_art.h"
#include "editor_art.h"
#include "fx_art.h"
#include "garden_art.h"
#include "jigsaw_pairs_art.h"
#include "menu_art.h"
#include "room_art.h"
#include "scene_art.h"
#include "signal_art.h"
#include "slide_art.h"
#include "story_art.h"
#include "tool_args.h"
#include "ui_art.h"

#include "image_write.h"

namespace demoart {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    return tool::WriteImage("demoart", path, width, height, rgba);
}

bool WriteJpg(const std::string& path, int width, int height, const uint8_t* rgba) {
    return tool::WriteImage("demoart", path, width, height, rgba, true);
}

}  // namespace demoart

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

bool Save(const std::string& path, int w, int h, const std::vector<Rgba>& px) {
    return demoart::WritePng(path, w, h, &px[0].r);
}

uint8_t Byte(float v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v + 0.5f); }

bool DrawRenderImages(const std::string& dir) {
    const int n = 64;
    std::vector<Rgba> checker(n * n), disc(n * n), glow(n * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool red = ((x / 8) + (y / 8)) % 2 == 0;
            checker[y * n + x] = red ? Rgba{255, 0, 0, 255} : Rgba{255, 255, 255, 255};
            const float dx = float(x) + 0.5f - 32.0f, dy = float(y) + 0.5f - 32.0f;
            const float d = std::sqrt(dx * dx + dy * dy) / 32.0f;
            disc[y * n + x] = Rgba{255, 255, 255, Byte(255.0f * (1.0f - d))};
            const float k = std::max(0.0f, 1.0f - d);
            glow[y * n + x] = Rgba{Byte(255 * k), Byte(128 * k), Byte(32 * k), 255};
        }
    }
    std::vector<Rgba> frame(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            frame[y * 32 + x] = (x == 0 || y == 0 || x == 31 || y == 31) ? Rgba{255, 255, 0, 255}
                                                                         : Rgba{0, 0, 255, 255};
    return Save(dir + "/checker.png", n, n, checker) && Save(dir + "/disc.png", n, n, disc) &&
           Save(dir + "/glow.png", n, n, glow) && Save(dir + "/frame.png", 32, 32, frame);
}

const char kUsage[] =
    "usage: demoart [--ui | --fx | --garden | --story | --scene | --menu | --rooms | --slides |\n"
    "                --chart-lock | --jigsaw-pairs | --signals | --editor] <output folder>\n"
    "Draws the demo game's generated images as PNG files into the folder (made when missing).\n"
    "  (no option)  the renderer's test images (data/gfx/demo)\n"
    "  --ui         the UI art: buttons, skin cells, sprite sheets (data/ui_img)\n"
    "  --fx         the particle art: particle shapes and the dusk card (data/fx)\n"
    "  --garden     the garden's art: Pip, the pond, the flag, a glow and the backdrop\n"
    "               (the output folder is data/; the files go into its subfolders)\n"
    "  --story      the story art: the story pictures and their frame (data/cutscene), the\n"
    "               blank picture (data/ui_img); the output folder is data/\n"
    "  --scene      the scene art: the harbour backdrop, its animated pieces and the\n"
    "               cutscene characters' frames (data/scene)\n"
    "  --rooms      the demo rooms' art: the keeper's kitchen and its things (data/keeper);\n"
    "               the output folder is data/\n"
    "  --menu       the start-up and menu art: the studio's splash page, the logo, the\n"
    "               player rows and scroll arrows (the output folder is data/)\n"
    "  --slides     the sliding puzzles' art: the painted window's tiles and the net's\n"
    "               floats (data/keeper/puzzles); the output folder is data/\n"
    "  --chart-lock the chart puzzle's pieces and board and the lamp-room lock's plate and dial\n"
    "               (data/keeper/puzzles; the output folder is data/)\n"
    "  --jigsaw-pairs  the torn map jigsaw's desk and pieces and the lens pair game's cloth and\n"
    "               pictures (data/keeper/puzzles); the output folder is data/\n"
    "  --signals    the signal puzzles' art: flags, knots and lamps (keeper/puzzles); the\n"
    "               output folder is data/\n"
    "  --editor     the developer editors' art: the colour picker (data/framework) and the\n"
    "               default particle (data/effects); the output folder is data/\n"
    "  --help       this text\n";

}  // namespace

int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    bool ui = false, fx = false, garden = false, story = false, scene = false, menu = false,
         rooms = false, slides = false, signals = false, editor = false;
    bool chart_lock = false, jigsaw_pairs = false;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--ui")
            ui = true;
        else if (a == "--fx")
            fx = true;
        else if (a == "--garden")
            garden = true;
        else if (a == "--story")
            story = true;
        else if (a == "--scene")
            scene = true;
        else if (a == "--menu")
            menu = true;
        else if (a == "--rooms")
            rooms = true;
        else if (a == "--slides")
            slides = true;
        else if (a == "--chart-lock")
            chart_lock = true;
        else if (a == "--jigsaw-pairs")
            jigsaw_pairs = true;
        else if (a == "--signals")
            signals = true;
        else if (a == "--editor")
            editor = true;
        else if (tool::IsOption(a))
            return tool::UnknownOption("demoart", a, kUsage);
        else if (dir.empty())
            dir = a;
        else
            return tool::UsageError("demoart", "unexpected argument '" + a + "'", kUsage);
    }
    if (dir.empty()) return tool::UsageError("demoart", "no output folder", kUsage);
    if (!tool::MakeFolder("demoart", dir)) return 1;
    if (rooms && !tool::MakeFolder("demoart", dir + "/keeper")) return 1;
    if (editor) return demoart::DrawEditorArt(dir) ? 0 : 1;
    if (jigsaw_pairs) return demoart::DrawJigsawPairArt(dir) ? 0 : 1;
    if (chart_lock)
        return tool::MakeFolder("demoart", dir + "/keeper") && demoart::DrawChartLockArt(dir) ? 0
                                                                                              : 1;
    const bool ok = signals  ? demoart::DrawSignalArt(dir)
                    : slides ? demoart::DrawSlideArt(dir)
                    : rooms  ? demoart::DrawRoomArt(dir)
                    : menu   ? demoart::DrawMenuArt(dir)
                    : scene  ? demoart::DrawSceneArt(dir)
                    : garden ? demoart::DrawGardenArt(dir)
                    : story  ? demoart::DrawStoryArt(dir)
                    : fx     ? demoart::DrawFxArt(dir)
                    : ui     ? demoart::DrawUiArt(dir)
                             : DrawRenderImages(dir);
    return ok ? 0 : 1;
}
