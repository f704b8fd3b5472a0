// The state "story": the story pages of infos/cutscene.lua played by the engine's cutscene player
// on the panel "story". Scripts choose the first page (SetStartPage) before switching here; the
// pages' own controls go on, back, or end the scene, and the end of a story leads to the shop.
#pragma once

#include <memory>
#include <string>

#include "gameflow/cutscene.h"
#include "gameflow/game_state.h"

struct lua_State;

namespace editor {
class HostedEditor;
}

namespace oxr {

class OXRCutSceneState : public gameflow::UIState {
public:
    static constexpr const char* kName = "story";
    static constexpr const char* kUIFile = "ui/story.ui";
    static constexpr const char* kPages = "infos/cutscene.lua";
    static constexpr const char* kEndScript = "GoToState('shop')";
    static constexpr int kReloadKey = 119;  // F8

    OXRCutSceneState(camera::FbCamera* camera, const std::string& ui_file,
                     const std::string& enter_script, const std::string& exit_script);

    bool Enter() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool RenderBeforeUI() override;
    void OnKeyDown(input::KeyState* key) override;
    // Presses, the wheel and moves go to the state's own handling and to the cutscene's
    // background scene; releases to the state's own only. A story button that is shown takes
    // its click even while it cannot hear it (the page or the screen still fading in): Skip
    // ends the story at once, Next and Back turn the page once it stands.
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override;
    void OnMouseWheel(int direction, math::Vec2* position) override;
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override;

    // Lua methods.
    void Reset();
    // Remembers the page for the next entry (and F8) and jumps there.
    void SetStartPage(const std::string& page);
    bool SetPage(const std::string& page);
    // False when the story ended here: then it goes to the shop.
    bool NextPage();
    void PrevPage();
    void EndScene();

    gameflow::Cutscene* GetCutscene() const { return cutscene_.get(); }
    const std::string& GetStartPage() const { return start_page_; }

private:
    void LoadCutscene();
    void Leave();
    // The shown story button (Skip, Next, Back) at the point, or null.
    ui::UIWidget* ButtonAt(const math::Vec2& point) const;

    std::unique_ptr<gameflow::Cutscene> cutscene_;
    std::string start_page_;
    bool leaving_ = false;
    // The button a press landed on, and a page turn clicked while the page was not standing.
    ui::UIWidget* pressed_ = nullptr;
    int turn_ = 0;
};

OXRCutSceneState* GetCutSceneState();
// The editor open over the story cutscene's background scene; null when none is.
editor::HostedEditor* GetBGEditorFromCutScene();
// Lua: the class "OXRCutSceneState" and the getter "GetCutSceneState".
void RegisterOXRCutSceneStateLua(lua_State* L);

}  // namespace oxr
