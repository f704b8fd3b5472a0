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

#include <cctype>
#include <cstdio>
#include <string>

namespace tool::layer_name {

constexpr const char* kThing = "item_";
constexpr const char* kScenery = "deco_s";
constexpr const char* kPickUp = "pickup_";
constexpr const char* kCoins = "pickup_money_";

inline std::string Thing(const std::string& kind) { return kThing + kind; }

inline std::string Scenery(int number, const std::string& kind) {
    char serial[16];
    std::snprintf(serial, sizeof serial, "%02d_", number);
    return kScenery + (serial + kind);
}

inline std::string Coins(int number) { return kCoins + std::to_string(number); }

// Whether `name` begins with `prefix`, a-z folded.
inline bool Begins(const std::string& name, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= name.size() || std::tolower(static_cast<unsigned char>(name[i])) !=
                                    static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

// The kind a layer draws: "lemon" of item_lemon and of deco_s07_lemon; "" for any other layer.
inline std::string KindOf(const std::string& name) {
    std::string kind;
    if (Begins(name, kThing)) {
        kind = name.substr(std::string(kThing).size());
    } else if (Begins(name, kScenery)) {
        size_t at = std::string(kScenery).size();
        const size_t digits = at;
        while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at]))) ++at;
        if (at > digits && at < name.size() && name[at] == '_') kind = name.substr(at + 1);
    }
    for (char& c : kind) c = char(std::tolower(static_cast<unsigned char>(c)));
    return kind;
}

inline bool IsThing(const std::string& name) { return Begins(name, kThing); }
// A piece of scenery: a thing of the library shown, not to be found (deco_sNN_<kind>).
inline bool IsScenery(const std::string& name) {
    return Begins(name, kScenery) && !KindOf(name).empty();
}
// A pick-up of the room: the rooms' pick-ups are their piles of coins.
inline bool IsPickUp(const std::string& name) { return Begins(name, kPickUp); }

// A thing the game sends the player to find: "item" anywhere in its name (the things of the
// find-the-things mode, the list's raw names). item_<kind> is one; ITEM_<kind> is not.
inline bool IsThingToFind(const std::string& name) {
    return name.find("item") != std::string::npos;
}
// A layer no room mode asks for: "money" or "hintbutton" anywhere in its name.
inline bool NeverAskedFor(const std::string& name) {
    return name.find("money") != std::string::npos || name.find("hintbutton") != std::string::npos;
}
// A hint's pick-up, which every room mode takes away as it starts: "hint" after the name's
// first letter.
inline bool IsHintPickUp(const std::string& name) {
    return name.find("hint", 1) != std::string::npos;
}

}  // namespace tool::layer_name
