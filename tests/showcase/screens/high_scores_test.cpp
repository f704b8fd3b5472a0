// The gallery's high-score list read from infos/highscores.lua: rows sorted by score, highest
// first, and numbered, whatever the scores of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "showcase/gallery_screen.h"
#include "support/test_files.h"
#include "support/uikit_fixture.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

class HighScores : public uikittest::UikitTest {
protected:
    // The names of the list's rows in order, with their places.
    std::vector<std::string> Fill(const std::string& file_text) {
        PutText(showcase::kHighScoresFile, file_text);
        ui::UIListWidget list(nullptr, "Scores");
        for (const char* title : {"#", "Name", "Score"}) list.AddColumn(title);
        list.SetListFlags(ui::UIListWidget::LIST_SORT);  // as the gallery's list says
        showcase::FillHighScores(list);
        std::vector<std::string> rows;
        for (int row = 0; row < list.GetItemC(); ++row)
            rows.push_back(list.GetItemText(row, 0) + " " + list.GetItemText(row, 1) + " " +
                           list.GetItemText(row, 2));
        return rows;
    }
};

TEST_F(HighScores, ScoresAsFarApartAsTheIntRangeSortHighestFirst) {
    const std::vector<std::string> expected = {"1 high 2147483647", "2 zero 0",
                                               "3 low -2147483648"};
    EXPECT_EQ(Fill(vt_test::ReadFile(VT_FIXTURES_DIR "/game/far_apart_scores.lua")), expected);
}

TEST_F(HighScores, EqualScoresKeepTheOrderOfTheFile) {
    const std::vector<std::string> expected = {"1 b 9", "2 a 5", "3 c 5"};
    EXPECT_EQ(Fill("HighScores = { { Name = 'a', Score = 5 }, { Name = 'b', Score = 9 }, "
                   "{ Name = 'c', Score = 5 } }"),
              expected);
}

}  // namespace
