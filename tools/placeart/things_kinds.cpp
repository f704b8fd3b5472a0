// What a player takes a thing for besides its own set: the further sets he would put it in (a
// ruler among the tools, a bucket among the garden things) and the kinds he may take it for at
// a glance in a busy room (a quill for a feather, a spyglass for a telescope, an oar's blade for
// a paintbrush); and whether it floats.
#include <cstring>
#include <sstream>

#include "things.h"

namespace placeart {

namespace {

struct KindLinks {
    const char* id;
    const char* also;  // further sets, separated by blanks
    const char* like;  // kinds it may be taken for, separated by blanks
};

// clang-format off
const KindLinks kLinks[] = {
    // a player puts these among the things of another set too
    {"ruler", "tools", ""},
    {"bucket", "garden", ""},
    {"shears", "tools", ""},
    {"trowel", "tools", ""},
    {"watering_can", "tools", ""},
    {"oyster", "sea", ""},
    {"basket", "kitchen", ""},
    // and takes these for another kind at a glance
    {"quill", "", "feather"},
    {"feather", "", "quill"},
    {"spyglass", "", "telescope"},
    {"telescope", "", "spyglass"},
    {"oar", "", "paintbrush"},
    {"chisel", "", "spyglass"},
};
// clang-format on

// These float on open water (a toy boat in the fountain); everything else stands in it.
const char* const kFloating[] = {"toy_boat", "duck", "buoy", "lifebuoy", "message_bottle"};

const KindLinks* LinksOf(const ObjectDef& d) {
    for (const KindLinks& l : kLinks)
        if (std::strcmp(l.id, d.id) == 0) return &l;
    return nullptr;
}

std::vector<std::string> Words(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text ? text : "");
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

std::vector<std::string> SetsOf(const ObjectDef& d) {
    std::vector<std::string> out = {d.set};
    if (const KindLinks* l = LinksOf(d))
        for (const std::string& s : Words(l->also)) out.push_back(s);
    return out;
}

bool InSet(const ObjectDef& d, const std::string& set) {
    for (const std::string& s : SetsOf(d))
        if (s == set) return true;
    return false;
}

std::vector<std::string> TakenFor(const ObjectDef& d) {
    const KindLinks* l = LinksOf(d);
    return l ? Words(l->like) : std::vector<std::string>();
}

bool Floats(const ObjectDef& d) {
    for (const char* id : kFloating)
        if (std::strcmp(id, d.id) == 0) return true;
    return false;
}

bool TakenFor(const ObjectDef& d, const std::string& kind) {
    for (const std::string& k : TakenFor(d))
        if (k == kind) return true;
    return false;
}

}  // namespace placeart
