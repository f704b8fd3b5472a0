/*
 * Finds the colour and part words in a clue and measures how much of a picture has a named colour.
 * A clue is first cut into lower-case words, which are then compared whole with fixed English and
 * German lists, so the lists must be lower case too. On the picture's side each seen pixel is
 * converted to L*a*b* and tested against bounds of hue, chroma and lightness. The two sides meet
 * in the Named value: the one a clue yields is the one to measure a picture for.
 */
#include "look/clue_words.h"

#include <cmath>

namespace tool {

bool IsNamed(const Lab& c, Named n) {
    const float chroma = std::hypot(c.a, c.b);
    // atan2 gives -180 to 180 degrees; negative angles are moved up, so -15 becomes 345 and fits
    // the ranges below.
    float hue = std::atan2(c.b, c.a) * 57.29578f;
    if (hue < 0) hue += 360.0f;
    // A range whose start exceeds its end runs through 0: in(345, 45) takes both 350 and 20.
    auto in = [hue](float from, float to) {
        return from <= to ? hue >= from && hue <= to : hue >= from || hue <= to;
    };
    // The ranges overlap on purpose of the test, one name at a time: hue 68, chroma 50 and
    // lightness 60 is orange, golden and brown at once.
    switch (n) {
        case Named::kRed:
            return in(345, 45) && chroma >= 40 && c.l >= 30 && c.l <= 72;
        case Named::kPink:
            return in(330, 30) && chroma >= 15 && c.l >= 55;
        case Named::kOrange:
            return in(35, 70) && chroma >= 45 && c.l >= 55;
        case Named::kYellow:
            return in(65, 105) && chroma >= 35 && c.l >= 65;
        case Named::kGolden:
            return in(60, 100) && chroma >= 35 && c.l >= 55;
        case Named::kGreen:
            return in(100, 200) && chroma >= 15;
        case Named::kBlue:
            return in(200, 300) && chroma >= 15;
        case Named::kPurple:
            return in(280, 345) && chroma >= 20 && c.l <= 60;
        case Named::kBrown:
            return in(30, 80) && chroma >= 15 && chroma <= 60 && c.l >= 20 && c.l <= 60;
        // Black, white and grey leave hue out, since it means little where chroma is near zero.
        case Named::kBlack:
            return c.l <= 32;
        case Named::kWhite:
            return c.l >= 88 && chroma <= 20;
        case Named::kGrey:
            return chroma <= 15 && c.l >= 30 && c.l <= 90;
    }
    return false;
}

float NamedShare(const RgbaView& pic, Named n) {
    int seen = 0, named = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const uint8_t* p = pic.At(x, y);
            // Pixels too transparent to be seen count neither as named nor in the total.
            if (p[3] < kSeenAlpha) continue;
            ++seen;
            named += IsNamed(ToLab(p[0], p[1], p[2]), n);
        }
    return seen ? float(named) / float(seen) : -1.0f;
}

std::vector<std::string> ClueWords(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    // The added blank ends the last word, which would otherwise never be pushed.
    for (char ch : text + " ") {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up count as letters, so the UTF-8 bytes of "grün" stay in one word.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80) {
            word += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

std::vector<std::pair<Named, std::string>> NamedColours(const std::string& clue) {
    static const std::pair<const char*, Named> kWords[] = {
        {"red", Named::kRed},       {"pink", Named::kPink},     {"orange", Named::kOrange},
        {"yellow", Named::kYellow}, {"golden", Named::kGolden}, {"gold", Named::kGolden},
        {"green", Named::kGreen},   {"blue", Named::kBlue},     {"purple", Named::kPurple},
        {"violet", Named::kPurple}, {"brown", Named::kBrown},   {"black", Named::kBlack},
        {"white", Named::kWhite},   {"grey", Named::kGrey},     {"gray", Named::kGrey},
        {"silver", Named::kGrey},   {"silvery", Named::kGrey},  {"rot", Named::kRed},
        {"rosa", Named::kPink},     {"gelb", Named::kYellow},   {"grün", Named::kGreen},
        {"blau", Named::kBlue},     {"lila", Named::kPurple},   {"violett", Named::kPurple},
        {"braun", Named::kBrown},   {"schwarz", Named::kBlack}, {"weiß", Named::kWhite},
        {"grau", Named::kGrey},     {"silbern", Named::kGrey}};
    // Tried after every name, English ones too: "roten" is "rot" with "en".
    static const char* const kEndings[] = {"", "e", "er", "es", "en", "em"};
    std::vector<std::pair<Named, std::string>> out;
    for (const std::string& word : ClueWords(clue)) {
        // Keeps a word to one entry: "golden" matches both "golden" and "gold" with "en". A colour
        // word that occurs twice in the clue still gives two entries.
        bool found = false;
        for (const auto& [name, colour] : kWords)
            for (const char* ending : kEndings)
                if (!found && word == std::string(name) + ending) {
                    out.push_back({colour, word});
                    found = true;
                }
    }
    return out;
}

// These words must also stand in kParts below, or NamedThinPart never returns them.
bool IsSpout(const std::string& word) {
    return word == "spout" || word == "spouts" || word == "tülle" || word == "schnabel";
}

std::string NamedThinPart(const std::string& clue) {
    static const char* const kParts[] = {"spout",   "spouts", "handle",   "handles", "string",
                                         "strings", "tülle",  "schnabel", "henkel",  "schnur"};
    const std::vector<std::string> words = ClueWords(clue);
    // The clue's order decides, not the list's: a handle named before a spout is returned. A part
    // directly followed by "instrument" is passed over and the search goes on.
    for (size_t i = 0; i < words.size(); ++i)
        for (const char* part : kParts)
            if (words[i] == part && !(i + 1 < words.size() && words[i + 1] == "instrument"))
                return words[i];
    return "";
}

}  // namespace tool
