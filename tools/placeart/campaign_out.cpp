#include "campaign_out.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "counterfeit_out.h"
#include "jigsaw_out.h"
#include "look/jigsaw_look.h"
#include "output.h"
#include "rng.h"
#include "view.h"

namespace placeart {

namespace {

// The map's names (the minigame rows' Location) and the places' one-line descriptions.
struct MapText {
    const char* code;
    const char* name;
    const char* description;
};
const MapText kMap[] = {
    {"bakery", "Bakery", "Warm bread and a baker who never sleeps."},
    {"market", "Market", "Stalls of fruit, fish and rumours."},
    {"garden", "Garden", "The town's walled garden, wild at the edges."},
    {"cove", "Cove", "A quiet cove where the tide leaves treasures."},
    {"inn", "Inn", "The Anchor Inn, loud every evening."},
    {"library", "Library", "Dusty shelves and a librarian who knows everything."},
    {"boatyard", "Boatyard", "Hulls on stilts and the smell of tar."},
    {"orchard", "Orchard", "Apple trees on the hill above the harbour."},
    {"clocktower", "Clocktower", "The tower whose clock runs a little late."},
    {"teahouse", "Teahouse", "Forty teas and one very strict owner."},
    {"lighthouse", "Lighthouse", "The keeper's lamp at the end of the breakwater."},
    {"festival", "Festival", "Lanterns, music and the summer fair."},
    {"wharf", "Wharf", "Where the big ships unload their crates."},
    {"musichall", "Music hall", "A stage, a piano and velvet seats."},
    {"observatory", "Observatory", "A brass telescope turned to the stars."},
};

// What the customers and the clues call a hidden-object set, in English and German (the German
// also in the dative, after "zu den").
struct SetText {
    const char* set;
    const char* en;
    const char* de;
    const char* de_dat;
};
const SetText kSets[] = {
    {"bakery", "baked goods", "Backwaren", "Backwaren"},
    {"clothes", "things to wear", "Sachen zum Anziehen", "Sachen zum Anziehen"},
    {"food", "things to eat", "Sachen zum Essen", "Sachen zum Essen"},
    {"fruit", "fruits and vegetables", "Obst und Gemüse", "Obst- und Gemüsesorten"},
    {"home", "household things", "Haushaltsdinge", "Haushaltsdingen"},
    {"kitchen", "kitchen things", "Küchensachen", "Küchensachen"},
    {"lights", "lamps and lights", "Lampen und Lichter", "Lampen und Lichtern"},
    {"time", "clocks", "Uhren", "Uhren"},
    {"tools", "tools", "Werkzeuge", "Werkzeugen"},
    {"treasure", "treasures", "Schätze", "Schätzen"},
    {"toys", "toys", "Spielsachen", "Spielsachen"},
    {"sea", "things from the sea", "Dinge vom Meer", "Dingen vom Meer"},
    {"study", "things for study", "Dinge zum Lernen", "Dingen zum Lernen"},
    {"garden", "garden things", "Gartensachen", "Gartensachen"},
    {"music", "musical things", "Musiksachen", "Musiksachen"},
    {"summer", "things for hot days", "Sachen für heiße Tage", "Sachen für heiße Tage"},
    {"luck", "lucky charms", "Glücksbringer", "Glücksbringern"},
};

const SetText& FindSet(const std::string& set) {
    for (const SetText& s : kSets)
        if (set == s.set) return s;
    std::fprintf(stderr, "placeart: no text for the set '%s'\n", set.c_str());
    std::exit(2);  // the tables are the tool's own: a missing set is a bug in them
}

// The action lists the campaign's items run when picked up (names of their own, so another
// table's rows never join these lists).
constexpr const char* kFindAction = "CAMPAIGN_FIND";
constexpr const char* kMoneyAction = "CAMPAIGN_MONEY";
constexpr const char* kHintAction = "CAMPAIGN_HINT";

// Lines a text file holds that contain `needle`; -1 when it cannot be read.
int CountLines(const std::string& path, const char* needle) {
    std::ifstream in(path);
    if (!in) return -1;
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos) ++n;
    return n;
}

// Seconds for the work of a level, rounded to 5, never below 30.
int Seconds(float units, float per_unit) {
    return std::max(30, int(std::lround(units * per_unit / 5.0f)) * 5);
}

// The items of a place that the room modes may use, with their sets.
std::vector<CatalogueEntry> Findable(const Place& p) { return Catalogue(p); }

// `n` of the entries chosen by the generator, in room order.
std::vector<std::string> Pick(const std::vector<CatalogueEntry>& all, int n, Rng& rng) {
    std::vector<size_t> idx(all.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    for (size_t i = idx.size(); i > 1; --i) std::swap(idx[i - 1], idx[size_t(rng.Below(int(i)))]);
    idx.resize(size_t(std::clamp(n, 0, int(idx.size()))));
    std::sort(idx.begin(), idx.end());
    std::vector<std::string> out;
    for (size_t i : idx) out.push_back(all[i].layer);
    return out;
}

// The set of a place with the most things (ties: the first in room order).
std::string MainSet(const std::vector<CatalogueEntry>& all) {
    std::map<std::string, int> count;
    for (const CatalogueEntry& e : all) ++count[e.set];
    std::string best;
    for (const CatalogueEntry& e : all)
        if (best.empty() || count[e.set] > count[best]) best = e.set;
    return best;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Letters of a UTF-8 name (a multi-byte letter counts once), blanks and hyphens left out.
int Letters(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80 && c != ' ' && c != '-' && c != '\'') ++n;
    return n;
}

// The first letter of a UTF-8 name, upper case for ASCII.
std::string FirstLetter(const std::string& s) {
    if (s.empty()) return s;
    size_t len = 1;
    while (len < s.size() && (static_cast<unsigned char>(s[len]) & 0xC0) == 0x80) ++len;
    std::string out = s.substr(0, len);
    if (len == 1) out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Replaces the lines from `begin` to `end` (both marker lines kept) with `block`, or appends
// the markers and the block when the file has none.
bool WriteBlock(const std::string& path, const std::string& begin, const std::string& end,
                const std::string& block) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "placeart: cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    const size_t b = text.find(begin), e = text.find(end);
    const std::string body = begin + "\n" + block + end;
    if (b != std::string::npos && e != std::string::npos && e > b) {
        text.replace(b, e + end.size() - b, body);
    } else {
        if (!text.empty() && text.back() != '\n') text += "\n";
        text += body + "\n";
    }
    return WriteText(path, text);
}

const char kBegin[] = "-- >>> the campaign's rows: written by tools/placeart (placeart data)";
const char kEnd[] = "-- <<< the campaign's rows";

}  // namespace

const std::vector<std::vector<const char*>>& CampaignPlan() {
    // Every mode in the first two places (each one's first-play help shows there); then the
    // modes take turns so that no two levels in a row play the same mode. Location 3 holds no
    // customers' game: the first customer there would ask for a fan.
    static const std::vector<std::vector<const char*>> plan = {
        {"df", "cf", "nh", "ho", "js", "pc"}, {"rm", "df", "rc", "nh", "js", "ho"},
        {"pc", "cf", "df", "rm", "js", "nh"}, {"ho", "rc", "df", "pc", "cf", "nh"},
        {"rm", "js", "df", "ho", "rc", "pc"}, {"nh", "cf", "df", "rm", "js", "ho"},
        {"pc", "rc", "df", "nh", "cf", "rm"}, {"ho", "js", "df", "pc", "rc", "nh"},
        {"rm", "cf", "df", "ho", "js", "pc"}, {"nh", "rc", "df", "rm", "cf", "ho"},
        {"pc", "js", "df", "nh", "rc", "rm"}, {"ho", "cf", "df", "pc", "js", "nh"},
        {"rm", "rc", "df", "ho", "cf", "pc"}, {"nh", "js", "df", "rm", "rc", "ho"},
        {"pc", "cf", "df", "nh", "js", "rm"},
    };
    return plan;
}

namespace {

// The `count` entries a level leaves out of its room: every one of `must`, then others chosen
// by the generator; in room order.
std::vector<std::string> LeaveOut(const std::vector<CatalogueEntry>& all,
                                  const std::vector<std::string>& must, int count, Rng& rng) {
    std::vector<CatalogueEntry> rest;
    for (const CatalogueEntry& e : all)
        if (std::find(must.begin(), must.end(), e.layer) == must.end()) rest.push_back(e);
    std::vector<std::string> chosen = Pick(rest, count - int(must.size()), rng);
    std::vector<std::string> out;
    for (const CatalogueEntry& e : all)
        if (std::find(must.begin(), must.end(), e.layer) != must.end() ||
            std::find(chosen.begin(), chosen.end(), e.layer) != chosen.end())
            out.push_back(e.layer);
    return out;
}

// The level of a place's slot `s`. `data` is the data folder, read for the picture modes.
Level MakeLevel(const Place& p, int s, const std::string& data) {
    const auto& plan = CampaignPlan();
    const int total = int(plan.size()) * 6;
    const std::vector<CatalogueEntry> all = Findable(p);
    const std::string code = p.code;
    Level l;
    l.location = p.index;
    l.slot = s;
    l.type = plan[size_t(p.index)][size_t(s)];
    l.unlock = p.index * 6 + s;
    const float t = float(l.unlock) / float(total - 1);  // 0 .. 1 along the campaign
    Rng rng(uint64_t(p.seed) * 1000u + uint64_t(s) + 17u);
    const int n = int(all.size());
    float units = 1.0f, per = 10.0f;
    int extra = 0;  // seconds more for each star
    // what a mode's screen covers of the room is never asked for: left out of the room, or out
    // of the character's set
    const std::vector<std::string> under =
        l.type == "nh" || l.type == "pc" || l.type == "rm" || l.type == "ho"
            ? UnderScreen(p, l.type)
            : std::vector<std::string>();
    const int hidden = int(under.size());
    if (l.type == "nh") {
        // every listed thing left in the room is a target: the rest are left out
        const int targets = std::min(n - hidden, 10 + int(std::lround(t * 14.0f)));
        l.data = code + "_nh";
        l.list = LeaveOut(all, under, n - targets, rng);
        l.var1 = targets;
        units = float(targets), per = 9.0f - 3.0f * t;
    } else if (l.type == "pc") {
        l.data = code + "_pc";
        l.list = LeaveOut(all, under, std::max(hidden, int(std::lround((1.0f - t) * 10.0f))), rng);
        l.var1 = 4 + int(std::lround(t * 4.0f));
        units = float(l.var1), per = 22.0f - 7.0f * t;
    } else if (l.type == "rm") {
        l.data = code + "_rm";
        l.list = LeaveOut(all, under, std::max(hidden, int(std::lround((1.0f - t) * 10.0f))), rng);
        l.var1 = 3 + int(std::lround(t * 5.0f));
        units = float(l.var1), per = 26.0f - 8.0f * t;
    } else if (l.type == "ho") {
        // the set the character asks for: the place's largest; it takes every thing of the
        // room a player would put in it (a ruler among the tools)
        const std::string set = MainSet(all);
        for (const CatalogueEntry& e : all)
            if (const ObjectDef* d = FindObject(e.layer.substr(5));
                d && InSet(*d, set) &&
                std::find(under.begin(), under.end(), e.layer) == under.end())
                l.list.push_back(e.layer);
        l.data = code + "_ho";
        l.var1 = std::min(int(l.list.size()), 3 + int(std::lround(t * 5.0f)));
        units = float(l.var1), per = 14.0f - 4.0f * t;
    } else if (l.type == "df") {
        l.data = "df_" + code + (p.index < 8 ? "_1" : "_2");
        const int found = CountLines(data + "/levels/" + l.data + ".lua", "Name = \"diff_");
        l.var1 = found > 0 ? found : 5 + p.index / 5;
        units = float(l.var1), per = 16.0f - 6.0f * t;
    } else if (l.type == "js") {
        l.data = "js_" + code;
        const int found = CountLines(data + "/levels/" + l.data + ".lua", "Name = \"");
        const int cols = 4 + p.jigsaw_size;
        l.var1 = found > 0 ? found : cols * (cols - 1);
        units = float(l.var1), per = 9.0f - 3.0f * t;
        // a new player tries each piece that looks like another in both cells
        extra = LookAlikePieces(p, data) * tool::kLookAlikeSeconds;
    } else if (l.type == "cf" || l.type == "rc") {
        l.data = (l.type == "cf" ? PairsData(p) : "rc_" + code);
        l.var1 = 3 + int(std::lround(t * 2.0f));  // of the set's five rounds
        units = float(l.var1), per = 24.0f - 8.0f * t;
    }
    if (!l.list.empty()) l.blacklist = l.type + "_" + code;
    l.gold = Seconds(units, per) + extra;
    l.silver = Seconds(units, per * 2.0f) + 2 * extra;
    l.bronze = Seconds(units, per * 3.0f) + 3 * extra;
    l.hint_penalty = 10 + int(std::lround(t * 10.0f));
    return l;
}

}  // namespace

std::vector<Level> CampaignLevels(const std::string& data) {
    std::vector<Level> out;
    for (const Place& p : Places())
        for (int s = 0; s < 6; ++s) out.push_back(MakeLevel(p, s, data));
    return out;
}

std::string AskedSet(const Place& p) {
    for (const char* type : CampaignPlan()[size_t(p.index)])
        if (std::string(type) == "ho") return MainSet(Findable(p));
    return std::string();
}

int FewestThingsLeftIn(const Place& p) {
    const int n = int(Findable(p).size());
    int fewest = n;
    for (const std::vector<std::string>& out : LeftOutByLevels(p))
        fewest = std::min(fewest, n - int(out.size()));
    return fewest;
}

const std::vector<std::vector<std::string>>& LeftOutByLevels(const Place& p) {
    static std::map<int, std::vector<std::vector<std::string>>> made;
    auto it = made.find(p.index);
    if (it != made.end()) return it->second;
    std::vector<std::vector<std::string>>& out = made[p.index];
    for (int s = 0; s < 6; ++s) {
        const std::string type = CampaignPlan()[size_t(p.index)][size_t(s)];
        if (type == "nh" || type == "pc" || type == "rm") out.push_back(MakeLevel(p, s, "").list);
    }
    return out;
}

bool WriteCampaign(const std::string& data) {
    if (std::size(kMap) != Places().size()) {
        std::fprintf(stderr, "placeart: the map names %zu places, the tool draws %zu\n",
                     std::size(kMap), Places().size());
        return false;
    }
    for (const Place& p : Places())
        if (std::string(kMap[p.index].code) != p.code) {
            std::fprintf(stderr, "placeart: map position %d is %s, not %s\n", p.index,
                         kMap[p.index].code, p.code);
            return false;
        }
    const std::vector<Level> levels = CampaignLevels(data);

    // --- the map ---
    std::ostringstream map;
    map << "-- The places of the harbour town on the map, in the order of their location numbers "
           "(0 to 14:\n-- the save keeps the progress of at most fifteen): written by "
           "tools/placeart. Code names the\n-- place's sign (ui_img/ui_citysign_<Code>.png) and "
           "its picture in the slot menu\n-- (ui_center_<Code>). The first place is open from the "
           "start; each of the others is opened by\n-- the one before it, as the story goes "
           "on.\nMap = {\n";
    for (size_t i = 0; i < std::size(kMap); ++i)
        map << "   { Name = " << Quote(kMap[i].name) << ", Code = " << Quote(kMap[i].code)
            << ", Description = " << Quote(kMap[i].description)
            << ", UnlockedBy = " << Quote(i ? kMap[i - 1].name : "")
            << ", UnlockReq = " << (i ? int(i) * 6 : 0) << " },\n";
    map << "}\n";
    if (!WriteText(data + "/infos/map.lua", map.str())) return false;

    // --- the ninety levels ---
    std::ostringstream mg;
    mg << "-- The searches that open inside rooms (Name and Type are required).\nMinigames = {\n"
       << "   -- Mira's list over the kitchen: five of the clutter to find.\n"
       << "   { Name = \"kitchen_clutter\", Type = \"ho_normal\", UIType = \"ui_ho\", UIPanel = "
          "\"ho_panel\", ItemList = \"kitchen_clutter\", ItemC = 5, OnComplete = "
          "\"CLUTTER_DONE\", HintID = \"HINT_CLUTTER\" },\n"
       << "   -- The campaign, written by tools/placeart: six slots a place, UnlockLevel the play\n"
       << "   -- order 0..89. The rows carry no Name on purpose: the searches' reader of this "
          "file\n"
       << "   -- keeps only rows with a Name and a Type, the game's reader only rows with a Data.\n"
       << "   -- Type is the mode, Data its level, room or set; BlackList the item list of the\n"
       << "   -- room modes (ho: the set asked for; nh, pc, rm: the things the room leaves out);\n"
       << "   -- Var1 the goal (targets, wanted things, customers, rounds, differences, pieces);\n"
       << "   -- Gold and Silver the seconds for three and two stars.\n";
    for (const Level& l : levels) {
        if (l.slot == 0)
            mg << "   -- " << kMap[l.location].name << " (location " << l.location << ")\n";
        mg << "   { Location = " << Quote(kMap[l.location].name) << ", Slot = " << l.slot
           << ", Data = " << Quote(l.data) << ", Type = " << Quote(l.type)
           << ", UnlockLevel = " << l.unlock << ", Gold = " << l.gold << ", Silver = " << l.silver
           << ", Bronze = " << l.bronze << ", Var1 = " << l.var1
           << ", HintTimePenalty = " << l.hint_penalty;
        if (!l.blacklist.empty()) mg << ", BlackList = " << Quote(l.blacklist);
        mg << " },\n";
    }
    mg << "}\n";
    if (!WriteText(data + "/infos/minigames.lua", mg.str())) return false;

    // --- rooms, items, item lists, clues and texts ---
    std::ostringstream rooms, items, lists, clues, en, de;
    std::set<std::string> done_items, done_money;
    en << "# The campaign's texts: written by tools/placeart (placeart data).\n";
    de << "# Die Texte der Kampagne: geschrieben von tools/placeart (placeart data).\n";
    clues << "-- The clues of the search by written clues, one record per findable thing (the "
             "text keys are\n-- in localization/campaign/): written by tools/placeart.\n"
          << "ItemClues = {\n";
    for (const Place& p : Places()) {
        const std::string code = p.code;
        const std::string file = "rooms/" + code + "/" + code + ".lua";
        rooms << "Room[#Room + 1] = { Name = " << Quote(code) << ", File = " << Quote(file)
              << " }\n";
        for (const Level& l : levels)
            if (l.location == p.index &&
                (l.type == "nh" || l.type == "ho" || l.type == "pc" || l.type == "rm"))
                rooms << "Room[#Room + 1] = { Name = " << Quote(l.data)
                      << ", File = " << Quote(file) << " }\n";
        for (const CatalogueEntry& e : Catalogue(p)) {
            if (!done_items.insert(e.layer).second) continue;
            items << "Items[#Items + 1] = { Name = " << Quote(e.layer)
                  << ", Description = " << Quote(e.layer)
                  << ", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "
                  << Quote(kFindAction) << " }\n";
            const SetText& st = FindSet(e.set);
            const std::string key = "CLUE_" + e.layer.substr(5);
            clues << "   { Name = " << Quote(e.layer) << ", Clue_1 = " << Quote(key + "_1")
                  << ", Clue_2 = " << Quote(key + "_2") << ", Clue_3 = " << Quote(key + "_3")
                  << " },\n";
            en << e.layer << " = " << e.en << "\n"
               << key << "_1 = " << e.clue_en << "\n"
               << key << "_2 = It is one of the " << st.en << ".\n"
               << key << "_3 = Its name begins with " << FirstLetter(e.en) << " and has "
               << Letters(e.en) << " letters.\n";
            // The library's clue takes the pronoun of the noun's gender; the two made here name
            // none, so a thing's three clues never mix er, sie and es.
            de << e.layer << " = " << e.de << "\n"
               << key << "_1 = " << e.clue_de << "\n"
               << key << "_2 = Gehört zu den " << st.de_dat << ".\n"
               << key << "_3 = Der Name beginnt mit " << FirstLetter(e.de) << " und hat "
               << Letters(e.de) << " Buchstaben.\n";
        }
        for (const std::string& m : MoneyPickups(p))
            if (done_money.insert(m).second) {
                items << "Items[#Items + 1] = { Name = " << Quote(m)
                      << ", IsVisible = true, IsActive = true, IsInventory = true, OnPickup = "
                      << Quote(kMoneyAction) << " }\n";
            }
    }
    for (const Level& l : levels) {
        for (const std::string& item : l.list)
            lists << "ItemList[#ItemList + 1] = { Name = " << Quote(l.blacklist)
                  << ", Item = " << Quote(item) << " }\n";
        if (l.type == "ho") {
            const Place& p = Places()[size_t(l.location)];
            const SetText& st = FindSet(MainSet(Catalogue(p)));
            en << "Desc_Set_" << l.data << " = Could you find " << st.en
               << " for me? %PARAM% more, please!\n";
            de << "Desc_Set_" << l.data << " = Findest du " << st.de
               << " für mich? Noch %PARAM%, bitte!\n";
        }
    }
    clues << "}\n";
    // what each drawing of the rooms is, for the data check: every thing of the library (the
    // scenery draws from all of it)
    std::ostringstream kinds;
    kinds << "-- The kinds of the things the campaign's rooms draw, one row a thing of the "
             "library: written\n-- by tools/placeart, read by tools/datacheck (the game reads "
             "none of it). A room's layer\n-- item_<Name> or deco_sNN_<Name> is a drawing of the "
             "kind; Sets are the hidden-object sets\n-- a player would put it in (its own first), "
             "TakenFor the kinds he may take it for at a\n-- glance; Floats: it floats on open "
             "water.\nThingKinds = {\n";
    for (const ObjectDef& d : Objects()) {
        auto joined = [](const std::vector<std::string>& words) {
            std::string out;
            for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
            return out;
        };
        kinds << "   { Name = " << Quote(d.id) << ", Sets = " << Quote(joined(SetsOf(d)));
        if (!TakenFor(d).empty()) kinds << ", TakenFor = " << Quote(joined(TakenFor(d)));
        if (Floats(d)) kinds << ", Floats = true";
        kinds << " },\n";
    }
    kinds << "}\n";
    const std::string actions = std::string("Actions[#Actions + 1] = { Name = \"") + kFindAction +
                                "\", Action = \"REMOVE_ITEM\" }\nActions[#Actions + 1] = { Name "
                                "= \"" +
                                kMoneyAction + "\", Action = \"ADD_MONEY\" }\n" +
                                "Actions[#Actions + 1] = { Name = \"" + kHintAction +
                                "\", Action = \"ADD_HINT\" }\n";
    return WriteBlock(data + "/infos/room.lua", kBegin, kEnd, rooms.str()) &&
           WriteBlock(data + "/infos/items.lua", kBegin, kEnd, items.str()) &&
           WriteBlock(data + "/infos/itemlist.lua", kBegin, kEnd, lists.str()) &&
           WriteBlock(data + "/infos/actions.lua", kBegin, kEnd, actions) &&
           WriteText(data + "/infos/itemclues.lua", clues.str()) &&
           WriteText(data + "/infos/thing_kinds.lua", kinds.str()) &&
           WriteText(data + "/localization/campaign/english.txt", en.str()) &&
           WriteText(data + "/localization/campaign/german.txt", de.str());
}

bool WriteCampaignIcons(const std::string& data) {
    std::ostringstream icons;
    std::set<std::string> done;
    auto icon = [&](const std::string& name, const std::string& file) {
        if (!done.insert(name).second) return;
        for (const char* size : {"_sm", "_lg"})
            icons << "Sprites[#Sprites + 1] = { Name = " << Quote("ICON_" + name + size)
                  << ", ImageFile = " << Quote(file) << ", SpriteC = 1 }\n";
    };
    // a thing's icon is its own picture, in the colours of its kind: every room draws it in
    // them (the data check compares); a pile of coins is its picture in the first room
    const std::string folder = "ui_img/item_icons/";
    std::set<std::string> files;
    for (const Place& p : Places()) {
        const std::string room = "rooms/" + std::string(p.code) + "/";
        for (const CatalogueEntry& e : Catalogue(p)) {
            const std::string id = e.layer.substr(5), file = folder + id + ".png";
            if (files.insert(id + ".png").second) {
                const ObjectDef& def = *FindObject(id);
                if (!SavePng(data + "/" + file,
                             RenderThing(def, def.look, 1.0f, true, false, false)))
                    return false;
            }
            icon(e.layer, file);
        }
        for (const std::string& m : MoneyPickups(p))
            icon(m, room + "coins_" + m.substr(m.rfind('_') + 1) + ".png");
    }
    // icons of things no room holds any more go
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(data + "/" + folder, ec))
        if (!files.count(entry.path().filename().string())) stale.push_back(entry.path());
    for (const auto& path : stale) std::filesystem::remove(path, ec);
    return WriteBlock(data + "/backgrounds/sprites.lua", kBegin, kEnd, icons.str());
}

}  // namespace placeart
