// What the shop's end-to-end tests share: a new player in the real game on the demo data, the
// way into the shop past the opening story, and the popups a player reads and closes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "support/image_compare.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace shoptest {

namespace save = oxr::save;
class ShopFixture : public gamekit::GameKit {
protected:
    void SetUp() override {
        GameKit::SetUp();
        if (HasFatalFailure()) return;
        // The opening story, the shop's introduction and its tutorial are behind the player.
        ASSERT_NO_FATAL_FAILURE(
            gamekit::NewPlayer("Ann", gamekit::PlayerSteps().OpeningSeen().ShopDone()));
    }
    static oxr::OXRShopState* Shop() { return oxr::GetStateShop(); }
    static gameflow::UIPopupManager* Popups() { return gamekit::Popups(); }
    static bool PopupVisible(const std::string& name) { return gamekit::PopupVisible(name); }
    static ui::UIWidget* PopupWidget(const std::string& popup, const std::string& widget) {
        return gamekit::PopupWidget(popup, widget);
    }
    // The prompt's message as written (its text key), or "" when no prompt shows.
    static std::string PromptMessage() {
        if (!PopupVisible("Prompt")) return "";
        ui::UIWidget* text = PopupWidget("Prompt", "messagebox");
        return text ? text->GetRawText() : "";
    }
    // Closes the prompt with its button and waits until nothing is up.
    void CloseShownPopups() {
        ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
        for (int guard = 0; guard < 10 && Popups()->GetVisibleCount() > 0; ++guard) {
            if (PopupVisible("Prompt"))
                ClickIn("Prompt", "btn_ok", 0);
            else if (PopupVisible("trophy"))
                ClickIn("trophy", "btn_ok", 0);
            else
                Popups()->HideAllPopups(false);
            ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
            ASSERT_TRUE(RunFrames(2));
        }
    }
    // The current player's save integer as the save file on disk holds it.
    int SavedInt(int index) const {
        return gamekit::SaveInt(SaveBytes(), index, ::GetRMS()->GetCurrentProfile());
    }
};

}  // namespace shoptest
