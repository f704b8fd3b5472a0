// The game's credits in the real program: every line of scripts/credits.lua rises across the
// screen in order, the first one first; headings in the large font; Esc and the back button
// return to the menu.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/str_man.h"
#include "core/string_util.h"
#include "game/states/oxr_credits_state.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"

namespace {

using oxr::OXRCreditsState;

class GameCredits : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(GoTo("credits"));
        credits_ = oxr::GetStateCredits();
        ASSERT_NE(credits_, nullptr);
    }
    OXRCreditsState* credits_ = nullptr;
};

TEST_F(GameCredits, EveryLineCrossesTheScreenInOrderTheFirstOneFirst) {
    const std::vector<OXRCreditsState::Line>& lines = credits_->GetLines();
    ASSERT_GT(lines.size(), size_t(OXRCreditsState::kSlots));
    EXPECT_EQ(lines[0].text, "Veltrassa");
    EXPECT_EQ(lines[0].kind, OXRCreditsState::kHeading);

    // Which line each slot shows while it is on screen, in the order lines first appear.
    std::vector<std::string> appeared;
    std::map<std::string, std::string> font_of;
    bool kept = false;
    // One whole pass: the last line enters after (n - 1) fifteenths of a trip and then crosses.
    const float pass =
        OXRCreditsState::kTrip * (float(lines.size()) / OXRCreditsState::kSlots + 1.2f);
    for (int frame = 0; frame < int(pass * 60.0f); ++frame) {
        for (int i = 0; i < OXRCreditsState::kSlots; ++i) {
            ui::UIWidget* w = credits_->GetSlotWidget(i);
            ASSERT_NE(w, nullptr);
            const float y = w->GetPosition().y;
            if (y <= 0.0f || y >= 0.97f) continue;  // off screen
            const std::string text = w->GetText();
            if (appeared.size() < lines.size() && (appeared.empty() || appeared.back() != text) &&
                font_of.count(text) == 0) {
                appeared.push_back(text);
                font_of[text] = w->GetFont();
            }
        }
        if (!kept && appeared.size() > 12) {
            kept = true;
            if (const std::string path = vt_test::KeptOutputPath("game_credits.png"); !path.empty())
                vt_test::WritePng(path, Shot());
        }
        ASSERT_TRUE(RunFrames(1));
    }
    // Every distinct line was seen, in file order, starting with the first.
    std::vector<std::string> expected;
    std::map<std::string, int> seen_kind;
    for (const OXRCreditsState::Line& line : lines) {
        // A text key shows its text; a name stands as it is.
        const std::string text = util::WideToUtf8(lang::StrMan::GetInstance().GetString(line.text));
        const std::string shown = text.empty() ? line.text : text;
        if (seen_kind.count(shown)) continue;
        seen_kind[shown] = line.kind;
        expected.push_back(shown);
    }
    EXPECT_EQ(appeared, expected);
    for (const auto& [text, kind] : seen_kind) {
        if (!font_of.count(text)) continue;
        EXPECT_EQ(font_of[text], kind == OXRCreditsState::kHeading ? "BigFont" : "StoryText2")
            << text;
    }
}

TEST_F(GameCredits, EscAndTheBackButtonReturnToTheMenu) {
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0));
    ASSERT_TRUE(RunUntil([] {
        return Flow()->GetCurrentStateName() == "menu" && !Flow()->GetTransitions().IsRunning();
    }));
    GoTo("credits");
    ClickAt(OXRCreditsState::kBackWidget, 0);
    EXPECT_TRUE(RunUntil([] { return Flow()->GetCurrentStateName() == "menu"; }));
}

}  // namespace
