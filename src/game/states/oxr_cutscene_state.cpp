/*
 * Plays a story in pages by passing input, updates and drawing to a cutscene object it owns. Page
 * buttons act through widget callbacks; while the UI does not hear clicks, a press and release are
 * matched by hand instead, and a page turn found that way waits in turn_ until Update sees the
 * page at rest. The story's own endings all go through Leave, whose flag lets the closing script
 * run once per entry. Exit rebuilds the cutscene, so a first page has to be chosen after the last
 * Exit and before the next Enter.
 */
#include "game/states/oxr_cutscene_state.h"

#include "core/str_man.h"
#include "game/states/oxr_shop_state.h"
#include "gameflow/game_flow_manager.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace oxr {

namespace {

// The story's pages in the game. A page's text may come in words for how the player furnished
// the shop: "<text>_BARE" when no piece was bought, "<text>_SOME" when some categories hold one;
// the plain text is for a shop furnished throughout (the ending's "The shop is full").
class GameStory : public gameflow::Cutscene {
public:
    // The key is swapped before the base class sees it; the title passes unchanged.
    void SetText(const std::string& text_key, const std::string& title) override {
        gameflow::Cutscene::SetText(ForTheShop(text_key), title);
    }

private:
    // With 6 categories selling, 0 bought gives "KEY_BARE", 2 give "KEY_SOME" and 6 give "KEY". A
    // variant without a text falls back to the plain key, so pages need no variants.
    static std::string ForTheShop(const std::string& text_key) {
        int bought = 0, selling = 0;
        OXRShopState::CountFurnished(bought, selling);
        if (text_key.empty() || bought >= selling) return text_key;
        const std::string variant = text_key + (bought == 0 ? "_BARE" : "_SOME");
        return lang::StrMan::GetInstance().GetString(variant).empty() ? text_key : variant;
    }
};

}  // namespace

OXRCutSceneState::OXRCutSceneState(camera::FbCamera* camera, const std::string& ui_file,
                                   const std::string& enter_script, const std::string& exit_script)
    : UIState(camera, ui_file, enter_script, exit_script) {
    SetWidgetCallback("btn_right", ui::EVENT_LMB_RELEASE,
                      [this](int, ui::UIWidget*) { NextPage(); });
    SetWidgetCallback("btn_left", ui::EVENT_LMB_RELEASE,
                      [this](int, ui::UIWidget*) { PrevPage(); });
    SetWidgetCallback("btn_skip", ui::EVENT_LMB_RELEASE,
                      [this](int, ui::UIWidget*) { EndScene(); });
    LoadCutscene();
}

void OXRCutSceneState::LoadCutscene() {
    // Destroys the old player before the new one is built; assignment alone would have both alive
    // for a moment.
    cutscene_.reset();
    cutscene_ = std::make_unique<GameStory>();
    cutscene_->Load(kPages);
    cutscene_->Start();
}

void OXRCutSceneState::Leave() {
    // NextPage and EndScene finish the cutscene and call this, and Update calls it again on seeing
    // the finished cutscene. The flag is set before the script runs, so the state change is asked
    // for once.
    if (leaving_) return;
    leaving_ = true;
    GetConsole().Do(kEndScript, "the story, at its end");
}

bool OXRCutSceneState::Enter() {
    GetBackground().SetEditorKey(0);
    if (cutscene_) cutscene_->GetBackground().SetEditorKey(0);
    leaving_ = false;
    pressed_ = nullptr;
    turn_ = 0;
    const bool entered = UIState::Enter();
    // A step of no length settles the UI's input lock and the cutscene before the first timed
    // frame.
    Update(0.0f);
    return entered;
}

bool OXRCutSceneState::Exit() {
    // The next entry starts afresh from the page a script chooses then.
    LoadCutscene();
    return UIState::Exit();
}

bool OXRCutSceneState::Update(float dt) {
    // Clicks during a screen transition do not reach the widgets; OnMouseUp picks up those on the
    // story's buttons.
    GetUIMan()->EnableInput(
        !gameflow::GameFlowManager::GetInstance()->GetTransitions().IsRunning());
    if (cutscene_) {
        cutscene_->Update(dt);
        // A page turn clicked while the page came in, once it stands.
        if (turn_ != 0 && !cutscene_->HasEffect() && !cutscene_->GetPendingScene()) {
            // Cleared before turning, so one click turns one page.
            const int turn = turn_;
            turn_ = 0;
            if (turn > 0)
                NextPage();
            else
                PrevPage();
        }
        // The player's own way out of a page (its skip control or its last Next) leads on too.
        if (cutscene_->IsFinished() && IsActive()) Leave();
    }
    return UIState::Update(dt);
}

bool OXRCutSceneState::RenderBeforeUI() {
    if (cutscene_) cutscene_->Render();
    return true;
}

void OXRCutSceneState::OnKeyDown(input::KeyState* key) {
    if (!key) return;
    if (key->code == kReloadKey) {
        LoadCutscene();
        // The rebuilt cutscene stands at its own start, so the remembered page has to be chosen
        // again.
        if (!start_page_.empty()) SetPage(start_page_);
        return;
    }
    if (cutscene_) cutscene_->GetBackground().OnKeyDown(key->code);
}

void OXRCutSceneState::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    UIState::OnMouseDown(button, position);
    if (cutscene_ && button && position)
        cutscene_->GetBackground().OnMousePressed(button->id, *position);
    // Remembers a button for the left mouse button only; any other press clears it.
    pressed_ = button && position && button->id == 0 ? ButtonAt(*position) : nullptr;
}

void OXRCutSceneState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    UIState::OnMouseUp(button, position);
    ui::UIWidget* pressed = pressed_;
    pressed_ = nullptr;
    // The click counts only when press and release hit the same button. The remembered pointer is
    // merely compared until it matches a button found just now, so a widget gone in between is not
    // touched.
    if (!button || !position || button->id != 0 || !pressed || ButtonAt(*position) != pressed)
        return;
    // A button the UI hears does its part itself.
    const ui::UIManager* ui = GetUIMan();
    // Without this check a click the UI hears would count twice, once through the widget's
    // callback and once here.
    if (!ui || (ui->IsInputEnabled() && ui->IsShown() && pressed->GetIsActive())) return;
    const std::string& name = pressed->GetName();
    // Later clicks overwrite turn_, so of several made while a page comes in, the last one
    // decides.
    if (name == "btn_skip")
        EndScene();
    else if (name == "btn_right")
        turn_ = 1;
    else if (name == "btn_left")
        turn_ = -1;
}

ui::UIWidget* OXRCutSceneState::ButtonAt(const math::Vec2& point) const {
    ui::UIWidget* controls = cutscene_ ? cutscene_->GetControls() : nullptr;
    // Once the story has ended no button is found, so late clicks cannot start another turn.
    if (!controls || leaving_ || cutscene_->IsFinished()) return nullptr;
    for (const char* name : {"btn_skip", "btn_right", "btn_left"}) {
        ui::UIWidget* b = controls->GetWidgetByName(name);
        if (b && b->IsVisibleInTree() && b->HitTest(point)) return b;
    }
    return nullptr;
}

void OXRCutSceneState::OnMouseWheel(int direction, math::Vec2* position) {
    UIState::OnMouseWheel(direction, position);
    if (cutscene_ && position) cutscene_->GetBackground().OnMouseWheel(direction, *position);
}

void OXRCutSceneState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    UIState::OnMouseMove(from, to);
    // The scene gets the new position and the distance moved: from (3, 4) to (5, 4) passes (5, 4)
    // and (2, 0).
    if (cutscene_ && from && to) cutscene_->GetBackground().OnMouseMove(*to, *to - *from);
}

void OXRCutSceneState::Reset() {
    if (cutscene_) cutscene_->Reset();
}

void OXRCutSceneState::SetStartPage(const std::string& page) {
    start_page_ = page;
    SetPage(page);
}

bool OXRCutSceneState::SetPage(const std::string& page) {
    return cutscene_ && cutscene_->GoToScene(page);
}

bool OXRCutSceneState::NextPage() {
    // Next fails when there is no page to go to; that, like having no cutscene at all, ends the
    // story.
    if (cutscene_ && cutscene_->Next()) return true;
    if (cutscene_) cutscene_->Finish();
    Leave();
    return false;
}

void OXRCutSceneState::PrevPage() {
    if (cutscene_) cutscene_->Prev();
}

void OXRCutSceneState::EndScene() {
    if (cutscene_) cutscene_->Finish();
    Leave();
}

OXRCutSceneState* GetCutSceneState() {
    return gameflow::FindState<OXRCutSceneState>(OXRCutSceneState::kName);
}

editor::HostedEditor* GetBGEditorFromCutScene() {
    const OXRCutSceneState* state = GetCutSceneState();
    gameflow::Cutscene* cutscene = state ? state->GetCutscene() : nullptr;
    return cutscene ? cutscene->GetBackground().GetEditor() : nullptr;
}

}  // namespace oxr
