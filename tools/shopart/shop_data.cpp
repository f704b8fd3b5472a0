/*
 * Joins the room's categories with a table of offers to make the shop's records, draws an icon for
 * each piece that is for sale, and writes both under a data folder. WriteShop drives the work: it
 * saves the icons of the pieces it is given, then takes the rows from ShopRecords and prints them
 * as a Lua table. Both halves ask FindOffer whether a category is sold and IconFile where its
 * picture lies, so the paths in the table match the files written. The rows come from Categories()
 * and the icons from the pieces, so the two must cover the same items.
 */
#include "shop_data.h"

#include <cctype>
#include <cstdio>
#include <fstream>

namespace shopart {

namespace {

// Story level from which an item is offered, and its price, per category and item. The
// categories open one after another along the campaign (a few levels apart), and each
// category's better items come later and cost more. Item 1 of the categories every shop has
// costs nothing and opens with item 2, so the category is announced when there is something
// to buy in it.
struct Offer {
    const char* category;
    // Slots left out of an initialiser are zero: a three-item category has level 0 and price 0 in
    // its fourth slot. A category in the table may therefore have no more variants than it has
    // figures here, and never more than four.
    int levels[4];
    int prices[4];
};

const Offer kOffers[] = {
    {"plant", {0, 7, 25, 50}, {100, 210, 420, 600}},
    {"wallcabinet", {1, 16, 40}, {120, 300, 540}},
    {"rug", {2, 20, 44}, {150, 320, 570}},
    {"clock", {3, 13, 33, 60}, {160, 260, 450, 660}},
    {"wall", {5, 5, 36}, {0, 200, 480}},
    {"lamps", {6, 23, 52}, {180, 360, 600}},
    {"floor", {9, 9, 47}, {0, 240, 570}},
    {"phone", {10, 28, 58}, {190, 360, 630}},
    {"windows", {12, 12, 42}, {0, 250, 540}},
    {"sconces", {14, 31, 62}, {200, 390, 660}},
    {"door", {17, 17, 55}, {0, 280, 600}},
    {"cabinet", {19, 35, 66}, {230, 420, 720}},
    {"sidecases", {21, 39, 70}, {260, 480, 780}},
    {"centercase", {24, 45, 74}, {280, 510, 840}},
    {"ceiling", {26, 26, 64}, {0, 320, 660}},
    {"counter", {30, 30, 68}, {0, 360, 750}},
    {"parrotstand", {34, 34, 78}, {0, 340, 720}},
};

// The pointer leads into the static table, so it stays valid and must not be freed. Null is an
// ordinary answer and marks a category that is not sold.
const Offer* FindOffer(const std::string& category) {
    for (const Offer& o : kOffers)
        if (category == o.category) return &o;
    return nullptr;
}

std::string IconFile(const std::string& item) { return "ui_img/shop/" + item + ".png"; }

Canvas Sub(const Canvas& c, const Rect& r) {
    Canvas out(r.w, r.h);
    out.Blit(c, r.x, r.y, r.w, r.h, 0, 0);
    return out;
}

// A square cut of a surface (wall, floor, ceiling) in a rounded frame.
Canvas Swatch(const Canvas& surface, const Rect& r) {
    // The cut is scaled to 128 - 12 = 116 pixels and laid at (6, 6), which fills the frame
    // exactly: its centre is 64 and its half size 58, so it runs from 6 to 122. The shift by 6
    // inside CutOut turns the square's coordinates into the icon's. Change the margin in all these
    // places together.
    const Canvas square = Sub(surface, r).Resized(kIconSize - 12, kIconSize - 12);
    Canvas out(kIconSize, kIconSize);
    const float c = float(kIconSize) * 0.5f, h = c - 6;
    auto frame = [=](float x, float y) { return RoundRect(x, y, c, c, h, h, 12); };
    DropShadow(out, frame, 0, 0, float(kIconSize), float(kIconSize), 2, 3, 3, 0.35f);
    Compose(out, CutOut(square, [=](float x, float y) { return -frame(x + 6, y + 6); }), 6, 6);
    Fill(
        out, [=](float x, float y) { return std::fabs(frame(x, y)) - 1.2f; }, kPlum, 0.9f, 0, 0,
        float(kIconSize), float(kIconSize));
    return out;
}

}  // namespace

std::vector<ShopRecord> ShopRecords() {
    std::vector<ShopRecord> records;
    for (const Category& c : Categories()) {
        const Offer* offer = FindOffer(c.name);
        for (int k = 1; k <= c.variants; ++k) {
            const std::string name = ItemName(c.name, k);
            // Without an offer the record is still made, with zero price and level and no icon.
            // Items count from 1, the offer's arrays from 0.
            if (!offer) {
                records.push_back({name, c.name, k, 0, 0, ""});
                continue;
            }
            records.push_back(
                {name, c.name, k, offer->prices[k - 1], offer->levels[k - 1], IconFile(name)});
        }
    }
    return records;
}

Canvas DrawIcon(const RoomPiece& piece) {
    const std::string cat = piece.category->name;
    // The rectangles are x, y, width and height in pixels of the piece's own canvas, so they must
    // follow when that art moves.
    if (cat == "wall") return Swatch(piece.canvas, {196, 376, 150, 150});
    if (cat == "floor") return Swatch(piece.canvas, {440, 40, 170, 170});
    if (cat == "ceiling") return Swatch(piece.canvas, {430, 0, 110, 110});
    if (cat == "sidecases")
        return FitSquare(Sub(piece.canvas, {0, 0, 164, piece.canvas.Height()}), kIconSize, 4);
    if (cat == "sconces")
        return FitSquare(Sub(piece.canvas, {0, 0, 80, piece.canvas.Height()}), kIconSize, 10);
    if (cat == "lamps") return FitSquare(Sub(piece.canvas, {0, 70, 150, 140}), kIconSize, 6);
    // The rug lies wide and flat: a wider margin keeps it clear of the menu card's frame.
    if (cat == "rug") return FitSquare(piece.canvas, kIconSize, 16);
    return FitSquare(piece.canvas, kIconSize, 5);
}

bool WriteShop(const std::string& data, const std::vector<RoomPiece>& pieces) {
    bool ok = true;
    // Save stands before "&& ok" so that one failed icon does not keep the later ones from being
    // written; the failure still reaches the return value.
    for (const RoomPiece& p : pieces)
        if (FindOffer(p.category->name)) ok = DrawIcon(p).Save(data + "/" + IconFile(p.name)) && ok;

    std::ofstream out(data + "/infos/shop.lua", std::ios::binary);
    out << "-- The furniture of the player's shop (written by tools/shopart: change the offers "
           "there).\n"
           "-- Name is the shop room's layer that shows the item (rooms/shop.lua); Type its "
           "category;\n"
           "-- the item is offered from story level UnlockLevel for Price. Item 1 of ceiling, "
           "counter,\n"
           "-- door, floor, parrotstand, wall and windows stands in every new shop (price 0, "
           "offered\n"
           "-- with the category's second item). The decoration that is never sold (flags, "
           "foreground,\n"
           "-- hanger, mat, outside1, outside2, parrot, register) has records so the shop shows "
           "it.\n"
           "-- Upgrade names the next item of the category; Desc is the item's text key.\n"
           "Shop = {\n";
    const std::vector<ShopRecord> records = ShopRecords();
    // A row must fit in 399 characters, since snprintf cuts off the rest. The item's name goes in
    // up to three times, as name, icon and text key, beside the next item's name.
    char line[400];
    for (size_t i = 0; i < records.size(); ++i) {
        const ShopRecord& r = records[i];
        // This relies on a category's records standing side by side. The last item of each
        // category gets an empty Upgrade.
        const bool next = i + 1 < records.size() && records[i + 1].category == r.category;
        std::string desc = "DESC_" + r.name;
        // The cast matters because toupper is undefined for a negative char.
        for (char& ch : desc) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        std::snprintf(
            line, sizeof line,
            "   { Name = \"%s\", Price = %d, Upgrade = \"%s\", Type = \"%s\", Icon = \"%s\", "
            "Desc = \"%s\", UnlockLevel = %d },\n",
            r.name.c_str(), r.price, next ? records[i + 1].name.c_str() : "", r.category.c_str(),
            r.icon.c_str(), desc.c_str(), r.unlock_level);
        out << line;
    }
    out << "}\n";
    // Closing before the test flushes the buffered text, so a late write error is caught as well
    // as a file that did not open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "shopart: cannot write %s/infos/shop.lua\n", data.c_str());
        return false;
    }
    return ok;
}

}  // namespace shopart
