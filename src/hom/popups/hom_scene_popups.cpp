/*
 * Plays dialogs and stories as popup states and runs an action list on the room when they end.
 * Each dialog owns its player, while all stories share one StoryPlayer that also borrows the
 * buttons of a UI panel. In both, Update detects the end, runs the actions and sets finished,
 * after which the manager calls Close. Both listen for released rooms so that the actions go to a
 * parent room instead of a released one.
 */
#include "hom/popups/hom_scene_popups.h"

#include <functional>

#include "gameflow/cutscene.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "scene/cutscene/cutscene.h"
#include "scene/cutscene/dialog.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace hom {

namespace {

// Runs an action list on the room once, emptying the list first.
void RunEndActions(HOMRoom* room, std::string& actions) {
    // The member is emptied before the actions run, so an action that leads back here finds
    // nothing to run twice. With no room the list is simply dropped.
    const std::string list = std::move(actions);
    actions.clear();
    if (room && !list.empty()) room->RunActions(list, false);
}

// The story player every story popup shares. Its buttons get its callbacks while it plays and
// their earlier callbacks back when it stops (the story screen uses the same panel).
class StoryPlayer : public ui::PanelWatcher {
public:
    static StoryPlayer& Get() {
        static StoryPlayer player;
        return player;
    }
    ~StoryPlayer() override {
        // Program exit: the UI is gone, the story is let go without being torn down.
        cutscene.release();
    }

    void Activate(const std::string& start_page) {
        cutscene.reset();
        ui::UIManager* ui = GetUIMan();
        cutscene = std::make_unique<gameflow::Cutscene>();
        cutscene->Load(HOMStoryPopup::kStoryFile);
        cutscene->Start();
        panel = ui ? ui->GetPanel(HOMStoryPopup::kPanel) : nullptr;
        if (!panel && ui) panel = ui->AddPanel(std::string("ui/") + HOMStoryPopup::kPanel + ".ui");
        // The watcher stays registered from one story to the next, so it is added only once until
        // Release.
        if (panel && !watching && ui) {
            ui->AddPanelWatcher(this);
            watching = true;
        }
        BindButtons();
        // Start has already run, so a named start page replaces the scene it began with.
        if (!start_page.empty()) cutscene->GoToScene(start_page);
        if (start_callback) start_callback();
        // Set last: the start callback still sees an inactive player, and button presses do
        // nothing before this point.
        active = true;
    }

    void Finish() {
        // The end callback runs first, while the cutscene is unfinished or at least still held and
        // active is true. The cutscene object itself is kept until the next Activate or Release.
        if (end_callback) end_callback();
        if (cutscene && !cutscene->IsFinished()) cutscene->Finish();
        if (panel) panel->SetIsVisible(false);
        UnbindButtons();
        active = false;
    }

    void Release() {
        // Finish must come before the reset, since it and the end callback may still use the
        // cutscene.
        if (active) Finish();
        cutscene.reset();
        UnbindButtons();
        if (watching)
            if (ui::UIManager* ui = GetUIMan()) ui->RemovePanelWatcher(this);
        watching = false;
        panel = nullptr;
    }

    void OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) override {
        if (old_panel != panel) return;
        // The buttons went with the old panel.
        for (Button& b : buttons) {
            // Cleared by hand because BindButtons starts with UnbindButtons, which would otherwise
            // write callbacks into widgets of the old panel.
            b.widget = nullptr;
            b.saved = nullptr;
        }
        panel = replacement;
        if (active) BindButtons();
    }

    struct Button {
        const char* name;
        int step;  // +1 next page, -1 previous page
        ui::UIWidget* widget = nullptr;
        ui::EventCallback saved;
    };

    void BindButtons() {
        // Earlier bindings are undone first; otherwise the player's own callback would be saved as
        // the one to restore.
        UnbindButtons();
        if (!panel) return;
        for (Button& b : buttons) {
            b.widget = panel->GetWidgetByName(b.name);
            if (!b.widget) continue;
            b.saved = b.widget->GetEventCallback(ui::EVENT_LMB_RELEASE);
            // Copied so that the callback captures the value and not a reference to the loop
            // variable.
            const int step = b.step;
            b.widget->SetEventCallback(ui::EVENT_LMB_RELEASE, [this, step](int, ui::UIWidget*) {
                if (!active || !cutscene) return;
                if (step > 0)
                    cutscene->Next();
                else
                    cutscene->Prev();
            });
        }
    }

    void UnbindButtons() {
        for (Button& b : buttons) {
            // Clearing widget afterwards makes a second call harmless, as when Release follows
            // Finish.
            if (b.widget) b.widget->SetEventCallback(ui::EVENT_LMB_RELEASE, b.saved);
            b.widget = nullptr;
            b.saved = nullptr;
        }
    }

    std::unique_ptr<gameflow::Cutscene> cutscene;
    bool active = false;
    bool watching = false;
    ui::UIWidget* panel = nullptr;
    // btn_skip moves one page forward just as btn_right does; it does not end the story.
    Button buttons[3] = {
        {"btn_skip", 1, nullptr, {}}, {"btn_left", -1, nullptr, {}}, {"btn_right", 1, nullptr, {}}};
    std::function<void()> start_callback;
    std::function<void()> end_callback;
    std::function<void(float)> update_callback;
};

}  // namespace

// --- dialog -----------------------------------------------------------------------------------

HOMDialogPopup::HOMDialogPopup(HOMRoom* room, const std::string& end_actions)
    : HOMPopupState(kName, 0), room_(room), end_actions_(end_actions) {
    kind = kKindScene;
    // The object's own address is both the key for removal and the context handed back, so the
    // destructor must remove it.
    HOMRoomManager::Get().AddListener(this, &HOMDialogPopup::OnRoomReleased, this);
}

HOMDialogPopup::~HOMDialogPopup() {
    HOMRoomManager::Get().RemoveListener(this);
    player_.reset();
}

void HOMDialogPopup::OnRoomReleased(HOMRoom* room, const void*, void* context) {
    auto* self = static_cast<HOMDialogPopup*>(context);
    // The end actions then run on the parent room, or not at all if there is none.
    if (room && room == self->room_) self->room_ = room->GetParentRoom();
}

bool HOMDialogPopup::OnSceneAction(const std::string& action, void* user) {
    auto* self = static_cast<HOMDialogPopup*>(user);
    if (self->room_ && !action.empty()) self->room_->RunActions(action, false);
    return true;
}

void HOMDialogPopup::SetDialog(const std::string& scene) {
    scene_ = scene;
    // The scene name becomes the state's name, so FindPopupState can look a dialog up by its
    // scene.
    SetName(scene);
}

void HOMDialogPopup::Open(const std::string&, const std::string& backdrop) {
    // The requested transition is ignored, so the dialog can start running without waiting for
    // one.
    StartOpenEffects("", backdrop);
    player_.reset();
    player_ = std::make_unique<DialogScenePlayer>();
    player_->SetOptionCallback(&HOMDialogPopup::OnSceneAction, this);
    player_->StartScene(scene_, false);
    HOMCursor::Get().Request(0, true, false);
}

void HOMDialogPopup::Close(const std::string&) {
    // A busy player is only told to exit and the state stays open. Update later finds it idle and
    // empty, sets finished, and the manager's Close then gets past this test.
    if (player_ && !player_->IsIdle()) {
        player_->ExitAll();
        return;
    }
    StartCloseEffects("");
}

void HOMDialogPopup::Update(float dt) {
    UpdateEffects(dt);
    if (!IsRunning() || !player_) return;
    player_->Update(dt);
    if (player_->IsIdle() && player_->IsEmpty()) {
        // Runs before finished is set, while the manager still marks this dialog as served. A
        // popup queued by these actions therefore has the dialog as asker and passes to the state
        // below, or to none, when the dialog is removed.
        RunEndActions(room_, end_actions_);
        finished = true;
    }
}

void HOMDialogPopup::Render(const math::Vec2&, float) {
    if (player_) player_->Render();
}

// --- story ------------------------------------------------------------------------------------

HOMStoryPopup::HOMStoryPopup(HOMRoom* room) : HOMPopupState(kName, 0), room_(room) {
    kind = kKindScene;
    HOMRoomManager::Get().AddListener(this, &HOMStoryPopup::OnRoomReleased, this);
}

HOMStoryPopup::~HOMStoryPopup() { HOMRoomManager::Get().RemoveListener(this); }

void HOMStoryPopup::OnRoomReleased(HOMRoom* room, const void*, void* context) {
    auto* self = static_cast<HOMStoryPopup*>(context);
    if (room && room == self->room_) self->room_ = room->GetParentRoom();
}

void HOMStoryPopup::SetStory(const std::string& start_page, const std::string& end_actions) {
    start_page_ = start_page;
    end_actions_ = end_actions;
}

gameflow::Cutscene* HOMStoryPopup::GetCutscene() { return StoryPlayer::Get().cutscene.get(); }
bool HOMStoryPopup::IsPlayerActive() { return StoryPlayer::Get().active; }
void HOMStoryPopup::ReleasePlayer() { StoryPlayer::Get().Release(); }

background::BGScene* HOMStoryPopup::GetBGScene() {
    StoryPlayer& player = StoryPlayer::Get();
    // The cutscene outlives its playing, so active is tested too and a finished story offers no
    // background.
    return player.active && player.cutscene ? &player.cutscene->GetBackground() : nullptr;
}

void HOMStoryPopup::Open(const std::string&, const std::string& backdrop) {
    StartOpenEffects("", backdrop);
    StoryPlayer& player = StoryPlayer::Get();
    // A story already playing is joined as it stands, and start_page_ is then not used.
    if (!player.active) player.Activate(start_page_);
    HOMCursor::Get().Request(0, true, false);
}

void HOMStoryPopup::Close(const std::string&) {
    StoryPlayer& player = StoryPlayer::Get();
    // Covers a close before the story's end. The end actions are not run from here, only from
    // Update.
    if (player.active) player.Finish();
    StartCloseEffects("");
}

void HOMStoryPopup::Update(float dt) {
    UpdateEffects(dt);
    if (!IsRunning()) return;
    StoryPlayer& player = StoryPlayer::Get();
    if (player.active && player.cutscene) {
        gameflow::Cutscene& cutscene = *player.cutscene;
        cutscene.Update(dt);
        if (!cutscene.IsFinished()) {
            // Called after the cutscene has advanced, and no longer once it is finished.
            if (player.update_callback) player.update_callback(dt);
        } else if (!cutscene.HasEffect() && !cutscene.GetPendingScene()) {
            // Reached only when the last effect and any pending scene are over; until then a
            // finished cutscene keeps being updated.
            player.Finish();
        }
    } else if (player.active) {
        // Active without a cutscene leaves nothing to wait for, so the player is stopped.
        player.Finish();
    }
    // Tested afresh so that a Finish just above ends the popup in the same call. It also ends it
    // when the player was stopped elsewhere, as by ReleasePlayer.
    if (!player.active) {
        RunEndActions(room_, end_actions_);
        finished = true;
    }
}

void HOMStoryPopup::Render(const math::Vec2&, float) {
    StoryPlayer& player = StoryPlayer::Get();
    if (player.active && player.cutscene) player.cutscene->Render();
}

// Any key turns to the next page; without an active player the key counts as not handled.
bool HOMStoryPopup::OnKeyDown(int) {
    StoryPlayer& player = StoryPlayer::Get();
    if (!player.active) return false;
    if (player.cutscene) player.cutscene->Next();
    return true;
}

}  // namespace hom
