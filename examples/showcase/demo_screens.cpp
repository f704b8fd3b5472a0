/*
 * Builds the showcase's screens and adds them to the game flow under their state names. Buttons
 * are wired right after a screen is added, with handlers that look up the popup and flow managers
 * when clicked. Screens name their targets as strings, so a handler can lead to a state added
 * later or elsewhere, as with the credits.
 */
#include "showcase/demo_screens.h"

#include "showcase/demo_story.h"
#include "showcase/gallery_screen.h"
#include "showcase/garden_screen.h"
#include "showcase/panel_screens.h"

#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "uikit/widget_types.h"

namespace showcase {

namespace {

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;
using gameflow::UIState;

// Used both for the registration and in DemoScreenPanels, so a renamed file needs changing only
// here.
constexpr const char* kMarketFile = "ui/market.ui";
constexpr const char* kWorkshopFile = "ui/workshop.ui";
constexpr const char* kCinemaFile = "ui/cinema.ui";

// The play screens show the in-game panel (its menu button opens the pause popup).
constexpr const char* kShowGameUI = "ShowGameUI(true)";
constexpr const char* kHideGameUI = "ShowGameUI(false)";

// A click that asks a question: yes leaves for `target` through a fade.
ui::EventCallback AskToLeave(const char* question, const char* target) {
    // The handlers keep the bare pointers, not copies of the text, so question and target must
    // outlive the widget. String literals and the namespace constants do.
    return [question, target](int, ui::UIWidget*) {
        // Only the yes answer has a handler; the nullptr after it means that the other answer runs
        // nothing from here.
        UIPopupManager::GetInstance()->ShowYesNo(
            question,
            [target](int, ui::UIWidget*) {
                GameFlowManager::GetInstance()->StartTransition("fade", target, "", nullptr);
            },
            nullptr, false, "YES", "NO");
    };
}

// A click that shows a message in the prompt box.
ui::EventCallback ShowNotice(const char* title, const char* text) {
    // As in AskToLeave, title and text are kept as pointers and must stay valid as long as the
    // callback.
    return [title, text](int, ui::UIWidget*) {
        UIPopupManager::GetInstance()->ShowPrompt(title, text, "OK_TXT", nullptr);
    };
}

}  // namespace

void SetUpDemoScreens() {
    GameFlowManager* flow = GameFlowManager::GetInstance();
    // The same camera is passed to each state constructed in this function.
    camera::FbCamera* camera = flow->GetCamera();

    // No panel file and no enter or leave scripts: this state is just a place to be, and it has no
    // entry in DemoScreenPanels.
    flow->AddState(kStartState, new UIState(camera, "", "", ""));

    // The callbacks are set only if AddState gives back a state. The cast relies on that being the
    // UIState passed in, since static_cast does not check it.
    if (auto* market = static_cast<UIState*>(flow->AddState(
            kMarketState, new UIState(camera, kMarketFile, kShowGameUI, kHideGameUI)))) {
        market->SetWidgetCallback("NoticeButton", ui::EVENT_LMB_RELEASE,
                                  ShowNotice("NOTICE_TITLE", "NOTICE_TEXT"));
        market->SetWidgetCallback("CloseShopButton", ui::EVENT_LMB_RELEASE,
                                  AskToLeave("CLOSE_SHOP_ASK", kCreditsState));
    }
    if (auto* workshop = static_cast<UIState*>(flow->AddState(
            kWorkshopState, new UIState(camera, kWorkshopFile, kShowGameUI, kHideGameUI)))) {
        // A random kind each time.
        workshop->RegisterTransitionButton("MarketButton", kMarketState, "", nullptr, nullptr);
        // Two popups in a row: the yes handler of the question opens the prompt, and the screen
        // itself does not change.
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
    // Unlike the plain UIState screens, the story and the garden have classes of their own and
    // take only the camera.
    flow->AddState(kStoryState, new StoryState(camera));
    flow->AddState(kCinemaState, new UIState(camera, kCinemaFile, "", ""));
    AddGalleryScreen(flow);
    flow->AddState(kGardenState, new GardenState(camera));
    AddPanelScreens(flow);
}

// The gallery and garden files are spelled out here, so they have to be kept in step by hand with
// the files those screens load. A new panel screen in SetUpDemoScreens needs its file added to
// this list.
std::vector<std::string> DemoScreenPanels() {
    return {kMarketFile, kWorkshopFile,   StoryState::kScreen,
            kCinemaFile, "ui/gallery.ui", "ui/garden.ui"};
}

}  // namespace showcase
