/*
 * Loads the dialog layout and scenes, then plays a scene by moving its speakers into slots and
 * filling a panel with text and option buttons. PlayScene compares the speakers on screen with
 * those of the new scene and gives the slots an enter, slide or exit animation. Update advances
 * these animations, and the panel and the option clicks wait until the slots stand still. A scene
 * ends when its speakers have left and their slots are erased; a queued scene starts after that.
 * Players and slots hold raw pointers to the manager's scenes, so scenes must not be reloaded
 * while one is playing.
 */
#include "scene/cutscene/dialog.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "core/named_rows.h"
#include "core/script_rows.h"
#include "platform/win32/win32_text.h"
#include "scene/cutscene/cutscene.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace {

// Script keys and widget names count from 1 while the arrays count from 0, so callers pass i + 1:
// Numbered("Slot", 2) gives "Slot2". Text beyond the buffer would be cut off, so keys have to stay
// short.
std::string Numbered(const char* key, int i) {
    char text[64];
    std::snprintf(text, sizeof(text), "%s%i", key, i);
    return text;
}

// A count of the layout, bounded by what the records hold.
int BoundedCount(const script::LuaObject& table, const char* key, int limit,
                 const std::string& path) {
    // The results serve as loop bounds over fixed-size arrays, so this clamp is what keeps those
    // loops in range. A missing key counts as 1 without a warning; with a limit of 3, a 0 becomes
    // 1 and a 9 becomes 3, both with one.
    const int count = script::GetInt(table, key, 1);
    const int bounded = std::clamp(count, 1, limit);
    if (bounded != count)
        VT_LOG(MSG_WARNING, "Dialog data " << path << ": " << key << " " << count
                                           << " is outside 1.." << limit << ", " << bounded
                                           << " is used");
    return bounded;
}

}  // namespace

// --- manager --------------------------------------------------------------------------------

DialogManager::DialogManager() = default;

DialogManager::~DialogManager() = default;

DialogManager& DialogManager::GetInstance() {
    // Reload runs once, before the pointer is handed out, so the first caller already finds the
    // layout and the scenes loaded.
    static DialogManager* manager = [] {
        static DialogManager instance;
        instance.Reload();
        return &instance;
    }();
    return *manager;
}

void DialogManager::Reload() {
    // The layout must be loaded before the scenes, because LoadScenes takes from it how many slots
    // and options to read per scene.
    LoadLayout(std::string(kFolder) + "dialog_data.lua");
    LoadScenes(std::string(kFolder) + "dialog_scene.lua");
    CloseState();
}

void DialogManager::LoadLayout(const std::string& path) {
    // Starting from a fresh layout means that a failed load leaves the defaults and not a mixture
    // with the previous file.
    layout_ = DialogLayout();
    const script::DataFileScope checked(path);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load dialog data " << path << "!");
        return;
    }
    const script::LuaObject data = script::GetGlobal(state.get(), "DialogData");
    if (!data.IsTable()) return;
    layout_.panel = script::GetString(data, "Panel", "");
    layout_.text_bubble = script::GetString(data, "TextBubble", "");
    layout_.option_bubble = script::GetString(data, "OptionBubble", "");
    layout_.option_type = script::GetString(data, "OptionType", "widget");
    layout_.option_widget = script::GetString(data, "OptionWidget", "");
    layout_.option_count = BoundedCount(data, "OptionC", DialogLayout::kMaxOptions, path);
    layout_.slot_count = BoundedCount(data, "SlotC", DialogLayout::kMaxSlots, path);
    // Slot1 goes to index 0. The values are taken as they stand, without a conversion from pixels;
    // the slot animations compare them with 0.5 as the middle of the screen.
    for (int i = 0; i < layout_.slot_count; ++i)
        layout_.slots[i] = script::GetVec2(data, Numbered("Slot", i + 1), math::Vec2(0.0f, 0.0f));
    layout_.hide_options = script::GetBool(data, "HideOptions", false);
}

void DialogManager::LoadScenes(const std::string& path) {
    // The set refers to the scenes by raw pointer, so it is emptied before they are destroyed.
    scenes_by_name_.Clear();
    scenes_.clear();
    script::DataFileScope checked(path);
    if (!Load(path)) return;
    const script::LuaObject list = GetObject("DialogScene");
    if (!list.IsTable()) return;
    script::NamedRows names(true);
    for (const auto& row : script::TakeRows(list, "DialogScene", limits::kRecords)) {
        checked.SetRow(row.index);
        const script::LuaObject& entry = row.value;
        if (!entry.IsTable()) continue;
        auto scene = std::make_unique<DialogSceneData>();
        scene->name = script::GetString(entry, "Name", "");
        if (scene->name.empty()) continue;
        scene->text = script::GetString(entry, "TextBubble", "");
        // Slots beyond the layout's count keep their empty names, which PlayScene treats as
        // unoccupied.
        for (int k = 0; k < layout_.slot_count; ++k) {
            DialogSceneData::Speaker& speaker = scene->speakers[k];
            speaker.name = script::GetString(entry, Numbered("Slot", k + 1), "");
            if (speaker.name.empty()) continue;
            speaker.animation = script::GetString(entry, Numbered("Animation", k + 1), "");
            speaker.type = script::GetString(entry, Numbered("Type", k + 1), "character");
            speaker.priority = script::GetInt(entry, Numbered("Priority", k + 1), 0);
        }
        for (int o = 0; o < layout_.option_count; ++o) {
            DialogSceneData::Option& option = scene->options[o];
            option.text = script::GetString(entry, Numbered("OptionText", o + 1), "");
            // The first empty text ends the list, so options must be numbered without gaps: given
            // OptionText1 and OptionText3 alone, the third is not read.
            if (option.text.empty()) break;
            option.action = script::GetString(entry, Numbered("OptionAction", o + 1), "");
        }
        if (!names.Take(scene->name, "Name", "")) continue;  // the first of a name stays
        // Registered while scene still owns the object; its address does not change when ownership
        // moves to the vector.
        scenes_by_name_.Add(scene->name, scene.get());
        scenes_.push_back(std::move(scene));
    }
    checked.SetRow(0);
}

const DialogSceneData* DialogManager::FindScene(const std::string& name) const {
    // An empty name gives null without a lookup. Callers have to test for null, and OnOption uses
    // it to tell scene names from other actions.
    return name.empty() ? nullptr
                        : script::Named(scenes_by_name_.Find(name), name, &DialogSceneData::name);
}

math::Vec2 DialogManager::GetSlotPosition(int index) const {
    // An index outside the layout, such as a negative one, gives the origin and not a read past
    // the array.
    if (index < 0 || index >= layout_.slot_count) return math::Vec2(0.0f, 0.0f);
    return layout_.slots[index];
}

// --- slots ----------------------------------------------------------------------------------

DialogSlot::~DialogSlot() = default;

// Must run before StartAnimation, since the animations read the scene, index and actor set here.
void DialogSlot::SetSpeaker(const DialogSceneData* scene_, int index_) {
    scene = scene_;
    index = index_;
    finished = false;
    const DialogSceneData::Speaker& speaker = scene->speakers[index];
    priority = speaker.priority;
    // The actor is kept while its type stays the same, so its source is set just on creation. That
    // suffices because PlayScene reuses a slot only for the speaker name it already shows.
    if (!actor || !win32::EqualsNoCase(type, speaker.type)) {
        actor.reset();
        type = speaker.type;
        // A type other than "biped", in whatever letter case, is created as a character.
        const bool biped = win32::EqualsNoCase(type, "biped");
        actor = CutsceneActorFactory::GetInstance().Create(biped ? "biped" : "character", nullptr);
        if (actor) actor->SetSource(speaker.name);
    }
    if (!actor) return;
    actor->PlayAnimation(speaker.animation);
    // A step of no time makes a character measure its extent now; the enter and slide animations
    // need it to work out their target.
    actor->Update(0.0f);
}

void DialogSlot::StartAnimation(const std::string& kind) {
    // An animation still running is dropped without its Finish, so the slot stays where it had got
    // to. Exit and slide start from that place, which avoids a jump.
    animation = DialogSlotAnimation::Create(kind, this);
    if (animation) animation->Start();
}

// --- slot animations ------------------------------------------------------------------------

namespace {

math::Vec2 Extent(const DialogSlot* slot) {
    return slot->actor ? slot->actor->GetExtent() : math::Vec2(0.0f, 0.0f);
}

// In from the nearer edge to the slot's place; a speaker entering from the right faces left.
class EnterAnimation : public DialogSlotAnimation {
public:
    using DialogSlotAnimation::DialogSlotAnimation;
    void Start() override {
        // Nothing can be measured without an actor, so the animation is marked done and the player
        // removes it on its next update.
        if (!slot_->actor || !slot_->scene) {
            done_ = true;
            return;
        }
        to_ = Target();
        from_.y = to_.y;
        // For an anchor at x 0.25 and a speaker 0.3 wide, the move runs from -0.3, just outside
        // the left edge, to 0.1. An anchor at 0.5 or beyond starts at 1.0, with the speaker's left
        // side on the right edge.
        if (Anchor().x < 0.5f) {
            from_.x = -Extent(slot_).x;
        } else {
            from_.x = 1.0f;
            slot_->flipped = true;
        }
        // Placed at once, so that a frame drawn before the first step does not show the speaker
        // elsewhere.
        slot_->position = from_;
    }
    void Finish() override { slot_->position = to_; }
};

// Out to the nearer edge; the slot is finished then.
class ExitAnimation : public DialogSlotAnimation {
public:
    using DialogSlotAnimation::DialogSlotAnimation;
    void Start() override {
        if (EndsWithoutSpeaker()) return;
        from_ = slot_->position;
        to_.y = from_.y;
        // Judged by the speaker's present centre and not by its slot, so one caught in the middle
        // of a move takes the edge nearer to it. At x 0.1 and 0.3 wide, the centre is 0.25 and the
        // goal -0.3.
        to_.x = from_.x + Extent(slot_).x * 0.5f < 0.5f ? -Extent(slot_).x : 1.0f;
    }
    // Render skips a finished slot, and Update erases it once no other slot is moving.
    void Finish() override { slot_->finished = true; }
};

// From where the speaker stands to its new slot, facing the middle of the screen.
class SlideAnimation : public DialogSlotAnimation {
public:
    using DialogSlotAnimation::DialogSlotAnimation;
    void Start() override {
        if (EndsWithoutSpeaker()) return;
        from_ = slot_->position;
        // SetSpeaker has already stored the new index, so this is the new place while the slot's
        // position is still the old one.
        to_ = Target();
        slot_->flipped = Anchor().x > 0.5f;
    }
    // Lands on the slot (the last frame's step may have stopped short of it).
    void Finish() override { slot_->position = to_; }
};

scene::NamedCreatorSet<DialogSlotAnimation, DialogSlot*>& SlotAnimationKinds() {
    // Built on first use, so the kinds are registered before the first Create looks one up.
    static scene::NamedCreatorSet<DialogSlotAnimation, DialogSlot*>* kinds = [] {
        static scene::NamedCreatorSet<DialogSlotAnimation, DialogSlot*> set;
        set.Register(
            "enter", [](DialogSlot* s) { return std::make_unique<EnterAnimation>(s); }, false);
        set.Register(
            "exit", [](DialogSlot* s) { return std::make_unique<ExitAnimation>(s); }, false);
        set.Register(
            "slide", [](DialogSlot* s) { return std::make_unique<SlideAnimation>(s); }, false);
        return &set;
    }();
    return *kinds;
}

}  // namespace

std::unique_ptr<DialogSlotAnimation> DialogSlotAnimation::Create(const std::string& kind,
                                                                 DialogSlot* slot) {
    return SlotAnimationKinds().Create(kind, slot);
}

math::Vec2 DialogSlotAnimation::Anchor() const {
    return DialogManager::GetInstance().GetSlotPosition(slot_->index);
}

math::Vec2 DialogSlotAnimation::Target() const {
    // With the anchor at (0.5, 0.9) and an extent of (0.3, 0.6), the top left corner comes to
    // (0.35, 0.3).
    const math::Vec2 extent = Extent(slot_);
    // The anchor is the bottom centre of the speaker.
    return Anchor() - math::Vec2(extent.x * 0.5f, extent.y);
}

void DialogSlotAnimation::Update(float dt) {
    counter_.Tick(dt);
    // The position is not touched on the step that runs out; the player calls Finish next, which
    // places or retires the slot.
    if (counter_.remaining < 0.0f) {
        done_ = true;
        return;
    }
    const float t = counter_.GetProgress();
    // A straight line between the two points: from -0.3 to 0.1, a progress of 0.25 gives -0.2.
    slot_->position = from_ + (to_ - from_) * t;
}

// --- player ---------------------------------------------------------------------------------

DialogScenePlayer::DialogScenePlayer() {
    const DialogLayout& layout = DialogManager::GetInstance().GetLayout();
    ui::UIManager* ui = GetUIMan();
    if (!layout.panel.empty()) {
        // A panel that is already loaded is shared; it is added from its file just when the
        // manager does not have it.
        panel_ = ui->GetPanel(layout.panel);
        if (!panel_) panel_ = ui->AddPanel("ui/" + layout.panel + ".ui");
    }
    BindWidgets();
    // Hidden until Update finds the speakers standing still.
    if (panel_) panel_->SetIsVisible(false);
    ui->AddPanelWatcher(this);
}

DialogScenePlayer::~DialogScenePlayer() {
    // Unregistered first, so that no replacement notice reaches a player that is being torn down.
    GetUIMan()->RemovePanelWatcher(this);
    if (panel_) panel_->SetIsVisible(false);
    // The buttons outlive the player: they must not call it any more.
    for (ui::UIWidget* option : options_)
        if (option) option->SetEventCallback(ui::EVENT_LMB_RELEASE, nullptr);
    slots_.clear();
}

void DialogScenePlayer::BindWidgets() {
    // Cleared before the early return below, so that pointers into a replaced panel do not survive
    // even when there is no new one.
    text_bubble_ = option_bubble_ = list_ = nullptr;
    std::fill(std::begin(options_), std::end(options_), nullptr);
    std::fill(std::begin(option_labels_), std::end(option_labels_), nullptr);
    if (!panel_) return;
    const DialogLayout& layout = DialogManager::GetInstance().GetLayout();
    if (!layout.text_bubble.empty()) text_bubble_ = panel_->GetWidgetByName(layout.text_bubble);
    // Without an option bubble of its own, the layout shares the text bubble.
    option_bubble_ =
        layout.option_bubble.empty() ? text_bubble_ : panel_->GetWidgetByName(layout.option_bubble);
    // A list leaves options_ empty, so no button callbacks are set and OnOption finds no match.
    if (win32::EqualsNoCase(layout.option_type, "list")) {
        list_ = panel_->GetWidgetByName(layout.option_widget);
        return;
    }
    // Looks for as many buttons as the array holds, whatever the layout's option count, and stops
    // at the first number missing from the panel.
    for (int i = 0; i < DialogLayout::kMaxOptions; ++i) {
        ui::UIWidget* option =
            ui::GetWidgetByNameF(panel_, "%s%i", layout.option_widget.c_str(), i + 1);
        if (!option) break;
        options_[i] = option;
        std::vector<ui::UIWidget*> children;
        option->GetChildren(children);
        // The first child serves as the label. A button without children shows the text itself.
        if (!children.empty()) option_labels_[i] = children.front();
    }
}

void DialogScenePlayer::OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) {
    // Notices about other panels arrive here too and are ignored.
    if (old_panel != panel_) return;
    panel_ = replacement;
    BindWidgets();
    // The new widgets have neither the scene's text nor the callbacks, so both are set again.
    if (current_) ShowSceneText();
}

void DialogScenePlayer::StartScene(const std::string& name, bool force) {
    const DialogSceneData* scene = DialogManager::GetInstance().FindScene(name);
    if (!scene) {
        VT_LOG(MSG_WARNING, "Unable to start dialog scene " << name << " !!!");
        return;
    }
    // A forced start also drops the waiting scene, which would otherwise follow the forced one.
    if (force) {
        queued_ = nullptr;
        PlayScene(scene);
    } else if (!current_) {
        PlayScene(scene);
    } else {
        // There is room for one waiting scene: while A plays, asking for B and then C leaves C to
        // follow A.
        queued_ = scene;
    }
}

void DialogScenePlayer::PlayScene(const DialogSceneData* scene) {
    current_ = scene;
    // Marks the places of the new scene already filled by a speaker on screen. It keeps two slots
    // from claiming one place and tells the second loop which speakers are still to be brought in.
    bool taken[DialogLayout::kMaxSlots] = {false, false, false};
    for (size_t s = slots_.size(); s-- > 0;) {
        DialogSlot& slot = *slots_[s];
        // Copied before SetSpeaker changes the slot's scene and index. Say A and B stand in slots
        // 1 and 2, and the new scene has B in slot 1 and C in slot 2: B slides over, A exits and C
        // enters.
        const std::string shown =
            slot.scene && slot.index >= 0 ? slot.scene->speakers[slot.index].name : std::string();
        int found = -1;
        for (int i = 0; i < DialogLayout::kMaxSlots && !shown.empty(); ++i)
            if (!taken[i] && win32::EqualsNoCase(scene->speakers[i].name, shown)) {
                found = i;
                break;
            }
        if (found >= 0) {
            const int previous = slot.index;
            slot.SetSpeaker(scene, found);
            // A speaker whose place is unchanged gets no new movement, just its new scene and
            // animation.
            if (found != previous) slot.StartAnimation("slide");
            taken[found] = true;
        } else {
            slot.StartAnimation("exit");
        }
    }
    // New slots are added after the matching loop, which would otherwise treat them as speakers
    // already on screen.
    for (int i = 0; i < DialogLayout::kMaxSlots; ++i) {
        if (taken[i] || scene->speakers[i].name.empty()) continue;
        auto slot = std::make_unique<DialogSlot>(this);
        slot->SetSpeaker(scene, i);
        slot->StartAnimation("enter");
        slots_.push_back(std::move(slot));
    }
    // Lower priorities are drawn first, behind.
    std::stable_sort(
        slots_.begin(), slots_.end(),
        [](const std::unique_ptr<DialogSlot>& a, const std::unique_ptr<DialogSlot>& b) {
            // The sort is stable, so speakers of equal priority keep their order and do not swap
            // depth between scenes.
            return a->priority < b->priority;
        });
    ShowSceneText();
}

void DialogScenePlayer::ShowSceneText() {
    if (!current_) return;
    if (text_bubble_) text_bubble_->SetText(current_->text);
    if (list_) return;  // a list of options is not filled
    const DialogLayout& layout = DialogManager::GetInstance().GetLayout();
    for (int i = 0; i < layout.option_count; ++i) {
        ui::UIWidget* option = options_[i];
        if (!option) continue;
        // Where there is a label child the text goes to it, but the click callback below stays on
        // the button.
        ui::UIWidget* target = option_labels_[i] ? option_labels_[i] : option;
        const std::string& text = current_->options[i].text;
        const bool offered = !text.empty() || i == 0;
        // Without any option the first button closes the dialog.
        target->SetText(!text.empty() ? text : i == 0 ? "CLOSE" : "");
        // The first button stays clickable even without a text; its action is then empty, which
        // OnOption takes as the end. Unused buttons lose their callback, so a click cannot trigger
        // an option left from the previous scene.
        if (offered)
            option->SetEventCallback(ui::EVENT_LMB_RELEASE,
                                     [this](int event, ui::UIWidget* w) { OnOption(event, w); });
        else
            option->SetEventCallback(ui::EVENT_LMB_RELEASE, nullptr);
        // Without this setting, unused buttons stay as they are, with an empty text and no
        // callback.
        if (layout.hide_options) option->SetIsVisible(offered);
    }
}

bool DialogScenePlayer::AnySlotMoving() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const std::unique_ptr<DialogSlot>& s) {
        return !s->finished && s->animation;
    });
}

void DialogScenePlayer::Update(float dt) {
    int moving = 0;
    for (auto& slot : slots_) {
        if (slot->finished || !slot->animation) continue;
        // Step, test and Finish happen in one pass, so a slot that arrives now no longer counts as
        // moving below.
        slot->animation->Update(dt);
        if (slot->animation->IsDone()) {
            slot->animation->Finish();
            slot->animation.reset();
        }
        if (!slot->finished && slot->animation) ++moving;
    }
    if (panel_) panel_->SetIsVisible(moving == 0);
    // The actors' own updates come further down, so their image animations pause while a slot is
    // moving.
    if (moving > 0) return;
    if (slots_.empty()) {
        if (queued_) {
            const DialogSceneData* next = queued_;
            queued_ = nullptr;
            PlayScene(next);
            return;
        }
        // Until this point current_ stays set, even while the speakers are leaving, so an unforced
        // StartScene in that time queues its scene.
        current_ = nullptr;
    } else {
        // Walking backwards lets a slot be erased without shifting those still to be visited.
        for (size_t s = slots_.size(); s-- > 0;) {
            if (!slots_[s]->finished && slots_[s]->actor) slots_[s]->actor->Update(dt);
            if (slots_[s]->finished) slots_.erase(slots_.begin() + std::ptrdiff_t(s));
        }
    }
    // Decided again after the erasing, so the panel disappears together with the last speaker.
    if (panel_) panel_->SetIsVisible((current_ || queued_) && !slots_.empty());
}

void DialogScenePlayer::Render() {
    for (auto& slot : slots_) {
        if (slot->finished || !slot->actor) continue;
        // The slot's place and direction are handed over just before drawing, so the actor shows
        // this frame's step. The zero offset and zoom of 1 leave the slot's screen units
        // unchanged.
        slot->actor->SetPosition(slot->position);
        slot->actor->SetFlipped(slot->flipped);
        slot->actor->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    }
}

void DialogScenePlayer::ExitAll() {
    // Starts the leaving and nothing more; Update clears the scene once the slots are gone.
    for (auto& slot : slots_) slot->StartAnimation("exit");
}

void DialogScenePlayer::OnOption(int, ui::UIWidget* widget) {
    // A click during a movement is dropped, so an option cannot be chosen twice while the speakers
    // are leaving.
    if (!current_ || AnySlotMoving()) return;
    for (int i = 0; i < DialogLayout::kMaxOptions; ++i) {
        if (!options_[i] || options_[i] != widget) continue;
        // Copied because PlayScene changes current_, and the callback may start another scene. An
        // empty action or "_end" closes the dialog, a scene name leads on at once, and other text
        // goes to the callback if one is set.
        const std::string action = current_->options[i].action;
        if (action.empty() || win32::EqualsNoCase(action, "_end")) {
            ExitAll();
        } else if (const DialogSceneData* next = DialogManager::GetInstance().FindScene(action)) {
            PlayScene(next);
        } else if (callback_) {
            callback_(action, user_);
        }
        return;
    }
}
