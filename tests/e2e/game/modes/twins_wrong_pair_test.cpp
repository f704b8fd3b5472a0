// A wrong pair in the late levels of the counterfeit pairs (the clocktower's, the teahouse's,
// the festival's and the observatory's: levels 50, 59, 68 and 86), clicked with the mouse, in
// English and in German: two different pictures clicked shrink out
// and every picture grows in again on a point of the layout, and the "failed" banner comes
// with its words, which the frame shows on its ribbon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/modes/counterfeits/oxr_cf_rounds.h"
#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "game/modes/oxr_layout.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "support/mode_points.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace twins {

using math::Vec2;

struct Level {
    const char* location;
    int slot;
    int story_level;  // the level opens at it
};
const Level kLevels[] = {
    {"Clocktower", 1, 49}, {"Teahouse", 4, 58}, {"Festival", 1, 67}, {"Observatory", 1, 85}};

class TwinsWrongPair : public gamekit::GameKit {
protected:
    // The round's pictures stand still and the mode takes clicks (the round's banner gone).
    bool UntilSettled(oxr::OXRMinigameCFState* cf) {
        return RunUntil([cf] { return cf->GetRoundsDone() >= 1 && gamekit::PicturesSettled(cf); },
                        900);
    }
    void Click(const oxr::OXRMinigameCFState* cf, const oxr::OXRMinigameCFState::Item& item,
               int frames) {
        int x = 0, y = 0;
        ASSERT_TRUE(modepoints::PicturePoint(cf, item, x, y)) << item.name;
        ClickAt(x, y, frames);
    }
};

TEST_F(TwinsWrongPair, TwoDifferentPicturesReshuffleUnderTheFailedBanner) {
    ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
        "Ann", gamekit::PlayerSteps().Timed().Tutorials(false).OpeningSeen().ShopDone()));
    for (const char* language : {"english", "german"}) {
        ASSERT_TRUE(RunLua(std::string("ChooseLanguage('") + language + "')"));
        const std::string words = gamekit::LangText("BANNER_FAILED_TXT");
        ASSERT_NE(words, "BANNER_FAILED_TXT");
        for (const Level& level : kLevels) {
            SCOPED_TRACE(std::string(language) + " " + level.location);
            oxr::SetInt(oxr::save::kStoryLevel, level.story_level);
            ASSERT_NO_FATAL_FAILURE(EnterMode(level.location, level.slot, "minigame_cf"));
            oxr::OXRMinigameCFState* cf = oxr::GetStateMinigameCF();
            ASSERT_NE(cf, nullptr);
            ASSERT_TRUE(UntilSettled(cf));
            std::vector<std::string> names;
            std::vector<Vec2> before;
            for (const auto& item : cf->GetItems()) {
                names.push_back(item->name);
                before.push_back(oxr::OXRMinigameCFState::CentreOf(*item));
            }
            const auto [a, b] = oxr::cf::FindTwins(names);
            ASSERT_GE(a, 0);
            int other = 0;
            while (other == a || other == b) ++other;
            ASSERT_NE(names[size_t(other)], names[size_t(a)]);
            const vt_test::Picture board = Shot();

            ASSERT_NO_FATAL_FAILURE(Click(cf, *cf->GetItems()[size_t(a)], 2));
            ASSERT_NE(cf->GetSelected(), nullptr);
            ASSERT_NO_FATAL_FAILURE(Click(cf, *cf->GetItems()[size_t(other)], 1));
            // Every picture shrinks out, then grows in on a point of the layout; some moved.
            EXPECT_EQ(cf->GetSelected(), nullptr);
            int moved = 0;
            for (size_t i = 0; i < cf->GetItems().size(); ++i) {
                const oxr::OXRMinigameCFState::Item& item = *cf->GetItems()[i];
                EXPECT_TRUE(item.fading) << item.name;
                const Vec2 c = oxr::OXRMinigameCFState::CentreOf(item);
                moved += c.x != before[i].x || c.y != before[i].y;
                bool on_point = false;
                for (int p = 0; p < cf->GetLayout()->GetCount(); ++p)
                    on_point =
                        on_point || (std::abs(cf->GetLayout()->GetPoint(p)->x - c.x) < 1e-4f &&
                                     std::abs(cf->GetLayout()->GetPoint(p)->y - c.y) < 1e-4f);
                EXPECT_TRUE(on_point) << item.name;
            }
            EXPECT_GT(moved, 0);
            EXPECT_FALSE(cf->IsRoundSolved());

            // The banner comes with the reshuffle, its words on its ribbon.
            ASSERT_TRUE(RunUntil([] { return gamekit::PopupVisible("failed"); }, 5));
            ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("failed"); }, 60));
            ui::UIWidget* text = gamekit::PopupWidget("failed", "failed_text");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetText(), words);
            EXPECT_EQ(gamekit::TextLines(*text), 1);
            // In the frame: the words are drawn (the frame without them differs where they
            // stand), over the board's picture.
            const vt_test::Picture shown = Shot();
            KeepShot(std::string("twins_failed_") + language + "_" + level.location + ".png");
            const Vec2 p = text->GetPosition(), s = text->GetSize();
            const int x0 = int(p.x * 1024.0f), y0 = int(p.y * 768.0f);
            const int x1 = int((p.x + s.x) * 1024.0f), y1 = int((p.y + s.y) * 768.0f);
            EXPECT_GT(vt_test::ChangedPixels(shown, board, x0, y0, x1, y1, 24),
                      (x1 - x0) * (y1 - y0) / 2);
            const std::string raw = text->GetRawText();
            text->SetText("");
            ASSERT_TRUE(RunFrames(1));
            const vt_test::Picture bare = Shot();
            text->SetText(raw);
            EXPECT_GT(vt_test::ChangedPixels(shown, bare, x0, y0, x1, y1, 24), 150)
                << "the banner's words are not in the frame";
            ASSERT_TRUE(RunUntil([] { return !gamekit::PopupVisible("failed"); }, 300));
            ASSERT_TRUE(RunLua("GoToState('map')"));
            ASSERT_TRUE(WaitForState("map"));
        }
    }
}

}  // namespace twins
