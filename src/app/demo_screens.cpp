/*
 * Registers the demo's screens with the game flow and enters the first one. The popups are added
 * before the states, since the buttons of the market and the workshop open them. The callbacks run
 * on later clicks and fetch the flow and popup managers again instead of keeping pointers to them.
 */
#include "app/demo_screens.h"

#include "app/demo_story.h"
#include "app/gallery_screen.h"
#include "app/garden_screen.h"

#include "gameflow/credit_state.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "uikit/widget_types.h"

namespace veltrassa {

namespace {

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;
using gameflow::UIState;

// A click that asks a question: yes leaves for `target` through a fade.
ui::EventCallback AskToLeave(const char* question, const char* target) {
    // Only the pointers are captured, so both strings must outlive the callback. The calls below
    // pass literals and state names.
    return [question, target](int, ui::UIWidget*) {
        UIPopupManager::GetInstance()->ShowYesNo(
            question,
            [target](int, ui::UIWidget*) {
                // Runs only on yes. For no, ShowYesNo gets a null callback, so nothing further is
                // done here.
                GameFlowManager::GetInstance()->StartTransition("fade", target, "", nullptr);
            },
            nullptr, false, "YES", "NO");
    };
}

// A click that shows a message in the prompt box.
ui::EventCallback ShowNotice(const char* title, const char* text) {
    return [title, text](int, ui::UIWidget*) {
        UIPopupManager::GetInstance()->ShowPrompt(title, text, "OK_TXT", nullptr);
    };
}

}  // namespace

void SetUpDemoScreens() {
    GameFlowManager* flow = GameFlowManager::GetInstance();
    camera::FbCamera* camera = flow->GetCamera();

    UIPopupManager* popups = UIPopupManager::GetInstance();
    popups->SetDimPanel("ui/dim.ui");
    popups->AddPopup("ui/yesno.ui", "");
    popups->AddPopup("ui/prompt.ui", "");

    flow->AddState(kStartState, new UIState(camera, "", "", ""));

    // The buttons are wired only when AddState returns a state. The cast relies on the object made
    // here being a UIState.
    if (auto* market = static_cast<UIState*>(
            flow->AddState(kMarketState, new UIState(camera, "ui/market.ui", "", "")))) {
        market->SetWidgetCallback("NoticeButton", ui::EVENT_LMB_RELEASE,
                                  ShowNotice("NOTICE_TITLE", "NOTICE_TEXT"));
        market->SetWidgetCallback("CloseShopButton", ui::EVENT_LMB_RELEASE,
                                  AskToLeave("CLOSE_SHOP_ASK", kCreditsState));
    }
    if (auto* workshop = static_cast<UIState*>(
            flow->AddState(kWorkshopState, new UIState(camera, "ui/workshop.ui", "", "")))) {
        // A random kind each time.
        workshop->RegisterTransitionButton("MarketButton", kMarketState, "", nullptr, nullptr);
        // Two popups in a row: the prompt is opened from inside the question's yes callback.
        workshop->SetWidgetCallback("RestButton", ui::EVENT_LMB_RELEASE, [](int, ui::UIWidget*) {
            UIPopupManager::GetInstance()->ShowYesNo(
                "REST_ASK",
                [](int, ui::UIWidget*) {
                    UIPopupManager::GetInstance()->ShowPrompt("REST_TITLE", "REST_TEXT", "OK_TXT",
                                                              nullptr);
                },
                nullptr, false, "YES", "NO");
        });
    }
    flow->AddState(kCreditsState, new gameflow::CreditState(camera));
    flow->AddState(kStoryState, new StoryState(camera));
    flow->AddState(kCinemaState, new UIState(camera, "ui/cinema.ui", "", ""));
    AddGalleryScreen(flow);
    flow->AddState(kGardenState, new GardenState(camera));
    // Comes last, once the states that buttons may lead to are registered.
    flow->GoState(kStartState, 0.0f);
}

}  // namespace veltrassa
