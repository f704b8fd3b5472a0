// The names of a room's layers, the same where rooms are drawn (placeart) and where the data is
// checked (datacheck): a thing to find is item_<kind>, a piece of scenery deco_sNN_<kind> (NN its
// number in the room), a pile of coins pickup_money_<n>; any other deco_<name> is a piece of the
// room's own drawing (a crate, a barrel). <kind> is the thing's id in the object library, the
// name infos/thing_kinds.lua knows it by. Names are read whatever their case.
//
// The game's room modes (game/modes/rooms) pick a room's things by other rules, on the name as
// written, case kept: IsThingToFind, NeverAskedFor and IsHintPickUp below say them, and the
// checks use them so a count of the check is the game's. The names above obey them.
#pragma once

#include <string>

namespace tool::layer_name {

constexpr const char* kThing = "item_";
constexpr const char* kScenery = "deco_s";
constexpr const char* kPickUp = "pickup_";
constexpr const char* kCoins = "pickup_money_";

std::string Thing(const std::string& kind);
std::string Scenery(int number, const std::string& kind);
std::string Coins(int number);

// Whether `name` begins with `prefix`, a-z folded.
bool Begins(const std::string& name, const char* prefix);

// The kind a layer draws: "lemon" of item_lemon and of deco_s07_lemon; "" for any other layer.
std::string KindOf(const std::string& name);

bool IsThing(const std::string& name);
// A piece of scenery: a thing of the library shown, not to be found (deco_sNN_<kind>).
bool IsScenery(const std::string& name);
// A pick-up of the room: the rooms' pick-ups are their piles of coins.
bool IsPickUp(const std::string& name);

// A thing the game sends the player to find: "item" anywhere in its name (the things of the
// find-the-things mode, the list's raw names). item_<kind> is one; ITEM_<kind> is not.
bool IsThingToFind(const std::string& name);
// A layer no room mode asks for: "money" or "hintbutton" anywhere in its name.
bool NeverAskedFor(const std::string& name);
// A hint's pick-up, which every room mode takes away as it starts: "hint" after the name's
// first letter.
bool IsHintPickUp(const std::string& name);

}  // namespace tool::layer_name
