// The trophy tables and the shelf's layers: trophies/trophies.lua places the trophies on the
// shop's shelves (and the shelves' own pictures), infos/trophies.lua lists the trophies.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "shop_parts.h"
#include "trophy_art.h"

namespace shopart {

namespace {

// The visible part of a screen-sized picture (a layer is stored only that big).
Rect Bounds(const Canvas& c) {
    // A pixel counts as visible once its alpha, the fourth of its four bytes, is above 0. The box
    // starts inside out (x0 at the width, x1 at -1), so the first visible pixel sets all four
    // edges.
    const std::vector<uint8_t> px = c.Bytes();
    int x0 = c.Width(), y0 = c.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (px[(size_t(y) * size_t(c.Width()) + size_t(x)) * 4 + 3] > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // No visible pixel was met, so x1 is still -1; without this the width below would come out
    // negative.
    if (x1 < x0) return {0, 0, 0, 0};
    // x1 and y1 are the last visible column and row, hence the + 1: columns 10 to 12 make a width
    // of 3.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A case's layer is shown where the category's own pictures are: moved by its offset.
ShelfLayer Cut(const std::string& name, const Canvas& screen, const char* category) {
    const Rect r = Bounds(screen);
    Canvas out(r.w, r.h);
    out.Blit(screen, r.x, r.y, r.w, r.h, 0, 0);
    // The category must be one that FindCategory knows, because the result is dereferenced at
    // once. The crop's corner is in the coordinates of the drawing, and dx and dy turn it into the
    // place on the screen.
    const Category& c = *FindCategory(category);
    return {name, r.x + c.dx, r.y + c.dy, std::move(out)};
}

std::string Upper(std::string s) {
    // The cast keeps bytes above 127 from reaching toupper as negative numbers, for which it is
    // undefined. Spaces stay as they are, so "bronze cup" becomes "BRONZE CUP".
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// All shelf layers in the order trophies/trophies.lua lists them: the first listed is drawn
// last, so the glass fronts come first, the shelves that hold the trophies last.
std::vector<ShelfLayer> AllShelfLayers(const std::vector<Trophy>& trophies) {
    std::vector<ShelfLayer> layers;
    // The three digits at the end of these names are more than a label: Shown compares them with
    // the chosen item's number, so sidecase_glass_002 shows only while side case 2 is chosen.
    for (int k : {2, 3}) {
        char name[40];
        std::snprintf(name, sizeof name, "sidecase_glass_%03d", k);
        layers.push_back(Cut(name, SideCaseGlass(k), "sidecases"));
        std::snprintf(name, sizeof name, "centercase_glass_%03d", k);
        layers.push_back(Cut(name, CentreCaseGlass(k), "centercase"));
    }
    for (size_t i = 0; i < trophies.size(); ++i) {
        const Trophy& t = trophies[i];
        // Centres the picture on the slot and puts its foot row 3 pixels below the slot's y. For a
        // slot at (200, 300) the corner is (176, 242), and foot row 61 lands on 303.
        layers.push_back({t.name, t.slot.x - kTrophyPicW / 2, t.slot.y + 3 - kTrophyFoot,
                          DrawTrophy(int(i), 1.0f, kTrophyPicW, kTrophyPicH, float(kTrophyFoot))});
    }
    // The 000 endings tie these two to "none bought". They must stay at the end of the list, so
    // that they are drawn first and the trophies stand in front of them.
    layers.push_back(Cut("sidecase_shelves_000", BareSideShelves(), "sidecases"));
    layers.push_back(Cut("centercase_stand_000", CentreStand(), "centercase"));
    return layers;
}

// Decides by the layer's name alone. Case layers compare their last three characters with the
// item's number: with side_case 1 neither the bare shelves (000) nor a glass front (002, 003)
// shows. Trophies show when they are among the first `won` of the list, which is also the order of
// their levels.
bool Shown(const std::string& name, int side_case, int centre_case, int won,
           const std::vector<Trophy>& trophies) {
    char suffix[8];
    if (name.find("sidecase") != std::string::npos) {
        std::snprintf(suffix, sizeof suffix, "%03d", side_case);
        return name.compare(name.size() - 3, 3, suffix) == 0;
    }
    if (name.find("centercase") != std::string::npos) {
        std::snprintf(suffix, sizeof suffix, "%03d", centre_case);
        return name.compare(name.size() - 3, 3, suffix) == 0;
    }
    // A count past the end of the list shows every trophy, and zero or less shows none.
    for (int i = 0; i < won && i < int(trophies.size()); ++i)
        if (trophies[size_t(i)].name == name) return true;
    // A trophy that gets here is not won yet, so it stays hidden; a layer that is neither a case
    // nor a trophy would show.
    return name.find("trophy") == std::string::npos;
}

}  // namespace

// Returns the layers back to front, the reverse of the table's order, so a caller can paint them
// one after another. Each layer is moved out of the full list only after Shown has read its name.
std::vector<ShelfLayer> DrawShelfLayers(int side_case, int centre_case, int won) {
    const std::vector<Trophy> trophies = Trophies();
    std::vector<ShelfLayer> all = AllShelfLayers(trophies), shown;
    // drawn from the last listed to the first
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (Shown(it->name, side_case, centre_case, won, trophies)) shown.push_back(std::move(*it));
    return shown;
}

// Writes both tables and all pictures from one Trophies() list, so layer names, icon names and
// numbers agree. The folders must exist already, since opening a file stream does not create them.
// A picture that fails to save does not stop the rest; it only turns the result false.
bool WriteTrophies(const std::string& data) {
    const std::vector<Trophy> trophies = Trophies();
    bool ok = true;
    const std::vector<ShelfLayer> layers = AllShelfLayers(trophies);
    std::ofstream shelf(data + "/trophies/trophies.lua", std::ios::binary);
    shelf << "-- The trophy shelf over the shop (written by tools/shopart). X, Y, ImageWidth and\n"
             "-- ImageHeight are pixels of the 1024 x 768 screen; the first layer listed is drawn "
             "last.\n"
             "-- A trophy_* layer shows once its trophy is won; a sidecase_* or centercase_* layer "
             "shows\n"
             "-- while that case's chosen item is the number it ends in (000: none bought, so the "
             "bare\n"
             "-- shelves and the crates hold the trophies; the glass fronts of cases 2 and 3 lie "
             "over\n"
             "-- them).\n"
             "Layers = {\n";
    char line[300];
    for (const ShelfLayer& l : layers) {
        // stored with power-of-two sides, transparent past the drawing, and placed that big
        const Canvas picture = PadToPow2(l.canvas);
        // Save stands before && ok so that it still runs after an earlier failure.
        ok = picture.Save(data + "/trophies/" + l.name + ".png") && ok;
        // ImageWidth and ImageHeight are taken from the padded picture, not from l.canvas, because
        // they must match the file just saved.
        std::snprintf(line, sizeof line,
                      "   { Name = \"%s\", Image = \"%s.png\", X = %d, Y = %d, ImageWidth = %d, "
                      "ImageHeight = %d },\n",
                      l.name.c_str(), l.name.c_str(), l.x, l.y, picture.Width(), picture.Height());
        shelf << line;
    }
    shelf << "}\n";
    shelf
        << "-- Where the trophies stand, for the data check (the game reads only the layers): the "
           "boards\n"
           "-- of each case as each of its items draws them (Item 0: none bought, the bare "
           "shelves and the\n"
           "-- crates), X0..X1 at Y0..Y1. A trophy stands on a board of every item of its case, "
           "its whole\n"
           "-- base on the board and its weight over its base: read by tools/datacheck.\n"
           "RestsOn = {\n";
    for (const TrophyBoard& b : TrophyBoards()) {
        // Each board is written as a band 8 pixels deep: one at y 300 gives Y0 = 300 and Y1 = 308.
        std::snprintf(line, sizeof line,
                      "   { Case = \"%s\", Item = %d, X0 = %d, X1 = %d, Y0 = %d, Y1 = %d },\n",
                      b.category, b.item, b.x0, b.x1, b.y, b.y + 8);
        shelf << line;
    }
    shelf << "}\n";
    shelf.close();

    std::ofstream list(data + "/infos/trophies.lua", std::ios::binary);
    list
        << "-- The trophies (written by tools/shopart). Trophy i is won at story level 3 (i + 1) "
           "and kept\n"
           "-- in save integer 435 + i (0 not won, 2 won, 1 announced). The game numbers the "
           "trophies in\n"
           "-- the order its named set walks their names, not in the order they are written:\n"
           "--   1. each Name is hashed ignoring case (the engine's name hash, util::HashString);\n"
           "--   2. the set has as many buckets as it grew to while the names were added (linear "
           "hashing,\n"
           "--      about one bucket for every four names); a name's bucket is\n"
           "--      (hash xor 0xDEADBEEF) masked to the next power of two of that count, minus "
           "half that\n"
           "--      power when it lands past the last bucket;\n"
           "--   3. trophy 0 is the first name of bucket 0, bucket by bucket, smallest hash first "
           "within a\n"
           "--      bucket.\n"
           "-- This file lists the trophies in that order, so the n-th record here is trophy n - 1 "
           "and the\n"
           "-- comment after each names its number and level. Adding or renaming a trophy reorders "
           "them\n"
           "-- (and moves which save integer belongs to which trophy): write the file again with "
           "shopart,\n"
           "-- which computes the order with the game's own set, and never reorder it by hand.\n"
           "-- Description is a text key whose %PARAM% becomes the level; Image names the "
           "trophy's\n"
           "-- layer in trophies/trophies.lua; the notification shows ui_img/<Icon>.png.\n"
           "Trophies = {\n";
    for (size_t i = 0; i < trophies.size(); ++i) {
        const Trophy& t = trophies[i];
        Canvas icon(kTrophyIconSize, kTrophyIconSize);
        // The glow goes on first, so that the trophy composed next lies over it. The trophy is
        // drawn anew at 1.85 with its foot at row 118, rather than enlarged from its shelf
        // picture.
        Glow(icon, 64, 70, 64, kButter, 0.55f);
        Compose(icon, DrawTrophy(int(i), 1.85f, kTrophyIconSize, kTrophyIconSize, 118), 0, 0);
        ok = icon.Save(data + "/ui_img/trophy_icons/" + t.name + ".png") && ok;
        // The name goes in three times and the design twice, and the whole record has to fit the
        // 299 characters `line` can hold, because snprintf cuts off the rest.
        std::snprintf(line, sizeof line,
                      "   { Name = \"%s\", Description = \"TROPHY_%s_DESC\", Image = \"%s\", Icon "
                      "= \"trophy_icons/%s\" },"
                      "  -- %d: level %d, %s\n",
                      t.name.c_str(), Upper(t.design).c_str(), t.name.c_str(), t.name.c_str(),
                      int(i), t.level, t.design.c_str());
        list << line;
    }
    list << "}\n";
    list.close();
    // Tested after both closes, because closing flushes what is still buffered and a full disk may
    // show only then. A stream that never opened also ends up here, as its writes are ignored and
    // its fail state stays set.
    if (!shelf || !list) {
        std::fprintf(stderr, "shopart: cannot write the trophy tables under %s\n", data.c_str());
        return false;
    }
    return ok;
}

}  // namespace shopart
