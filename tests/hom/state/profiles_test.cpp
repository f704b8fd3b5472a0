// Inventory entries and the profile store with its chunk.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/memory_file.h"
#include "core/vfs.h"
#include "hom/data/hom_item_data.h"
#include "hom/state/hom_profiles.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

std::vector<uint8_t> SaveBytes(hom::HOMProfiles& profiles) {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(profiles.Save(file));
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetPosition());
}

bool LoadBytes(hom::HOMProfiles& profiles, const std::vector<uint8_t>& bytes,
               int* position = nullptr) {
    vfs::FileData data;
    data.SetData(const_cast<uint8_t*>(bytes.data()), int(bytes.size()), false);
    const bool ok = profiles.Load(data);
    // Reported for failed loads too; the tests on damaged chunks compare it with the place where
    // reading should stop.
    if (position) *position = data.position;
    return ok;
}

class StoredObject : public hom::HOMStatefulObject {
public:
    explicit StoredObject(std::string key) : key_(std::move(key)) {}
    std::string GetStateKey() const override { return key_; }
    bool SavesState() const override { return true; }
    bool IsExcluded() const override { return false; }
    hom::HOMObjectState GetObjectState() const override { return state; }
    void SetObjectState(const hom::HOMObjectState& s) override { state = s; }
    hom::HOMObjectState state;

private:
    std::string key_;
};

class Profiles : public ::testing::Test {
protected:
    // The three items cover the cases of the inventory: rope holds up to three units, oil gives
    // two uses per unit, and key names neither limit and takes the defaults.
    Profiles()
        : items_(Write("items.lua", R"(Items = {
              { Name = "rope", MaxQuantity = 3 }, { Name = "oil", ReuseQuantity = 2 },
              { Name = "key" } })")) {}
    std::string Write(const std::string& name, const std::string& text) {
        vt_test::WriteFile(dir_ / name, text);
        return dir_ / name;
    }
    // Has to be declared before items_: members are built in this order, and the initializer of
    // items_ calls Write, which puts the table file into this folder.
    vt_test::TempFolder dir_{"hom_profiles"};
    LogCapture log_{LogCapture::Form::MessageOnly};
    hom::HOMItemTable items_;
};

TEST_F(Profiles, InventoryCountsUnitsAndUses) {
    hom::HOMInventory inventory(&items_);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(inventory.Add("rope", true));
    // The name matches the rope entry whatever its case, and that entry already holds its
    // MaxQuantity of 3. The message quotes the name as it was passed.
    EXPECT_FALSE(inventory.Add("ROPE", true));
    EXPECT_EQ(log_.Count("Unable to add new Item ROPE. Already full!"), 1);
    EXPECT_EQ(inventory.Find("rope")->quantity, 3);

    // With false the new entry counts as arriving until SetArrived is called for it.
    EXPECT_TRUE(inventory.Add("oil", false));
    EXPECT_TRUE(inventory.Find("oil")->arriving);
    inventory.SetArrived("oil", true);
    EXPECT_FALSE(inventory.Find("oil")->arriving);
    EXPECT_FALSE(inventory.Use("oil", false));  // the first of two uses keeps the unit
    EXPECT_EQ(inventory.Find("oil")->quantity, 1);
    // The result of Use tells whether the unit is used up, not whether the call worked: false
    // after the first of two uses, true once the second takes the quantity to 0.
    EXPECT_TRUE(inventory.Use("oil", false));
    EXPECT_EQ(inventory.Find("oil")->quantity, 0);
    // A spent entry stays in the list. Has finds it with false, while true also asks for a
    // quantity above 0.
    EXPECT_TRUE(inventory.Has("oil", false));
    EXPECT_FALSE(inventory.Has("oil", true));
    EXPECT_TRUE(inventory.Use("oil", false));  // empty: nothing to spend
    // With true the whole entry is emptied: all three units go in one call.
    EXPECT_TRUE(inventory.Use("rope", true));
    EXPECT_EQ(inventory.Find("rope")->quantity, 0);
    EXPECT_FALSE(inventory.Use("lantern", false));
    EXPECT_TRUE(inventory.Add("rope", true));  // the emptied entry fills again
    EXPECT_EQ(inventory.Find("rope")->quantity, 1);
    EXPECT_EQ(inventory.GetEntries().size(), 2u);
}

TEST_F(Profiles, InventoryChunkRoundTripDropsUnknownItems) {
    hom::HOMInventory inventory(&items_);
    inventory.Add("rope", true);
    inventory.Add("rope", true);
    // The item table has no such item, but Add makes an entry all the same. The name is only dealt
    // with when saving and loading.
    inventory.Add("mystery", true);
    inventory.Add("oil", true);
    inventory.Use("oil", false);  // one use of two, unit kept
    inventory.Add("key", true);
    inventory.Use("key", false);  // quantity 0 is written too
    util::MemoryFile file;
    file.Open();
    ASSERT_TRUE(inventory.Save(file));
    // A header of 8 bytes and 258 for each of the four entries, 1040 in all. The spent key is
    // among them.
    ASSERT_EQ(file.GetPosition(), 8u + 4u * 258u);
    const uint8_t* bytes = file.GetData();
    EXPECT_EQ(0, std::memcmp(bytes, "\x01\x56\x4E\x49\x04\x00\x00\x00", 8));
    // The second entry starts at 8 + 258 = 266. Save writes a placeholder in place of a name that
    // the item table lacks.
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 8 + 258), "_UNKNOWN_ITEM");

    hom::HOMInventory loaded(&items_);
    vfs::FileData data;
    data.SetData(file.GetData(), int(file.GetPosition()), false);
    ASSERT_TRUE(loaded.Load(data));
    // The placeholder is not in the item table either, so Load skips that entry and still
    // succeeds; rope, oil and key remain.
    ASSERT_EQ(loaded.GetEntries().size(), 3u);
    EXPECT_EQ(loaded.Find("rope")->quantity, 2);
    EXPECT_EQ(loaded.Find("oil")->uses, 1);
    EXPECT_EQ(loaded.Find("key")->quantity, 0);
    EXPECT_EQ(loaded.Find("mystery"), nullptr);
}

TEST_F(Profiles, ANewStoreHoldsTheDefaultProfileAndItsChunkBytes) {
    hom::HOMProfiles profiles;
    ASSERT_EQ(profiles.Count(), 1);
    ASSERT_NE(profiles.GetCurrent(), nullptr);
    EXPECT_EQ(profiles.GetCurrent()->name, "YO!");
    EXPECT_EQ(profiles.GetCurrent()->GetItemStates().Count(), 0);
    EXPECT_TRUE(profiles.GetCurrent()->GetInventory().GetEntries().empty());

    const std::vector<uint8_t> bytes = SaveBytes(profiles);
    std::vector<uint8_t> expected = {0x01, 0x52, 0x50, 0x48, 0x01, 0x00, 0x00, 0x00};
    // Three text fields of 250 bytes, zero filled, with the name in the first.
    std::vector<uint8_t> fields(750, 0);
    std::memcpy(fields.data(), "YO!", 3);
    expected.insert(expected.end(), fields.begin(), fields.end());
    // Each profile carries two inner chunks after its texts, the item states and then the
    // inventory. Empty ones are just a tag and a count of 0, 8 bytes each.
    for (uint8_t b : {0x04, 0x53, 0x54, 0x49, 0, 0, 0, 0, 0x01, 0x56, 0x4E, 0x49, 0, 0, 0, 0})
        expected.push_back(b);
    EXPECT_EQ(bytes, expected);

    // The accessors reach the current profile's parts.
    hom::HOMProfiles& global = hom::HOMProfiles::Get();
    // The accessors go through the shared instance behind Get(), so the local store above has no
    // part in these checks.
    ASSERT_NE(hom::GetItemStateStore(), nullptr);
    EXPECT_EQ(hom::GetItemStateStore(), &global.GetCurrent()->GetItemStates());
    EXPECT_EQ(hom::GetInventory(), &global.GetCurrent()->GetInventory());
}

TEST_F(Profiles, SaveAndLoadRoundTripByteForByte) {
    hom::HOMProfiles profiles;
    profiles.GetCurrent()->text2 = "second";
    StoredObject lamp("kitchen_lamp");
    lamp.state.visible = true;
    lamp.state.pos = math::Vec2(0.3f, 0.7f);
    profiles.GetCurrent()->GetItemStates().Store(lamp);
    auto nora = std::make_unique<hom::HOMProfile>("Nora");
    // Index 5 lies past the only profile, so the new one is appended and can be found at index 1.
    // The current profile does not change.
    hom::HOMProfile* second = profiles.Add(nora, 5);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(profiles.Count(), 2);
    EXPECT_EQ(profiles.GetCurrent()->name, "YO!");
    const std::vector<uint8_t> bytes = SaveBytes(profiles);

    hom::HOMProfiles loaded;
    int position = 0;
    ASSERT_TRUE(LoadBytes(loaded, bytes, &position));
    EXPECT_EQ(position, int(bytes.size()));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.GetCurrent(), loaded.GetAt(0));
    EXPECT_EQ(loaded.GetAt(0)->text2, "second");
    EXPECT_EQ(loaded.GetAt(1)->name, "Nora");
    const hom::HOMItemStateEntry* entry = loaded.GetAt(0)->GetItemStates().Find("KITCHEN_LAMP");
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->state.pos.y, 0.7f);
    // Saving once more also compares what is not checked one by one above, such as the empty
    // texts, the flags and the inventories.
    EXPECT_EQ(SaveBytes(loaded), bytes);
}

TEST_F(Profiles, DamagedChunksStopWithTheProfilesReadSoFar) {
    hom::HOMProfiles source;
    for (const char* name : {"Ada", "Ben"}) {
        auto p = std::make_unique<hom::HOMProfile>(name);
        source.Add(p, 99);
    }
    const std::vector<uint8_t> bytes = SaveBytes(source);  // YO!, Ada, Ben
    // The size of a profile without entries: its three texts and the two empty inner chunks, 766
    // bytes.
    const size_t block = 750 + 8 + 8;

    hom::HOMProfiles profiles;
    int position = 0;
    // Ends inside the second profile's name.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 8 + block + 100);
    EXPECT_FALSE(LoadBytes(profiles, cut, &position));
    EXPECT_EQ(position, int(cut.size()));
    // A profile whose text fields are incomplete is not kept.
    ASSERT_EQ(profiles.Count(), 1);
    EXPECT_EQ(profiles.GetCurrent()->name, "YO!");
    // Damaged inner chunk of the second profile: wrong item-state tag.
    std::vector<uint8_t> damaged = bytes;
    // The first byte of the second profile's item-state tag, at 8 + 766 + 750 = 1524.
    damaged[8 + block + 750] = 0x99;
    EXPECT_FALSE(LoadBytes(profiles, damaged));
    // Unlike the cut above, the second profile stays, because its texts were read in full before
    // the inner chunk failed. Reading stops there, so Ben is missing.
    EXPECT_EQ(profiles.Count(), 2);
    EXPECT_EQ(profiles.GetAt(1)->name, "Ada");
    EXPECT_EQ(profiles.GetCurrent(), profiles.GetAt(0));
    // A wrong tag keeps the profiles; the position moved past the tag.
    ASSERT_TRUE(LoadBytes(profiles, bytes));
    std::vector<uint8_t> wrong = bytes;
    // Changes only the last byte of the tag, so the check has to cover all four.
    wrong[3] = 0x47;
    EXPECT_FALSE(LoadBytes(profiles, wrong, &position));
    EXPECT_EQ(position, 4);
    EXPECT_EQ(profiles.Count(), 3);
    // Fewer than four bytes, and a chunk cut after its tag.
    EXPECT_FALSE(LoadBytes(profiles, {0x01, 0x52}, &position));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(profiles.Count(), 3);
    // The tag is right but only one byte of the count is there. By then the old profiles have been
    // dropped, whereas a wrong tag leaves them in place.
    EXPECT_FALSE(LoadBytes(profiles, {0x01, 0x52, 0x50, 0x48, 0x01}));
    // Nothing read: the default profile is made again, so the accessors keep a profile.
    ASSERT_EQ(profiles.Count(), 1);
    EXPECT_EQ(profiles.GetCurrent()->name, "YO!");
    EXPECT_TRUE(LoadBytes(profiles, {0x01, 0x52, 0x50, 0x48, 0, 0, 0, 0}));
    EXPECT_EQ(profiles.Count(), 1);
    EXPECT_NE(profiles.GetCurrent(), nullptr);
}

TEST_F(Profiles, CountsAboveSevenAndNamesWithoutANulAreBounded) {
    hom::HOMProfiles source;
    // Six more beside the default profile fill the store to its limit of seven.
    for (int i = 1; i < 7; ++i) {
        auto p = std::make_unique<hom::HOMProfile>("P" + std::to_string(i));
        source.Add(p, -1);
    }
    ASSERT_EQ(source.Count(), 7);
    auto eighth = std::make_unique<hom::HOMProfile>("eighth");
    // A full store returns the current profile, not null. A caller learns that its profile was
    // refused from its own pointer, which is still set.
    EXPECT_EQ(source.Add(eighth, -1), source.GetCurrent());
    EXPECT_NE(eighth, nullptr);  // not taken: still the caller's
    EXPECT_EQ(source.Count(), 7);

    std::vector<uint8_t> bytes = SaveBytes(source);
    // The last 766 bytes are the block of the last profile. Appended once more, it makes an eighth
    // block, so the data goes on past the limit.
    const std::vector<uint8_t> block(bytes.end() - (750 + 16), bytes.end());
    bytes[4] = 9;  // claims nine profiles and holds eight blocks
    bytes.insert(bytes.end(), block.begin(), block.end());
    hom::HOMProfiles profiles;
    // The seven profiles are kept although the load reports failure, so false does not mean that
    // nothing was read.
    EXPECT_FALSE(LoadBytes(profiles, bytes));
    EXPECT_EQ(profiles.Count(), 7);
    EXPECT_EQ(log_.Count("Profile chunk holds 9 profiles; only 7 are read"), 1);

    std::vector<uint8_t> one = {0x01, 0x52, 0x50, 0x48, 1, 0, 0, 0};
    // Only the bytes after the header are filled, so all three text fields are solid 'n'. Each
    // must be cut to 249 characters on its own and not run on into the next.
    one.resize(8 + 750, 'n');  // a name field without a NUL
    for (uint8_t b : {0x04, 0x53, 0x54, 0x49, 0, 0, 0, 0, 0x01, 0x56, 0x4E, 0x49, 0, 0, 0, 0})
        one.push_back(b);
    ASSERT_TRUE(LoadBytes(profiles, one));
    EXPECT_EQ(profiles.GetCurrent()->name, std::string(249, 'n'));
    EXPECT_EQ(profiles.GetCurrent()->text3, std::string(249, 'n'));
    EXPECT_EQ(SaveBytes(profiles).size(), one.size());
}

TEST_F(Profiles, AddOverTheCurrentProfileMakesTheNewOneCurrent) {
    hom::HOMProfiles profiles;
    auto other = std::make_unique<hom::HOMProfile>("Other");
    profiles.Add(other, -1);
    auto replacement = std::make_unique<hom::HOMProfile>("Replacement");
    // Index 0 is the current profile. Add replaces it instead of inserting, so the count stays at
    // 2, and the current pointer has to move to the new profile.
    hom::HOMProfile* added = profiles.Add(replacement, 0);
    // A successful Add takes ownership and leaves the caller's pointer null.
    EXPECT_EQ(replacement, nullptr);
    EXPECT_EQ(profiles.GetCurrent(), added);
    EXPECT_EQ(profiles.GetCurrent()->name, "Replacement");
    EXPECT_EQ(profiles.Count(), 2);
    auto second = std::make_unique<hom::HOMProfile>("Second");
    profiles.Add(second, 1);  // not the current one: the current stays
    EXPECT_EQ(profiles.GetCurrent(), added);
    EXPECT_EQ(profiles.GetAt(1)->name, "Second");
    profiles.Clear();
    // Clear leaves no profile at all. A Load that reads none puts the default one back, so callers
    // of GetCurrent have to expect null only after Clear.
    EXPECT_EQ(profiles.GetCurrent(), nullptr);
    EXPECT_EQ(profiles.Count(), 0);
}

}  // namespace
