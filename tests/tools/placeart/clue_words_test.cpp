// The campaign's texts call a thing what it is: the carrot and the pumpkin share the fruit's set,
// and the clue that names the set must not make a carrot "one of the pieces of fruit"; a thing's
// German clues keep to one gender, that of its name; the trophy card's heading fits every trophy.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace clue_words {

// The text of `key` in a "key = text" file, or "" when it is not there.
std::string TextOf(const std::string& file, const std::string& key) {
    std::istringstream in(vt_test::ReadFile(file));
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
    return "";
}

// A clue of the German campaign texts: its line, the thing it is a clue to and its first word.
struct Clue {
    std::string line;
    std::string thing;
    std::string first;
};

// Every clue of the German campaign texts, in their order.
void ReadGermanClues(std::vector<Clue>& clues) {
    std::istringstream in(
        vt_test::ReadFile(std::string(VT_SOURCE_DIR) + "/data/localization/campaign/german.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("CLUE_", 0) != 0) continue;
        const size_t eq = line.find(" = ");
        ASSERT_NE(eq, std::string::npos) << line;
        const std::string key = line.substr(0, eq);
        const std::string thing = key.substr(5, key.rfind('_') - 5);
        const std::string first = line.substr(eq + 3, line.find(' ', eq + 3) - eq - 3);
        clues.push_back({line, thing, first});
    }
}

TEST(ClueWords, VegetablesAreNotCalledFruit) {
    const struct {
        const char* language;
        const char* key;
        const char* says;      // a word the clue must hold
        const char* not_says;  // and one it must not
    } cases[] = {
        {"english", "CLUE_carrot_2", "vegetables", "pieces of fruit"},
        {"english", "CLUE_pumpkin_2", "vegetables", "pieces of fruit"},
        {"german", "CLUE_carrot_2", "Gemüse", "zu den Früchten"},
        {"german", "CLUE_pumpkin_2", "Gemüse", "zu den Früchten"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        const std::string text = TextOf(
            std::string(VT_SOURCE_DIR) + "/data/localization/campaign/" + c.language + ".txt",
            c.key);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(text.find(c.not_says), std::string::npos) << text;
    }
}

// A thing's three German clues speak of it with the pronouns of one gender: "Sie schaukelt"
// beside "Sein Name" reads as two different things.
TEST(ClueWords, AThingsGermanCluesKeepToOneGender) {
    // The first word of a clue, when it is a pronoun, and the genders (m, f, n, plural) it fits.
    const std::map<std::string, std::set<char>> kPronouns = {
        {"Er", {'m'}},       {"Ihn", {'m'}},       {"Es", {'n'}},        {"Sie", {'f', 'p'}},
        {"Ihr", {'f', 'p'}}, {"Ihre", {'f', 'p'}}, {"Sein", {'m', 'n'}}, {"Seine", {'m', 'n'}}};
    std::map<std::string, std::set<char>> fits;  // thing -> the genders its clues leave
    std::vector<Clue> clues;
    ASSERT_NO_FATAL_FAILURE(ReadGermanClues(clues));
    for (const Clue& clue : clues) {
        const auto pronoun = kPronouns.find(clue.first);
        if (pronoun == kPronouns.end()) continue;
        const auto [at, fresh] = fits.emplace(clue.thing, pronoun->second);
        if (fresh) continue;
        std::set<char> both;
        for (char g : at->second)
            if (pronoun->second.count(g)) both.insert(g);
        EXPECT_FALSE(both.empty()) << clue.thing << ": " << clue.line;
        at->second = both;
    }
    EXPECT_GT(clues.size(), 300u);
}

// A German clue that opens with a pronoun takes the gender of the thing's German name: "Seine
// zwei Zeiger" is no clue for die Uhr, "Es schwimmt" none for der Fisch.
TEST(ClueWords, AGermanCluesOpeningPronounFitsItsNounsGender) {
    // the genders (m, f, n) of the names whose clues open with a pronoun
    const std::map<std::string, char> kGender = {
        {"axe", 'f'},         {"beach_crab", 'm'},   {"bird", 'm'},      {"broom", 'm'},
        {"buoy", 'f'},        {"duck", 'f'},         {"fish", 'm'},      {"gem", 'm'},
        {"jug", 'm'},         {"key", 'm'},          {"kite", 'm'},      {"leaf", 'n'},
        {"magnifier", 'f'},   {"metronome", 'n'},    {"pinwheel", 'n'},  {"pliers", 'f'},
        {"rolling_pin", 'n'}, {"ruler", 'n'},        {"saw", 'f'},       {"screwdriver", 'm'},
        {"shears", 'f'},      {"ship_compass", 'm'}, {"sunflower", 'f'}, {"tea_kettle", 'm'},
        {"telescope", 'n'},   {"wall_clock", 'f'},   {"wrench", 'm'},    {"yoyo", 'n'}};
    const std::map<std::string, std::set<char>> kPronouns = {
        {"Er", {'m'}},  {"Es", {'n'}},        {"Sie", {'f'}},       {"Ihre", {'f'}},
        {"Ihr", {'f'}}, {"Sein", {'m', 'n'}}, {"Seine", {'m', 'n'}}};
    std::vector<Clue> clues;
    ASSERT_NO_FATAL_FAILURE(ReadGermanClues(clues));
    int opened = 0;
    for (const Clue& clue : clues) {
        const auto pronoun = kPronouns.find(clue.first);
        if (pronoun == kPronouns.end()) continue;
        ++opened;
        const auto gender = kGender.find(clue.thing);
        ASSERT_NE(gender, kGender.end()) << clue.line << ": give the gender of its name above";
        EXPECT_TRUE(pronoun->second.count(gender->second)) << clue.line;
    }
    EXPECT_GT(opened, 20);
}

// The heading of every trophy's card names no one trophy: a word of it found in some trophies'
// descriptions but not in all (a cup) would call the anchor a cup.
TEST(ClueWords, TheTrophyCardsHeadingFitsEveryTrophy) {
    for (const char* language : {"english", "german"}) {
        SCOPED_TRACE(language);
        const std::string file =
            std::string(VT_SOURCE_DIR) + "/data/localization/" + language + ".txt";
        const std::string heading = TextOf(file, "TROPHY_TXT");
        ASSERT_FALSE(heading.empty());
        std::vector<std::string> descriptions;
        std::istringstream in(vt_test::ReadFile(file));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("TROPHY_", 0) == 0 && line.find("_DESC = ") != std::string::npos)
                descriptions.push_back(line.substr(line.find(" = ") + 3));
        ASSERT_GT(descriptions.size(), 10u);
        std::istringstream words(heading);
        for (std::string word; words >> word;) {
            while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())))
                word.pop_back();
            if (word.size() < 4) continue;
            size_t holding = 0;
            for (const std::string& d : descriptions) holding += d.find(word) != std::string::npos;
            EXPECT_TRUE(holding == 0 || holding == descriptions.size())
                << "\"" << word << "\" of \"" << heading << "\" is in " << holding << " of "
                << descriptions.size() << " descriptions";
        }
    }
}

}  // namespace clue_words
