/*
 * Turns one composed room into the files the game loads: a JPEG backdrop, a PNG for each layer and
 * a Lua script that lists them. The script text grows in memory while the pictures are saved and
 * reaches the disk only after the last of them, so a failed picture leaves any earlier script as
 * it was. Footing data from FootingOf goes into the same script as a second table, RestsOn, and
 * leftover PNGs are cleared once the script is written.
 */
#include "room_out.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "arrange.h"
#include "look/footing.h"
#include "output.h"

namespace placeart {

// Returns false at the first duplicate name or failed save; files already written by then stay on
// disk. room.place is dereferenced at once, so it must not be null.
bool WriteRoom(const Room& room, const std::string& data) {
    const Place& p = *room.place;
    // Image paths in the script start at the rooms folder, while dir is the full path for saving:
    // code "inn" gives "inn/background.jpg" in Lua and data + "/rooms/inn/background.jpg" on disk.
    const std::string folder = std::string(p.code) + "/";
    const std::string dir = data + "/rooms/" + folder;
    std::ostringstream lua;
    lua << "-- " << p.en << ": drawn by tools/placeart. X, Y, Width and Height are pixels of the\n"
        << "-- 1024 x 768 screen; a higher LayerID lies further back. Layers named item_* are the\n"
        << "-- things to find, pickup_money_* the coins, deco_s* scenery, other deco_* foreground\n"
        << "-- pieces.\n"
        << "Layers = {\n";
    lua << "   { Name = \"background\", Image = \"" << folder << "background.jpg\", X = 0, Y = 0, "
        << "Width = 1024, Height = 768, LayerID = 100 },\n";
    if (!SaveJpg(dir + "background.jpg", room.backdrop)) return false;
    std::set<std::string> names;
    for (const Layer& l : room.layers) {
        // insert reports false in .second when the name is already present. The check comes before
        // the save, so the second layer of that name writes no picture.
        if (!names.insert(l.name).second) {
            std::fprintf(stderr, "placeart: %s has two layers named %s\n", p.code, l.name.c_str());
            return false;
        }
        if (!SavePng(dir + l.file, l.img)) return false;
        lua << "   { Name = \"" << l.name << "\", Image = \"" << folder << l.file
            << "\", X = " << l.x << ", Y = " << l.y << ", Width = " << l.img.w
            << ", Height = " << l.img.h << ", LayerID = " << l.layer << " },\n";
    }
    lua << "}\n";
    // where its things rest, for the data check (the game reads only the layers)
    const tool::Footing& footing = FootingOf(p);
    lua << "-- Where things rest: the foot of every thing, piece of scenery and pile of coins "
           "(the\n"
        << "-- lowest row of its drawing at least " << tool::kFootWidth
        << " pixels wide; the drawing wholly inside the\n"
        << "-- picture) lies wholly on a board or a ledge (X0..X1 at Y0..Y1), its weight over the\n"
        << "-- board (Sill = true: before open water, where a thing stands upright, its weight "
           "over\n"
        << "-- its foot), with its middle at a hook (X0 = X1), or on the floor from Floor down, "
           "clear\n"
        << "-- of the upright fronts standing on it (Front = true; one open beneath from Open "
           "down, a\n"
        << "-- table, has room below that); no foot lies in open water (Water = true) but that of "
           "a\n"
        << "-- thing that floats: read by tools/datacheck.\n"
        << "RestsOn = {\n   { Floor = " << footing.floor << " },\n";
    for (const tool::FootBox& b : footing.surfaces)
        lua << "   { X0 = " << b.x0 << ", X1 = " << b.x1 << ", Y0 = " << b.y0 << ", Y1 = " << b.y1
            << (b.sill ? ", Sill = true" : "") << " },\n";
    for (const tool::FootBox& b : footing.waters)
        lua << "   { X0 = " << b.x0 << ", X1 = " << b.x1 << ", Y0 = " << b.y0 << ", Y1 = " << b.y1
            << ", Water = true },\n";
    for (const tool::FootBox& b : footing.fronts) {
        lua << "   { X0 = " << b.x0 << ", X1 = " << b.x1 << ", Y0 = " << b.y0 << ", Y1 = " << b.y1
            << ", Front = true";
        // Open is written only when positive: 460 adds ", Open = 460", while 0 leaves the key out
        // and the front has no open part beneath.
        if (b.open > 0) lua << ", Open = " << b.open;
        lua << " },\n";
    }
    lua << "}\n";
    if (!WriteText(dir + p.code + ".lua", lua.str())) return false;
    // pictures of layers an earlier drawing had (scenery it no longer holds) go
    std::error_code ec;
    // Paths are gathered first and removed afterwards, because deleting entries during a directory
    // walk leaves it unspecified whether the iterator notices.
    std::vector<std::filesystem::path> stale;
    // If the folder can't be opened, ec takes the error and the loop runs zero times; cleanup
    // errors held in ec don't change the result.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        bool kept = name == "background.jpg" || name == std::string(p.code) + ".lua";
        for (const Layer& l : room.layers) kept = kept || name == l.file;
        // Only PNGs are candidates, so files of other types in the folder survive even when this
        // room doesn't use them.
        if (!kept && entry.path().extension() == ".png") stale.push_back(entry.path());
    }
    for (const auto& path : stale) std::filesystem::remove(path, ec);
    return true;
}

}  // namespace placeart
