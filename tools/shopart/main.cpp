// shopart: draws the player's shop, its furniture, the trophies and the game's UI pieces into
// the data folder (see kUsage).
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "dog_art.h"
#include "shop_data.h"
#include "shop_room.h"
#include "story_art.h"
#include "tool_args.h"
#include "trophy_art.h"
#include "ui_write.h"

#include "image_write.h"

namespace demoart {

// The same tool::WriteImage as WriteJpg below, but with the last argument left at its default.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    return tool::WriteImage("shopart", path, width, height, rgba);
}

}  // namespace demoart

namespace shopart {

// Takes size and bytes from one canvas, so the two cannot disagree; the final true is what sets
// this call apart from WritePng's.
bool WriteJpg(const std::string& path, const Canvas& canvas) {
    return tool::WriteImage("shopart", path, canvas.Width(), canvas.Height(), canvas.Bytes().data(),
                            true);
}

}  // namespace shopart

namespace {

// Printed for --help and handed to each usage error in main, so a change to the argument loop
// there belongs here too.
const char kUsage[] =
    "usage: shopart [--preview <folder>] <data folder>\n"
    "Draws the shop and the game's pieces into the data folder (folders made when missing):\n"
    "  rooms/shop.lua and rooms/rm000_*.png   the shop room: every furniture item's picture\n"
    "  infos/shop.lua, ui_img/shop/*.png      the furniture records and their menu icons\n"
    "  trophies/, infos/trophies.lua, ui_img/trophy_icons/   the trophies, their shelf and icons\n"
    "  ui_img/game_sprites.lua (loaded by customers/sprites.lua) and ui_img/<clock, summary,\n"
    "               play, map, shopmenu, tutorial, rm, portraits>/   the UI pieces the modes,\n"
    "               the map and the menus name\n"
    "  customers/sprites.lua, customers/*.png  the customers' faces\n"
    "  ui_img/story/, story/*.jpg             the story popup's pictures and the opening's and\n"
    "               the final scene's first pictures\n"
    "  chars/dog_*.png, anim/dog_*.sbp        the hint button's dog and its three animations\n"
    "  --preview <folder>  also writes pictures of the shop as the player sees it at several\n"
    "               stages (shop_*.png) and sheets of the pieces (sheet_*.png) into the folder\n"
    "  --help       this text\n";

// The shop at one stage of the campaign: the item chosen per category, the cases and the
// trophies won.
struct Stage {
    // Becomes part of the file name shop_<name>.png, so two stages with one name would overwrite
    // each other's picture.
    const char* name;
    // Category name to item number. A category may be absent: WritePreviews reads a missing
    // display case as 0, the same as the explicit 0 in "mixed".
    std::map<std::string, int> chosen;
    int won;
};

// The first four stages build on one another: each copies the map before it and then raises or
// adds entries, so the order of the statements matters. "full" and "mixed" start from nothing.
std::vector<Stage> Stages() {
    using M = std::map<std::string, int>;
    const M first = {{"ceiling", 1},     {"counter", 1}, {"door", 1},   {"floor", 1},
                     {"parrotstand", 1}, {"wall", 1},    {"windows", 1}};
    // A copy, so the five additions below leave the seven entries of the opening stage as they
    // are.
    M early = first;
    for (const char* c : {"plant", "wallcabinet", "rug", "clock", "lamps"}) early[c] = 1;
    M middle = early;
    for (const char* c :
         {"wall", "floor", "windows", "door", "plant", "wallcabinet", "rug", "clock", "lamps"})
        middle[c] = 2;
    // Five categories appear for the first time here. The stage now has 17: nine at item 2, and
    // eight at item 1, namely these five and the untouched ceiling, counter and parrotstand.
    for (const char* c : {"phone", "sconces", "cabinet", "sidecases", "centercase"}) middle[c] = 1;
    M late = middle;
    for (const char* c : {"ceiling", "counter", "parrotstand", "sidecases", "centercase", "phone",
                          "sconces", "cabinet"})
        late[c] = 2;
    // The loop above lifted the eight categories still at 1, so the whole stage stands at 2 until
    // these two lines put plant and wall one further.
    late["plant"] = 3;
    late["wall"] = 3;
    M full;
    // Reads the highest item number from the category table, so this stage follows when a category
    // gains a variant; the numbers of the other stages are fixed here.
    for (const shopart::Category& c : shopart::Categories()) full[c.name] = c.variants;
    M mixed = {{"ceiling", 3},     {"counter", 2}, {"door", 3},    {"floor", 1},
               {"parrotstand", 3}, {"wall", 2},    {"windows", 1}, {"plant", 4},
               {"wallcabinet", 3}, {"rug", 1},     {"clock", 4},   {"lamps", 3},
               {"phone", 2},       {"sconces", 2}, {"cabinet", 3}, {"sidecases", 3},
               {"centercase", 0}};
    return {{"new", first, 0},  {"early", early, 4}, {"middle", middle, 12},
            {"late", late, 24}, {"full", full, 29},  {"mixed", mixed, 17}};
}

// The UI pieces put together as the screens show them, and the pieces alone on sheets.
bool WriteUiPreviews(const std::string& dir, const std::vector<shopart::UiPiece>& ui) {
    using namespace shopart;
    // Accepts a sprite name or a file path and returns a reference into `ui`, so nothing is
    // copied. A name that is not found is reported on stderr and gives a 1 x 1 canvas; the rest of
    // the picture is still composed and the result of the function does not change.
    auto find = [&](const std::string& name) -> const Canvas& {
        for (const UiPiece& p : ui)
            if (p.sprite == name || p.file == name) return p.canvas;
        // Static because the lambda returns a reference, which would dangle if it pointed to a
        // local canvas.
        static const Canvas none(1, 1);
        std::fprintf(stderr, "shopart: no piece %s\n", name.c_str());
        return none;
    };
    const Color backdrop = Mix(kTeal, kPlum, 0.4f);
    Canvas screen(1024, 768);
    // Dividing by 1400 and not by the height of 768 stops the blend at about 0.55 on the bottom
    // row, so the backdrop never turns fully coral.
    screen.Paint([&](float, float y, Color& col, float& a) {
        col = Mix(backdrop, kCoral, y / 1400.0f);
        a = 1.0f;
    });
    // the radial menu with its seven slots
    Compose(screen, find("ui_radialmenu_bg_001"), 20, 20);
    // Pieces are laid down in call order, later ones over earlier ones: background, connector,
    // then the slots.
    Compose(screen, find("ui_radial_connector_001"), 20, 20);
    const char* slots[7] = {"ui_df_002", "ui_js_003", "ui_ho_002",        "ui_nh_002",
                            "ui_pc_002", "ui_rm_002", "ui_radiallock_001"};
    for (int i = 0; i < 7; ++i) {
        // Starts at minus a quarter turn, straight up, and steps by a seventh of a turn; with y
        // growing downwards this runs clockwise. The slot centres lie 160 from (230, 230), and the
        // 50 taken off turns a centre into a top left corner: slot 0 lands at about (180, 20).
        const float a = -1.5708f + float(i) * 0.8976f;
        Compose(screen, find(slots[i]), int(230 + std::cos(a) * 160) - 50,
                int(230 + std::sin(a) * 160) - 50);
    }
    Compose(screen, find("ui_radial_exit_001"), 372, 28);
    Compose(screen, find("ui_dot_001"), 470, 40);
    Compose(screen, find("ui_dot_002"), 540, 40);
    // the clock, both kinds, reading 1:02:03
    const int digits[5] = {1, 0, 2, 0, 3}, at[5] = {14, 60, 92, 138, 170};
    for (int kind = 0; kind < 2; ++kind) {
        // The second clock sits 70 below the first. The offsets in `at` are 32 apart within a pair
        // of digits and 46 apart between hours, minutes and seconds. The digit is appended as one
        // character, 2 giving ui_clocknum_002, so the entries of `digits` must stay within 0 to 9.
        const int x = 470, y = 120 + kind * 70;
        Compose(screen, find(kind ? "ui_jclock_bg_001" : "ui_clock_bg_001"), x, y);
        for (int k = 0; k < 5; ++k)
            Compose(screen,
                    find(std::string(kind ? "ui_jclocknum_00" : "ui_clocknum_00") +
                         char('0' + digits[k])),
                    x + at[k], y + 8);
    }
    // a customer waiting, with two hearts left, the coins and a bag
    // (the ring, drawn larger, the game shrinks to 64 x 64 round the face)
    Compose(screen, find("ui_customerbar_001"), 700, 40);
    // Offset by 12 both ways from the ring, and composed after it so that the face lies on top.
    Compose(screen, find("ui_customer_004_sad"), 712, 52);
    for (int h = 0; h < 2; ++h) Compose(screen, find("ui_rmheart_001"), 860 + h * 30, 96);
    Compose(screen, find("ui_fsmoney_002"), 930, 80);
    Compose(screen, find("ui_money_003"), 720, 150);
    Compose(screen, find("ui_money_001"), 810, 160);
    // the tutorial's speech box
    {
        const int x = 600, y = 270;
        Compose(screen, find("ui_tutorial_top_001"), x, y);
        // Rows of 32 start at 104, 136 and 168 and end at 200, just where the bottom piece is
        // placed; another row needs that piece, and the close button beside it, moved down by 32.
        for (int row = 0; row < 3; ++row) {
            Compose(screen, find("ui_tutorial_panel_l_001"), x, y + 104 + row * 32);
            Compose(screen, find("ui_tutorial_panel_c_001"), x + 14, y + 104 + row * 32);
            Compose(screen, find("ui_tutorial_panel_r_001"), x + 406, y + 104 + row * 32);
        }
        Compose(screen, find("ui_tutorial_bottom_001"), x, y + 200);
        Compose(screen, find("ui_tutorial_portrait_001"), x + 14, y + 14);
        Compose(screen, find("ui_tutorial_close_001"), x + 370, y + 200);
        // Looked up by its file path, the other key that `find` accepts.
        Compose(screen, find("ui_img/ui_tutorial_arrow_001.png"), x - 60, y + 100);
    }
    // the summary: the emblem, the stars, a banner, the hint button
    Compose(screen, find("ui_summary_congrats_001"), 40, 470);
    Compose(screen, find("ui_rstar_002"), 50, 630);
    Compose(screen, find("ui_banner_round_001"), 360, 560);
    Compose(screen, find("ui_roundnumber_003"), 616, 596);
    Compose(screen, find("ui_hintbtn_001"), 900, 560);
    Compose(screen, find("ui_hintbar_empty_001"), 890, 690);
    Compose(screen, find("ui_quickfind_001"), 360, 460);
    Compose(screen, find("spr_wrongclick_001"), 500, 470);
    // The later saves are written as `Save(...) && ok`, with the call first, so that one failed
    // file does not keep the others from being written.
    bool ok = screen.Save(dir + "/ui_composed.png");
    // the dog in its button: each animation's frames in a row
    {
        const std::vector<DogAnimation> anims = DogAnimations();
        Canvas strip(8 * 130, int(anims.size()) * 130);
        strip.Paint([&](float, float, Color& col, float& a) {
            col = backdrop;
            a = 1.0f;
        });
        for (size_t r = 0; r < anims.size(); ++r)
            for (int f = 0; f < 8; ++f) {
                // Spreads eight samples over the animation, whatever its length: 20 frames give 0,
                // 2, 5, 7, 10, 12, 15 and 17. The index stays below the frame count. The length is
                // taken from bone 0, so an animation needs at least one bone.
                const int frame = f * int(anims[r].bones[0].frames.size()) / 8;
                Compose(strip, find("ui_hintbtn_001"), f * 130 + 5, int(r) * 130 + 5);
                DrawDogFrame(strip, anims[r], frame, float(f * 130 + 64), float(r * 130 + 104),
                             0.5f);
            }
        ok = strip.Save(dir + "/dog_frames.png") && ok;
        // Wide enough for three animations at 260 each, unlike the strip above, whose height
        // follows their number. Frame 6 is drawn for each, so each needs seven frames or more.
        Canvas big(3 * 260, 260);
        for (size_t r = 0; r < anims.size(); ++r)
            DrawDogFrame(big, anims[r], 6, float(r * 260 + 120), 240, 1.0f);
        ok = big.Save(dir + "/dog_big.png") && ok;
    }
    std::vector<Canvas> portraits, customers;
    // Sorts the pieces by their file path. The length given to `compare` has to equal that of the
    // prefix, 10 for "customers/" and 13 for "ui_img/story/" below, or the test never matches.
    for (const UiPiece& p : ui) {
        if (p.file.find("/portraits/") != std::string::npos) portraits.push_back(p.canvas);
        if (p.file.compare(0, 10, "customers/") == 0)
            customers.push_back(p.canvas.Resized(168, 168));
    }
    ok = Sheet(portraits, 10, Mix(kSky, kCream, 0.3f)).Save(dir + "/sheet_portraits.png") && ok;
    std::vector<Canvas> story;
    for (const UiPiece& p : ui)
        if (p.file.compare(0, 13, "ui_img/story/") == 0) story.push_back(p.canvas);
    ok = Sheet(story, 6, Mix(kPlum, kCream, 0.5f)).Save(dir + "/sheet_story.png") && ok;
    // The two scenes are drawn afresh here, since they are not looked up in `ui`.
    ok = DrawOpeningScene().Save(dir + "/story_opening.png") && ok;
    ok = DrawFinalScene().Save(dir + "/story_final.png") && ok;
    ok = Sheet(customers, 10, Mix(kSky, kCream, 0.3f)).Save(dir + "/sheet_customers.png") && ok;
    return ok;
}

// Needs the finished room pieces: it composes the shop from them once per stage, then reuses them
// for the icon sheet. A failed save is remembered while the rest goes on.
bool WritePreviews(const std::string& dir, const std::vector<shopart::RoomPiece>& pieces) {
    bool ok = true;
    for (const Stage& s : Stages()) {
        shopart::Canvas room = shopart::ComposeRoom(pieces, s.chosen);
        // Gives 0 for a category the stage lacks, as "new" and "early" lack both cases. The map is
        // const here, so operator[] could not be used.
        auto at = [&](const char* c) {
            auto it = s.chosen.find(c);
            return it == s.chosen.end() ? 0 : it->second;
        };
        for (const shopart::ShelfLayer& l :
             shopart::DrawShelfLayers(at("sidecases"), at("centercase"), s.won))
            shopart::Compose(room, l.canvas, l.x, l.y);
        ok = room.Save(dir + "/shop_" + s.name + ".png") && ok;
    }
    std::vector<shopart::Canvas> icons, trophies;
    // Fixed pieces get no icon on the sheet. The category pointer is followed unchecked, so each
    // piece must have one.
    for (const shopart::RoomPiece& p : pieces)
        if (p.category->kind != shopart::Kind::kFixed) icons.push_back(shopart::DrawIcon(p));
    for (size_t i = 0; i < shopart::Trophies().size(); ++i)
        trophies.push_back(shopart::DrawTrophy(int(i), 1.85f, shopart::kTrophyIconSize,
                                               shopart::kTrophyIconSize, 118));
    ok = shopart::Sheet(icons, 10, shopart::kCream).Save(dir + "/sheet_icons.png") && ok;
    ok = shopart::Sheet(trophies, 8, shopart::Mix(shopart::kCream, shopart::kButter, 0.5f))
             .Save(dir + "/sheet_trophies.png") &&
         ok;
    return ok;
}

}  // namespace

// Parses the arguments, makes the folders, draws the four parts in parallel and then the previews,
// which need the results of two of those parts. The exit code is 0 only when all of it succeeded.
int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    // Screen-sized canvases come and go by the hundred: kept on the heap, they are not mapped
    // and faulted in afresh each time.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    std::string data, preview;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--preview") {
            if (i + 1 >= argc)
                return tool::UsageError("shopart", "--preview needs a folder", kUsage);
            // Steps past the folder so that the loop does not take it for the data folder; the
            // option may therefore stand before or after that folder.
            preview = argv[++i];
        } else if (tool::IsOption(a)) {
            return tool::UnknownOption("shopart", a, kUsage);
        } else if (data.empty()) {
            data = a;
        } else {
            return tool::UsageError("shopart", "unexpected argument '" + a + "'", kUsage);
        }
    }
    // Can be tested only after the loop, as the folder may be the last argument.
    if (data.empty()) return tool::UsageError("shopart", "no data folder", kUsage);
    // The empty entry stands for the data folder itself, asked for before the folders inside it. A
    // failure ends the run before anything is drawn.
    for (const char* sub :
         {"", "/rooms", "/infos", "/trophies", "/ui_img/shop", "/ui_img/trophy_icons"})
        if (!tool::MakeFolder("shopart", data + sub)) return 1;
    if (!preview.empty() && !tool::MakeFolder("shopart", preview)) return 1;

    // The four parts touch files of their own: they are drawn side by side.
    std::vector<shopart::RoomPiece> pieces;
    // Both vectors live outside the lambda because the previews read them later. Part 0 alone
    // fills `pieces` and part 2 alone fills `ui`, so they need no lock.
    std::vector<shopart::UiPiece> ui;
    // One flag per part, each written by that part alone and read after ParallelFor returns. They
    // start false, so a part counts as done only by reporting success.
    bool done[4] = {false, false, false, false};
    shopart::ParallelFor(4, [&](int part) {
        if (part == 0) {
            pieces = shopart::DrawRoomPieces();
            // The pieces must be drawn before either writer runs, and WriteShop is skipped when
            // WriteRoom fails.
            done[0] = shopart::WriteRoom(data, pieces) && shopart::WriteShop(data, pieces);
        } else if (part == 1) {
            done[1] = shopart::WriteTrophies(data);
        } else if (part == 2) {
            ui = shopart::DrawUiPieces();
            done[2] = shopart::WriteUi(data, ui);
        } else {
            done[3] = shopart::WriteDog(data) && shopart::WriteStoryScenes(data);
        }
    });
    bool ok = done[0] && done[1] && done[2] && done[3];
    // Runs even when a part has failed, and `ok` comes last so that the earlier failure still
    // reaches the exit code. The UI previews are skipped if the room previews fail.
    if (!preview.empty()) ok = WritePreviews(preview, pieces) && WriteUiPreviews(preview, ui) && ok;
    return ok ? 0 : 1;
}
