/*
 * Plays one minigame inside a popup and forwards the popup's frame, drawing and input calls to the
 * holder it owns. Opening takes two steps: Open by name finds the record and sets the popup's
 * rectangle, then Open with effect names starts the opening effects and the holder. From then on
 * Update runs the holder until it reports itself finished, which sets the popup's own finished
 * flag. Input reaches the holder only while the popup is running and AllowsInput agrees. The
 * START_MINIGAME action at the end builds and queues such a popup.
 */
#include "minigames/base/hom_minigame_popup.h"

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_gain_item_prompt.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_base.h"

namespace hom {

HOMMinigamePopup::HOMMinigamePopup(HOMRoom* base) : HOMPopupState("minigame_generic", 0) {
    kind = kKindMinigame;
    // The hook may return null; holder_ then stays empty, which is why the methods below test it
    // before use, and Open by name fails.
    holder_.reset(HOMMinigameHolder::CreateHook()(base));
}

HOMMinigamePopup::~HOMMinigamePopup() = default;

bool HOMMinigamePopup::Open(const std::string& name) {
    if (!holder_ || !holder_->Open(name)) return false;
    if (HOMMinigame* minigame = holder_->GetMinigame()) {
        position = minigame->GetBoundsMin();
        size = minigame->GetBoundsMax() - minigame->GetBoundsMin();
    }
    return true;
}

void HOMMinigamePopup::Open(const std::string& transition, const std::string& backdrop) {
    const HOM_MINIGAME_DATA* record = holder_ ? holder_->GetRecord() : nullptr;
    // An effect name given by the caller wins. An empty one falls back to the record's, and stays
    // empty when there is no record.
    StartOpenEffects(transition.empty() && record ? record->StartAnim : transition,
                     backdrop.empty() && record ? record->ShadowFX : backdrop);
    if (holder_) holder_->OnStart();
    if (record) SetName(record->Name);
}

void HOMMinigamePopup::Close(const std::string& transition) {
    const HOM_MINIGAME_DATA* record = holder_ ? holder_->GetRecord() : nullptr;
    StartCloseEffects(transition.empty() && record ? record->CloseAnim : transition);
    if (holder_) holder_->OnClose();
}

void HOMMinigamePopup::Update(float dt) {
    // Effects advance before the running check, so the opening and closing transitions move on
    // while the holder itself stands still.
    UpdateEffects(dt);
    if (!IsRunning() || !holder_) return;
    holder_->Update(dt);
    if (holder_->IsFinished()) finished = true;
}

void HOMMinigamePopup::Render(const math::Vec2& offset, float scale) {
    // While the transition captures its picture the holder must still be drawn below; otherwise a
    // transition that draws itself replaces the normal drawing.
    if (transitioning && !IsCapturing() && RenderTransition(offset, scale)) return;
    if (holder_) holder_->Render(offset, 0, holder_->HasOwnRoom() || CoversScreen());
}

bool HOMMinigamePopup::CoversScreen() const {
    HOMMinigame* minigame = holder_ ? holder_->GetMinigame() : nullptr;
    return minigame && minigame->IsFullScreen();
}

bool HOMMinigamePopup::AllowsInput() const {
    HOMRoom* room = holder_ ? holder_->GetRoom() : nullptr;
    return !(room && holder_->HasOwnRoom() && room->GetChildRoom());
}

bool HOMMinigamePopup::OnKeyDown(int key) {
    if (IsRunning() && holder_ && AllowsInput()) holder_->OnKeyDown(key);
    return true;
}

bool HOMMinigamePopup::OnKeyHeld(int key) {
    if (IsRunning() && holder_ && AllowsInput()) holder_->OnKeyHeld(key);
    return true;
}

bool HOMMinigamePopup::OnMouseDown(const math::Vec2& position, int button) {
    if (IsRunning() && holder_ && AllowsInput()) holder_->OnMouseDown(position, button != 0);
    return true;
}

bool HOMMinigamePopup::OnMouseUp(const math::Vec2& position, int button) {
    if (IsRunning() && holder_ && AllowsInput()) holder_->OnMouseUp(position, button != 0);
    return true;
}

bool HOMMinigamePopup::OnMouseMove(const math::Vec2& position, int) {
    // The motion is taken before the input check so that last_pointer_ keeps up while input is
    // blocked. Otherwise the first move let through would carry the whole distance travelled
    // meanwhile.
    const math::Vec2 motion = position - last_pointer_;
    last_pointer_ = position;
    if (IsRunning() && holder_ && AllowsInput()) holder_->OnMouseMove(motion, position);
    return true;
}

bool HOMMinigamePopup::OnMouseWheel(int step, const math::Vec2& position) {
    if (IsRunning() && holder_ && AllowsInput()) holder_->OnMouseWheel(step, position);
    return true;
}

bool HOMMinigamePopup::OnHint() {
    if (IsRunning() && holder_ && AllowsInput()) holder_->Hint();
    return true;
}

bool QueueMinigamePopup(const std::string& name, HOMRoom* base) {
    auto popup = std::make_unique<HOMMinigamePopup>(base);
    // The unique_ptr still owns the popup here, so a failed open deletes it; release gives it up
    // only for the queue.
    if (!popup->Open(name)) return false;
    HOMPopupManager::Get().QueuePopup(popup.release(), true, "", "");
    return true;
}

namespace {

// START_MINIGAME[name]: opens the minigame Var1 over the room that runs the action.
class Action_StartMinigame : public HOMAction {
public:
    using HOMAction::HOMAction;
    void Execute() override {
        // Set before the checks, so an action without a name also counts as done.
        finished_ = true;
        const std::string name = record_ ? record_->Var1 : std::string();
        if (name.empty()) {
            VT_LOG(MSG_WARNING, "Minigames need at least Var1 set!");
            return;
        }
        // An action run without a room of its own takes the room of its item; with neither, the
        // base room is null.
        HOMRoom* room = room_ ? room_ : (item_ ? item_->GetRoom() : nullptr);
        if (!QueueMinigamePopup(name, room))
            VT_LOG(MSG_WARNING, "Start minigame failed -- Invalid minigame data!");
    }
    bool BlocksInput() const override { return false; }
    bool IsFinished() const override { return true; }
};

HOMAction* CreateStartMinigame(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_StartMinigame(target, record, room);
}

}  // namespace

void RegisterMinigameActions() {
    HOMActionRegistry::Get().Register("START_MINIGAME", &CreateStartMinigame, false);
}

}  // namespace hom
