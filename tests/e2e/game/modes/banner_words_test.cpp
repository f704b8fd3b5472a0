// The banners that fly in over the play carry their words, in English and German, on one line
// of their ribbon: the round banner ("Round" and the round's number on its medallion) as each
// round of the counterfeit pairs begins, the failed banner after a wrong pair and the completed
// banner after the last round.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/counterfeits/oxr_minigame_cf_state.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "uikit/ui_widget.h"

namespace bannerwords {

bool Inside(const ui::UIWidget& inner, const ui::UIWidget& outer) {
    const math::Vec2 a = inner.GetPosition(), b = a + inner.GetSize();
    const math::Vec2 c = outer.GetPosition(), d = c + outer.GetSize();
    return a.x >= c.x - 1e-4f && a.y >= c.y - 1e-4f && b.x <= d.x + 1e-4f && b.y <= d.y + 1e-4f;
}

class BannerWords : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(gamekit::NewPlayer(
            "Ann", gamekit::PlayerSteps().Timed().Tutorials(false).OpeningSeen().ShopDone()));
    }
    // The banner `popup` shows its words (`key`) on one line on its ribbon.
    void ExpectWords(const std::string& popup, const std::string& key, const std::string& shot) {
        ASSERT_TRUE(RunUntil([&] { return gamekit::PopupShown(popup); }, 120)) << popup;
        gameflow::UIPopup* banner = gamekit::Popups()->FindPopup(popup, false);
        ASSERT_NE(banner, nullptr);
        ui::UIWidget* ribbon = banner->GetWidget(popup + "_banner");
        ui::UIWidget* words = banner->GetWidget(popup + "_text");
        ASSERT_TRUE(ribbon && words) << popup << " has no words";
        const std::string text = words->GetText(), expected = gamekit::LangText(key);
        EXPECT_EQ(text, expected);
        EXPECT_NE(text, key) << "untranslated";
        EXPECT_EQ(gamekit::TextLines(*words), 1) << "\"" << text << "\"";
        EXPECT_TRUE(Inside(*words, *ribbon));
        ASSERT_TRUE(RunFrames(2));
        KeepShot(shot);
    }
};

TEST_F(BannerWords, TheRoundFailedAndCompletedBannersSayWhatHappened) {
    for (const char* language : {"english", "german"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(RunLua(std::string("ChooseLanguage('") + language + "')"));
        ASSERT_NO_FATAL_FAILURE(EnterMode(0, 1, "minigame_cf"));
        oxr::OXRMinigameCFState* cf = oxr::GetStateMinigameCF();
        ASSERT_NE(cf, nullptr);

        // the first round's banner, its number on the medallion
        ASSERT_NO_FATAL_FAILURE(ExpectWords("new_round", "BANNER_ROUND_TXT",
                                            std::string("banner_round_") + language + ".png"));
        gameflow::UIPopup* round = gamekit::Popups()->FindPopup("new_round", false);
        ui::UIWidget* number = round->GetWidget("round_number_img");
        ASSERT_NE(number, nullptr);
        EXPECT_NE(number->GetStateSprite(0).GetImageName().find("ui_roundnumber_001"),
                  std::string::npos);
        EXPECT_TRUE(Inside(*number, *round->GetWidget("new_round_banner")));
        ASSERT_TRUE(RunUntil([] { return !gamekit::PopupVisible("new_round"); }, 300));

        cf->ShowFailedBanner();
        ASSERT_NO_FATAL_FAILURE(ExpectWords("failed", "BANNER_FAILED_TXT",
                                            std::string("banner_failed_") + language + ".png"));
        ASSERT_TRUE(RunUntil([] { return !gamekit::PopupVisible("failed"); }, 300));

        cf->ShowCompletedBanner();
        ASSERT_NO_FATAL_FAILURE(ExpectWords("completed", "BANNER_COMPLETED_TXT",
                                            std::string("banner_completed_") + language + ".png"));
        ASSERT_TRUE(RunUntil([] { return !gamekit::PopupVisible("completed"); }, 300));
        ASSERT_TRUE(RunLua("GoToState('map')"));
        ASSERT_TRUE(WaitForState("map"));
    }
}

}  // namespace bannerwords
