// The journal with the switch on: unlocking page ranges, turning pages across entries and
// groups, page numbers, the pop-up's page number widget, the save chunks (round trip, changed
// page counts, out-of-range indices clamped) and the profile carrying them; with the switch
// off the commands only log. Also the gain-item prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/memory_file.h"
#include "core/vfs.h"
#include "hom/actions/hom_action.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/data/hom_item_data.h"
#include "hom/popups/hom_gain_item_prompt.h"
#include "hom/popups/hom_journal.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_inventory.h"
#include "hom/state/hom_profiles.h"
#include "support/gameflow_fixture.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

using hom::HOMJournal;
using hom::HOMJournalEntry;

namespace {

// Runs the journal and the gain-item prompt on small Lua tables and panels written by the
// fixtures. The journal is global and exists only while its switch is on, so the fixture turns it
// on first and clears it before turning it off. Tests unlock pages by direct calls or inline
// commands, then read back page states, where 0 is locked, 1 is new and 2 is read. The save tests
// load the bytes into a separate journal after altering the table, which shows how saved states
// follow the data.
std::string Pages(const std::string& id, int n, const std::string& group = "") {
    std::string rows;
    // One row is one page: rows sharing an ID form a single entry. Pages("a", 2) gives the titles
    // "a 1" and "a 2", so a title shows the page number counted from 1.
    for (int i = 1; i <= n; ++i)
        rows += "  { ID = '" + id + "', Group = '" + group + "', Title = '" + id + " " +
                std::to_string(i) + "', Body = 'B" + std::to_string(i) + "' },\n";
    return rows;
}

// Copies only up to the write position, so that sizes and comparisons cover the bytes actually
// written.
std::vector<uint8_t> SaveBytes(HOMJournal& journal) {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(journal.Save(file));
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetPosition());
}

// The cast is there for SetData's parameter; the vector keeps owning the storage and must live
// until Load returns.
bool LoadBytes(HOMJournal& journal, const std::vector<uint8_t>& bytes) {
    vfs::FileData data;
    data.SetData(const_cast<uint8_t*>(bytes.data()), int(bytes.size()), false);
    return journal.Load(data);
}

// The length follows the pages in the current data record, so the result also shows whether a
// changed table was taken over.
std::vector<int> States(const HOMJournalEntry& e) {
    std::vector<int> out;
    for (int i = 0; i < e.GetRecordPages(); ++i) out.push_back(e.GetPageState(i));
    return out;
}

class JournalTest : public flowtest::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // Must come before any use of Journal(), since GetJournal returns null while the switch is
        // off.
        hom::SetJournalsEnabled(true);
        // Group is a comma separated list: "a" belongs to both sea and land, "b" to land, "c" to
        // sky, and "six" has none.
        Table(Pages("six", 6) + Pages("a", 3, "sea, land") + Pages("b", 2, "land") +
              Pages("c", 1, "sky"));
        PutText("ui/journal.ui",
                "Panel = { Name = 'journal', Size = { 1, 1 }, Children = {\n"
                "  { Name = 'title', Size = { 0.5, 0.1 } },\n"
                "  { Name = 'body', Pos = { 0, 0.2 }, Size = { 0.5, 0.1 } },\n"
                "  { Name = 'image', Pos = { 0, 0.4 }, Size = { 0.1, 0.1 } },\n"
                "  { Name = 'right_arrow', Pos = { 0.9, 0.9 }, Size = { 0.1, 0.1 } },\n"
                "  { Name = 'left_arrow', Pos = { 0, 0.9 }, Size = { 0.1, 0.1 } },\n"
                "  { Name = 'close_btn', Pos = { 0.9, 0 }, Size = { 0.1, 0.1 } },\n"
                "  { Name = 'page_number', Pos = { 0.45, 0.9 }, Size = { 0.1, 0.1 } } } }\n");
    }
    // The journal is cleared while the switch is still on; after it is off, GetJournal would
    // return null and the entries would stay for the next test.
    void TearDown() override {
        hom::HOMJournalUI::Release();
        if (HOMJournal* journal = hom::GetJournal()) journal->Clear();
        hom::SetJournalsEnabled(false);
        HOMPopupManagerClear();
        GameFlowTest::TearDown();
    }
    static void HOMPopupManagerClear() { hom::HOMPopupManager::Get().Clear(); }
    // Replaces the whole table, so an entry that is not passed again is gone from the data.
    // Entries are tied to the new page counts by loading the saved bytes afterwards.
    void Table(const std::string& rows) {
        PutText("infos/journal.lua", "Journal = {\n" + rows + "}\n");
        hom::GetJournalTable().Reload();
    }
    // Takes the path of an inline action: parse the text, find the creator by the action's name,
    // create and execute. The record is declared before the action and so outlives it. These
    // commands must finish within Execute, without an update.
    void Command(const std::string& text) {
        std::unique_ptr<hom::HOM_ACTION_DATA> record =
            hom::HOMActionRegistry::ParseInlineAction(text);
        hom::HOMActionCreator creator = hom::HOMActionRegistry::Get().Find(record->Action);
        ASSERT_NE(creator, nullptr);
        std::unique_ptr<hom::HOMAction> action(creator(nullptr, record.get(), nullptr));
        action->Execute();
        EXPECT_TRUE(action->IsFinished());
    }
    // Dereferences without a check, so it may only be called while journals are enabled.
    HOMJournal& Journal() { return *hom::GetJournal(); }
};

TEST_F(JournalTest, AddEntryUnlocksRangesAndSelectsTheFirstNewPage) {
    ASSERT_NE(hom::GetJournal(), nullptr);
    // Ranges count pages from 1 while states and current page count from 0: "3-4" unlocks indices
    // 2 and 3.
    HOMJournalEntry* six = Journal().AddEntry("six", "3-4", true);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(States(*six), std::vector<int>({0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(six->GetCurrentPage(), 2);  // still new
    // Adding a known entry returns the same object and adds to its unlocked pages; pages 3 and 4
    // stay open.
    EXPECT_EQ(Journal().AddEntry("six", "1", true), six);
    EXPECT_EQ(six->GetCurrentPage(), 0);
    EXPECT_EQ(States(*six), std::vector<int>({1, 0, 1, 1, 0, 0}));
    // Beyond the pages, and page 0: nothing.
    Journal().AddEntry("six", "0,9-12", false);
    EXPECT_EQ(States(*six), std::vector<int>({1, 0, 1, 1, 0, 0}));
    // Empty ranges: every page, the first one shown and read.
    HOMJournalEntry* a = Journal().AddEntry("a", "", true);
    EXPECT_EQ(States(*a), std::vector<int>({2, 1, 1}));
    // "a" was the second entry added, so selecting it makes the current index 1.
    EXPECT_EQ(Journal().GetCurrentEntry(), 1);
    // An ID without a data record adds nothing, returns null and logs.
    EXPECT_EQ(Journal().AddEntry("nothing", "", true), nullptr);
    EXPECT_TRUE(log_.Has("Could not find journal entry nothing to add!!!"));
}

// The entries stand in the order they were added: a at 0, c at 1, b at 2. Passing false for c and
// b leaves a selected.
TEST_F(JournalTest, PagesTurnAcrossEntriesOfTheGroupAndCountAmongThem) {
    HOMJournalEntry* a = Journal().AddEntry("a", "1,3", true);
    Journal().AddEntry("c", "", false);
    HOMJournalEntry* b = Journal().AddEntry("b", "2", false);
    Journal().SetGroup("land");
    int current = 0, total = 0;
    Journal().GetPageNumbers(&current, &total);
    EXPECT_EQ(current, 1);
    // Locked pages and other groups do not count: pages 1 and 3 of a plus page 2 of b make three.
    EXPECT_EQ(total, 3);
    Journal().NextPage();
    // The index jumps from 0 to 2 because the second page of a is locked.
    EXPECT_EQ(a->GetCurrentPage(), 2);
    Journal().NextPage();  // c (sky) is skipped
    EXPECT_EQ(Journal().GetCurrentEntry(), 2);
    // The first page of b is locked, so the turn lands on its second.
    EXPECT_EQ(b->GetCurrentPage(), 1);
    Journal().GetPageNumbers(&current, &total);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(total, 3);
    Journal().NextPage();  // the last page of the last matching entry: nothing
    EXPECT_EQ(Journal().GetCurrentEntry(), 2);
    // Going back across entries also passes over c and lands on the last unlocked page of a.
    Journal().PrevPage();
    EXPECT_EQ(Journal().GetCurrentEntry(), 0);
    EXPECT_EQ(a->GetCurrentPage(), 2);
    EXPECT_EQ(a->GetPageState(2), HOMJournalEntry::kRead);
}

TEST_F(JournalTest, ShowJournalCommandShowsTheFirstNewPageAndItsNumber) {
    Command("SHOW_JOURNAL[six|3-4]");
    hom::HOMJournalUI* ui = hom::GetJournalUI();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->GetPanel(), nullptr);
    EXPECT_TRUE(ui->IsVisible());
    EXPECT_EQ(ui->GetPanel()->GetWidgetByName("title")->GetText(), "six 3");
    // The widget shows the place among unlocked pages, not the page's own number: "six 3" is the
    // first of two.
    EXPECT_EQ(ui->GetPageNumber()->GetText(), "1");
    // Releasing the mouse button on the arrow stands in for a click and turns the page through the
    // widget's event.
    ui->GetPanel()->GetWidgetByName("right_arrow")->FireEvent(ui::EVENT_LMB_RELEASE);
    EXPECT_EQ(ui->GetPanel()->GetWidgetByName("title")->GetText(), "six 4");
    EXPECT_EQ(ui->GetPageNumber()->GetText(), "2");
    // Hiding reads every page.
    for (int i = 0; i < 40 && ui->GetPanel()->HasMovers(); ++i) GetUIMan()->Update(kStep);
    ui->Hide();
    // Locked pages are left at 0, so they can still show up as new when unlocked later.
    EXPECT_EQ(States(*Journal().FindEntry("six", nullptr)), std::vector<int>({0, 0, 2, 2, 0, 0}));
    // Without brackets there is no Var1; the command logs that and still counts as finished.
    Command("ADD_JOURNAL");
    EXPECT_TRUE(log_.Has("Add Journal needs at least Var1 to be set!"));
}

TEST_F(JournalTest, SwitchedOffTheCommandsOnlyLog) {
    hom::SetJournalsEnabled(false);
    EXPECT_EQ(hom::GetJournal(), nullptr);
    EXPECT_EQ(hom::GetJournalUI(), nullptr);
    // Both commands are still registered and finish normally while the journal is off; each leaves
    // the same line, hence the count of two.
    Command("ADD_JOURNAL[six|1]");
    Command("SHOW_JOURNAL[six|1]");
    EXPECT_EQ(log_.Count("Journal not enabled! If you want journals for this game, please inform "
                         "programmer to enable it."),
              2);
    // Switched on again just to look: the commands issued before must not have been kept and
    // applied later.
    hom::SetJournalsEnabled(true);
    EXPECT_EQ(Journal().Count(), 0);
}

TEST_F(JournalTest, ChunksRoundTripAndFollowAChangedPageCount) {
    Journal().AddEntry("six", "2,5", true);
    Journal().AddEntry("b", "", false);
    Journal().SetGroup("land");
    const std::vector<uint8_t> bytes = SaveBytes(Journal());
    // The total is 818 bytes. Both entries take 250 + 12 plus their page states, 24 bytes for the
    // six pages of "six" and 8 for the two of "b", so each page adds 4. A change to this layout
    // would break existing saves.
    ASSERT_EQ(bytes.size(), 262u + 250u + 12u + 24u + 250u + 12u + 8u);
    uint32_t tag = 0;
    std::memcpy(&tag, bytes.data(), 4);
    EXPECT_EQ(tag, 0x484A5200u);

    // A separate journal, so what it holds can only come from the bytes and not from the global
    // one.
    HOMJournal copy;
    ASSERT_TRUE(LoadBytes(copy, bytes));
    EXPECT_EQ(copy.GetGroup(), "land");
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(States(*copy.GetAt(0)), std::vector<int>({0, 1, 0, 0, 1, 0}));
    // Pages 2 and 5 were unlocked, so the selected page is the first of them, index 1.
    EXPECT_EQ(copy.GetAt(0)->GetCurrentPage(), 1);
    EXPECT_EQ(SaveBytes(copy), bytes);

    // The record now has 4 pages: the last saved states are dropped, with the warning.
    Table(Pages("six", 4) + Pages("b", 2, "land"));
    // Loading into a journal that already has entries replaces them. With four pages left, index
    // 4, the unlocked fifth page, has no place and is dropped.
    ASSERT_TRUE(LoadBytes(copy, bytes));
    EXPECT_EQ(States(*copy.GetAt(0)), std::vector<int>({0, 1, 0, 0}));
    EXPECT_TRUE(
        log_.Has("Warning: Number of journal entries for entry six has changed since "
                 "last load!"));
    // Grown to 8 pages: the new pages start locked.
    Table(Pages("six", 8) + Pages("b", 2, "land"));
    ASSERT_TRUE(LoadBytes(copy, bytes));
    // The bytes still hold six states, so the fifth page is back as new although the load before
    // had dropped it.
    EXPECT_EQ(States(*copy.GetAt(0)), std::vector<int>({0, 1, 0, 0, 1, 0, 0, 0}));
    // An entry gone from the data fails the load.
    Table(Pages("b", 2, "land"));
    // A changed page count is tolerated, but a missing entry makes the whole load fail.
    EXPECT_FALSE(LoadBytes(copy, bytes));
    EXPECT_TRUE(log_.Has("Loaded journal entry six does not exist in data!!!"));
}

TEST_F(JournalTest, SavedIndicesOutOfRangeAreClampedOnLoad) {
    HOMJournalEntry* six = Journal().AddEntry("six", "", true);
    Journal().AddEntry("b", "", false);
    // Index 5 is valid for six pages and only falls out of range when the table shrinks to three;
    // it is then clamped to 2.
    six->SetCurrentPage(5);
    // There are just two entries, so 5 lies past the end; after the load the current entry is the
    // last one, 1.
    Journal().SetCurrentEntry(5);
    std::vector<uint8_t> bytes = SaveBytes(Journal());
    Table(Pages("six", 3) + Pages("b", 2, "land"));
    HOMJournal copy;
    ASSERT_TRUE(LoadBytes(copy, bytes));
    EXPECT_EQ(copy.GetCurrentEntry(), 1);
    EXPECT_TRUE(log_.Has("Warning: Current and total page mismatch after loading Journal data!!!"));
    EXPECT_EQ(copy.GetAt(0)->GetCurrentPage(), 2);
    // A damaged chunk: wrong tag, cut short.
    bytes[0] ^= 0xFF;
    EXPECT_FALSE(LoadBytes(copy, bytes));
    // The second flip restores the tag, so the next failure can only come from the missing bytes.
    bytes[0] ^= 0xFF;
    // Of 818 bytes 300 remain, too few for the two entries the chunk promises.
    bytes.resize(300);
    EXPECT_FALSE(LoadBytes(copy, bytes));
}

TEST_F(JournalTest, TheProfileChunkCarriesTheJournal) {
    Journal().AddEntry("a", "2", true);
    util::MemoryFile file;
    file.Open();
    ASSERT_TRUE(hom::HOMProfiles::Get().Save(file));
    std::vector<uint8_t> bytes(file.GetData(), file.GetData() + file.GetPosition());
    // Emptied before the load, so the entry found afterwards must come from the profile bytes.
    Journal().Clear();
    vfs::FileData data;
    data.SetData(bytes.data(), int(bytes.size()), false);
    ASSERT_TRUE(hom::HOMProfiles::Get().Load(data));
    // Load has to consume exactly what Save wrote; a chunk read too short or too long would shift
    // whatever is read after it.
    EXPECT_EQ(data.position, int(bytes.size()));
    ASSERT_EQ(Journal().Count(), 1);
    EXPECT_EQ(States(*Journal().GetAt(0)), std::vector<int>({0, 1, 0}));
}

// Provides one item with a description and an icon and one with neither, so both the normal text
// and its fallback can be checked.
class GainItemTest : public flowtest::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PutText("infos/items.lua",
                "Items = { { Name = 'compass', Description = 'A brass compass', IsInventory = "
                "true },\n  { Name = 'rope', IsInventory = true } }\n");
        hom::GetItemTable().Reload();
        PutText("ui/gain_item.ui",
                "Panel = { Name = 'GainItem', Size = { 1, 1 }, Children = {\n"
                "  { Name = 'PromptText', Size = { 0.5, 0.1 } },\n"
                "  { Name = 'PromptIcon', Pos = { 0.4, 0.3 }, Size = { 0.2, 0.2 } },\n"
                "  { Name = 'PromptOK', Pos = { 0.4, 0.8 }, Size = { 0.2, 0.1 } } } }\n");
        PutSolid("img/compass.tga", 8, 8);
        // The icon is found by a name built from the item's: "compass" becomes "ICON_compass_lg".
        PutText(
            "icons.lua",
            "Sprites = { { Name = 'ICON_compass_lg', ImageFile = 'img/compass.tga', SpriteC = 1 "
            "} }\n");
        ui::SpriteSet::GetInstance()->Load("icons.lua", true);
        hom::GetInventory()->Clear();
        // The prompt is one shared object, so it is reset for each test, once the panel file and
        // the sprites are in place.
        hom::HOMGainItemPrompt::Get().Reset();
    }
    void TearDown() override {
        hom::GetInventory()->Clear();
        hom::HOMPopupManager::Get().Clear();
        GameFlowTest::TearDown();
    }
    // An item missing from the inventory counts as 0, so callers need no null check.
    static int Quantity(const std::string& name) {
        hom::HOMInventoryEntry* entry = hom::GetInventory()->Find(name);
        return entry ? entry->quantity : 0;
    }
    hom::HOMRoom room_;
};

TEST_F(GainItemTest, ItemGoesIntoTheInventoryAndThePromptShowsIt) {
    hom::HOMGainItemPrompt& prompt = hom::HOMGainItemPrompt::Get();
    ASSERT_NE(prompt.GetPanel(), nullptr);
    prompt.Show("compass", &room_);
    // The item is added by Show itself; nobody has pressed PromptOK at this point.
    EXPECT_EQ(Quantity("compass"), 1);
    EXPECT_TRUE(prompt.GetPanel()->GetIsVisible());
    EXPECT_EQ(prompt.GetText()->GetText(), "A brass compass");
    EXPECT_EQ(prompt.GetIcon()->GetStateSprite(0).GetImageName(), "ICON_compass_lg");
    // The name alone would match even without a picture; HasImage shows that the sprite was really
    // resolved.
    EXPECT_TRUE(prompt.GetIcon()->GetStateSprite(0).HasImage());
    // No Description: the Name.
    for (int i = 0; i < 40 && prompt.GetPanel()->HasMovers(); ++i) GetUIMan()->Update(kStep);
    prompt.Show("rope", &room_);
    EXPECT_EQ(prompt.GetText()->GetText(), "rope");
}

// The two refusals are separate: "anchor" is not in the item table, while "compass" is but comes
// without a room. The room check must stop the call before the inventory is touched, or the
// quantity would be 1.
TEST_F(GainItemTest, UnknownItemOrNoRoomDoesNothing) {
    hom::HOMGainItemPrompt& prompt = hom::HOMGainItemPrompt::Get();
    prompt.Show("anchor", &room_);
    prompt.Show("compass", nullptr);
    EXPECT_EQ(Quantity("compass"), 0);
    EXPECT_FALSE(prompt.GetPanel()->GetIsVisible());
}

}  // namespace
