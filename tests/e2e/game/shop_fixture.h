// What the shop's end-to-end tests share: a new player in the real game on the demo data, the
// way into the shop past the opening story, and the popups a player reads and closes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/ui_popup.h"
#include "support/game_fixture.h"
#include "support/image_compare.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace shoptest {

namespace save = oxr::save;

class ShopFixture : public harness::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        GameRMS* rms = ::GetRMS();
        ASSERT_NE(rms, nullptr);
        ASSERT_TRUE(rms->AddProfile("Ann", "english", "here"));
        rms->SetProfile(rms->GetProfileC() - 1);
        // The opening story, the shop's introduction and its tutorial are behind the player.
        oxr::SetInt(save::kOpeningStoryShown, 1);
        oxr::SetInt(save::kShopIntroStarted, 1);
        for (int step = 0; step < 6; ++step) oxr::SetInt(save::ShopTutorialStep(step), 1);
    }
    static oxr::OXRShopState* Shop() { return oxr::GetStateShop(); }
    static gameflow::UIPopupManager* Popups() { return gameflow::UIPopupManager::GetInstance(); }
    // Into the shop; its first announcements are left for the test to read.
    void EnterShop() {
        ASSERT_TRUE(RunLua("GoToState('shop')"));
        ASSERT_TRUE(WaitForState("shop"));
        ASSERT_TRUE(RunFrames(3));
    }
    static bool PopupVisible(const std::string& name) {
        gameflow::UIPopup* popup = Popups()->FindPopup(name, false);
        return popup && popup->IsVisible();
    }
    static ui::UIWidget* PopupWidget(const std::string& popup, const std::string& widget) {
        gameflow::UIPopup* p = Popups()->FindPopup(popup, false);
        return p && p->GetPanel() ? p->GetPanel()->GetWidgetByName(widget) : nullptr;
    }
    // Waits for the popup to stand still, then clicks its widget as a player does.
    void ClickIn(const std::string& popup, const std::string& widget) {
        ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
        ui::UIWidget* w = PopupWidget(popup, widget);
        ASSERT_NE(w, nullptr) << popup << "/" << widget;
        ClickOn(w);
    }
    void ClickOn(const ui::UIWidget* w) {
        ClickView(w->GetPosition().x + w->GetSize().x * 0.5f,
                  w->GetPosition().y + w->GetSize().y * 0.5f);
    }
    void ClickOn(const std::string& name) {
        ui::UIWidget* w = GetUIMan()->GetWidget(name);
        ASSERT_NE(w, nullptr) << name;
        ClickOn(w);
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
                ClickIn("Prompt", "btn_ok");
            else if (PopupVisible("trophy"))
                ClickIn("trophy", "btn_ok");
            else
                Popups()->HideAllPopups(false);
            ASSERT_TRUE(RunUntil([] { return Popups()->GetAnimatingCount() == 0; }));
            ASSERT_TRUE(RunFrames(2));
        }
    }
    // The current player's save integer as the save file on disk holds it.
    int SavedInt(int index) const {
        const std::string bytes = SaveBytes();
        const size_t at =
            285 + 40751 * size_t(::GetRMS()->GetCurrentProfile()) + 24750 + 4 * size_t(index);
        if (bytes.size() < at + 4) return -12345;
        return int(uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                   uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24);
    }
    void KeepShot(const std::string& name) {
        if (const std::string kept = vt_test::KeptOutputPath(name); !kept.empty())
            vt_test::WritePng(kept, Shot());
    }
};

}  // namespace shoptest
