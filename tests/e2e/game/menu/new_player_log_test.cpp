// A new player's way into the shop, driven by window events only (the profile typed in, the
// opening story paged through, the shop's introduction, the tutorial's question and its first
// steps, a look at the furniture, the map): nothing on the way logs an error or a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/oxr_tutorial.h"
#include "game/states/oxr_cutscene_state.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"

namespace newplayerlog {

gameflow::UIPopupManager* Popups() { return gameflow::UIPopupManager::GetInstance(); }

class NewPlayerLog : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    // The log's errors and warnings since the start, but for the notes the engine makes on the
    // data as it stands: the picture sizes of the full-screen backgrounds.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        for (const std::string& line : env_.LogLines()) {
            if (line.find("Only pow2 textures") != std::string::npos) continue;
            if (line.find("[MSG_ERROR]") != std::string::npos ||
                line.find("[MSG_WARNING]") != std::string::npos)
                found.push_back(line);
        }
        return found;
    }
};

TEST_F(NewPlayerLog, TheWayIntoTheShopLogsNoErrorOrWarning) {
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("createprofile"); }));
    // A first run has no save yet: what it says about that is expected, and only that.
    env_.ClearLog();
    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann1"));
    ClickAt("PLAY");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    ClickAt("YesWidget");
    ASSERT_TRUE(WaitForState("story"));
    while (Flow()->GetCurrentStateName() == "story") {
        ASSERT_TRUE(RunUntil([] { return !oxr::GetCutSceneState()->GetCutscene()->HasEffect(); }));
        ClickAt("btn_right", 10);
    }
    ASSERT_TRUE(WaitForState("shop"));
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("cutscene_ui"); }));
    while (!RunUntil([] { return gamekit::PopupShown("yesno"); }, 300)) {
        ClickAt(512, 384, 5);
    }
    ClickAt("YesWidget");
    ASSERT_TRUE(RunFrames(240));
    ClickAt(300, 600, 240);
    ClickAt("ToMap");
    ASSERT_TRUE(WaitForState("map"));
    ASSERT_TRUE(RunFrames(60));
    const std::vector<std::string> complaints = Complaints();
    for (const std::string& line : complaints) ADD_FAILURE() << line;
}

}  // namespace newplayerlog
