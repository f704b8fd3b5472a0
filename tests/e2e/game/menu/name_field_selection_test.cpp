// The new player's box proposes a name, selected so that typing replaces it: the selected name
// is still read through the selection's block, which covers it from its first letter; a first
// click into the box keeps it selected, and Ctrl+A selects the whole name again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/game_rms.h"
#include "gameflow/ui_popup.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace namefieldselection {

// The field's text colour (0.37, 0.15, 0.31).
bool TextColoured(uint32_t argb) {
    return std::abs(vt_test::Channel(argb, 0) - 94) < 40 &&
           std::abs(vt_test::Channel(argb, 1) - 38) < 40 &&
           std::abs(vt_test::Channel(argb, 2) - 79) < 40;
}

class NameFieldSelection : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
};

TEST_F(NameFieldSelection, TheSelectedProposalStaysReadable) {
    ASSERT_TRUE(RunUntil([] {
        gameflow::UIPopup* p =
            gameflow::UIPopupManager::GetInstance()->FindPopup("createprofile", false);
        return p && p->IsVisible() && !p->IsAnimating();
    }));
    ASSERT_TRUE(RunFrames(2));
    ui::UIWidget* field = GetUIMan()->GetWidget("NameField");
    ASSERT_NE(field, nullptr);
    ASSERT_GT(field->GetTextField().GetCaretSize().x, 0.02f);  // the proposal is selected
    const vt_test::Picture selected = Shot();
    if (const std::string kept = vt_test::KeptOutputPath("name_field_selected.png"); !kept.empty())
        vt_test::WritePng(kept, selected);
    // The same name with the caret at its end, nothing selected.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_END, SDLK_END));
    ASSERT_LT(field->GetTextField().GetCaretSize().x, 0.01f);
    const vt_test::Picture plain = Shot();

    const int x0 = int(field->GetPosition().x * 1024.0f), y0 = int(field->GetPosition().y * 768.0f);
    const int x1 = x0 + int(field->GetSize().x * 1024.0f) - 12;  // the caret's bar kept out
    const int y1 = y0 + int(field->GetSize().y * 768.0f);
    int glyphs = 0, still = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!TextColoured(plain.At(x, y))) continue;
            ++glyphs;
            still += TextColoured(selected.At(x, y));
        }
    ASSERT_GT(glyphs, 80);
    EXPECT_GE(still, glyphs * 3 / 4) << still << " of " << glyphs << " text pixels show";

    // The block covers the name from its first character: its left edge (the first column the
    // selection changed) stands at the first letter's left edge, a side bearing before its ink.
    int ink = x1, block = x1;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            if (TextColoured(plain.At(x, y))) ink = std::min(ink, x);
            int change = 0;
            for (int c = 0; c < 3; ++c)
                change += std::abs(vt_test::Channel(selected.At(x, y), c) -
                                   vt_test::Channel(plain.At(x, y), c));
            if (change > 24) block = std::min(block, x);
        }
    ASSERT_LT(ink, x1);
    EXPECT_LE(block, ink);
    EXPECT_GE(block, ink - 4) << "the block starts " << ink - block << " pixels before the name";
}

// A player clicks into the box before typing, as into any box: the proposal stays selected and
// the typed name replaces it. A later click places the caret; Ctrl+A selects the whole name, and
// what is typed then replaces it. The player gets the name typed last.
TEST_F(NameFieldSelection, AClickIntoTheProposalAndCtrlAKeepTheTypedNameWhole) {
    ASSERT_TRUE(RunUntil([] {
        gameflow::UIPopup* p =
            gameflow::UIPopupManager::GetInstance()->FindPopup("createprofile", false);
        return p && p->IsVisible() && !p->IsAnimating();
    }));
    ui::UIWidget* field = GetUIMan()->GetWidget("NameField");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->GetText(), "new player");
    int x = 0, y = 0;
    CentreOf(field, x, y);
    ClickAt(x, y, 2);
    ASSERT_NO_FATAL_FAILURE(Type("Cora"));
    EXPECT_EQ(field->GetText(), "Cora");

    // a second click at the end of the name places the caret there
    const int right = int((field->GetPosition().x + field->GetSize().x) * 1024.0f) - 20;
    ClickAt(right, y, 2);
    ASSERT_NO_FATAL_FAILURE(Type("l"));
    EXPECT_EQ(field->GetText(), "Coral");

    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, true));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_A, SDLK_a));
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, false));
    ASSERT_NO_FATAL_FAILURE(Type("Dan"));
    EXPECT_EQ(field->GetText(), "Dan");

    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_RETURN, SDLK_RETURN, 0));
    ASSERT_TRUE(RunUntil([] {
        gameflow::UIPopup* p =
            gameflow::UIPopupManager::GetInstance()->FindPopup("createprofile", false);
        return p && !p->IsVisible();
    }));
    ASSERT_NE(GetRMS(), nullptr);
    ASSERT_EQ(GetRMS()->GetProfileC(), 1);
    EXPECT_EQ(GetRMS()->GetName(), "Dan");
}

}  // namespace namefieldselection
