// The shop's and the trophies' tables: the trophy list (infos/trophies.lua, table Trophies), the
// trophy shelf's layers (trophies/trophies.lua, table Layers) and the shop's furniture
// (infos/shop.lua, table Shop). Each is read once, on first use, whatever the player's current
// location and slot are; a missing or broken file leaves its table empty. Records are kept in
// a named set (names ignoring case, the first of a name kept), so record i is the set's i-th in
// its own order, not the file's.
#pragma once

#include <memory>
#include <string>

#include "core/named_rows.h"
#include "core/named_set.h"
#include "core/state_holder.h"
#include "uikit/ui_sprite.h"

namespace oxr {

struct OXR_MINIGAME_TROPHY_DATA {
    std::string Name;
    std::string Description;  // text key; %PARAM% becomes the level it is won at
    std::string Image;        // the Name of its shelf layer
    std::string Icon;         // shown as ui_img/<Icon>.png
};

struct OXR_MINIGAME_TROPHY_LAYOUT_DATA {
    std::string Name;
    std::string Image;    // under trophies/
    math::Vec2 position;  // screen units
    math::Vec2 size;      // screen units
    int order = 0;        // records kept before this one
    // The layer's picture at its place, made on first use; a trophy's with its hit mask (the
    // cases are never hit).
    ui::UISprite& GetSprite();
    bool IsTrophy() const { return Name.find("trophy") != std::string::npos; }
    bool HasSprite() const { return sprite_ != nullptr; }
    // The picture GetSprite loads.
    std::string PicturePath() const { return "trophies/" + Image; }
    // Lets go of the picture (before the graphics device goes); the next GetSprite loads it.
    void ReleaseSprite() { sprite_.reset(); }

private:
    std::unique_ptr<ui::UISprite> sprite_;
};

struct OXR_MINIGAME_SHOP_DATA {
    std::string Name;  // rm000_<category>_<item>, the shop room's layer that shows it
    int Price = 0;
    std::string Upgrade;
    int Type = -1;  // index in OXRShopData::SHOP_TYPES; -1 for a name that is none
    std::string Icon;
    std::string Desc;
    int UnlockLevel = 0;
};

class OXRTrophyData : public script::StateHolder {
public:
    static constexpr const char* kFile = "infos/trophies.lua";
    static OXRTrophyData& GetInstance();
    explicit OXRTrophyData(std::string path = kFile);
    void Reload() override;
    int Count() const { return records_.Count(); }
    // Record i of the set; null outside 0..Count()-1.
    const OXR_MINIGAME_TROPHY_DATA* GetTrophy(int i) const;
    const OXR_MINIGAME_TROPHY_DATA* Find(const std::string& name) const;

private:
    std::string path_;
    num::OwningNamedSet<OXR_MINIGAME_TROPHY_DATA> records_{true};
};

class OXRTrophyLayoutData : public script::StateHolder {
public:
    static constexpr const char* kFile = "trophies/trophies.lua";
    static OXRTrophyLayoutData& GetInstance();
    explicit OXRTrophyLayoutData(std::string path = kFile);
    void Reload() override;
    int Count() const { return records_.Count(); }
    OXR_MINIGAME_TROPHY_LAYOUT_DATA* GetAt(int i) const { return records_.GetAt(i); }
    OXR_MINIGAME_TROPHY_LAYOUT_DATA* Find(const std::string& name) const {
        return script::Named(records_.Find(name), name, &OXR_MINIGAME_TROPHY_LAYOUT_DATA::Name);
    }
    // Every layer lets go of its picture (the table outlives the graphics device).
    void ReleaseSprites();

private:
    std::string path_;
    num::OwningNamedSet<OXR_MINIGAME_TROPHY_LAYOUT_DATA> records_{true};
};

class OXRShopData : public script::StateHolder {
public:
    static constexpr const char* kFile = "infos/shop.lua";
    static constexpr int kTypeCount = 25;
    static constexpr int kPurchasableCount = 17;
    // The furniture categories, which are also the shop room's layers.
    static const char* const SHOP_TYPES[kTypeCount];
    // Categories the code names: the cases whose shelves the trophy shelf follows, the clock
    // whose choice drives the clock's second hands, and the cash register.
    static constexpr int kCenterCase = 2;
    static constexpr int kClock = 3;
    static constexpr int kRegister = 18;
    static constexpr int kSideCases = 21;

    static OXRShopData& GetInstance();
    explicit OXRShopData(std::string path = kFile);
    void Reload() override;
    int Count() const { return records_.Count(); }
    const OXR_MINIGAME_SHOP_DATA* GetAt(int i) const { return records_.GetAt(i); }
    const OXR_MINIGAME_SHOP_DATA* Find(const std::string& name) const {
        return script::Named(records_.Find(name), name, &OXR_MINIGAME_SHOP_DATA::Name);
    }

    // "" outside 0..24.
    static std::string GetTypeName(int index);
    // The first category of that name ignoring case; -1 when none.
    static int GetTypeIndex(const std::string& name);
    // The n-th category that is sold (n from 1); -1 for 0 or above 17.
    static int GetPurchasableType(int n);

private:
    std::string path_;
    num::OwningNamedSet<OXR_MINIGAME_SHOP_DATA> records_{true};
};

}  // namespace oxr
