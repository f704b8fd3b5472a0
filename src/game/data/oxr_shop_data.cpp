/*
 * Fills the trophy, shelf and shop tables from Lua data files and answers lookups on them. Each
 * table is a singleton whose constructor calls Reload, which empties the set, runs the file and
 * turns its rows into records through a list of keys. Loading one table can load others: trophies
 * check their pictures against the shelf, and the shop checks its unlock levels against the
 * minigames. Rows with faults are reported, and only some of those faults drop the row. Records
 * belong to their set, so a pointer taken from a table must not be kept across its Reload.
 */
#include "game/data/oxr_shop_data.h"

#include <string>
#include <utility>
#include <vector>

#include "core/key_table.h"
#include "core/named_rows.h"
#include "core/script_rows.h"
#include "core/scripthelper.h"
#include "core/vfs.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "platform/win32/win32_text.h"

namespace oxr {

namespace {

// The largest price or level a row may give.
constexpr int kMaxNumber = 1'000'000;
// Layout files give pixels on a screen of this size; OXRTrophyLayoutData::Reload divides by it, so
// X 512 becomes 0.5 and Y 192 becomes 0.25.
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
// The key list is built on the first call and reused for each row. The member pointers tell the
// loader which field a key fills.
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
// These keys fill ShopFields, not the record, so a key added here also needs its own copying line
// in OXRShopData::Reload.
const ShopKeys& ShopTable() {
    static const ShopKeys keys{
        ShopKeys::String("Name", &ShopFields::Name, ""),
        ShopKeys::Int("Price", &ShopFields::Price, 0, 0, kMaxNumber),
        ShopKeys::String("Upgrade", &ShopFields::Upgrade, ""),
        ShopKeys::String("Type", &ShopFields::Type, ""),
        ShopKeys::String("Icon", &ShopFields::Icon, ""),
        ShopKeys::String("Desc", &ShopFields::Desc, ""),
        ShopKeys::Int("UnlockLevel", &ShopFields::UnlockLevel, 0, 0, kMaxNumber),
    };
    return keys;
}

// Indexes into SHOP_TYPES, in the order GetPurchasableType counts them. Categories left out, such
// as 6 (flags) and 18 (register), cannot be reached through that count.
const int kPurchasable[OXRShopData::kPurchasableCount] = {0,  1,  2,  3,  4,  5,  7,  10, 14,
                                                          16, 17, 19, 20, 21, 22, 23, 24};

}  // namespace

// --- trophies ---------------------------------------------------------------------------------

OXRTrophyData& OXRTrophyData::GetInstance() {
    static OXRTrophyData data;
    return data;
}

OXRTrophyData::OXRTrophyData(std::string path) : path_(std::move(path)) { Reload(); }

// The old records go before the file is tried, so a failed load leaves the table empty rather than
// stale.
void OXRTrophyData::Reload() {
    records_.DeleteAll();
    if (!Load(path_)) return;
    script::DataFileScope checked(path_);
    // On first use this reads the shelf's own file, so the layers are there before any trophy row
    // is checked.
    const OXRTrophyLayoutData& shelf = OXRTrophyLayoutData::GetInstance();
    script::NamedRows names(true);
    script::ForEachGlobalRow(
        GetState(), "Trophies",
        [&](const script::LuaObject& row, long long) {
            auto record = std::make_unique<OXR_MINIGAME_TROPHY_DATA>();
            TrophyTable().Load(*record, row);
            if (record->Name.empty()) {
                script::DataFileScope::Report("Name", "is missing; the trophy is dropped");
                return;
            }
            // Count() is the number of records kept so far, so rows dropped earlier use up no
            // place. The test comes before the name check: a repeated name past the limit is
            // reported as past the limit.
            if (Count() >= save::kMaxTrophies) {
                script::DataFileScope::Report("", "is past the " +
                                                      std::to_string(save::kMaxTrophies) +
                                                      " trophies the game awards; dropped");
                return;
            }
            // Only a report: the trophy is still kept. An empty shelf table turns the check off,
            // since otherwise each trophy with an Image would be reported for one missing file.
            if (!record->Image.empty() && shelf.Count() > 0 && !shelf.Find(record->Image))
                script::DataFileScope::Report(
                    "Image", "names no layer of " + std::string(OXRTrophyLayoutData::kFile) +
                                 "; the trophy is not shown on the shelf");
            if (!record->Icon.empty() &&
                !vfs::FileSystem::GetInstance().FileExists("ui_img/" + record->Icon + ".png"))
                script::DataFileScope::Report("Icon", "names no picture; the trophy has no icon");
            // Taken last, so a row dropped above does not claim its name and block a later row
            // that is good.
            if (!names.Take(record->Name, "Name", "repeats a trophy; the first counts")) return;
            // Copied before the call because the order in which arguments are evaluated is not
            // fixed: if the record were moved out first, reading record->Name would go through a
            // null pointer.
            const std::string name = record->Name;
            records_.Add(name, std::move(record));
        },
        limits::kRecords);
    // The trophy table keeps its Lua state.
}

// The range is tested here before the set is asked; the GetAt of the shelf and of the shop hand
// their index straight on.
const OXR_MINIGAME_TROPHY_DATA* OXRTrophyData::GetTrophy(int i) const {
    return i >= 0 && i < Count() ? records_.GetAt(i) : nullptr;
}

const OXR_MINIGAME_TROPHY_DATA* OXRTrophyData::Find(const std::string& name) const {
    return script::Named(records_.Find(name), name, &OXR_MINIGAME_TROPHY_DATA::Name);
}

// --- the trophy shelf -------------------------------------------------------------------------

ui::UISprite& OXR_MINIGAME_TROPHY_LAYOUT_DATA::GetSprite() {
    // The picture is loaded only when first asked for, and again after ReleaseSprite. The
    // reference returned is good until the sprite is released or the table is reloaded, so callers
    // should ask again rather than store it.
    if (!sprite_) {
        sprite_ = std::make_unique<ui::UISprite>();
        sprite_->LoadImage(PicturePath());
        sprite_->SetPosition(position);
        sprite_->SetSize(size);
        // IsTrophy looks for "trophy" in the Name with case counting, so a layer named "Trophy_1"
        // would get no mask.
        if (IsTrophy()) sprite_->BuildMask();
        sprite_->UpdateAnimation(0.0f);
    }
    return *sprite_;
}

OXRTrophyLayoutData& OXRTrophyLayoutData::GetInstance() {
    static OXRTrophyLayoutData data;
    return data;
}

OXRTrophyLayoutData::OXRTrophyLayoutData(std::string path) : path_(std::move(path)) { Reload(); }

// Deleting the records also destroys the sprites they own, so references from GetSprite end here
// too.
void OXRTrophyLayoutData::Reload() {
    records_.DeleteAll();
    if (!Load(path_)) return;
    script::DataFileScope checked(path_);
    script::NamedRows names(true);
    script::ForEachGlobalRow(
        GetState(), "Layers",
        [this, &names](const script::LuaObject& row, long long) {
            LayoutRow fields;
            LayoutTable().Load(fields, row);
            // The empty name is tested first, so it is never taken as a name. Such a row is
            // dropped here without a report of its own.
            if (fields.Name.empty() || !names.Take(fields.Name, "Name", "")) return;
            auto record = std::make_unique<OXR_MINIGAME_TROPHY_LAYOUT_DATA>();
            record->Name = fields.Name;
            record->Image = fields.Image;
            record->position =
                math::Vec2(float(fields.X) / kScreenWidth, float(fields.Y) / kScreenHeight);
            record->size = math::Vec2(float(fields.ImageWidth) / kScreenWidth,
                                      float(fields.ImageHeight) / kScreenHeight);
            // Read before the record is added, so the first one kept gets 0 and the next 1, with
            // no gap for dropped rows. It preserves the file's order, which the set's own order
            // does not.
            record->order = Count();
            records_.Add(fields.Name, std::move(record));
        },
        limits::kRecords);
    // The records hold their own strings and numbers by now, so the Lua state is no longer needed.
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

// Works in two passes: the rows become records first, and upgrades are checked afterwards, because
// an item may name one that stands later in the file.
void OXRShopData::Reload() {
    records_.DeleteAll();
    if (!Load(path_)) return;
    script::DataFileScope checked(path_);
    // May build the minigame table, which in turn builds the map. The chain must stay one-way: a
    // call from either back to this GetInstance would re-enter a static still being constructed.
    const OXRMapMinigameData& levels = OXRMapMinigameData::GetInstance();
    // -1 turns the level check off when there are no minigames. With levels unlocking at 0, 1 and
    // 2 this is 3, so an item at 3 passes and one at 4 is reported but kept.
    const int reached = levels.Count() > 0 ? levels.ReachableLevel() : -1;
    // The pointers are borrowed from the set. Moving a unique_ptr leaves its record where it is,
    // and nothing is deleted before the last loop ends.
    std::vector<std::pair<long long, const OXR_MINIGAME_SHOP_DATA*>> upgrades;  // row of each item
    script::NamedRows names(true);
    script::ForEachGlobalRow(
        GetState(), "Shop",
        [&](const script::LuaObject& row, long long position) {
            ShopFields fields;
            ShopTable().Load(fields, row);
            if (fields.Name.empty()) {
                script::DataFileScope::Report("Name", "is missing; the item is dropped");
                return;
            }
            // An empty Type gets no report, yet it ends as -1 just like an unknown one.
            if (!fields.Type.empty() && GetTypeIndex(fields.Type) < 0)
                script::DataFileScope::Report("Type",
                                              "names no shop category; the item is not sold");
            if (reached >= 0 && fields.UnlockLevel > reached)
                script::DataFileScope::Report(
                    "UnlockLevel",
                    "is reached by no play (no level unlocks at " + std::to_string(reached) + ")");
            auto record = std::make_unique<OXR_MINIGAME_SHOP_DATA>();
            record->Name = fields.Name;
            record->Price = fields.Price;
            record->Upgrade = fields.Upgrade;
            record->Type = GetTypeIndex(fields.Type);
            record->Icon = fields.Icon;
            record->Desc = fields.Desc;
            record->UnlockLevel = fields.UnlockLevel;
            // Must come before the pointer is noted below: a repeated item's record is destroyed
            // on this return.
            if (!names.Take(fields.Name, "Name", "repeats an item; the first counts")) return;
            // The pointer has to be taken before the next line moves the record away.
            upgrades.emplace_back(position, record.get());
            records_.Add(fields.Name, std::move(record));
        },
        limits::kRecords);
    CloseState();
    // An upgrade names another item of the table.
    for (const auto& [position, record] : upgrades) {
        if (record->Upgrade.empty() || Find(record->Upgrade)) continue;
        // The row walk is over, so the row a report refers to is set by hand from the stored
        // position.
        checked.SetRow(position);
        // Kept as read: nothing follows the name yet.
        script::DataFileScope::Report("Upgrade", "names no item of the table");
    }
    checked.SetRow(0);
}

std::string OXRShopData::GetTypeName(int index) {
    return index >= 0 && index < kTypeCount ? SHOP_TYPES[index] : "";
}

// The result is a place in SHOP_TYPES. kClock, kRegister, their like and kPurchasable all depend
// on that order, so inserting a category in the middle means renumbering them.
int OXRShopData::GetTypeIndex(const std::string& name) {
    for (int i = 0; i < kTypeCount; ++i)
        if (win32::EqualsNoCase(SHOP_TYPES[i], name)) return i;
    return -1;
}

// For example, 8 reads kPurchasable[7], which is 10, the lamps.
int OXRShopData::GetPurchasableType(int n) {
    return n >= 1 && n <= kPurchasableCount ? kPurchasable[n - 1] : -1;
}

}  // namespace oxr
