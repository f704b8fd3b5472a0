// The game's save integers: where each piece of a player's progress lives among the current
// profile's 3000 script integers, and the accessors the game's code and its Lua scripts use.
// Reads outside 0..2999 or without a current profile give 0; writes there are ignored.
#pragma once

#include <string>

struct lua_State;

namespace oxr {

namespace save {

constexpr int kLocationCount = 15;  // location 15 would put its stars on 302 and 303
constexpr int kSlotCount = 7;
constexpr int kMostStars = 3;
constexpr int kShopCategoryCount = 25;
constexpr int kShopItemsPerCategory = 4;
constexpr int kTrophyCount = 43;  // 435 + i stays below the shop categories
// The trophies the game awards: trophy i at story level 3 (i + 1), up to level 126.
constexpr int kMaxTrophies = 42;

// 1 open, 0 locked.
constexpr int LocationOpen(int location) { return 20 * location + 1; }
// Best star rating 0..3 of a slot, never lowered.
constexpr int Stars(int location, int slot) { return 20 * location + 2 + slot; }
constexpr int kCurrentLocation = 302;
constexpr int kCurrentSlot = 303;
// The item chosen in a shop category (0 none, else 1..4).
constexpr int ShopChoice(int category) { return 304 + 5 * category; }
// Item j (1..4) of a category: 1 bought, 0 for sale, below 0 still to be unlocked.
constexpr int ShopItem(int category, int item) { return 304 + 5 * category + item; }
constexpr int kMoney = 431;
constexpr int kStoryLevel = 432;  // 9999 once the last level is passed
constexpr int kOpeningStoryShown = 433;
constexpr int kShopIntroStarted = 434;
// 0 not won, 2 won and not yet announced, 1 announced.
constexpr int Trophy(int trophy) { return 435 + trophy; }
// 0 locked, 2 newly opened and not yet announced, 1 announced.
constexpr int ShopCategory(int category) { return 478 + category; }
constexpr int kFinalSceneShown = 504;
constexpr int kPlayMode = 505;  // 0 not chosen, 1 untimed, 2 timed
constexpr int kFreePlayAnnounced = 506;
constexpr int kMoneyEarned = 507;
constexpr int kStartBlocked = 509;
constexpr int kTutorials = 510;                                // -1 not asked yet, 0 off, 1 on
constexpr int RmTutorialStep(int step) { return 512 + step; }  // steps 0..5
// First-play help shown, by mode.
constexpr int kFirstHelpNH = 518;
constexpr int kFirstHelpPC = 519;
constexpr int kFirstHelpHO = 520;
constexpr int kFirstHelpCF = 521;
constexpr int kFirstHelpRC = 522;
constexpr int kFirstHelpJS = 523;
constexpr int kFirstHelpDF = 524;
constexpr int ShopTutorialStep(int step) { return 525 + step; }  // steps 0..5
constexpr int StorySeen(int story) { return 532 + story; }

}  // namespace save

// The current profile's integer (0 without a save store or profile, or out of range).
int GetInt(int index);
void SetInt(int index, int value);
int GetCurrentLoc();
int GetCurrentSlot();
int GetShopUpgrade(int category);
void SetShopUpgrade(int category, int value);
void UnlockLocation(int location);
void LockLocation(int location);
int GetStar(int location, int slot);
// Stores the rating only when it is above the stored one.
void SetStar(int location, int slot, int stars);
// SetStar for the location and slot of integers 302 and 303 as they are now. For a script of
// the data, only while that level is being played (its mode shows) and is unlocked.
void SetStarToCurrent(int stars);
// Whether a script of the data is the caller now (a screen's event, a kept script, a function of
// the data's a typed command reaches), not the game's own code or a typed command: the data
// names only open locations, unlocked levels and the level being played.
bool DataIsCalling();
int GetTrophyState(int trophy);

// Money (integer 431) grows by n, never below 0; what is earned (n > 0) also counts in the
// total earned (507).
void AddMoney(int n);
// An amount grouped in threes as the player's language writes it: "12,345"; in German "12.345".
std::string GroupMoney(int money);
// "$ " and the grouped amount: "$ 12,345".
std::string FormatMoney(int money);

// Lua: the globals GetShopUpgrade, SetShopUpgrade, GetCurrentSlot, GetCurrentLoc,
// SetStarToCurrent, GetStar, SetStar, LockLocation, UnlockLocation, SetInt and GetInt.
void RegisterSaveScriptFunctions(lua_State* L);

}  // namespace oxr
