/*
 * Runs puzzles in which the player clicks room items to reproduce a chosen set, round after round.
 * SetData turns the item list into entries_, which owns the entries; correct_, selected_ and
 * glows_ hold plain pointers into it and are emptied first. Setup draws the first set, and a click
 * changes the selection and raises reset_pending_ when a round is finished or failed. The update
 * hands over the waiting message, then draws the next set, until IsSolved sees the round count
 * reached. simonsays puts glow timers and a demonstration in front of that cycle.
 */
#include "minigames/puzzles/hom_minigame_selection.h"

#include <algorithm>
#include <cstdlib>

#include "core/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_list_walk.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_families.h"

namespace hom {

namespace {

constexpr int kEventCorrect = 10;
constexpr int kEventWrong = 11;

// Empty text means no place in the sequence, -1. Other text goes through atoi, so "3" gives 3 and
// text without a leading number gives 0, which counts as a real place.
int ReadOrder(const std::string& text) { return text.empty() ? -1 : std::atoi(text.c_str()); }

}  // namespace

HOMSelectionMinigame::HOMSelectionMinigame(HOMRoom* room) : HOMMinigame(room) {
    kind_ = KIND_SELECTION;
}

HOMSelectionMinigame::~HOMSelectionMinigame() {
    selected_.clear();
    correct_.clear();
    entries_.clear();
}

void HOMSelectionMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    record_ = record;
    if (!record_) return;
    if (!record_->ItemList.empty()) item_list_ = GetItemListTable().Find(record_->ItemList);
    reset_all_rounds_ = GetParam("ResetAllRounds") > 0.0f;
    custom_sprite_ = GetParam("CustomSprite") > 0.0f;
    disable_message_ = GetParam("DisableMessage") > 0.0f;
    round_scaling_ = std::max(0, int(GetParam("RoundScaling")));
    // The cap is at least ItemC, so it cannot cut the first round's set: ItemC 3 with MaxScaling 0
    // caps at 3, and the set does not grow.
    max_scaling_ = std::max(record_->ItemC, int(GetParam("MaxScaling")));
    if (!item_list_) return;
    // A restored game skips CreateEntries and clears fresh_, which keeps Setup from zeroing the
    // round count and drawing a new set.
    if (RestoreState(record_))
        fresh_ = false;
    else
        CreateEntries();
}

void HOMSelectionMinigame::CreateEntries() {
    DeselectAll();
    correct_.clear();
    entries_.clear();
    if (!item_list_ || !room_) return;
    ForEachListItem(
        this, item_list_,
        [this](const std::string& name, const HOMItemListEntry& entry, void*) {
            HOMItem* item = room_->FindItem(name);
            if (!item) {
                VT_LOG(MSG_WARNING, "Could not find item " << name << " in room!!!");
                return true;
            }
            auto made = std::make_unique<HOMSelectionEntry>();
            made->item = item;
            made->entry = &entry;
            if (custom_sprite_) {
                std::string head, inner;
                util::SplitEnclosed(entry.CustomData, head, inner, '[', ']');
                made->suffix = head;
                made->order = ReadOrder(inner);
                if (made->suffix.empty())
                    VT_LOG(MSG_WARNING, "CustomSprite is ON, but item "
                                            << name << " does not have valid CustomData!!!");
            } else {
                made->order = ReadOrder(entry.CustomData);
            }
            entries_.push_back(std::move(made));
            return true;
        },
        nullptr, kWalkRoundFilter);
}

// Appends to correct_, so callers clear it first. The size grows by RoundScaling per finished
// round up to the cap: ItemC 3, RoundScaling 1 and MaxScaling 5 give 3, 4, 5 and then 5 again.
// Static entries are taken in list order, and random others fill what is left.
void HOMSelectionMinigame::BuildCorrectSet() {
    const int itemc = record_ ? record_->ItemC : 0;
    int n = std::min(itemc + round_count_ * round_scaling_, max_scaling_);
    bool ordered = false;
    std::vector<HOMSelectionEntry*> candidates;
    for (const auto& e : entries_) {
        if (!e->item || !e->entry) continue;
        if (n <= 0) break;
        if (e->order >= 0) ordered = true;
        if (e->entry->IsStatic) {
            correct_.push_back(e.get());
            if (--n == 0) break;
        } else {
            candidates.push_back(e.get());
        }
    }
    // With fewer candidates than places the set just stays smaller; the limit also keeps the
    // modulo below from dividing by zero.
    n = std::min(n, int(candidates.size()));
    for (; n > 0; --n) {
        const size_t k = size_t(std::rand()) % candidates.size();
        correct_.push_back(candidates[k]);
        candidates.erase(candidates.begin() + long(k));
    }
    // Entries without an order carry -1 and sort ahead of numbered ones: 2, -1, 0 becomes -1, 0,
    // 2. The stable sort leaves equal orders as they were drawn.
    if (ordered)
        std::stable_sort(correct_.begin(), correct_.end(),
                         [](const HOMSelectionEntry* a, const HOMSelectionEntry* b) {
                             return a->order < b->order;
                         });
    if (correct_.empty()) VT_LOG(MSG_WARNING, "Correct set is empty!!!");
}

bool HOMSelectionMinigame::IsSelected(const HOMSelectionEntry* entry) const {
    return std::find(selected_.begin(), selected_.end(), entry) != selected_.end();
}

bool HOMSelectionMinigame::InCorrectSet(const HOMSelectionEntry* entry) const {
    return std::find(correct_.begin(), correct_.end(), entry) != correct_.end();
}

void HOMSelectionMinigame::SelectEntry(HOMSelectionEntry* entry) {
    selected_.push_back(entry);
    ShowSelected(entry, true);
}

void HOMSelectionMinigame::DeselectEntry(HOMSelectionEntry* entry) {
    ShowSelected(entry, false);
    selected_.erase(std::remove(selected_.begin(), selected_.end(), entry), selected_.end());
}

void HOMSelectionMinigame::DeselectAll() {
    while (!selected_.empty()) DeselectEntry(selected_.front());
}

void HOMSelectionMinigame::ShowSelected(HOMSelectionEntry* entry, bool on) {
    if (!entry || !entry->item) return;
    if (!entry->suffix.empty())
        entry->item->SetImage(entry->item->GetName() + (on ? entry->suffix : std::string()));
    else
        entry->item->SetForceGlow(on);
}

// Restarting the counter puts 0.5 s between the last pick and the message. An empty text leaves
// nothing waiting, so a reset follows without that pause.
void HOMSelectionMinigame::QueueMessage(const std::wstring& text) {
    if (disable_message_) return;
    message_ = text;
    message_delay_.remaining = message_delay_.total;
}

void HOMSelectionMinigame::Setup() {
    reset_pending_ = false;
    finishing_ = false;
    if (!disable_message_) {
        message_ = StartMessage();
        message_delay_.remaining = -1.0f;  // handed over at the next update
    }
    if (fresh_) {
        round_count_ = 0;
        DeselectAll();
        correct_.clear();
        BuildCorrectSet();
    }
    HOMMinigame::Setup();
}

void HOMSelectionMinigame::Close() {
    DeselectAll();
    correct_.clear();
    entries_.clear();
    HOMMinigame::Close();
}

void HOMSelectionMinigame::Update(float seconds) { UpdateRounds(seconds); }

// A waiting message and a pending reset exclude each other within one update: the old selection
// stays on show until the message has been handed over, and the next update draws the new set.
void HOMSelectionMinigame::UpdateRounds(float seconds) {
    HOMMinigame::Update(seconds);
    if (!disable_message_ && !message_.empty()) {
        message_delay_.Tick(seconds);
        if (!message_delay_.IsDone()) return;
        if (ui_ && ui_->TakesMessages()) ui_->ShowMessage(message_, std::wstring());
        message_.clear();
    } else if (reset_pending_) {
        DeselectAll();
        correct_.clear();
        BuildCorrectSet();
        reset_pending_ = false;
    }
}

// Works over several calls: the first one after the last round queues the win message and sets
// finishing_, and a later one wins once the update has cleared that message. With messages
// disabled the first call wins at once.
bool HOMSelectionMinigame::IsSolved() {
    if (reset_pending_) return false;
    if (finishing_) {
        if (disable_message_ || message_.empty()) {
            Win();
            return true;
        }
        return false;
    }
    if (!record_ || round_count_ < record_->Rounds || !CanFinish()) return false;
    if (disable_message_) {
        Win();
        if (ui_) ui_->OnComplete();
        return true;
    }
    QueueMessage(WinMessage());
    finishing_ = true;
    if (ui_) ui_->OnComplete();
    return false;
}

void HOMSelectionMinigame::RefreshList() {
    if (!ui_) return;
    if (!ui_->ShowsItemList()) {
        ui_->ClearList();
        return;
    }
    list_entries_.clear();
    for (const auto& e : entries_) {
        if (!e->item || !e->item->GetRecord()) continue;
        HOMListEntry row;
        row.text = util::Utf8ToWide(e->item->GetName());
        row.name = e->item->GetRecord()->Name;
        row.found = IsCorrectPick(e.get());
        list_entries_.push_back(row);
    }
    ui_->SetList(list_entries_, int(list_entries_.size()), false);
}

// Just the count is moved; IsSolved then ends the game along the usual way, win message included,
// and OnItemClick refuses further picks.
void HOMSelectionMinigame::Skip() {
    if (record_) round_count_ = record_->Rounds;
}

// Answers 0 when the click is not taken, and 1 once it has reached an entry, wrong picks included.
// A pending reset refuses clicks, so a finished round cannot be counted twice.
int HOMSelectionMinigame::OnItemClick(HOMItemEvent& event) {
    if (completed_ || setup_failed_ || reset_pending_) return 0;
    if (HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_CLICKS) > 0) return 0;
    if (!record_ || round_count_ >= record_->Rounds) return 0;
    HOMItem* item = event.GetItem();
    HOMSelectionEntry* entry = nullptr;
    for (const auto& e : entries_)
        if (item && e->item == item) {
            entry = e.get();
            break;
        }
    if (!entry) return 0;
    bool test_round = false;
    if (IsSelected(entry)) {
        if (AllowsFreeToggle()) {
            DeselectEntry(entry);
            test_round = true;
        }
    } else if (IsCorrectPick(entry)) {
        HOMEventManager::Get().OnItemEvent(item, kEventCorrect);
        SelectEntry(entry);
        test_round = true;
    } else {
        HOMEventManager::Get().OnItemEvent(item, kEventWrong);
        // A wrong pick is refused with its sound; kept selected it would block the round
        // without the player seeing why.
        if (FailsOnWrong()) {
            QueueMessage(WrongMessage());
            if (reset_all_rounds_) round_count_ = 0;
            reset_pending_ = true;
        }
    }
    if (test_round && IsRoundComplete()) {
        // After the last round no reset is queued, so the finished set stays selected until
        // IsSolved ends the game: with Rounds 3 the counts 1 and 2 queue a reset, 3 does not.
        ++round_count_;
        if (round_count_ < record_->Rounds) {
            QueueMessage(RoundMessage());
            reset_pending_ = true;
        }
    }
    RefreshList();
    return 1;
}

// --- selection ----------------------------------------------------------------------------

bool HOMSelectMinigame::IsCorrectPick(const HOMSelectionEntry* entry) const {
    return InCorrectSet(entry);
}

bool HOMSelectMinigame::IsRoundComplete() const {
    // Equal sizes plus membership are enough, as neither list holds an entry twice.
    if (selected_.size() != correct_.size()) return false;
    for (const HOMSelectionEntry* e : selected_)
        if (!InCorrectSet(e)) return false;
    return true;
}

// --- simonsays ----------------------------------------------------------------------------

HOMSimonSaysMinigame::~HOMSimonSaysMinigame() { glows_.clear(); }

void HOMSimonSaysMinigame::SetData(const HOM_MINIGAME_DATA* record) {
    HOMSelectionMinigame::SetData(record);
    disable_demo_ = GetParam("DisableDemo") > 0.0f;
    if (!record_) return;
    // Nothing to repeat can never be won by play; it still opens so that it can be skipped.
    if (entries_.empty() || record_->ItemC <= 0)
        VT_LOG(MSG_WARNING, "Minigame " << record_->Name
                                        << " has no sequence to repeat; it can only be skipped!");
}

void HOMSimonSaysMinigame::Close() {
    // Glow timers point into the entries the base call destroys, and a running demonstration
    // indexes the set it empties; both stop first.
    glows_.clear();
    demo_index_ = -1;
    HOMSelectionMinigame::Close();
}

void HOMSimonSaysMinigame::BuildCorrectSet() {
    HOMSelectionMinigame::BuildCorrectSet();
    // The demonstration is only armed here; RunDemo starts it from Update once messages and glows
    // are out of the way.
    if (!disable_demo_) demo_restart_ = true;
}

void HOMSimonSaysMinigame::SelectEntry(HOMSelectionEntry* entry) {
    HOMSelectionMinigame::SelectEntry(entry);
    // The timer holds back the next set: Update leaves the rounds alone until the 0.75 s have run
    // out, so the last pick is seen before it is cleared.
    glows_.emplace_back(entry, kGlowSeconds);
}

void HOMSimonSaysMinigame::ShowSelected(HOMSelectionEntry* entry, bool on) {
    if (!entry || !entry->item) return;
    if (!entry->suffix.empty()) {
        HOMSelectionMinigame::ShowSelected(entry, on);
        return;
    }
    if (on) entry->item->RunActions("DEMO_GLOW");
}

bool HOMSimonSaysMinigame::IsCorrectPick(const HOMSelectionEntry* entry) const {
    // The number of picks so far is the place expected next: after two picks only correct_[2] is
    // right.
    const size_t index = selected_.size();
    return index < correct_.size() && correct_[index] == entry;
}

// Picks are added only when they fit the next place, so the length alone tells that the sequence
// is complete.
bool HOMSimonSaysMinigame::IsRoundComplete() const { return selected_.size() >= correct_.size(); }

bool HOMSimonSaysMinigame::CorrectSetBusy() const {
    for (const HOMSelectionEntry* e : correct_)
        if (e->item && e->item->HasRunningActions()) return true;
    return false;
}

// demo_index_ is -1 when idle, otherwise the place being shown. Three items run 0, 1, 2, each held
// for demo_step_, and the step to 3 sets -1 again, which opens the clicks.
void HOMSimonSaysMinigame::RunDemo(float seconds) {
    if (disable_demo_) return;
    if (demo_restart_ && demo_index_ < 0 && !correct_.empty()) {
        demo_restart_ = false;
        demo_step_.remaining = demo_step_.total;
        demo_index_ = 0;
        if (correct_[0]->item) correct_[0]->item->RunActions("DEMO_GLOW");
        return;
    }
    if (demo_index_ < 0) return;
    demo_step_.Tick(seconds);
    if (!demo_step_.IsDone()) return;
    ++demo_index_;
    if (demo_index_ >= int(correct_.size())) {
        demo_index_ = -1;
        return;
    }
    if (HOMItem* item = correct_[size_t(demo_index_)]->item) item->RunActions("DEMO_GLOW");
    demo_step_.remaining = demo_step_.total;
}

void HOMSimonSaysMinigame::Update(float seconds) {
    if (!glows_.empty()) {
        for (size_t i = glows_.size(); i-- > 0;) {
            glows_[i].second -= seconds;
            if (glows_[i].second > 0.0f) continue;
            HOMSelectionEntry* entry = glows_[i].first;
            glows_.erase(glows_.begin() + long(i));
            ShowSelected(entry, false);
        }
        HOMMinigame::Update(seconds);
        return;
    }
    // The signal plays only where it can be seen: not behind a message.
    if (CorrectSetBusy() || (ui_ && ui_->IsBusy())) {
        HOMMinigame::Update(seconds);
        return;
    }
    // A waiting message goes first: the demonstration starts after UpdateRounds has handed it
    // over.
    if (message_.empty()) {
        RunDemo(seconds);
        if (IsDemoRunning()) {
            HOMMinigame::Update(seconds);
            return;
        }
    }
    UpdateRounds(seconds);
}

int HOMSimonSaysMinigame::OnItemClick(HOMItemEvent& event) {
    // Refused from the moment a demonstration is armed. An empty set is let through, because
    // RunDemo does not start for it and the clicks would stay blocked.
    if (IsDemoRunning() || (demo_restart_ && !correct_.empty())) return 0;
    return HOMSelectionMinigame::OnItemClick(event);
}

void RegisterSelectionMinigames(HOMMinigameFactory& factory) {
    factory.Register(
        "selection", [](HOMRoom* r) -> HOMMinigame* { return new HOMSelectMinigame(r); }, false);
    factory.Register(
        "simonsays", [](HOMRoom* r) -> HOMMinigame* { return new HOMSimonSaysMinigame(r); }, false);
}

}  // namespace hom
