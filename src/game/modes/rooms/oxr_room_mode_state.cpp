/*
 * Runs a round played in a hidden-object room, from entry to exit, and leaves the play itself to
 * the derived mode's hooks. Enter builds the room, claims the room actions and lets the mode begin
 * its round; after that each Update moves the room and effects before the mode's UpdateRound.
 * Input goes to the base state first and then, if allowed, to the room, whose actions come back to
 * the mode through g_action_owner. That pointer is shared by all modes of this class, so the last
 * one to register receives the calls. Exit drops the room but keeps the particles and the sprite
 * for the next entry.
 */
#include "game/modes/rooms/oxr_room_mode_state.h"
#include "game/data/oxr_constants.h"

#include <cstdlib>

#include "core/input_manager.h"
#include "game/data/oxr_tables.h"
#include "game/modes/rooms/oxr_room_mode_common.h"
#include "game/room/oxr_room.h"
#include "game/services/oxr_sparkles.h"
#include "gameflow/ui_popup.h"
#include "hom/actions/hom_action.h"
#include "hom/data/hom_list_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "hom/room/hom_room_manager.h"
#include "render/audio/audio_manager.h"
#include "scene/anim_engine.h"
#include "scene/particles/part2d.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

// Off screen: where the wrong-click sprite waits.
const math::Vec2 kParked(2.0f, 2.0f);

// The room mode entered last: the room actions reach it.
OXRRoomModeState* g_action_owner = nullptr;

using RoomCall = void (OXRRoomModeState::*)(hom::HOMItem*);

// A room action that hands the item that owns it to the owning mode and ends at once.
template <RoomCall F>
class RoomCallAction : public hom::HOMAction {
public:
    using HOMAction::HOMAction;
    // The flag is set first because the handler may kill the item; nothing of the action is used
    // after the call.
    void Execute() override {
        finished_ = true;
        // The owner is null once the owning mode is destroyed, while the creators stay registered;
        // the action then does nothing.
        if (g_action_owner && item_) (g_action_owner->*F)(item_);
    }
    bool BlocksInput() const override { return false; }
    bool IsFinished() const override { return true; }
};

// The handler is a template argument because a creator is a plain function and has no place to
// carry a mode or a method.
template <RoomCall F>
hom::HOMAction* CreateRoomCall(hom::HOMItem* target, const hom::HOM_ACTION_DATA* record,
                               hom::HOMRoom* room) {
    return new RoomCallAction<F>(target, record, room);
}

}  // namespace

// The traits are copied, but their texts are pointers, so the strings must outlive the state.
OXRRoomModeState::OXRRoomModeState(camera::FbCamera* camera, const std::string& ui_file,
                                   const std::string& enter_script, const std::string& exit_script,
                                   const Traits& traits)
    : OXRMinigameState(camera, ui_file, enter_script, exit_script), traits_(traits) {}

OXRRoomModeState::~OXRRoomModeState() {
    // Cleared only by the owner itself: if another mode has registered since, the pointer is that
    // mode's and must stay.
    if (g_action_owner == this) g_action_owner = nullptr;
    ReleaseParticles(sparkles_);
    ReleaseParticles(find_);
    ReleaseParticles(money_);
}

// --- entry and exit ---------------------------------------------------------------------------

bool OXRRoomModeState::Enter() {
    // Without a UI manager the panel is null, and both bind calls still run, so a mode's
    // BindModeWidgets must accept null.
    ui::UIWidget* panel = GetUIMan() ? GetUIMan()->GetPanel(traits_.panel) : nullptr;
    BindWidgets(panel);
    BindModeWidgets(panel);
    m_bPlainClockDigits = true;
    if (traits_.wrong_click) PrepareSprite();
    const bool entered = OXRMinigameState::Enter();
    PrepareParticles();
    ClearRound();
    // Stays false until the round has begun, so PlayingRoom gives null and an entry that ends
    // early passes no presses, moves or keys to the room.
    playing_ = false;
    OXRRoom* room = MakeRoom();
    // CanPlay is asked only when there is a room, so an override may count on GetRoom.
    if (!room || !CanPlay()) {
        AbortToMap(std::string(traits_.name) + ": the room " + GetDataName() + " " +
                   traits_.missing);
        return false;
    }
    RegisterRoomActions();
    ForgetItemStates(*room);
    // The base's result is returned here, not false; the room is kept, but playing_ stays false.
    if (!BeginRound(*room)) return entered;
    m_iHintIndex = 0;
    ParkWrongClick();
    // After BeginRound, so the mode's setup still sees every pick-up, and before the first update,
    // so the round starts with the thinned room.
    ThinPickups();
    playing_ = true;
    // A pass of zero time, so the room, the effects and the mode's UpdateRound have run once
    // before the entry returns.
    Update(0.0f);
    return entered;
}

bool OXRRoomModeState::Exit() {
    playing_ = false;
    // The room goes before EndRound, so an override finds GetRoom null and must not use pointers
    // to the room's items.
    room_.reset();
    EndRound();
    return OXRMinigameState::Exit();
}

std::vector<std::string> OXRRoomModeState::PicturesAhead() const {
    const OXRMinigameRecord* record = GetRecord();
    if (!record || record->Data.empty()) return {};
    return hom::RoomImageFiles(record->Data);
}

// Both Prepare calls skip what is already there, so whatever is loaded here is not loaded again by
// Enter.
void OXRRoomModeState::DataAhead() {
    hom::GetItemListTable();
    if (traits_.wrong_click) PrepareSprite();
    PrepareParticles();
}

void OXRRoomModeState::PrepareSprite() {
    if (sprite_made_) return;
    sprite_made_ = true;
    wrong_click_.Load(kWrongClick, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    wrong_click_.SetLooping(false);
    // The load leaves the sprite at (0, 0), which WrongClickShows would take for showing, hence
    // the parking.
    ParkWrongClick();
}

void OXRRoomModeState::PrepareParticles() {
    if (!sparkles_) {
        sparkles_ = TakeParticles(kSparkles);
        // Set only when the system has just been taken, since a later call finds sparkles_ filled
        // and skips the block.
        if (sparkles_) sparkles_->SetDrawsWhole(true);  // the hint's marker
    }
    if (!find_) find_ = TakeParticles(traits_.find);
    if (!money_) money_ = TakeParticles(kMoney);
}

OXRRoom* OXRRoomModeState::MakeRoom() {
    room_.reset();
    const OXRMinigameRecord* record = GetRecord();
    if (!record || record->Data.empty()) return nullptr;
    auto room = std::make_unique<OXRRoom>();
    // The black list has to be in the room before Load, which builds the items.
    if (traits_.black_list) room->SetBlackList(record->BlackList);
    if (!room->Load(record->Data)) return nullptr;
    room->Update(0.0f);
    if (room->GetItems().Count() == 0) return nullptr;
    // Only a room that loaded and has items gets here; on any earlier return room_ stays null and
    // the new room is deleted.
    room_ = std::move(room);
    return room_.get();
}

void OXRRoomModeState::RegisterRoomActions() {
    // Replacing whoever answered them before: the mode entered last owns them.
    g_action_owner = this;
    hom::HOMActionRegistry& registry = hom::HOMActionRegistry::Get();
    // A pointer to a virtual method calls the override, so this reaches the derived mode's
    // OnRemoveItem although the base has none.
    registry.Register("REMOVE_ITEM", &CreateRoomCall<&OXRRoomModeState::OnRemoveItem>, true);
    registry.Register("ADD_MONEY", &CreateRoomCall<&OXRRoomModeState::OnAddMoney>, true);
    registry.Register("ADD_HINT", &CreateRoomCall<&OXRRoomModeState::OnAddHint>, true);
}

void OXRRoomModeState::ThinPickups() {
    if (!room_) return;
    // With four coin piles and two hints in the room, one pile and both hints go.
    KeepPickups(*room_, "hint", 0);
    KeepPickups(*room_, "money", 3);
}

// --- each frame -------------------------------------------------------------------------------

bool OXRRoomModeState::Update(float dt) {
    // The base goes first and UpdateRound last, so the mode judges the room as this frame left it.
    // Neither playing_ nor room_ is tested here, so UpdateRound must cope with a missing room.
    const bool result = OXRMinigameState::Update(dt);
    UpdateBeforeRoom(dt);
    UpdateEffects(dt);
    UpdateRound();
    return result;
}

void OXRRoomModeState::UpdateBeforeRoom(float) {
    // 0 is a valid save integer; only a negative one means there is no help.
    if (FirstHelp() >= 0) UpdateFirstHelp(FirstHelp());
}

// Animation engine, room, the hint's marker (while the hint shows and no popup does), the
// bursts and the wrong-click sprite.
void OXRRoomModeState::UpdateEffects(float dt) {
    vfx::AnimationEngine::GetInstance()->Update(dt);
    if (room_) room_->Update(dt);
    if (sparkles_) {
        sparkles_->Update(dt);
        // Called every frame, also with false once the hint's time is up or a popup shows, so the
        // marker learns of the change.
        marker_.Update(dt, m_fHintShowTime > 0.0f && !gameflow::PopupShows(), m_pHintSprite.get(),
                       sparkles_);
    }
    UpdateParticles({find_, money_}, dt);
    if (!sprite_made_) return;
    wrong_click_.UpdateAnimation(dt);
    // Parked at nine tenths; the rest of the animation runs off screen, and RenderEffects parks it
    // again at its end.
    if (WrongClickShows() && wrong_click_.GetAnimProgress() >= 0.9f) ParkWrongClick();
}

bool OXRRoomModeState::RenderBeforeUI() {
    if (room_) room_->RenderDefault();
    return true;
}

bool OXRRoomModeState::RenderAfterUI() {
    // What is drawn later lies on top: the room's effects, then the mode's own drawing, then the
    // base's.
    RenderEffects();
    RenderOverRoom();
    return OXRMinigameState::RenderAfterUI();
}

// The room's overlay, the particles, the wrong-click sprite while it plays, the flights.
void OXRRoomModeState::RenderEffects() {
    if (room_) room_->RenderOverlayDefault();
    RenderParticles({sparkles_, find_, money_});
    if (sprite_made_) {
        if (wrong_click_.GetAnimTime() < wrong_click_.GetAnimDuration())
            wrong_click_.Render();
        else
            ParkWrongClick();
    }
    vfx::AnimationEngine::GetInstance()->Render(math::Vec2(0.0f, 0.0f), 1.0f);
}

// --- input ------------------------------------------------------------------------------------

bool OXRRoomModeState::RoomTakes(RoomInput input, const math::Vec2&) const {
    // Presses and holds always pass; with wheel_and_keys false, kWheel and kKey give false. A mode
    // that overrides this can also judge by the place.
    return (input != RoomInput::kWheel && input != RoomInput::kKey) || traits_.wheel_and_keys;
}

void OXRRoomModeState::OnMouseDown(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseDown(button, position);
    if (!button || !position) return;
    OXRRoom* room = PlayingRoom();
    if (room && IsInputAllowed() && RoomTakes(RoomInput::kPress, *position))
        room->OnMouseDown(button->id, *position);
}

void OXRRoomModeState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseUp(button, position);
    // Tests room_ and not playing_, unlike the other handlers, so a release can reach OnRoomClick
    // whenever a room exists and input is allowed.
    if (!button || !position || !IsInputAllowed() || !room_) return;
    OnRoomClick(button->id, *position);
}

void OXRRoomModeState::OnRoomClick(int button, const math::Vec2& at) {
    PassClickToRoom(button, at);
}

bool OXRRoomModeState::PassClickToRoom(int button, const math::Vec2& at) {
    ui::UIManager* ui = GetUIMan();
    if (ui && ui->ClickIsUIs()) return false;
    // Stored before the room hears the click, because the room's answer may lead to
    // ShowWrongClick, which centres on pointer_. It is set nowhere else, so it holds the last
    // click passed on, not the current pointer.
    pointer_ = at;
    // The caller must have made sure that room_ exists, as OnMouseUp does.
    room_->OnMouseUp(button, at);
    return true;
}

void OXRRoomModeState::OnMouseHeld(input::MouseButton* button, math::Vec2* position) {
    OXRMinigameState::OnMouseHeld(button, position);
    if (!button || !position) return;
    OXRRoom* room = PlayingRoom();
    if (room && IsInputAllowed() && RoomTakes(RoomInput::kHeld, *position))
        room->OnMouseHeld(button->id, *position);
}

void OXRRoomModeState::OnMouseWheel(int direction, math::Vec2* position) {
    OXRMinigameState::OnMouseWheel(direction, position);
    if (!position) return;
    OXRRoom* room = PlayingRoom();
    if (room && IsInputAllowed() && RoomTakes(RoomInput::kWheel, *position))
        room->OnMouseWheel(direction, *position);
}

void OXRRoomModeState::OnMouseMove(math::Vec2* from, math::Vec2* to) {
    OXRMinigameState::OnMouseMove(from, to);
    if (!from || !to) return;
    // Moves skip both IsInputAllowed and RoomTakes. The second argument is the step: from (0.4,
    // 0.5) to (0.5, 0.5) it is (0.1, 0).
    if (OXRRoom* room = PlayingRoom()) room->OnMouseMove(*to, *to - *from);
}

void OXRRoomModeState::OnKeyDown(input::KeyState* key) {
    OXRMinigameState::OnKeyDown(key);
    OXRRoom* room = PlayingRoom();
    if (key && room && IsInputAllowed() && RoomTakes(RoomInput::kKey, pointer_))
        room->OnKeyDown(key->code);
}

void OXRRoomModeState::OnKeyHeld(input::KeyState* key) {
    OXRMinigameState::OnKeyHeld(key);
    OXRRoom* room = PlayingRoom();
    if (key && room && IsInputAllowed() && RoomTakes(RoomInput::kKey, pointer_))
        room->OnKeyHeld(key->code);
}

// --- the pick-ups and the hint ----------------------------------------------------------------

vfx::AnimActionBase* OXRRoomModeState::Fly(const hom::HOMItem& item,
                                           const math::Vec2& target) const {
    return FlyItem(item, target, traits_.fly_trail);
}

void OXRRoomModeState::OnAddMoney(hom::HOMItem* item) {
    // While the story runs or after the game is over nothing happens and the pile stays in the
    // room.
    if (!item || !Playing()) return;
    // The flight and the burst read the item's image and centre, so they come before TakeItem
    // kills it. Without a counter only the flight is left out; the bonus is still paid.
    if (m_pMoneyCounter) Fly(*item, m_pMoneyCounter->GetPosition() + math::Vec2(0.1f, 0.07f));
    MoneyBurstAt(money_, ItemCentre(*item));
    TakeItem(*item);
    AddRoundMoney(ConstantInt(constant::kMoneyBonus));
}

void OXRRoomModeState::OnAddHint(hom::HOMItem* item) {
    if (!item || !Playing()) return;
    // At most one hint is held through pick-ups: with one ready the item is not taken and can be
    // clicked again later.
    if (m_iHints >= 1) {
        HintAlreadyReady();
        return;
    }
    if (m_pHintWidget) Fly(*item, m_pHintWidget->GetPosition() + math::Vec2(0.1f, 0.07f));
    BurstAt(find_, ItemCentre(*item));
    TakeItem(*item);
    AddHints(1);
}

bool OXRRoomModeState::CheckItemQuickBonus() {
    return CheckQuickBonus(ConstantInt(constant::kItemQuickTime),
                           ConstantInt(constant::kItemQuickBonus));
}

void OXRRoomModeState::HintAlreadyReady() {
    audio::AudioManager::GetInstance().PlaySound("hint_ready_1", true);
    if (m_pHintButton)
        SetDogAnimation(m_pHintButton->GetWidgetByName(kDogWidget), "dog_active_idle");
}

bool OXRRoomModeState::PointHintAt(const hom::HOMItem* item) {
    // The new sprite is made and the marker started on it before the assignment deletes the old
    // one.
    if (item) m_pHintSprite = MakeHintSprite(*item);
    // The penalty is added to the elapsed time, also when item is null: 40 elapsed with a penalty
    // of 15 becomes 55.
    if (const OXRMinigameRecord* record = GetRecord()) m_iElapsed += record->HintTimePenalty;
    return true;
}

// The hint sprite of `item`: its image at its place, its mask built, its marker started.
std::unique_ptr<ui::UISprite> OXRRoomModeState::MakeHintSprite(const hom::HOMItem& item) {
    auto sprite = std::make_unique<ui::UISprite>();
    sprite->Load("rooms/" + item.GetImage(), math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
    // Place and size come from the item and replace the ones given to Load; the mask is built
    // after them.
    sprite->SetPosition(item.GetPosition());
    sprite->SetSize(item.GetSize());
    sprite->BuildMask();
    marker_.Start(sprite.get(), sparkles_);
    return sprite;
}

// --- the wrong-click sprite -------------------------------------------------------------------

void OXRRoomModeState::ShowWrongClick() {
    if (!sprite_made_) return;
    // Rewinding matters because a finished animation would make RenderEffects park the sprite at
    // once.
    wrong_click_.SetAnimTime(0.0f);
    wrong_click_.SetPosition(pointer_ - wrong_click_.GetSize() * 0.5f);
}

bool OXRRoomModeState::WrongClickShows() const {
    // The place serves as the flag: a sprite at x 0.5 shows, one at the parked x of 2 does not.
    return sprite_made_ && wrong_click_.GetPosition().x < kParked.x;
}

void OXRRoomModeState::ParkWrongClick() { wrong_click_.SetPosition(kParked); }

}  // namespace oxr
