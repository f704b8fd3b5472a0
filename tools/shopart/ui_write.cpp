// Writes the UI pieces and the sprite sets that name them: customers/sprites.lua, and
// ui_img/game_sprites.lua, which its last line loads.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "face_art.h"
#include "shop_layout.h"
#include "shop_parts.h"
#include "shop_room.h"
#include "story_art.h"
#include "tool_args.h"
#include "ui_write.h"

namespace shopart {

namespace {

// A sprite-set entry; ClipX and ClipY cut the transparent padding off the right and the
// bottom of a picture stored with power-of-two sides.
std::string Entry(const std::string& name, const std::string& file, int frames, int frame_time,
                  int w, int h) {
    std::string line = "   { Name = \"" + name + "\", ImageFile = \"" + file +
                       "\", SpriteC = " + std::to_string(frames);
    // FrameTime matters only for animation, so a one-frame entry leaves it out.
    if (frames > 1) line += ", FrameTime = " + std::to_string(frame_time);
    // The clip is the padding alone: the 288 x 72 customer card is stored as 512 x 128, which
    // gives ClipX = 224 and ClipY = 56. A side that is already a power of two gets no clip.
    if (NextPow2(w) > w) line += ", ClipX = " + std::to_string(NextPow2(w) - w);
    if (NextPow2(h) > h) line += ", ClipY = " + std::to_string(NextPow2(h) - h);
    return line + " },\n";
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing before the test flushes the buffer, so a disk that fills up at the last moment still
    // turns the result false.
    out.close();
    if (!out) std::fprintf(stderr, "shopart: cannot write %s\n", path.c_str());
    return bool(out);
}

}  // namespace

std::vector<UiPiece> DrawUiPieces() {
    std::vector<UiPiece> (*const draws[])() = {&DrawPlayPieces, &DrawMapPieces, &DrawCustomerPieces,
                                               &DrawPeople, &DrawStoryPieces};
    // The 5 here and in the loop below must match the number of functions in draws.
    std::vector<std::vector<UiPiece>> parts(5);
    // Each job fills only its own slot, so the jobs share nothing and the joined list keeps the
    // order of draws, whichever job ends first.
    ParallelFor(5, [&](int i) { parts[size_t(i)] = draws[i](); });
    std::vector<UiPiece> all;
    for (std::vector<UiPiece>& part : parts)
        for (UiPiece& p : part) all.push_back(std::move(p));
    return all;
}

bool WriteUi(const std::string& data, const std::vector<UiPiece>& pieces) {
    bool ok = true;
    std::string ui =
        "-- The game's UI pieces that the modes, the map, the shop's menus and the summary name\n"
        "-- in code, and the shop clock's second hands (drawn by tools/shopart: regenerate it).\n"
        "-- The last line of customers/sprites.lua, a set the game loads at set-up, loads this\n"
        "-- file (ui_img/sprites.lua is the engine showcase's too, which has no use for them).\n"
        "Sprites = Sprites or {}\n"
        "for _, sprite in ipairs({\n";
    std::string customers =
        "-- The customers' faces (drawn by tools/shopart): ui_customer_NNN and, once their\n"
        "-- patience runs low, ui_customer_NNN_sad. The game loads this set at set-up.\n"
        "Sprites = {\n";
    // Folders are made one after another before the parallel saves need them. With ok last, a
    // failure does not stop the remaining folders from being tried.
    for (const UiPiece& p : pieces)
        ok = tool::MakeParentFolder("shopart", data + "/" + p.file) && ok;
    // This holds char and not bool because vector<bool> packs its flags into shared words, which
    // parallel jobs must not write at once.
    std::vector<char> saved(pieces.size(), 0);
    ParallelFor(int(pieces.size()), [&](int i) {
        const UiPiece& p = pieces[size_t(i)];
        saved[size_t(i)] = PadToPow2(p.canvas).Save(data + "/" + p.file);
    });
    ok = ok && std::count(saved.begin(), saved.end(), 0) == 0;
    for (const UiPiece& p : pieces) {
        // A piece without a sprite name still has its picture saved above, but no set lists it.
        if (p.sprite.empty()) continue;
        // The canvas size passed here is the one before padding, from which Entry works out the
        // clips. The file's folder then picks the set: paths under customers/ go to the faces, the
        // rest to the UI set.
        const std::string line =
            Entry(p.sprite, p.file, p.frames, p.frame_time, p.canvas.Width(), p.canvas.Height());
        (p.file.compare(0, 10, "customers/") == 0 ? customers : ui) += line;
    }
    const Category& clock = *FindCategory("clock");
    // These entries only name pictures under rooms/; nothing here draws them. The frames count
    // towards the width, so the clip is worked out for the whole strip.
    for (int k = 1; k <= clock.variants; ++k)
        ui += Entry(ClockFxSprite(k), "rooms/" + ClockFxName(k) + ".png", kClockFxFrames, 1,
                    clock.rect.w * kClockFxFrames, clock.rect.h);
    // This closes the Lua loop opened in the header text; it appends to Sprites, so entries loaded
    // earlier stay.
    ui += "}) do Sprites[#Sprites + 1] = sprite end\n";
    customers +=
        "}\n-- The game's UI pieces come with this set (see ui_img/game_sprites.lua).\n"
        "dofile(\"ui_img/game_sprites.lua\")\n";
    // WriteText comes first in both lines, so both sets are written even after an earlier failure.
    ok = WriteText(data + "/ui_img/game_sprites.lua", ui) && ok;
    ok = WriteText(data + "/customers/sprites.lua", customers) && ok;
    return ok;
}

}  // namespace shopart
