/*
 * Runs the map: signs for locations, a radial menu with the levels of one location, and the start
 * of a level. A sign's click runs a Lua string that calls ShowRadialMenu, which only notes a
 * request; Update opens the menu through DoShowRadialMenu once no popup shows, and the scripts set
 * on its items call StartMinigame. The current location and slot travel between these steps in the
 * save's integers. RefreshLocks has to run after a change of the locks or of the developer view,
 * as it rewrites the saved open flags and the signs together.
 */
#include "game/states/oxr_map_state.h"

#include <algorithm>
#include <cstdlib>

#include "core/frame_timer.h"
#include "core/log.h"
#include "core/res_man.h"
#include "core/string_util.h"
#include "game/data/oxr_modes.h"
#include "game/data/oxr_save.h"
#include "game/data/oxr_tables.h"
#include "game/room/oxr_room.h"
#include "game/services/oxr_cursor.h"
#include "game/services/oxr_screen_ui.h"
#include "game/services/oxr_tutorial.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "scene/ui_part_movers.h"
#include "shell/console.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace oxr {

namespace {

constexpr const char* kSignOpen = "ui_dot_002";
constexpr const char* kSignLocked = "ui_dot_001";
constexpr const char* kSlotLocked = "ui_radiallock_001";
constexpr const char* kRadialBackground = "radialmenubg";
constexpr const char* kPopupEffect = "effects/ui_popup_fx.p2d";
constexpr const char* kCircleEffect = "effects/ui_popup_circle_fx.p2d";
constexpr int kVirtualKeyI = 'I';
constexpr int kTrophyKeyCount = 30;
constexpr const char* kMapNameField = "NAME";

}  // namespace

OXRMapState::OXRMapState(camera::FbCamera* camera, const std::string& ui_file,
                         const std::string& enter_script, const std::string& exit_script)
    : gameflow::UIState(camera, ui_file, enter_script, exit_script) {
    if (ui::UIManager* ui = GetUIMan()) map_panel_ = ui->GetPanel(kMapPanel);
    const OXRMapData& map = OXRMapData::GetInstance();
    // Signs are named from "Dot1" without a gap; the first missing name ends the search. "Dot1"
    // belongs to record 0.
    for (int k = 1;; ++k) {
        ui::UIWidget* sign = GetUIMan()->GetWidget("Dot" + std::to_string(k));
        if (!sign) break;
        if (!map.GetRecord(k - 1)) {
            // A sign without a location stays hidden.
            sign->SetIsVisible(false);
            continue;
        }
        // The rest of the class uses the index in signs_ as the location number, which holds while
        // the records run from 0 without a gap.
        signs_.push_back(sign);
    }
}

OXRMapState::~OXRMapState() {
    // Gives back the one effect that Enter took from the cache on the first visit and kept across
    // later ones.
    if (popup_effect_) part2d::Part2DCache::GetInstance()->Release(popup_effect_);
}

bool OXRMapState::IsNameChar(wchar_t c) {
    // ASCII only: accented letters, quotes and other punctuation are refused in the name field.
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           c == L'_' || c == L' ';
}

// The permission is asked for at each use, so the flag alone opens nothing.
bool OXRMapState::AllOpenView() const { return all_open_ && DeveloperKeysAllowed(); }

// Refuses only when a data script asks for a locked location outside the all-open view. Callers
// test this before they store anything, so a refusal leaves the save and the queue as they were.
bool OXRMapState::OpensForCaller(int location) const {
    // A script of the data opens what the signs open: an open location.
    if (!DataIsCalling() || AllOpenView() || LocationUnlocked(location)) return true;
    VT_LOG(MSG_WARNING, "The map's location " << location << " is locked; its wheel stays closed");
    return false;
}

bool OXRMapState::LocationExists(int location) {
    return OXRMapData::GetInstance().GetRecord(location) != nullptr;
}

const OXRMinigameRecord* OXRMapState::LevelAt(int location, int slot) {
    // Scripts choose the slot freely, so both numbers are checked before the lookup.
    if (!LocationExists(location) || slot < 0 || slot >= kSlots) return nullptr;
    return LevelRecord(location, slot);
}

void OXRMapState::RefreshLocks() {
    const OXRMapData& map = OXRMapData::GetInstance();
    for (int k = 0; k < int(signs_.size()) && map.GetRecord(k); ++k) {
        if (AllOpenView()) {
            // The all-open view writes to the save as well. Switching it off runs this method
            // again, which works the flags out afresh.
            SetInt(save::LocationOpen(k), 1);
            continue;
        }
        SetInt(save::LocationOpen(k), LocationUnlocked(k) ? 1 : 0);
        // The current location and slot are left at the last ones looked at.
        SetInt(save::kCurrentLocation, k);
        SetInt(save::kCurrentSlot, kSlots - 1);
    }
    // A second pass, because the signs are drawn from the flags that the loop above has just
    // stored.
    for (int k = 0; k < int(signs_.size()); ++k) {
        ui::UIWidget* sign = signs_[size_t(k)];
        sign->SetUseMask(true);
        const bool open = AllOpenView() || GetInt(save::LocationOpen(k)) != 0;
        SetButtonImages(sign, open ? kSignOpen : kSignLocked, open ? kSignOpen : kSignLocked);
        // An open sign 2 gets "GetStateMap():ShowRadialMenu(2, true);". A locked one gets an empty
        // script, which replaces the one it may have had while open.
        sign->SetEventScript(
            ui::EVENT_LMB_RELEASE,
            open ? "GetStateMap():ShowRadialMenu(" + std::to_string(k) + ", true);" : "");
        // Has to follow the change of images, as the size is taken from the image now set.
        sign->SizeToImage();
    }
}

void OXRMapState::UpdateMoney() {
    if (money_counter_) money_counter_->SetText(FormatMoney(GetInt(save::kMoney)));
}

bool OXRMapState::Enter() {
    const bool entered = gameflow::UIState::Enter();
    if (!popup_effect_) popup_effect_ = part2d::Part2DCache::GetInstance()->Get(kPopupEffect);
    ui::UIManager* ui = GetUIMan();
    // The profile-name entry.
    if (ui::UIWidget* name = GetUIMan()->GetWidget(kMapNameField))
        name->GetTextField().SetCharFilter(&OXRMapState::IsNameChar);
    if (map_panel_) money_counter_ = map_panel_->GetWidgetByName("money_counter");
    if (!fade_panel_ && ui) {
        fade_panel_ = ui->GetPanel(kFadePanel);
        // The file is loaded only when the UI does not hold the panel yet; later visits reuse the
        // pointer.
        if (!fade_panel_) fade_panel_ = ui->AddPanel(kFadePanelFile);
    }
    if (fade_panel_) fade_panel_->SetIsVisible(false);
    if (!radial_panel_ && ui) radial_panel_ = ui->GetPanel(kRadialPanel);
    if (radial_panel_) radial_panel_->SetIsVisible(false);
    if (ui) ui->SetShown(true);
    if (map_panel_) map_panel_->SetIsVisible(true);
    // Reset before RefreshLocks, which reads it: a visit starts with the real locks even if the
    // last one ended in the all-open view.
    all_open_ = false;
    radial_requested_ = false;
    // Makes WheelAhead draw up a new list, since levels may have been unlocked since the last
    // visit.
    wheel_listed_ = false;
    RefreshLocks();
    UpdateMoney();
    Update(0.0f);
    return entered;
}

namespace {
// Both switches belong to the program, not to one state object, so they hold across visits.
bool g_load_ahead = true;
bool g_wheel_ahead = true;
}  // namespace

void OXRMapState::SetLoadAhead(bool on) { g_load_ahead = on; }

void OXRMapState::SetWheelAhead(bool on) { g_wheel_ahead = on; }

// Lists the picture files the radial menu will need and that are not made yet: first what its
// panels hold, then the names DoShowRadialMenu would set. The names and the conditions here must
// follow that method; a picture missed here is not loaded ahead.
std::vector<std::string> OXRMapState::WheelPictures() const {
    std::vector<std::string> pictures;
    if (radial_panel_) radial_panel_->GetPicturesNotMade(pictures);
    if (fade_panel_) fade_panel_->GetPicturesNotMade(pictures);
    // What DoShowRadialMenu sets, for each location whose sign opens a menu.
    std::vector<std::string> named = {kSlotLocked, "ui_star_full_001", "ui_star_empty_001",
                                      "ui_radial_exit_002"};
    const OXRMapData& map = OXRMapData::GetInstance();
    for (int k = 0; k < int(signs_.size()); ++k) {
        const OXRMapRecord* place = map.GetRecord(k);
        if (!place || (!AllOpenView() && GetInt(save::LocationOpen(k)) == 0)) continue;
        named.push_back("ui_center_" + place->Code);
        named.push_back("ui_img/ui_citysign_" + place->Code + ".png");
        for (int s = 0; s < kSlots; ++s) {
            const OXRMinigameRecord* record = LevelRecord(k, s);
            if (!record || !FindMode(record->Type) || (!AllOpenView() && !LevelUnlocked(k, s)))
                continue;  // hidden, or the lock
            // The two looks passed to SetButtonImages for an unlocked slot: type "abc" gives
            // "ui_abc_002" and "ui_abc_003".
            for (const char* look : {"_002", "_003"}) named.push_back("ui_" + record->Type + look);
        }
    }
    const res::ResMan& resources = res::ResMan::GetInstance();
    for (const std::string& name : named) {
        const std::string file = SpritePicture(name);
        const res::ResourceFile* made = file.empty() ? nullptr : resources.Find(file);
        // Skips names without a file, pictures already made and files already listed. The last
        // test matters because several locations can offer the same type of level.
        if (file.empty() || (made && made->GetState() == res::ResourceFile::STATE_CREATED) ||
            std::find(pictures.begin(), pictures.end(), file) != pictures.end())
            continue;
        pictures.push_back(file);
    }
    return pictures;
}

void OXRMapState::WheelAhead() {
    if (!g_wheel_ahead) return;
    // The first call after Enter makes the list and returns; each later call takes one step
    // through it.
    if (!wheel_listed_) {
        // The snapshot first: the frame after the fade-in makes only that.
        wheel_listed_ = true;
        ui::MakeSnapshotTargetAhead(radial_panel_);
        wheel_ahead_.Start(WheelPictures());
        return;
    }
    wheel_ahead_.Step();
}

void OXRMapState::LoadAhead() {
    if (!g_load_ahead) return;
    // A fade that did not run last frame is a new one.
    if (ahead_.Continues(FrameTimer::GetInstance().GetTotalFrames())) {
        ahead_.Step();
        return;
    }
    // Reached on the first frame of a fade only; the frames after it step through the list made
    // here.
    std::vector<std::string> pictures;
    ListPicturesNotMade(*this, map_panel_, true, pictures);
    ahead_.Start(pictures);
}

bool OXRMapState::Update(float dt) {
    // Until the fade is over nothing below runs: no menu opens, the tutorial stands still and the
    // base class is not updated.
    if (!FadeOver(ahead_)) return false;
    WheelAhead();
    if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->Update(dt);
    if (queued_location_ >= 0) {
        // A queued location becomes an ordinary request. If a menu is already up it stays, and the
        // queued location is dropped.
        if (!radial_panel_ || !radial_panel_->GetIsVisible()) {
            radial_requested_ = true;
            SetInt(save::kCurrentLocation, queued_location_);
        }
        if (radial_panel_) radial_panel_->SetIsActive(false);
        queued_location_ = -1;
        queued_slot_ = -1;
    }
    // A visible panel without movers has finished growing; only then is it made active and the
    // marked item pulses.
    if (radial_panel_ && radial_panel_->GetIsVisible() && !radial_panel_->HasMovers()) {
        radial_panel_->SetIsActive(true);
        OXRCursor::GetInstance().SetState(0);
        if (pulsing_item_) {
            // The scale moves by 0.2 a second between 1.0 and 1.1, so one way takes half a second
            // and a full pulse one second. At either end it is clamped before turning, so a long
            // frame cannot carry it outside.
            pulse_scale_ += pulse_direction_ * dt * 0.2f;
            if (pulse_scale_ >= 1.1f) {
                pulse_scale_ = 1.1f;
                pulse_direction_ = -1.0f;
            } else if (pulse_scale_ <= 1.0f) {
                pulse_scale_ = 1.0f;
                pulse_direction_ = 1.0f;
            }
            // Computed from the size at rest each time, so rounding does not build up.
            pulsing_item_->SetSize(pulse_rest_size_ * pulse_scale_);
        }
    }
    // A request made while a popup shows stays set and opens the menu on the first update after
    // the popup has gone.
    if (!gameflow::PopupShows() && radial_requested_) {
        DoShowRadialMenu(GetInt(save::kCurrentLocation));
        radial_requested_ = false;
    }
    // The arrow would point through the menu at a sign.
    if (radial_panel_ && radial_panel_->GetIsVisible())
        if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->HideArrow();
    return gameflow::UIState::Update(dt);
}

void OXRMapState::ShowRadialMenu(int location, bool) {
    // A menu that is up, or still closing, turns new requests away. The second argument is not
    // used.
    if (radial_panel_ && radial_panel_->GetIsVisible()) return;
    // The save's current location is only ever a location of the map; the data's, an open one.
    if (!LocationExists(location)) {
        VT_LOG(MSG_WARNING, "The map has no location " << location << " to show");
        return;
    }
    if (!OpensForCaller(location)) return;
    radial_requested_ = true;
    SetInt(save::kCurrentLocation, location);
}

void OXRMapState::SetStars(ui::UIWidget* item, int stars) {
    // With 2 stars the first two are full and the third empty; -1 hides all three, as for a locked
    // level. The stars are children named after the item, such as "radial_item4_star1".
    for (int i = 1; i <= 3; ++i) {
        ui::UIWidget* star = item->GetWidgetByName(item->GetName() + "_star" + std::to_string(i));
        if (!star) continue;
        star->SetIsVisible(stars >= 0);
        star->SetImage(ui::UIWidget::kStateOff,
                       i <= stars ? "ui_star_full_001" : "ui_star_empty_001");
    }
}

void OXRMapState::DoShowRadialMenu(int location) {
    if (location < 0 || location >= int(signs_.size())) {
        // A script's bad number would leave the map shaded with no menu to close.
        VT_LOG(MSG_WARNING, "The map has no location " << location << " to show");
        return;
    }
    // The old item gets its size back before a new one is chosen. Otherwise an item caught at 1.08
    // would have that taken as its size at rest and grow with each opening.
    if (pulsing_item_) {
        pulsing_item_->SetSize(pulse_rest_size_);
        pulsing_item_ = nullptr;
    }
    if (fade_panel_) {
        if (ui::UIManager* ui = GetUIMan()) ui->PushPanelToFront(fade_panel_);
        fade_panel_->SetIsVisible(true);
        // A fade-out left over from closing the menu a moment ago would work against the fade-in
        // added next.
        fade_panel_->ClearMovers();
        fade_panel_->AddPartFade(0.0f, 0.3f, 0.0f, 0.5f, "");
    }
    SetInt(save::kCurrentLocation, location);
    const OXRMapRecord* place = OXRMapData::GetInstance().GetRecord(location);
    const std::string code = place ? place->Code : "";
    if (ui::UIWidget* bg = GetUIMan()->GetWidget(kRadialBackground)) {
        if (ui::UIWidget* w = bg->GetWidgetByName("rm_txt"))
            w->SetImage(ui::UIWidget::kStateOff, "");
        if (ui::UIWidget* w = bg->GetWidgetByName("radial_preview"))
            w->SetImage(ui::UIWidget::kStateOff, "ui_center_" + code);
        if (ui::UIWidget* w = bg->GetWidgetByName("radial_txt_bg")) {
            w->ClearMovers();
            w->SetImage(ui::UIWidget::kStateOff, "ui_img/ui_citysign_" + code + ".png");
            w->AddPartFade(0.7f, 0.2f, 0.0f, 1.0f, kPopupEffect);
        }
        if (ui::UIWidget* w = bg->GetWidgetByName("radial_item_connector")) {
            w->ClearMovers();
            // The slots' sparkles burst along the ring under them, never over their icons.
            w->AddPartFade(2.5f, 0.5f, 0.0f, 1.0f, kCircleEffect);
        }
    }
    // Taken from the sign here and shifted by half the panel's size below. HideRadialMenu uses the
    // shifted value again, so the menu shrinks towards the place it grew from.
    radial_position_ = signs_[size_t(location)]->GetPosition();
    radial_items_.clear();
    if (ui::UIWidget* exit = GetUIMan()->GetWidget("radial_exit")) exit->SetIsVisible(true);
    SetRadialLabel("");
    const int story_level = GetInt(save::kStoryLevel);
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    int last_slot = -1;  // the current slot is left at the last one looked at
    for (int s = 0; s < kSlots; ++s) {
        ui::UIWidget* item = GetUIMan()->GetWidget("radial_item" + std::to_string(s + 1));
        if (!item) continue;
        last_slot = s;
        radial_items_.push_back(item);
        item->ClearMovers();
        // The items appear one after another: slot 0 after 1 second, slot 3 after 1.3 seconds.
        item->AddPartFade(1.0f + 0.1f * float(s), 0.3f, 0.0f, 1.0f, "");
        item->SetAdditive(false);
        flow->DelayScript("GetAudioMan():PlaySound('tingle_ascend_1', true)",
                          1.0f + 0.2f * float(s));
        const OXRMinigameRecord* record = LevelRecord(location, s);
        // A slot without a minigame is hidden: the look and script it kept from another
        // location's menu would start nothing.
        if (!record || record->Type.empty() || !FindMode(record->Type)) {
            // The labels and the start are Lua built from the type: only a mode's may go in.
            if (record && !record->Type.empty())
                VT_LOG(MSG_WARNING, OXRMapMinigameData::kFile
                                        << ": " << record->Data << " has the type '" << record->Type
                                        << "', which is no mode; its slot stays hidden");
            item->SetIsVisible(false);
            continue;
        }
        item->SetIsVisible(true);
        const std::string base = "ui_" + record->Type;
        // For slot 2 of type "abc" the click runs "GetStateMap():StartMinigame(2);" and hovering
        // shows the label "abc_desc".
        const std::string start = "GetStateMap():StartMinigame(" + std::to_string(s) + ");";
        const std::string label = "GetStateMap():SetRadialLabel('" + record->Type + "_desc')";
        if (AllOpenView() || LevelUnlocked(location, s)) {
            SetButtonImages(item, base + "_002", base + "_003");
            item->SetEventScript(ui::EVENT_LMB_RELEASE, start);
            item->SetEventScript(ui::EVENT_MOUSE_OVER, label);
            SetStars(item, GetStar(location, s));
            // Marks the level that the current story level has just unlocked. One item at a time
            // can pulse, so if several match, the last one is kept.
            if (!AllOpenView() && record->UnlockLevel == story_level) {
                pulsing_item_ = item;
                pulse_rest_size_ = item->GetSize();
                pulse_scale_ = 1.0f;
                pulse_direction_ = 1.0f;
            }
        } else {
            SetButtonImages(item, kSlotLocked, kSlotLocked);
            // The items are shared by all locations, so a locked slot must lose the start script
            // an earlier location gave it.
            item->SetEventScript(ui::EVENT_LMB_RELEASE, "");
            item->SetEventScript(ui::EVENT_MOUSE_OVER, "GetStateMap():SetRadialLabel('LOCKED')");
            SetStars(item, -1);
        }
    }
    if (last_slot >= 0) SetInt(save::kCurrentSlot, last_slot);
    if (radial_panel_) {
        // Turns the sign's position into the panel's corner: with a sign at x = 0.5 and a panel
        // 0.4 wide, the panel goes to 0.3 and is centred on the sign.
        radial_position_ = radial_position_ - radial_panel_->GetSize() * 0.5f;
        if (ui::UIManager* ui = GetUIMan()) ui->PushPanelToFront(radial_panel_);
        radial_panel_->SetIsVisible(true);
        radial_panel_->SetIsActive(true);
        radial_panel_->AddPartScaleMove(0.0f, 0.5f, radial_position_, true, "");
    }
}

void OXRMapState::SetRadialLabel(const std::string& text) {
    ui::UIWidget* bg = GetUIMan()->GetWidget(kRadialBackground);
    ui::UIWidget* label = bg ? bg->GetWidgetByName("radial_mouse_over") : nullptr;
    if (label) label->SetText(text);
}

void OXRMapState::HideRadialMenu() {
    // Runs the opening fade backwards, from 0.5 to 0, and hides the panel after it. The menu below
    // closes the same way and stays visible while it shrinks, which is why it is not hidden
    // directly.
    if (fade_panel_) fade_panel_->AddPartFade(0.0f, 0.3f, 0.5f, 0.0f, "");
    if (fade_panel_) fade_panel_->AddHide();
    if (!radial_panel_) return;
    radial_panel_->AddPartScaleMove(0.0f, 0.5f, radial_position_, false, "");
    radial_panel_->AddHide();
}

void OXRMapState::StartMinigame(int slot) {
    if (GetInt(save::kStartBlocked) == 1) return;
    // Only a level of the map: the save's current slot is never any other integer of the save.
    const int loc = GetCurrentLoc();
    // The location comes from the save and the slot from a script, so the pair is looked up before
    // either is used.
    const OXRMinigameRecord* record = LevelAt(loc, slot);
    if (!record) {
        // The slot's menu item is hidden; a script may still ask for it.
        const OXRMapRecord* location = OXRMapData::GetInstance().GetRecord(loc);
        VT_LOG(MSG_ERROR, OXRMapMinigameData::kFile
                              << ": no level for location "
                              << (location ? location->Name : std::to_string(loc)) << ", slot "
                              << slot << "; nothing starts");
        return;
    }
    // A script of the data starts what the wheel's buttons start: an unlocked level.
    if (DataIsCalling() && !AllOpenView() && !LevelUnlocked(loc, slot)) {
        VT_LOG(MSG_WARNING, "The level of location " << loc << ", slot " << slot
                                                     << " is locked; nothing starts");
        return;
    }
    SetInt(save::kCurrentSlot, slot);
    const OXRModeInfo* mode = FindMode(record->Type);
    if (!mode) {
        VT_LOG(MSG_ERROR, OXRMapMinigameData::kFile << ": " << record->Data << " has the type '"
                                                    << record->Type << "', which is no mode");
        return;
    }
    // The script is built from the state name in the mode table, not from the type text in the
    // level data.
    GetConsole().Do(std::string("GoToState('") + mode->state + "')", "the map, to a level");
}

void OXRMapState::QueueMinigame(int location, int slot) {
    if (!LocationExists(location)) {
        VT_LOG(MSG_WARNING, "The map has no location " << location << " to show");
        return;
    }
    if (!OpensForCaller(location)) return;
    // Holds one entry: a second call before the next update replaces the first. Update sets it
    // back to -1, which means that nothing is queued.
    queued_location_ = location;
    queued_slot_ = slot;
}

void OXRMapState::OnMouseUp(input::MouseButton* button, math::Vec2* position) {
    // While a popup shows, the release neither reaches the map nor takes the tutorial's arrow
    // away.
    if (gameflow::PopupShows()) return;
    if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->HideArrow();
    gameflow::UIState::OnMouseUp(button, position);
}

bool OXRMapState::Exit() {
    ahead_.Drop();
    // What the radial menu did not take goes with the visit.
    wheel_ahead_.Drop();
    if (fade_panel_) fade_panel_->SetIsVisible(false);
    if (radial_panel_) {
        // Movers left from an opening or closing menu would otherwise still be there on the next
        // visit, where Update waits for them to end.
        radial_panel_->ClearMovers();
        radial_panel_->SetIsVisible(false);
    }
    // The wheel's snapshot target goes with the map (the next visit makes it again).
    ui::DropSnapshotTargets();
    if (pulsing_item_) {
        // The widget outlives the visit, so it must not keep a size from the middle of a pulse.
        pulsing_item_->SetSize(pulse_rest_size_);
        pulsing_item_ = nullptr;
    }
    // The states are left at the shut-down too, after the pointer and the tutorial have gone.
    if (OXRCursor* cursor = OXRCursor::FindInstance()) cursor->SetState(0);
    if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->Hide(true);
    return gameflow::UIState::Exit();
}

bool OXRMapState::RenderAfterUI() {
    if (popup_effect_) popup_effect_->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    // Drawn last, so the tutorial's box and arrow lie over the UI and the popup effect.
    if (OXRTutorial* tutorial = OXRTutorial::FindInstance()) tutorial->Render();
    return true;
}

void OXRMapState::OnKeyUp(input::KeyState* key) {
    if (!key || !DeveloperKeysAllowed()) return;
    if (key->code == kVirtualKeyI) {
        all_open_ = !all_open_;
        // The signs' images and scripts change only here, so the key would show no effect without
        // it.
        RefreshLocks();
    } else if (key->code == '1') {
        // The remainder picks one of the trophies 0 to 29.
        SetInt(save::Trophy(std::rand() % kTrophyKeyCount), 2);
    } else if (key->code == '2') {
        SetInt(save::Trophy(2), 2);
    }
}

void OXRMapState::OnMouseWheel(int direction, math::Vec2* position) {
    // the map keeps the background editor's wheel (F2 stays on here) while no list is held
    if (!OXRLevelSelect::GetInstance().OnMouseWheel(direction))
        gameflow::UIState::OnMouseWheel(direction, position);
}

OXRMapState* GetStateMap() { return gameflow::FindState<OXRMapState>(OXRMapState::kName); }

}  // namespace oxr
