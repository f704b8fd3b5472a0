// Dialog scenes: up to three speakers (characters or bipeds) at fixed slots of the screen, a
// text bubble and up to three option buttons on the dialog's UI panel. Choosing an option plays
// another scene, ends the dialog or hands an action text to the owner (the room runs it as an
// action list). Between scenes, speakers who stay slide to their new slots, those who leave
// slide out to the nearer edge and new ones slide in from the nearer edge.
//
// DialogManager reads the layout (dialog/dialog_data.lua, table `DialogData`) and the scenes
// (dialog/dialog_scene.lua, table `DialogScene`); DialogScenePlayer plays them. Slot anchors are
// screen units: the bottom centre of the speaker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"
#include "core/named_set.h"
#include "core/state_holder.h"
#include "scene/named_creator_set.h"
#include "uikit/ui_manager.h"

class CutsceneActor;

struct DialogLayout {
    static constexpr int kMaxSlots = 3;
    static constexpr int kMaxOptions = 3;

    std::string panel;
    std::string text_bubble;
    std::string option_bubble;
    std::string option_type = "widget";
    std::string option_widget;
    math::Vec2 slots[kMaxSlots];
    int slot_count = 1;
    int option_count = 1;
    bool hide_options = false;
};

struct DialogSceneData {
    struct Speaker {
        std::string name;
        std::string animation;
        std::string type;
        int priority = 0;
    };
    struct Option {
        std::string text;
        std::string action;
    };

    std::string name;
    Speaker speakers[DialogLayout::kMaxSlots];
    std::string text;
    Option options[DialogLayout::kMaxOptions];
};

class DialogManager : public script::StateHolder {
public:
    static constexpr const char* kFolder = "dialog/";

    // Built on first use: the layout and the scenes are read once.
    static DialogManager& GetInstance();
    ~DialogManager() override;

    // The layout first (the scene reader needs its counts), then the scenes. No dialog may
    // play across a reload: players point into the scene records.
    void Reload() override;

    // Case-insensitive; null for an unknown name.
    const DialogSceneData* FindScene(const std::string& name) const;
    // The anchor of a slot; (0, 0) outside the layout's slots.
    math::Vec2 GetSlotPosition(int index) const;
    const DialogLayout& GetLayout() const { return layout_; }
    int GetSceneCount() const { return int(scenes_.size()); }

private:
    DialogManager();
    void LoadLayout(const std::string& path);
    void LoadScenes(const std::string& path);

    DialogLayout layout_;
    std::vector<std::unique_ptr<DialogSceneData>> scenes_;
    num::NamedSet<DialogSceneData> scenes_by_name_{false, true};
};

class DialogScenePlayer;
class DialogSlotAnimation;

// One speaker on screen.
struct DialogSlot {
    explicit DialogSlot(DialogScenePlayer* player_) : player(player_) {}
    ~DialogSlot();
    // Shows speaker `index` of `scene`: the actor is kept when its kind fits, else made anew;
    // then the scene's animation for the speaker.
    void SetSpeaker(const DialogSceneData* scene, int index);
    // Replaces the running slot animation by a new one of that kind ("enter", "exit", "slide").
    void StartAnimation(const std::string& kind);

    DialogScenePlayer* player;
    std::unique_ptr<CutsceneActor> actor;
    std::unique_ptr<DialogSlotAnimation> animation;
    const DialogSceneData* scene = nullptr;
    int index = -1;
    std::string type;
    int priority = 0;
    math::Vec2 position{0.0f, 0.0f};
    bool flipped = false;
    bool finished = false;
};

// Moves a slot over half a second.
class DialogSlotAnimation {
public:
    static constexpr float kDuration = 0.5f;

    explicit DialogSlotAnimation(DialogSlot* slot) : slot_(slot), counter_(kDuration) {}
    virtual ~DialogSlotAnimation() = default;
    virtual void Start() = 0;
    virtual void Finish() = 0;
    // The slot moves from `from` to `to`; done once the half second ran out.
    virtual void Update(float dt);

    bool IsDone() const { return done_; }
    const math::Vec2& GetFrom() const { return from_; }
    const math::Vec2& GetTo() const { return to_; }

    // "enter", "exit" and "slide".
    static std::unique_ptr<DialogSlotAnimation> Create(const std::string& kind, DialogSlot* slot);

protected:
    // The anchor of the slot's place in its scene, and where the speaker's top-left goes.
    math::Vec2 Anchor() const;
    math::Vec2 Target() const;
    // A slot without speaker or scene has nothing to move: it is finished, and so is this.
    bool EndsWithoutSpeaker() {
        if (slot_->actor && slot_->scene) return false;
        slot_->finished = true;
        done_ = true;
        return true;
    }

    DialogSlot* slot_;
    math::Counter counter_;
    bool done_ = false;
    math::Vec2 from_{0.0f, 0.0f};
    math::Vec2 to_{0.0f, 0.0f};
};

// Called with an option's action text when it names no scene and is not "_end".
using DialogOptionCallback = bool (*)(const std::string& action, void* user);

class DialogScenePlayer : public ui::PanelWatcher {
public:
    // Finds the dialog panel (loading ui/<Panel>.ui when the UI has none) and its widgets,
    // and hides it.
    DialogScenePlayer();
    // Hides the panel and lets go of its option buttons.
    ~DialogScenePlayer() override;
    DialogScenePlayer(const DialogScenePlayer&) = delete;
    DialogScenePlayer& operator=(const DialogScenePlayer&) = delete;

    // Plays the named scene now (force, or when none plays) or after the current one; an
    // unknown name is logged.
    void StartScene(const std::string& name, bool force);
    void SetOptionCallback(DialogOptionCallback callback, void* user) {
        callback_ = callback;
        user_ = user;
    }
    // Slot movements first; the speakers animate, and the panel shows, only while none moves.
    void Update(float dt);
    void Render();
    // Every speaker leaves; the player is idle once they are gone.
    void ExitAll();
    bool IsIdle() const { return !current_ && !queued_; }
    bool IsEmpty() const { return slots_.empty(); }

    // What a click on option button `widget` does.
    void OnOption(int event, ui::UIWidget* widget);
    // A reloaded dialog panel is followed, a deleted one dropped.
    void OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) override;

    const DialogSceneData* GetCurrentScene() const { return current_; }
    const DialogSceneData* GetQueuedScene() const { return queued_; }
    const std::vector<std::unique_ptr<DialogSlot>>& GetSlots() const { return slots_; }
    ui::UIWidget* GetPanel() const { return panel_; }
    ui::UIWidget* GetOptionWidget(int i) const {
        return i >= 0 && i < DialogLayout::kMaxOptions ? options_[i] : nullptr;
    }

private:
    void PlayScene(const DialogSceneData* scene);
    // The panel's text bubble and option buttons.
    void BindWidgets();
    // The current scene's text and options on the panel.
    void ShowSceneText();
    bool AnySlotMoving() const;

    const DialogSceneData* current_ = nullptr;
    const DialogSceneData* queued_ = nullptr;
    std::vector<std::unique_ptr<DialogSlot>> slots_;
    ui::UIWidget* panel_ = nullptr;
    ui::UIWidget* text_bubble_ = nullptr;
    ui::UIWidget* option_bubble_ = nullptr;
    ui::UIWidget* options_[DialogLayout::kMaxOptions] = {};
    ui::UIWidget* option_labels_[DialogLayout::kMaxOptions] = {};
    ui::UIWidget* list_ = nullptr;
    DialogOptionCallback callback_ = nullptr;
    void* user_ = nullptr;
};
