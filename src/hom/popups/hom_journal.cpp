/*
 * Runs the player's journal: entries made from data records, each with a state per page, and the
 * pop-up that pages through them. Buttons and callers reach the pop-up object, which asks the
 * current profile for its journal; the journal picks the entry, and the entry writes its page into
 * the panel's widgets. Page states go from locked to new to read, and are saved and loaded
 * together with the current entry and page. The journal works without the pop-up, which is made on
 * the first request for it. While journals are disabled, lookups of both the journal and the
 * pop-up give null.
 */
#include "hom/popups/hom_journal.h"

#include <algorithm>
#include <climits>

#include "core/frame_timer.h"
#include "core/log.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "core/vfs.h"
#include "gameflow/ui_popup.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/state/hom_chunk.h"
#include "hom/state/hom_profiles.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace hom {

namespace {

// Off until switched on. Switching it off destroys nothing; it only makes GetJournal and
// GetJournalUI return null.
bool g_journals_enabled = false;

// A function-local static is built on first use, so a creator can be installed even while other
// globals are still being initialized.
HOMJournal::Creator& JournalCreator() {
    static HOMJournal::Creator creator;
    return creator;
}

HOMJournalUI::Creator& JournalUICreator() {
    static HOMJournalUI::Creator creator;
    return creator;
}

// Holds the single pop-up object, or nothing. The journal code reads this directly instead of
// calling GetJournalUI, so adding an entry does not create the pop-up as a side effect.
std::unique_ptr<HOMJournalUI>& JournalUIInstance() {
    static std::unique_ptr<HOMJournalUI> instance;
    return instance;
}

// A text key shown through the language table when it has the key, else as it is.
void SetWidgetText(ui::UIWidget* widget, const std::string& key);

}  // namespace

void SetJournalsEnabled(bool on) { g_journals_enabled = on; }
bool AreJournalsEnabled() { return g_journals_enabled; }

// --- entry ------------------------------------------------------------------------------------

HOMJournalEntry::HOMJournalEntry(HOMJournal* journal, const HOM_JOURNAL_DATA* record)
    : journal_(journal), record_(record) {
    // Without a record the entry has no pages, and the bounds checks below then treat every index
    // as locked.
    if (!record_) return;
    if (!record_->Group.empty()) util::Tokenize(groups_, record_->Group, ",;|/", true);
    // One state per page of the record; the navigation and saving below take the page count from
    // this list.
    states_.assign(record_->Pages.size(), kLocked);
}

int HOMJournalEntry::GetPageState(int index) const {
    return index >= 0 && index < int(states_.size()) ? states_[size_t(index)] : kLocked;
}

// Makes the page current and marks it read in one step. The index is not checked here: callers
// must pass an unlocked page, which is in range by IsUnlocked.
void HOMJournalEntry::Land(int index) {
    current_page_ = index;
    states_[size_t(index)] = kRead;
}

// Both ends are included and clamped to the existing pages: with 5 pages, (-1, 9) touches 0 to 4.
// Only locked pages change, so unlocking a page again does not turn a read one back to new.
void HOMJournalEntry::UnlockPages(int first, int last) {
    const int n = int(states_.size());
    for (int i = std::max(first, 0); i <= last && i < n; ++i)
        if (states_[size_t(i)] == kLocked) states_[size_t(i)] = kNew;
}

void HOMJournalEntry::UnlockAll() {
    if (!states_.empty()) UnlockPages(0, int(states_.size()) - 1);
}

bool HOMJournalEntry::IsUnlocked(int index) const {
    return index >= 0 && index < int(states_.size()) && states_[size_t(index)] > 0;
}

// If nothing is unlocked the current page is 0, and that page is not marked as read.
void HOMJournalEntry::GoFirstPage() {
    current_page_ = 0;
    for (int i = 0; i < int(states_.size()); ++i)
        if (IsUnlocked(i)) return Land(i);
}

void HOMJournalEntry::GoLastPage() {
    current_page_ = 0;
    for (int i = int(states_.size()) - 1; i >= 0; --i)
        if (IsUnlocked(i)) return Land(i);
}

// Skips locked pages: from page 4 with 2 and 3 locked and 1 unlocked, it lands on 1. False leaves
// the current page alone and tells the journal to try the entry before this one. The min makes a
// current page past the end start from the last page.
bool HOMJournalEntry::PrevPage() {
    if (current_page_ <= 0) return false;
    for (int i = std::min(current_page_, int(states_.size())) - 1; i >= 0; --i) {
        if (!IsUnlocked(i)) continue;
        Land(i);
        return true;
    }
    return false;
}

// The mirror of PrevPage; false sends the journal on to the following entry.
bool HOMJournalEntry::NextPage() {
    const int n = int(states_.size());
    if (current_page_ >= n - 1) return false;
    for (int i = std::max(current_page_ + 1, 0); i < n; ++i) {
        if (!IsUnlocked(i)) continue;
        Land(i);
        return true;
    }
    return false;
}

// With `unlocked_only` this counts the unlocked pages before the current one, so it is zero-based:
// with pages 0 and 3 unlocked and 3 current, the result is 1. GetPageNumbers adds the 1 for
// display.
int HOMJournalEntry::GetPageNumber(bool unlocked_only) const {
    if (!unlocked_only) return current_page_;
    int count = 0;
    for (int i = 0; i < current_page_ && i < int(states_.size()); ++i) count += IsUnlocked(i);
    return count;
}

int HOMJournalEntry::GetPageCount(bool all) const {
    if (all) return int(states_.size());
    int count = 0;
    for (int i = 0; i < int(states_.size()); ++i) count += IsUnlocked(i);
    return count;
}

// Locked pages stay locked; only new ones change.
void HOMJournalEntry::SetAllRead() {
    for (int32_t& state : states_)
        if (state == kNew) state = kRead;
}

// An entry without groups belongs to every group, and an empty filter accepts every entry.
// Otherwise one shared group is enough, compared by hash.
bool HOMJournalEntry::MatchesGroup(const std::string& group) const {
    if (group.empty() || groups_.empty()) return true;
    for (const std::string& g : groups_)
        if (util::HashString(g, true) == util::HashString(group, true)) return true;
    return false;
}

// Entries share the pop-up's panel and hold only borrowed pointers into it. A widget the panel
// lacks stays null and ShowPage skips it.
void HOMJournalEntry::BindWidgets(ui::UIWidget* panel) {
    panel_ = panel;
    if (!panel) return;
    title_ = panel->GetWidgetByName("title");
    body_ = panel->GetWidgetByName("body");
    image_ = panel->GetWidgetByName("image");
}

// The range check is needed even for page 0, because a record may have no pages at all.
void HOMJournalEntry::ShowPage() {
    if (!record_ || current_page_ < 0 || current_page_ >= int(record_->Pages.size())) return;
    const HOM_JOURNAL_PAGE& page = record_->Pages[size_t(current_page_)];
    if (title_) SetWidgetText(title_, page.Title);
    if (body_) SetWidgetText(body_, page.Body);
    if (image_) image_->SetImage(0, page.Image);
}

// The order is tag, current page, number of states, then the states. Load reads the same sequence,
// so a change here has to be made there too.
bool HOMJournalEntry::Save(util::AbstractFile& out) {
    if (!WriteChunkU32(out, kTag) || !WriteChunkU32(out, uint32_t(current_page_)) ||
        !WriteChunkU32(out, uint32_t(states_.size())))
        return false;
    for (int32_t state : states_)
        if (!WriteChunkU32(out, uint32_t(state))) return false;
    return true;
}

// Copes with a record whose number of pages changed since the save. A false return can leave the
// entry half filled; HOMJournal::Load then throws it away.
bool HOMJournalEntry::Load(vfs::FileData& in) {
    if (!ReadChunkTag(in, kTag)) return false;
    int32_t page = 0, saved = 0;
    if (!ReadChunkI32(in, &page) || !ReadChunkI32(in, &saved) || saved < 0) return false;
    const int n = int(states_.size());
    // Pages added to the data since the save have no stored state and so remain locked.
    std::fill(states_.begin(), states_.end(), int32_t(kLocked));
    // Every saved state is read, even past the record's last page, so that the file position ends
    // at the next entry. With 5 saved and 3 pages, the last two are read and dropped.
    for (int32_t i = 0; i < saved; ++i) {
        int32_t state = 0;
        if (!ReadChunkI32(in, &state)) return false;
        // Only the three states exist; anything else reads as locked.
        if (i < n) states_[size_t(i)] = state >= kLocked && state <= kRead ? state : kLocked;
    }
    if (saved != n)
        VT_LOG(MSG_WARNING, "Warning: Number of journal entries for entry "
                                << (record_ ? record_->ID : std::string())
                                << " has changed since last load!");
    // A page outside the record's pages is clamped to them.
    current_page_ = std::max(0, std::min(page, n - 1));
    return true;
}

// --- kinds and listeners ------------------------------------------------------------------------

HOMJournalEntryTypes& HOMJournalEntryTypes::Get() {
    static HOMJournalEntryTypes types;
    return types;
}

// A known type gets its creator replaced in place. The pairs are allocated separately because
// by_type_ keeps raw pointers to them, which must stay valid when kinds_ grows.
void HOMJournalEntryTypes::Register(const std::string& type, Creator creator) {
    if (auto* known = by_type_.Find(type)) {
        known->second = std::move(creator);
        return;
    }
    kinds_.push_back(std::make_unique<std::pair<std::string, Creator>>(type, std::move(creator)));
    by_type_.Add(type, kinds_.back().get());
}

// The lookup entry goes first, since it points at the pair that the erase then deletes.
void HOMJournalEntryTypes::Unregister(const std::string& type) {
    auto* known = by_type_.Find(type);
    if (!known) return;
    by_type_.Remove(type);
    kinds_.erase(std::remove_if(kinds_.begin(), kinds_.end(),
                                [known](const auto& k) { return k.get() == known; }),
                 kinds_.end());
}

// Null means the type is not registered, which MakeEntry treats differently from a registered but
// empty creator. The pointer is good until the type is unregistered.
const HOMJournalEntryTypes::Creator* HOMJournalEntryTypes::Find(const std::string& type) const {
    const auto* known = by_type_.Find(type);
    return known ? &known->second : nullptr;
}

HOMJournalListeners& HOMJournalListeners::Get() {
    static HOMJournalListeners listeners;
    return listeners;
}

// Duplicates are not filtered: a pair added twice is called twice.
void HOMJournalListeners::Add(Callback callback, void* user) {
    if (callback) callbacks_.emplace_back(callback, user);
}

// Callback and user data must both match, and every equal pair is removed.
void HOMJournalListeners::Remove(Callback callback, void* user) {
    callbacks_.erase(
        std::remove(callbacks_.begin(), callbacks_.end(), std::make_pair(callback, user)),
        callbacks_.end());
}

// Iterates over a copy, so a listener may add or remove listeners while being called. One removed
// during the round is still called in that round.
void HOMJournalListeners::Notify(const HOM_JOURNAL_DATA* record) const {
    const auto copy = callbacks_;
    for (const auto& c : copy) c.first(record, c.second);
}

// --- journal ----------------------------------------------------------------------------------

HOMJournal::~HOMJournal() { entries_.clear(); }

void HOMJournal::Clear() {
    entries_.clear();
    current_ = 0;
    group_.clear();
}

// Null for a bad index also covers the empty journal, where current_ is 0 but there is no entry.
HOMJournalEntry* HOMJournal::GetAt(int index) const {
    return index >= 0 && index < int(entries_.size()) ? entries_[size_t(index)].get() : nullptr;
}

// An empty or unregistered type gives a plain entry. Null comes back only when a registered
// creator is empty or itself returns null. The caller takes ownership of the raw pointer.
HOMJournalEntry* HOMJournal::MakeEntry(const HOM_JOURNAL_DATA* record) {
    HOMJournalEntry* entry = nullptr;
    const HOMJournalEntryTypes::Creator* kind =
        record->Type.empty() ? nullptr : HOMJournalEntryTypes::Get().Find(record->Type);
    if (kind && *kind)
        entry = (*kind)(this, record);
    else if (!kind)
        entry = new HOMJournalEntry(this, record);
    if (!entry)
        VT_LOG(MSG_WARNING, "Warning: Invalid journal entry type " << record->Type << " !!!");
    return entry;
}

// Entries are matched by the address of their record, so the id is looked up in the table once and
// not compared with each entry. `index` is written only when an entry is found.
HOMJournalEntry* HOMJournal::FindEntry(const std::string& id, int* index) const {
    if (id.empty()) return nullptr;
    const HOM_JOURNAL_DATA* record = GetJournalTable().Find(id);
    if (!record) return nullptr;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->GetRecord() != record) continue;
        if (index) *index = int(i);
        return entries_[i].get();
    }
    return nullptr;
}

namespace {

// Unlocks the 1-based ranges; the first new page index ((smallest low) - 1), -1 without ranges.
int UnlockRanges(HOMJournalEntry& entry, const std::string& ranges) {
    // INT_MAX stands for no range seen yet. The ranges (3, 4) and (7, 7) unlock page indexes 2, 3
    // and 6 and return 2, the index of the lowest.
    int lowest = INT_MAX;
    for (const auto& range : util::ParseIntRanges(ranges)) {
        entry.UnlockPages(range.first - 1, range.second - 1);
        lowest = std::min(lowest, range.first);
    }
    return lowest == INT_MAX ? -1 : lowest - 1;
}

}  // namespace

// Adding an id twice never makes a second entry; it only unlocks the given ranges in the existing
// one. For a new entry, empty ranges mean that all pages are unlocked.
HOMJournalEntry* HOMJournal::AddEntry(const std::string& id, const std::string& ranges,
                                      bool select) {
    const HOM_JOURNAL_DATA* record = GetJournalTable().Find(id);
    if (!record) {
        VT_LOG(MSG_WARNING, "Could not find journal entry " << id << " to add!!!");
        return nullptr;
    }
    int index = -1;
    HOMJournalEntry* entry = FindEntry(id, &index);
    int first_new = -1;
    if (entry) {
        first_new = UnlockRanges(*entry, ranges);
    } else {
        entry = MakeEntry(record);
        if (!entry) return nullptr;
        // From here the journal's list owns the entry.
        entries_.emplace_back(entry);
        index = int(entries_.size()) - 1;
        if (!ranges.empty())
            first_new = UnlockRanges(*entry, ranges);
        else
            entry->UnlockAll();
        // If the pop-up does not exist yet the entry stays unbound, and ShowEntry binds it later.
        if (HOMJournalUI* ui = JournalUIInstance().get())
            if (ui->GetPanel()) entry->BindWidgets(ui->GetPanel());
    }
    // Selecting opens the entry at the lowest page of the given ranges, or at its first unlocked
    // page when no range was given.
    if (select) {
        current_ = index;
        if (first_new == -1)
            entry->GoFirstPage();
        else
            entry->SetCurrentPage(first_new);
    }
    if (HOMJournalUI* ui = JournalUIInstance().get())
        if (ui->IsVisible()) DisplayEntry(entry);
    // Listeners are told last, when the entry is stored and selected, and also when the entry
    // already existed.
    HOMJournalListeners::Get().Notify(record);
    return entry;
}

// All entries are bound on every call, because those loaded from a save or added before the pop-up
// existed have no widgets yet. An empty or unknown id keeps the current entry, and a negative or
// locked page keeps that entry's own page.
void HOMJournal::ShowEntry(const std::string& id, int page) {
    HOMJournalUI* ui = JournalUIInstance().get();
    if (!ui) return;
    for (auto& e : entries_) e->BindWidgets(ui->GetPanel());
    int index = -1;
    if (HOMJournalEntry* entry = FindEntry(id, &index)) {
        current_ = index;
        if (page >= 0 && entry->IsUnlocked(page)) entry->SetCurrentPage(page);
    }
    if (HOMJournalEntry* current = GetAt(current_)) DisplayEntry(current);
}

void HOMJournal::DisplayEntry(HOMJournalEntry* entry) {
    if (entry) entry->ShowPage();
}

void HOMJournal::SetAllRead() {
    if (!CanSetAllRead()) return;
    for (auto& e : entries_) e->SetAllRead();
}

// Pages inside the current entry first; only when that has no further unlocked page does it move
// to the next entry of the chosen group. At the end of the journal nothing changes.
void HOMJournal::NextPage() {
    HOMJournalEntry* current = GetAt(current_);
    if (!current) return;
    if (current->NextPage()) return DisplayEntry(current);
    for (int i = current_ + 1; i < int(entries_.size()); ++i) {
        HOMJournalEntry* e = entries_[size_t(i)].get();
        if (!e->MatchesGroup(group_)) continue;
        current_ = i;
        e->GoFirstPage();
        return DisplayEntry(e);
    }
}

// Enters the earlier entry at its last unlocked page, so going back retraces the order of going
// forward.
void HOMJournal::PrevPage() {
    HOMJournalEntry* current = GetAt(current_);
    if (!current) return;
    if (current->PrevPage()) return DisplayEntry(current);
    for (int i = current_ - 1; i >= 0; --i) {
        HOMJournalEntry* e = entries_[size_t(i)].get();
        if (!e->MatchesGroup(group_)) continue;
        current_ = i;
        e->GoLastPage();
        return DisplayEntry(e);
    }
}

void HOMJournal::Update(float dt) {
    if (HOMJournalEntry* current = GetAt(current_)) current->Update(dt);
}

// Numbers the unlocked pages of the chosen group as if they formed one book. With 3 unlocked pages
// in the first entry and the second of 2 showing in the next, the current number is 3 + 1 + 1 = 5
// and the total is 5. Either pointer may be null.
void HOMJournal::GetPageNumbers(int* current, int* total) const {
    int at = 0, all = 0;
    for (int i = 0; i < int(entries_.size()); ++i) {
        const HOMJournalEntry& e = *entries_[size_t(i)];
        if (!e.MatchesGroup(group_)) continue;
        if (i == current_) at += e.GetPageNumber(true) + 1;
        if (i < current_) at += e.GetPageCount(false);
        all += e.GetPageCount(false);
    }
    if (current) *current = at;
    if (total) *total = all;
}

// Each entry is preceded by its record's ID, because Load needs the record to make an entry of the
// right type before that entry can read its own data.
bool HOMJournal::Save(util::AbstractFile& out) {
    if (!WriteChunkU32(out, kTag) || !WriteChunkU32(out, uint32_t(current_)) ||
        !WriteChunkText(out, group_) || !WriteChunkU32(out, uint32_t(entries_.size())))
        return false;
    for (auto& e : entries_)
        if (!WriteChunkText(out, e->GetRecord() ? e->GetRecord()->ID : std::string()) ||
            !e->Save(out))
            return false;
    return true;
}

// The journal is emptied first, so a failed load does not keep the old content but may keep the
// entries read before the failure.
bool HOMJournal::Load(vfs::FileData& in) {
    Clear();
    if (!ReadChunkTag(in, kTag)) return false;
    int32_t current = 0, count = 0;
    if (!ReadChunkI32(in, &current) || !ReadChunkText(in, &group_) || !ReadChunkI32(in, &count))
        return false;
    current_ = current;
    for (int32_t i = 0; i < count; ++i) {
        std::string id;
        if (!ReadChunkText(in, &id)) return false;
        const HOM_JOURNAL_DATA* record = GetJournalTable().Find(id);
        // Without a record there is no entry object to read past the stored data, so loading
        // cannot skip ahead and stops.
        if (!record) {
            VT_LOG(MSG_ERROR, "Loaded journal entry " << id << " does not exist in data!!!");
            return false;
        }
        std::unique_ptr<HOMJournalEntry> entry(MakeEntry(record));
        if (!entry || !entry->Load(in)) return false;
        entries_.push_back(std::move(entry));
    }
    const int n = int(entries_.size());
    // A saved index of 5 with 3 entries becomes 2. With no entries it becomes -1 here, which the
    // clamp to zero below corrects, so the two checks must stay in this order.
    if (current_ > 0 && current_ >= n) {
        current_ = n - 1;
        VT_LOG(MSG_WARNING,
               "Warning: Current and total page mismatch after loading Journal data!!!");
    }
    // A negative index is clamped to the first entry.
    if (current_ < 0) current_ = 0;
    return true;
}

void HOMJournal::SetCreator(Creator creator) { JournalCreator() = std::move(creator); }

// An installed creator lets the program supply its own kind of journal; otherwise a plain one is
// made.
std::unique_ptr<HOMJournal> HOMJournal::Create() {
    if (JournalCreator()) return JournalCreator()();
    return std::make_unique<HOMJournal>();
}

// --- pop-up -----------------------------------------------------------------------------------

namespace {

void SetWidgetText(ui::UIWidget* widget, const std::string& key) {
    const std::wstring text = lang::StrMan::GetInstance().GetString(key);
    if (text.empty())
        widget->SetText(key);
    else
        widget->SetTextW(text);
}

// The registration keeps its first user data; the pop-up object may have been made again since.
void UpdateJournalPopup(gameflow::UIPopup*, void*) {
    if (HOMJournalUI* ui = JournalUIInstance().get())
        ui->Update(FrameTimer::GetInstance().GetFrameTime());
}

}  // namespace

// If the pop-up or its panel is missing, panel_ stays unset and Show, Hide and Update do nothing.
// Each button is optional. The button callbacks capture this object, so they rely on it being
// alive when they fire.
void HOMJournalUI::Init() {
    gameflow::UIPopup* popup = HOMPopupManager::Get().RegisterPopup(
        std::string("ui/") + kPopupName + ".ui", &UpdateJournalPopup, nullptr, nullptr, this);
    if (!popup || !popup->GetPanel()) return;
    panel_ = popup->GetPanel();
    right_ = panel_->GetWidgetByName("right_arrow");
    left_ = panel_->GetWidgetByName("left_arrow");
    close_ = panel_->GetWidgetByName("close_btn");
    page_number_ = panel_->GetWidgetByName("page_number");
    if (right_)
        right_->SetEventCallback(ui::EVENT_LMB_RELEASE,
                                 [this](int, ui::UIWidget*) { OnNextPage(); });
    if (left_)
        left_->SetEventCallback(ui::EVENT_LMB_RELEASE,
                                [this](int, ui::UIWidget*) { OnPrevPage(); });
    if (close_)
        close_->SetEventCallback(ui::EVENT_LMB_RELEASE, [this](int, ui::UIWidget*) { Hide(); });
}

bool HOMJournalUI::IsVisible() const { return panel_ && panel_->GetIsVisible(); }

// The journal's entry is chosen only after the pop-up has really been shown. The page number comes
// last because ShowEntry may change both entry and page.
void HOMJournalUI::Show(const std::string& id, int page) {
    HOMJournal* journal = GetJournal();
    if (!journal || !panel_) return;
    if (!HOMPopupManager::Get().ShowPopup(kPopupName)) return;
    journal->ShowEntry(id, page);
    UpdatePageNumber();
}

// Closing counts as having seen everything: new pages become read, even those not opened, if the
// journal's CanSetAllRead allows it.
void HOMJournalUI::Hide() {
    HOMJournal* journal = GetJournal();
    if (!journal || !panel_) return;
    HOMPopupManager::Get().HidePopup(kPopupName);
    journal->SetAllRead();
}

// Paging can move to another entry, so the number is worked out again from the whole journal.
void HOMJournalUI::OnNextPage() {
    if (HOMJournal* journal = GetJournal()) journal->NextPage();
    UpdatePageNumber();
}

void HOMJournalUI::OnPrevPage() {
    if (HOMJournal* journal = GetJournal()) journal->PrevPage();
    UpdatePageNumber();
}

void HOMJournalUI::UpdatePageNumber() {
    HOMJournal* journal = GetJournal();
    if (!journal || !page_number_) return;
    int current = 0;
    journal->GetPageNumbers(&current, nullptr);
    page_number_->SetText(util::FormatNumber(current, false));
}

// Reached through UpdateJournalPopup with the frame time; a hidden journal does not advance its
// current entry.
void HOMJournalUI::Update(float dt) {
    if (!IsVisible()) return;
    if (HOMJournal* journal = GetJournal()) journal->Update(dt);
}

// Affects only a pop-up object made afterwards; an existing one stays until Release.
void HOMJournalUI::SetCreator(Creator creator) { JournalUICreator() = std::move(creator); }

// Destroys the pop-up object; the next GetJournalUI makes and initializes a new one.
void HOMJournalUI::Release() { JournalUIInstance().reset(); }

// Looked up anew on every call because the current profile can change, so callers should not hold
// on to the result. Null also when there is no profile.
HOMJournal* GetJournal() {
    if (!g_journals_enabled) return nullptr;
    HOMProfile* profile = HOMProfiles::Get().GetCurrent();
    return profile ? profile->GetJournal() : nullptr;
}

// Makes the pop-up object on first use. It is stored before Init runs, so a call to this function
// from within Init gets the same object instead of making another. If the creator returns null,
// the next call tries again.
HOMJournalUI* GetJournalUI() {
    if (!g_journals_enabled) return nullptr;
    std::unique_ptr<HOMJournalUI>& instance = JournalUIInstance();
    if (!instance) {
        instance = JournalUICreator() ? JournalUICreator()() : std::make_unique<HOMJournalUI>();
        if (instance) instance->Init();
    }
    return instance.get();
}

}  // namespace hom
