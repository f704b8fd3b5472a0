// The dialog and story popup states (kind 2): HOMDialogPopup plays a dialog scene with its
// speakers over the room and runs its end actions on the room once the speakers have gone;
// HOMStoryPopup pages through the story of infos/cutscene.lua in the panel "story" (any key,
// or its buttons, turn the page) and runs its end actions when the story has ended. Both open
// without a transition; a room released under them is replaced by its parent room.
#pragma once

#include <memory>
#include <string>

#include "hom/popups/hom_popup_state.h"

class DialogScenePlayer;

namespace gameflow {
class Cutscene;
}

namespace ui {
class UIWidget;
}

namespace hom {

class HOMRoom;

class HOMDialogPopup : public HOMPopupState {
public:
    static constexpr const char* kName = "dialog";

    HOMDialogPopup(HOMRoom* room, const std::string& end_actions);
    ~HOMDialogPopup() override;

    // The scene to play; also the popup's name (END_DIALOG finds it by it).
    void SetDialog(const std::string& scene);

    bool HidesRoomPanels() const override { return true; }
    void Open(const std::string& transition, const std::string& backdrop) override;
    // While speakers are on screen they are sent off and the popup stays open.
    void Close(const std::string& transition) override;
    void Update(float dt) override;
    void Render(const math::Vec2& offset, float scale) override;

    const std::string& GetEndActions() const { return end_actions_; }
    DialogScenePlayer* GetPlayer() const { return player_.get(); }

private:
    static void OnRoomReleased(HOMRoom* room, const void* key, void* context);
    static bool OnSceneAction(const std::string& action, void* user);

    HOMRoom* room_;
    std::unique_ptr<DialogScenePlayer> player_;
    std::string scene_;
    std::string end_actions_;
};

class HOMStoryPopup : public HOMPopupState {
public:
    static constexpr const char* kName = "story";
    static constexpr const char* kStoryFile = "infos/cutscene.lua";
    static constexpr const char* kPanel = "story";

    explicit HOMStoryPopup(HOMRoom* room);
    ~HOMStoryPopup() override;

    // The page to start at (empty: the story's first) and the end actions.
    void SetStory(const std::string& start_page, const std::string& end_actions);

    bool HidesRoomPanels() const override { return true; }
    bool CoversScreen() const override { return true; }
    background::BGScene* GetBGScene() override;
    void Open(const std::string& transition, const std::string& backdrop) override;
    void Close(const std::string& transition) override;
    void Update(float dt) override;
    void Render(const math::Vec2& offset, float scale) override;
    // Any key turns the page.
    bool OnKeyDown(int key) override;

    const std::string& GetStartPage() const { return start_page_; }

    // The player shared by every story popup.
    static gameflow::Cutscene* GetCutscene();
    static bool IsPlayerActive();
    // Ends and deletes the shared player's story (the host's exit, tests).
    static void ReleasePlayer();

private:
    static void OnRoomReleased(HOMRoom* room, const void* key, void* context);

    HOMRoom* room_;
    std::string start_page_;
    std::string end_actions_;
};

}  // namespace hom
