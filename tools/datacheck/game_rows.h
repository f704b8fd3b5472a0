// A row of a game table as the game's checks read it, and the few figures of the campaign they
// share.
#pragma once

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

namespace datacheck::game {

using Row = std::map<std::string, std::string>;  // field -> its text ("true"/"false" for flags)

inline std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline bool Contains(const std::string& text, const char* part) {
    return Lower(text).find(part) != std::string::npos;
}

inline std::string Get(const Row& r, const char* key) {
    auto it = r.find(key);
    return it == r.end() ? std::string() : it->second;
}

inline int Int(const Row& r, const char* key, int def = 0) {
    const std::string s = Get(r, key);
    return s.empty() ? def : int(std::strtod(s.c_str(), nullptr));
}

// The shop's furniture categories.
const char* const kCategories[] = {
    "cabinet",     "ceiling",     "centercase", "clock",  "counter",  "door",     "flags",
    "floor",       "foreground",  "hanger",     "lamps",  "mat",      "outside1", "outside2",
    "parrotstand", "parrot",      "phone",      "plant",  "register", "rug",      "sconces",
    "sidecases",   "wallcabinet", "wall",       "windows"};

constexpr int kLastLevel = 89;  // winning the level of this story level ends the story
constexpr int kMaxPlaces = 15;

}  // namespace datacheck::game
