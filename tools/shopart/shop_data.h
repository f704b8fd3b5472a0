// The shop's tables: infos/shop.lua (one record per furniture item, with the furniture menu's
// icon) and the icons themselves.
#pragma once

#include <string>
#include <vector>

#include "shop_room.h"

namespace shopart {

struct ShopRecord {
    std::string name;
    std::string category;
    int item;
    int price;
    int unlock_level;
    std::string icon;  // image file, "" for the decoration that is never sold
};

// Every record, in category order; prices and unlock levels rise along the campaign.
std::vector<ShopRecord> ShopRecords();

// The icon of one piece: what the furniture menu shows (kIconSize square, transparent).
constexpr int kIconSize = 128;
Canvas DrawIcon(const RoomPiece& piece);

// Writes infos/shop.lua and ui_img/shop/<item>.png under `data`.
bool WriteShop(const std::string& data, const std::vector<RoomPiece>& pieces);

}  // namespace shopart
