/*
 * Runs locks whose switches each hold a 0-based current variation that has to equal correct, left
 * at its default 0. SetData restores saved state or builds the switches, and Setup scrambles a
 * fresh lock. A click steps one switch and redraws it through the virtual ShowVariation; polling
 * IsSolved starts the win delay, which Update counts down until a later poll wins. combi_rot holds
 * back clicks and the win while an item turns, and combi_switch lets triggers write their
 * variation into groups of switches.
 */
#include "minigames/puzzles/hom_minigame_combination.h"

#include <cmath>
#include <cstdlib>

#include "core/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/data/hom_data_table.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_item_state.h"
#include "hom/state/hom_profiles.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_families.h"

namespace hom {

namespace {

bool InputBlocked() { return HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_CLICKS) > 0; }

}  // namespace

HOMCombiMinigame::HOMCombiMinigame(HOMRoom* room) : HOMMinigame(room) { kind_ = kKind; }

HOMCombiMinigame::~HOMCombiMinigame() { switches_.clear(); }

const char* HOMCombiMinigame::RecordName() const { return record_ ? record_->Name.c_str() : ""; }

void HOMCombiMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    if (!record_) return;
    item_list_ = GetItemListTable().Find(record_->ItemList);
    // A negative WinDelay keeps the default of one second; zero is accepted.
    if (record_->WinDelay >= 0.0f) win_delay_.Set(record_->WinDelay);
    reverse_ = GetParam("ReverseDirection") > 0.0f;
    alternate_ = GetParam("AlternateDirection") > 0.0f;
    initial_variation_ = int(GetParam("InitialVariation"));
    lock_correct_ = GetParam("LockCorrect") > 0.0f;
    if (!item_list_) {
        VT_LOG(MSG_WARNING, "Warning: No valid list " << record_->ItemList << " for minigame "
                                                      << record_->Name << " !!!");
        return;
    }
    // A restored lock keeps its variations: clearing fresh_ stops Setup from scrambling them, and
    // no switches are built here.
    if (RestoreState(record_))
        fresh_ = false;
    else
        CreateSwitches();
}

void HOMCombiMinigame::CollectEntries(std::vector<const HOMItemListEntry*>& out) {
    if (!item_list_) return;
    for (const HOMItemListEntry& entry : item_list_->Entries) {
        // StartVariation takes a modulus by the count minus one, so a single variation would
        // divide by zero.
        if (entry.VariationC < 2) {
            VT_LOG(MSG_WARNING, "Item " << entry.Item
                                        << " does not have enough variations for combination "
                                           "minigame!!!");
            continue;
        }
        out.push_back(&entry);
    }
}

void HOMCombiMinigame::CreateSwitches() {
    switches_.clear();
    std::vector<const HOMItemListEntry*> entries;
    // The virtual call lets combi_switch divert some entries into triggers_. The pointers lead
    // into item_list_, which has to outlive the switches that keep them.
    CollectEntries(entries);
    if (entries.empty())
        VT_LOG(MSG_WARNING, "Warning: No switches found for minigame " << RecordName() << " !!!");
    for (const HOMItemListEntry* entry : entries) {
        auto sw = std::make_unique<HOMCombiSwitch>();
        const std::string name = MakeNumberedName(entry->Item, -1, 1);
        sw->item = room_ ? room_->FindItem(name) : nullptr;
        if (!sw->item)
            VT_LOG(MSG_WARNING, "Warning: Could not find switch " << name << " in room!!!");
        sw->entry = entry;
        sw->base_name = entry->Item;
        sw->variations = entry->VariationC;
        switches_.push_back(std::move(sw));
    }
}

HOMCombiSwitch* HOMCombiMinigame::FindSwitch(const HOMItem* item) const {
    if (!item) return nullptr;
    for (const auto& sw : switches_)
        if (sw->item == item) return sw.get();
    return nullptr;
}

// The minigame's InitialVariation comes first, then the entry's own, then chance. Both settings
// are 1-based, so 3 becomes index 2, and a value outside 1..variations is passed over. The random
// case avoids the solved index 0: with four variations it gives 1 + (0..2), so 1 to 3. A setting
// of 1 does start the switch solved.
int HOMCombiMinigame::StartVariation(const HOMCombiSwitch& sw) const {
    if (initial_variation_ >= 1 && initial_variation_ <= sw.variations)
        return initial_variation_ - 1;
    const int own = sw.entry ? sw.entry->InitialVariation : -1;
    if (own >= 1 && own <= sw.variations) return own - 1;
    return 1 + std::rand() % (sw.variations - 1);
}

void HOMCombiMinigame::Randomize() {
    for (auto& sw : switches_) {
        if (sw->variations < 2) continue;
        sw->current = StartVariation(*sw);
        if (sw->item) {
            sw->item->SetActive(true);
            ShowVariation(sw->item, sw->base_name, sw->current);
        }
    }
}

// Steps with wrap-around: of four variations, 3 goes forward to 0 and 0 goes back to 3. With both
// reverse_ and alternate_ set, the two flips cancel out and the switches marked by the caller run
// forward.
void HOMCombiMinigame::StepSwitch(HOMCombiSwitch& sw, bool alternate) {
    if (sw.variations < 2) return;
    int direction = reverse_ ? -1 : 1;
    if (alternate_ && alternate) direction = -direction;
    if (direction > 0)
        sw.current = (sw.current + 1) % sw.variations;
    else
        sw.current = sw.current <= 0 ? sw.variations - 1 : sw.current - 1;
}

void HOMCombiMinigame::ShowVariation(HOMItem* item, const std::string& base_name, int variation) {
    if (item) item->SetImage(MakeNumberedName(base_name, -1, variation + 1));
}

void HOMCombiMinigame::Setup() {
    if (fresh_) Randomize();
    finishing_ = false;
    skipped_ = false;
    HOMMinigame::Setup();
}

void HOMCombiMinigame::Close() {
    HOMMinigame::Close();
    switches_.clear();
}

void HOMCombiMinigame::Update(float seconds) {
    HOMMinigame::Update(seconds);
    if (finishing_) win_delay_.Tick(seconds);
}

// The first poll that finds every switch correct starts the delay, tells the UI and still answers
// false. Later polls no longer look at the switches and win once remaining is below zero; the test
// is strict, so even a delay of 0 needs an Update in between.
bool HOMCombiMinigame::IsSolved() {
    // Won already: reported once, so the win is paid once.
    if (completed_) return false;
    // A lock with nothing to set is done at once, unwon: the holder pays no reward.
    if (switches_.empty()) return true;
    if (!finishing_) {
        for (const auto& sw : switches_)
            if (sw->current != sw->correct) return false;
        finishing_ = true;
        win_delay_.remaining = win_delay_.total;
        if (ui_) ui_->OnComplete();
        return false;
    }
    if (win_delay_.remaining < 0.0f) {
        Win();
        return true;
    }
    return false;
}

void HOMCombiMinigame::RefreshList() {
    if (!ui_) return;
    if (!ui_->ShowsItemList()) {
        ui_->ClearList();
        return;
    }
    list_entries_.resize(switches_.size());
    has_list_entries_ = true;
    int n = 0;
    for (const auto& sw : switches_) {
        if (!sw->item || !sw->item->GetRecord()) continue;
        HOMListEntry& e = list_entries_[size_t(n++)];
        e.text = util::Utf8ToWide(sw->item->GetName());
        e.name = sw->item->GetName();
        e.colour = 0xFFFFFFFFu;
        e.found = sw->current == sw->correct;
        e.always_listed = false;
    }
    ui_->SetList(list_entries_, n, false);
}

// Sets the switches right but does not win by itself; a following IsSolved finds the lock solved
// and starts the usual delay.
void HOMCombiMinigame::Skip() {
    skipped_ = true;
    for (auto& sw : switches_) {
        sw->current = sw->correct;
        ShowVariation(sw->item, sw->base_name, sw->current);
    }
    RefreshList();
}

// Returns 1 for a click that stepped a switch, otherwise 0. Clicks are refused during the win
// delay, so a solved lock cannot be unset before it is won.
int HOMCombiMinigame::OnItemClick(HOMItemEvent& event) {
    if (completed_ || setup_failed_ || finishing_ || InputBlocked()) return 0;
    HOMItem* item = event.GetItem();
    HOMCombiSwitch* sw = FindSwitch(item);
    if (!sw || (lock_correct_ && sw->current == sw->correct)) return 0;
    // The second, fourth and further even switches take the alternate direction. The search ends
    // because sw came from this same vector.
    int position = 0;
    while (switches_[size_t(position)].get() != sw) ++position;
    StepSwitch(*sw, position % 2 == 1);
    ShowVariation(sw->item, sw->base_name, sw->current);
    if (sw->current == sw->correct) HOMEventManager::Get().OnItemEvent(item, EVENT_ON_CORRECT);
    RefreshList();
    return 1;
}

// During the win delay the click cuts the wait short: a negative remaining lets the next IsSolved
// win.
void HOMCombiMinigame::OnClickOutside() {
    if (finishing_)
        win_delay_.remaining = -1.0f;
    else
        RequestClose();
}

// --- combi_rot ----------------------------------------------------------------------------

HOMCombiRotMinigame::HOMCombiRotMinigame(HOMRoom* room)
    : HOMCombiMinigame(room), slew_(180.0f, 0.0f) {
    slew_.SetSnap(false);
}

void HOMCombiRotMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    HOMCombiMinigame::SetData(record);
    // The sign is dropped and a speed below 15 falls back to 360, so -90 gives 90 while 10 gives
    // 360.
    const float speed = std::fabs(GetParam("RotateSpeed"));
    rotate_speed_ = speed < 15.0f ? 360.0f : speed;
}

void HOMCombiRotMinigame::Setup() {
    turning_ = nullptr;
    HOMCombiMinigame::Setup();
}

// Keeps the first image and shows the variation as an angle: of four variations, index 3 is 270
// degrees. The count comes from the switch found by item, so the item has to be in switches_
// already. With animate_ set the angle is only a target for Update; otherwise it is applied and
// stored at once.
void HOMCombiRotMinigame::ShowVariation(HOMItem* item, const std::string&, int variation) {
    const HOMCombiSwitch* sw = FindSwitch(item);
    if (!sw || sw->variations < 2) return;
    item->SetImage(MakeNumberedName(sw->base_name, -1, 1));
    const float angle = float(variation) * (360.0f / float(sw->variations));
    if (animate_) {
        target_angle_ = angle;
        turning_ = item;
        slew_.SetAngle(item->GetRotation());
        slew_.SetTarget(angle);
        return;
    }
    item->SetRotation(angle);
    StoreItemState(*item);
}

void HOMCombiRotMinigame::Update(float seconds) {
    if (turning_) {
        slew_.Update(seconds);
        // Within one frame's travel, 6 degrees at speed 360 and 1/60 second, the item is put on
        // the exact target. Clearing turning_ then lets clicks and the solved test through again.
        if (slew_.GetDistance() < rotate_speed_ * seconds) {
            turning_->SetRotation(target_angle_);
            StoreItemState(*turning_);
            turning_ = nullptr;
            RefreshList();
        } else {
            turning_->SetRotation(slew_.GetAngle());
            StoreItemState(*turning_);
        }
    }
    HOMCombiMinigame::Update(seconds);
}

// The switch's current variation changes as soon as it is clicked, so the win waits here until the
// item has arrived.
bool HOMCombiRotMinigame::IsSolved() {
    if (turning_) return false;
    return HOMCombiMinigame::IsSolved();
}

int HOMCombiRotMinigame::OnItemClick(HOMItemEvent& event) {
    if (turning_) return 0;
    // On for this call alone, so a clicked item turns gradually while the start angles from
    // Randomize are applied at once.
    animate_ = true;
    const int used = HOMCombiMinigame::OnItemClick(event);
    animate_ = false;
    return used;
}

// --- combi_switch -------------------------------------------------------------------------

void HOMCombiSwitchMinigame::CollectEntries(std::vector<const HOMItemListEntry*>& out) {
    // Emptied first, since this call fills triggers_ as a side effect and a rebuild would
    // otherwise double them.
    triggers_.clear();
    if (!item_list_) return;
    for (const HOMItemListEntry& entry : item_list_->Entries) {
        if (entry.VariationC < 2) {
            VT_LOG(MSG_WARNING, "Item " << entry.Item
                                        << " does not have enough variations for combination "
                                           "minigame!!!");
            continue;
        }
        if (entry.CustomData.empty()) {
            VT_LOG(MSG_WARNING, "Item " << entry.Item
                                        << " does not have valid CustomData for switched "
                                           "combination minigame!!!");
            continue;
        }
        std::string head, inner;
        util::SplitEnclosed(entry.CustomData, head, inner, '[', ']');
        // Plain text such as a makes a switch of group a. Text with a filled bracket part, such as
        // t[a], makes a trigger that drives group a and is kept out of the switches.
        if (inner.empty()) {
            out.push_back(&entry);
            continue;
        }
        const std::string name = MakeNumberedName(entry.Item, -1, 1);
        HOMItem* item = room_ ? room_->FindItem(name) : nullptr;
        if (!item) {
            VT_LOG(MSG_WARNING, "Warning! Could not find trigger item " << name << " in room!!!");
            continue;
        }
        HOMCombiTrigger trigger;
        trigger.item = item;
        trigger.entry = &entry;
        trigger.base_name = entry.Item;
        trigger.variations = entry.VariationC;
        trigger.group = inner;
        triggers_.push_back(trigger);
    }
}

// Triggers get the start variations and pass them on, so switches draw none of their own. Where
// two triggers name one group, the later one decides. A switch that no trigger reaches keeps its
// current variation.
void HOMCombiSwitchMinigame::Randomize() {
    for (HOMCombiTrigger& trigger : triggers_) {
        if (trigger.variations < 2) continue;
        trigger.current = StartVariation(trigger);
        if (trigger.item) {
            trigger.item->SetActive(true);
            ShowVariation(trigger.item, trigger.base_name, trigger.current);
        }
        ApplyToGroup(trigger.group, trigger.current);
    }
}

// Reaches the switches whose CustomData equals the group name. Index 3 sent to a switch with three
// variations is logged and leaves that switch as it was.
void HOMCombiSwitchMinigame::ApplyToGroup(const std::string& group, int variation) {
    for (auto& sw : switches_) {
        if (!sw->item || !sw->entry || !SameName(sw->entry->CustomData, group)) continue;
        if (variation < 0 || variation >= sw->variations) {
            VT_LOG(MSG_WARNING, "Warning! Number of Variations for trigger and switch group "
                                    << group << " does not match!!!");
            continue;
        }
        sw->current = variation;
        ShowVariation(sw->item, sw->base_name, sw->current);
    }
}

void HOMCombiSwitchMinigame::ClickTrigger(HOMCombiTrigger& trigger, bool alternate) {
    StepSwitch(trigger, alternate);
    ShowVariation(trigger.item, trigger.base_name, trigger.current);
    ApplyToGroup(trigger.group, trigger.current);
}

int HOMCombiSwitchMinigame::OnItemClick(HOMItemEvent& event) {
    if (completed_ || setup_failed_ || finishing_ || InputBlocked()) return 0;
    HOMItem* item = event.GetItem();
    for (size_t i = 0; i < triggers_.size(); ++i) {
        if (!item || triggers_[i].item != item) continue;
        // The trigger's own place in triggers_ gives the alternate direction, not the places of
        // its switches.
        ClickTrigger(triggers_[i], i % 2 == 1);
        return 1;
    }
    return 0;
}

// The two subclasses construct through HOMCombiMinigame, so all three carry the same kind_ and the
// registered name selects the class.
void RegisterCombinationMinigames(HOMMinigameFactory& factory) {
    factory.Register(
        "combi", [](HOMRoom* r) -> HOMMinigame* { return new HOMCombiMinigame(r); }, false);
    factory.Register(
        "combi_rot", [](HOMRoom* r) -> HOMMinigame* { return new HOMCombiRotMinigame(r); }, false);
    factory.Register(
        "combi_switch", [](HOMRoom* r) -> HOMMinigame* { return new HOMCombiSwitchMinigame(r); },
        false);
}

}  // namespace hom
