// The journal: a profile's book of story entries made from infos/journal.lua. Pages start
// locked (0), unlock as new (1) and become read (2) once shown. HOMJournalUI is the pop-up
// ui/journal.ui (panel "journal": "title", "body", "image", "right_arrow", "left_arrow",
// "close_btn", "page_number") that shows one page at a time.
//
// Journals exist only while the journals switch is on (off by default): then every profile
// has one, saved after its inventory chunk as
//   u32 0x484A5200 | i32 current entry | group[250] | i32 n | n x (ID[250], entry chunk)
//   entry chunk: u32 0x484A4500 | i32 current page | i32 m | i32 state[m]
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/data/hom_list_data.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}
namespace ui {
class UIWidget;
}

namespace hom {

class HOMJournal;

void SetJournalsEnabled(bool on);
bool AreJournalsEnabled();

class HOMJournalEntry {
public:
    static constexpr uint32_t kTag = 0x484A4500;
    enum PageState { kLocked = 0, kNew = 1, kRead = 2 };

    HOMJournalEntry(HOMJournal* journal, const HOM_JOURNAL_DATA* record);
    virtual ~HOMJournalEntry() = default;

    virtual bool Load(vfs::FileData& in);
    virtual bool Save(util::AbstractFile& out);
    virtual void BindWidgets(ui::UIWidget* panel);
    virtual void ShowPage();
    virtual void Update(float /*dt*/) {}
    virtual uint32_t GetTag() const { return kTag; }

    void GoFirstPage();
    void GoLastPage();
    bool PrevPage();
    bool NextPage();
    // Indices outside the record's pages are ignored.
    void UnlockPages(int first, int last);
    void UnlockAll();
    bool IsUnlocked(int index) const;
    int GetPageNumber(bool unlocked_only) const;
    int GetPageCount(bool all) const;
    void SetAllRead();
    bool MatchesGroup(const std::string& group) const;

    const HOM_JOURNAL_DATA* GetRecord() const { return record_; }
    int GetCurrentPage() const { return current_page_; }
    void SetCurrentPage(int page) { current_page_ = page; }
    int GetPageState(int index) const;
    int GetRecordPages() const { return int(states_.size()); }

private:
    // The page becomes the current one, read.
    void Land(int index);

    HOMJournal* journal_;
    const HOM_JOURNAL_DATA* record_;
    std::vector<std::string> groups_;
    ui::UIWidget* panel_ = nullptr;
    ui::UIWidget* title_ = nullptr;
    ui::UIWidget* body_ = nullptr;
    ui::UIWidget* image_ = nullptr;
    int current_page_ = 0;
    std::vector<int32_t> states_;
};

// Entry kinds by the record's Type (none registered here: plain entries).
class HOMJournalEntryTypes {
public:
    using Creator = std::function<HOMJournalEntry*(HOMJournal*, const HOM_JOURNAL_DATA*)>;
    static HOMJournalEntryTypes& Get();
    void Register(const std::string& type, Creator creator);
    void Unregister(const std::string& type);
    // Null when no kind has that type.
    const Creator* Find(const std::string& type) const;

private:
    std::vector<std::unique_ptr<std::pair<std::string, Creator>>> kinds_;
    num::NamedSet<std::pair<std::string, Creator>> by_type_{false, true};
};

// Called after every entry added.
class HOMJournalListeners {
public:
    using Callback = void (*)(const HOM_JOURNAL_DATA* record, void* user);
    static HOMJournalListeners& Get();
    void Add(Callback callback, void* user);
    void Remove(Callback callback, void* user);
    void Notify(const HOM_JOURNAL_DATA* record) const;

private:
    std::vector<std::pair<Callback, void*>> callbacks_;
};

class HOMJournal {
public:
    static constexpr uint32_t kTag = 0x484A5200;
    using Creator = std::function<std::unique_ptr<HOMJournal>()>;

    HOMJournal() = default;
    virtual ~HOMJournal();
    HOMJournal(const HOMJournal&) = delete;
    HOMJournal& operator=(const HOMJournal&) = delete;

    virtual void Clear();
    virtual bool Load(vfs::FileData& in);
    virtual bool Save(util::AbstractFile& out);
    virtual void ShowEntry(const std::string& id, int page);
    // Unlocks the ranges ("1,3-4", pages from 1; empty: every page of a new entry) of the entry
    // (made when new); with select it becomes current at its first new page. Null (logged) for
    // an unknown ID or kind.
    virtual HOMJournalEntry* AddEntry(const std::string& id, const std::string& ranges,
                                      bool select);
    virtual void SetAllRead();
    virtual void PrevPage();
    virtual void NextPage();
    virtual void Update(float dt);
    virtual void DisplayEntry(HOMJournalEntry* entry);
    virtual uint32_t GetTag() const { return kTag; }
    virtual bool CanSetAllRead() const { return true; }

    // The 1-based position of the page on show among the unlocked pages of the group, and
    // their number.
    void GetPageNumbers(int* current, int* total) const;
    HOMJournalEntry* FindEntry(const std::string& id, int* index) const;

    int GetCurrentEntry() const { return current_; }
    void SetCurrentEntry(int index) { current_ = index; }
    const std::string& GetGroup() const { return group_; }
    void SetGroup(const std::string& group) { group_ = group; }
    int Count() const { return int(entries_.size()); }
    HOMJournalEntry* GetAt(int index) const;

    // The journal a new profile gets (a plain HOMJournal by default; null restores that).
    static void SetCreator(Creator creator);
    static std::unique_ptr<HOMJournal> Create();

private:
    // The entry of the record's kind, or a plain one; null (logged) when its kind makes none.
    HOMJournalEntry* MakeEntry(const HOM_JOURNAL_DATA* record);

    std::vector<std::unique_ptr<HOMJournalEntry>> entries_;
    int current_ = 0;
    std::string group_;
};

class HOMJournalUI {
public:
    using Creator = std::function<std::unique_ptr<HOMJournalUI>()>;
    static constexpr const char* kPopupName = "journal";

    HOMJournalUI() = default;
    virtual ~HOMJournalUI() = default;
    HOMJournalUI(const HOMJournalUI&) = delete;
    HOMJournalUI& operator=(const HOMJournalUI&) = delete;

    virtual void Show(const std::string& id, int page);
    virtual void Hide();
    virtual void OnNextPage();
    virtual void OnPrevPage();
    virtual void UpdatePageNumber();
    virtual void Update(float dt);
    // Registers ui/journal.ui and finds its widgets.
    virtual void Init();

    ui::UIWidget* GetPanel() const { return panel_; }
    ui::UIWidget* GetPageNumber() const { return page_number_; }
    bool IsVisible() const;

    static void SetCreator(Creator creator);
    // Deletes the pop-up object (the next GetJournalUI makes it again).
    static void Release();

private:
    ui::UIWidget* panel_ = nullptr;
    ui::UIWidget* right_ = nullptr;
    ui::UIWidget* left_ = nullptr;
    ui::UIWidget* close_ = nullptr;
    ui::UIWidget* page_number_ = nullptr;
};

// The current profile's journal; null while journals are off or no profile is current.
HOMJournal* GetJournal();
// The journal pop-up, made and initialised on first use; null while journals are off.
HOMJournalUI* GetJournalUI();

}  // namespace hom
