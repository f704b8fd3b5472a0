#include "game/data/oxr_shop_data.h"

#include "core/key_table.h"
#include "core/scripthelper.h"
#include "platform/win32/win32_text.h"

namespace oxr {

namespace {

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

// The layout's pixel fields, kept as read before they become screen units.
struct LayoutRow {
    std::string Name;
    std::string Image;
    int X = 0;
    int Y = 0;
    int ImageWidth = 0;
    int ImageHeight = 0;
};

using TrophyKeys = script::KeyTable<OXR_MINIGAME_TROPHY_DATA>;
const TrophyKeys& TrophyTable() {
    static const TrophyKeys keys{
        TrophyKeys::String("Name", &OXR_MINIGAME_TROPHY_DATA::Name, ""),
        TrophyKeys::String("Description", &OXR_MINIGAME_TROPHY_DATA::Description, ""),
        TrophyKeys::String("Image", &OXR_MINIGAME_TROPHY_DATA::Image, ""),
        TrophyKeys::String("Icon", &OXR_MINIGAME_TROPHY_DATA::Icon, ""),
    };
    return keys;
}

using LayoutKeys = script::KeyTable<LayoutRow>;
const LayoutKeys& LayoutTable() {
    static const LayoutKeys keys{
        LayoutKeys::String("Name", &LayoutRow::Name, ""),
        LayoutKeys::String("Image", &LayoutRow::Image, ""),
        LayoutKeys::Int("X", &LayoutRow::X, 0),
        LayoutKeys::Int("Y", &LayoutRow::Y, 0),
        LayoutKeys::Int("ImageWidth", &LayoutRow::ImageWidth, 0),
        LayoutKeys::Int("ImageHeight", &LayoutRow::ImageHeight, 0),
    };
    return keys;
}

// Shop rows name their category; the record keeps its index.
struct ShopFields {
    std::string Name, Upgrade, Type, Icon, Desc;
    int Price = 0;
    int UnlockLevel = 0;
};
using ShopKeys = script::KeyTable<ShopFields>;
const ShopKeys& ShopTable() {
    static const ShopKeys keys{
        ShopKeys::String("Name", &ShopFields::Name, ""),
        ShopKeys::Int("Price", &ShopFields::Price, 0),
        ShopKeys::String("Upgrade", &ShopFields::Upgrade, ""),
        ShopKeys::String("Type", &ShopFields::Type, ""),
        ShopKeys::String("Icon", &ShopFields::Icon, ""),
        ShopKeys::String("Desc", &ShopFields::Desc, ""),
        ShopKeys::Int("UnlockLevel", &ShopFields::UnlockLevel, 0),
    };
    return keys;
}

// Calls `row` with each table among the entries 1..n of the global array `name`.
template <class F>
void ForEachRow(script::StateHolder& holder, const char* name, F row) {
    const script::LuaObject rows = script::GetGlobal(holder.GetState(), name);
    if (!rows.IsTable()) return;
    const long long count = (long long)rows.CountEntries();
    for (long long i = 1; i <= count; ++i) {
        const script::LuaObject entry = rows.GetIndex(i);
        if (entry.IsTable()) row(entry);
    }
}

const int kPurchasable[OXRShopData::kPurchasableCount] = {0,  1,  2,  3,  4,  5,  7,  10, 14,
                                                          16, 17, 19, 20, 21, 22, 23, 24};

}  // namespace

// --- trophies ---------------------------------------------------------------------------------

OXRTrophyData& OXRTrophyData::GetInstance() {
    static OXRTrophyData data;
    return data;
}

OXRTrophyData::OXRTrophyData(std::string path) : path_(std::move(path)) { Reload(); }

void OXRTrophyData::Reload() {
    records_.DeleteAll();
    if (!Load(path_)) return;
    ForEachRow(*this, "Trophies", [this](const script::LuaObject& row) {
        auto record = std::make_unique<OXR_MINIGAME_TROPHY_DATA>();
        TrophyTable().Load(*record, row);
        if (record->Name.empty()) return;
        const std::string name = record->Name;
        records_.Add(name, std::move(record));
    });
    // The trophy table keeps its Lua state.
}

const OXR_MINIGAME_TROPHY_DATA* OXRTrophyData::GetTrophy(int i) const {
    return i >= 0 && i < Count() ? records_.GetAt(i) : nullptr;
}

const OXR_MINIGAME_TROPHY_DATA* OXRTrophyData::Find(const std::string& name) const {
    return records_.Find(name);
}

// --- the trophy shelf -------------------------------------------------------------------------

ui::UISprite& OXR_MINIGAME_TROPHY_LAYOUT_DATA::GetSprite() {
    if (!sprite_) {
        sprite_ = std::make_unique<ui::UISprite>();
        sprite_->LoadImage("trophies/" + Image);
        sprite_->SetPosition(position);
        sprite_->SetSize(size);
        sprite_->BuildMask();
        sprite_->UpdateAnimation(0.0f);
    }
    return *sprite_;
}

OXRTrophyLayoutData& OXRTrophyLayoutData::GetInstance() {
    static OXRTrophyLayoutData data;
    return data;
}

OXRTrophyLayoutData::OXRTrophyLayoutData(std::string path) : path_(std::move(path)) { Reload(); }

void OXRTrophyLayoutData::Reload() {
    records_.DeleteAll();
    if (!Load(path_)) return;
    ForEachRow(*this, "Layers", [this](const script::LuaObject& row) {
        LayoutRow fields;
        LayoutTable().Load(fields, row);
        if (fields.Name.empty()) return;
        auto record = std::make_unique<OXR_MINIGAME_TROPHY_LAYOUT_DATA>();
        record->Name = fields.Name;
        record->Image = fields.Image;
        record->position =
            math::Vec2(float(fields.X) / kScreenWidth, float(fields.Y) / kScreenHeight);
        record->size = math::Vec2(float(fields.ImageWidth) / kScreenWidth,
                                  float(fields.ImageHeight) / kScreenHeight);
        record->order = Count();
        records_.Add(fields.Name, std::move(record));
    });
    CloseState();
}

void OXRTrophyLayoutData::ReleaseSprites() {
    for (int i = 0; i < Count(); ++i) records_.GetAt(i)->ReleaseSprite();
}

// --- the shop's furniture ---------------------------------------------------------------------

const char* const OXRShopData::SHOP_TYPES[OXRShopData::kTypeCount] = {
    "cabinet",     "ceiling",     "centercase", "clock",  "counter",  "door",     "flags",
    "floor",       "foreground",  "hanger",     "lamps",  "mat",      "outside1", "outside2",
    "parrotstand", "parrot",      "phone",      "plant",  "register", "rug",      "sconces",
    "sidecases",   "wallcabinet", "wall",       "windows"};

OXRShopData& OXRShopData::GetInstance() {
    static OXRShopData data;
    return data;
}

OXRShopData::OXRShopData(std::string path) : path_(std::move(path)) { Reload(); }

void OXRShopData::Reload() {
    records_.DeleteAll();
    if (!Load(path_)) return;
    ForEachRow(*this, "Shop", [this](const script::LuaObject& row) {
        ShopFields fields;
        ShopTable().Load(fields, row);
        if (fields.Name.empty()) return;
        auto record = std::make_unique<OXR_MINIGAME_SHOP_DATA>();
        record->Name = fields.Name;
        record->Price = fields.Price;
        record->Upgrade = fields.Upgrade;
        record->Type = GetTypeIndex(fields.Type);
        record->Icon = fields.Icon;
        record->Desc = fields.Desc;
        record->UnlockLevel = fields.UnlockLevel;
        records_.Add(fields.Name, std::move(record));
    });
    CloseState();
}

std::string OXRShopData::GetTypeName(int index) {
    return index >= 0 && index < kTypeCount ? SHOP_TYPES[index] : "";
}

int OXRShopData::GetTypeIndex(const std::string& name) {
    for (int i = 0; i < kTypeCount; ++i)
        if (win32::EqualsNoCase(SHOP_TYPES[i], name)) return i;
    return -1;
}

int OXRShopData::GetPurchasableType(int n) {
    return n >= 1 && n <= kPurchasableCount ? kPurchasable[n - 1] : -1;
}

}  // namespace oxr
