/*
 * Turns the category table into finished pictures, a layer script and a preview of the room.
 * DrawRoomPieces makes one slot for every variant of every category and fills them in parallel by
 * sending each category name through DrawPiece. WriteRoom and ComposeRoom both take that list: the
 * first saves the pictures and lists them as layers, the second stacks the chosen ones onto one
 * canvas. Both sort by descending layer_id, so what lies further back comes first. The clock's
 * moving hand is not among the pieces; each of the two paints it anew and puts it directly after
 * its clock.
 */
#include "shop_room.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "shop_parts.h"

namespace shopart {

namespace {

// Matches the name exactly; painters without an item parameter ignore the number. An unknown name
// is reported and yields an empty screen-sized canvas, so the crop that follows still has
// something to work on and the run goes on.
Canvas DrawPiece(const std::string& name, int item) {
    if (name == "cabinet") return Cabinet(item);
    if (name == "ceiling") return Ceiling(item);
    if (name == "centercase") return CentreCase(item);
    if (name == "clock") return Clock(item);
    if (name == "counter") return Counter(item);
    if (name == "door") return Door(item);
    if (name == "flags") return Flags();
    if (name == "floor") return Floor(item);
    if (name == "foreground") return Foreground();
    if (name == "hanger") return Hanger();
    if (name == "lamps") return Lamps(item);
    if (name == "mat") return Mat();
    if (name == "outside1") return OutsideFar();
    if (name == "outside2") return OutsideNear();
    if (name == "parrotstand") return ParrotStand(item);
    if (name == "parrot") return Parrot();
    if (name == "phone") return Phone(item);
    if (name == "plant") return Plant(item);
    if (name == "register") return Register();
    if (name == "rug") return Rug(item);
    if (name == "sconces") return Sconces(item);
    if (name == "sidecases") return SideCases(item);
    if (name == "wallcabinet") return WallCabinet(item);
    if (name == "wall") return Wall(item);
    if (name == "windows") return Windows(item);
    std::fprintf(stderr, "shopart: nothing draws the category %s\n", name.c_str());
    return Screen();
}

}  // namespace

std::vector<RoomPiece> DrawRoomPieces() {
    std::vector<RoomPiece> pieces;
    // Each piece keeps the address of its category, so the table behind Categories() has to
    // outlive the pieces. Items count from 1, which leaves 0 free to mean that nothing is chosen.
    for (const Category& c : Categories())
        for (int k = 1; k <= c.variants; ++k)
            pieces.push_back({ItemName(c.name, k), &c, k, Canvas(1, 1)});
    // The vector has its full size before the workers start and does not grow while they run. Each
    // worker writes to its own slot, so no lock is needed.
    ParallelFor(int(pieces.size()), [&](int i) {
        RoomPiece& p = pieces[size_t(i)];
        const Rect& r = p.category->rect;
        // The crop is taken back by dx and dy, so the picture shows moved by that much. With r.x =
        // 100 and dx = 10, painted column 90 becomes column 0 of the picture and appears at screen
        // x 100.
        p.canvas = Crop(DrawPiece(p.category->name, p.item),
                        Rect{r.x - p.category->dx, r.y - p.category->dy, r.w, r.h}, p.name);
    });
    return pieces;
}

// Frame f starts at column f * r.w, so frame 3 of a 50 pixel wide clock starts at 150. The table
// must contain a category named clock, as the lookup is dereferenced unchecked.
Canvas DrawClockFxSheet(int item) {
    const Rect r = FindCategory("clock")->rect;
    Canvas sheet(r.w * kClockFxFrames, r.h);
    for (int f = 0; f < kClockFxFrames; ++f)
        sheet.Blit(Crop(ClockFx(item, f), r, ClockFxName(item)), 0, 0, r.w, r.h, f * r.w, 0);
    return sheet;
}

// The item is padded to three digits: 2 gives shop_clock_fx_002.
std::string ClockFxSprite(int item) {
    char name[32];
    std::snprintf(name, sizeof name, "shop_clock_fx_%03d", item);
    return name;
}

bool WriteRoom(const std::string& data, const std::vector<RoomPiece>& pieces) {
    bool ok = true;
    // Pictures are stored with power-of-two sides; the layer's Width and Height are the part
    // that shows.
    std::vector<char> saved(pieces.size(), 0);
    // The flags are chars because neighbouring elements of a vector<bool> share a byte, and
    // parallel writes to them would collide.
    ParallelFor(int(pieces.size()), [&](int i) {
        const RoomPiece& p = pieces[size_t(i)];
        saved[size_t(i)] = PadToPow2(p.canvas).Save(data + "/rooms/" + p.name + ".png");
    });
    ok = std::count(saved.begin(), saved.end(), 0) == 0;
    const Category& clock = *FindCategory("clock");
    // The save stands left of the && so that it runs even when an earlier picture failed; one
    // failure does not keep the other sheets from being written.
    for (int k = 1; k <= clock.variants; ++k)
        ok = PadToPow2(DrawClockFxSheet(k)).Save(data + "/rooms/" + ClockFxName(k) + ".png") && ok;

    std::ofstream out(data + "/rooms/shop.lua", std::ios::binary);
    out << "-- The player's shop on the harbour (drawn by tools/shopart: regenerate it there, do "
           "not\n"
           "-- edit by hand). Every furniture item is a layer named like its record in\n"
           "-- infos/shop.lua, rm000_<category>_<item>; the shop shows the chosen item of each\n"
           "-- category and hides the others, so the items of one category share one place.\n"
           "-- rm000_clock_fx_<item> is the ticking second hand of clock <item> (sprite-set "
           "entries\n"
           "-- of ui_img/game_sprites.lua over rooms/rm000_clock_fx_<item>.png). X, Y, Width and\n"
           "-- Height are pixels of the 1024 x 768 screen (the part of the picture that shows: "
           "pictures\n"
           "-- have power-of-two sides); a higher LayerID lies further back.\n"
           "Layers = {\n";
    // Sorting pointers leaves the caller's list and its canvases where they are. The stable sort
    // keeps category and item order among equal layer ids, so the script comes out the same on
    // each run.
    std::vector<const RoomPiece*> order;
    for (const RoomPiece& p : pieces) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const RoomPiece* a, const RoomPiece* b) {
        return a->category->layer_id > b->category->layer_id;
    });
    char line[320];
    for (const RoomPiece* p : order) {
        const Rect& r = p->category->rect;
        std::snprintf(
            line, sizeof line,
            "   { Name = \"%s\", Image = \"%s.png\", X = %d, Y = %d, Width = %d, Height = %d, "
            "LayerID = %d },\n",
            p->name.c_str(), p->name.c_str(), r.x, r.y, r.w, r.h, p->category->layer_id);
        out << line;
        // The hand's layer gets the clock's id minus 1, which puts it just in front of the face.
        // It reuses the clock's rectangle, since each frame of the sheet has that size.
        if (std::string(p->category->name) == "clock") {
            const std::string fx = ClockFxName(p->item);
            std::snprintf(
                line, sizeof line,
                "   { Name = \"%s[sprite:%s]\", Image = \"%s.png\", X = %d, Y = %d, Width = %d, "
                "Height = %d, LayerID = %d },\n",
                fx.c_str(), ClockFxSprite(p->item).c_str(), fx.c_str(), r.x, r.y, r.w, r.h,
                p->category->layer_id - 1);
            out << line;
        }
    }
    out << "}\n";
    // Closing flushes the stream, so the test below also catches a write that fails at the very
    // end, for example on a full disk.
    out.close();
    if (!out) {
        std::fprintf(stderr, "shopart: cannot write %s/rooms/shop.lua\n", data.c_str());
        return false;
    }
    return ok;
}

Canvas ComposeRoom(const std::vector<RoomPiece>& pieces, const std::map<std::string, int>& chosen) {
    std::vector<const RoomPiece*> shown;
    for (const RoomPiece& p : pieces) {
        if (p.category->kind == Kind::kFixed) {
            shown.push_back(&p);
            continue;
        }
        // Items start at 1, so a choice of 0 matches no piece and shows nothing, the same as a
        // missing category.
        auto it = chosen.find(p.category->name);
        if (it != chosen.end() && it->second == p.item) shown.push_back(&p);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const RoomPiece* a, const RoomPiece* b) {
        return a->category->layer_id > b->category->layer_id;
    });
    Canvas room(1024, 768);
    for (const RoomPiece* p : shown) {
        Compose(room, p->canvas, p->category->rect.x, p->category->rect.y);
        // A still picture needs one position of the hand, here frame 1. It goes on directly after
        // the clock and before any nearer piece, so those can still cover it.
        if (std::string(p->category->name) == "clock") {
            const Rect& r = p->category->rect;
            Compose(room, Crop(ClockFx(p->item, 1), r, "clock fx"), r.x, r.y);
        }
    }
    return room;
}

}  // namespace shopart
