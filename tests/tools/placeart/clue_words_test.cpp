// The campaign's clues call a thing what it is: the carrot and the pumpkin share the fruit's set,
// and the clue that names the set must not make a carrot "one of the pieces of fruit".
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/test_files.h"

namespace clue_words {

// The text of `key` in a "key = text" file, or "" when it is not there.
std::string TextOf(const std::string& file, const std::string& key) {
    std::istringstream in(vt_test::ReadFile(file));
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
    return "";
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

}  // namespace clue_words
