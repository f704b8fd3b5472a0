/*
 * Builds layer names and reads them back by the same prefixes. KindOf does the parsing and
 * IsScenery leans on it, while the three rules at the end search the raw name, case kept.
 */
#include "look/layer_names.h"

#include <cctype>
#include <cstdio>

namespace tool::layer_name {

std::string Thing(const std::string& kind) { return kThing + kind; }

std::string Scenery(int number, const std::string& kind) {
    char serial[16];
    // Two digits at least: 7 gives deco_s07_lemon, 123 gives deco_s123_lemon.
    std::snprintf(serial, sizeof serial, "%02d_", number);
    return kScenery + (serial + kind);
}

std::string Coins(int number) { return kCoins + std::to_string(number); }

// Only the name is folded, so the prefix must be in lower case. A name shorter than the prefix
// does not match.
bool Begins(const std::string& name, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= name.size() || std::tolower(static_cast<unsigned char>(name[i])) !=
                                    static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

std::string KindOf(const std::string& name) {
    std::string kind;
    if (Begins(name, kThing)) {
        kind = name.substr(std::string(kThing).size());
    } else if (Begins(name, kScenery)) {
        size_t at = std::string(kScenery).size();
        const size_t digits = at;
        while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at]))) ++at;
        // In deco_s07_lemon the digits end at index 8, and the kind starts after the underscore
        // there. Without digits, as in deco_stool, the kind stays empty, which keeps such a layer
        // out of IsScenery.
        if (at > digits && at < name.size() && name[at] == '_') kind = name.substr(at + 1);
    }
    for (char& c : kind) c = char(std::tolower(static_cast<unsigned char>(c)));
    return kind;
}

bool IsThing(const std::string& name) { return Begins(name, kThing); }
bool IsScenery(const std::string& name) { return Begins(name, kScenery) && !KindOf(name).empty(); }
// A pick-up of the room: the rooms' pick-ups are their piles of coins.
bool IsPickUp(const std::string& name) { return Begins(name, kPickUp); }

bool IsThingToFind(const std::string& name) { return name.find("item") != std::string::npos; }

bool NeverAskedFor(const std::string& name) {
    return name.find("money") != std::string::npos || name.find("hintbutton") != std::string::npos;
}

// The search starts at index 1, so a name that merely starts with "hint", such as hintbutton, does
// not count.
bool IsHintPickUp(const std::string& name) { return name.find("hint", 1) != std::string::npos; }

}  // namespace tool::layer_name
