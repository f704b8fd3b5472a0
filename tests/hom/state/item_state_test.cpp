// The item state store: Apply, Store, SetFlags, Remove and its chunk.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/memory_file.h"
#include "core/vfs.h"
#include "hom/state/hom_item_state.h"

namespace {

// A room object as the store sees it.
class Object : public hom::HOMStatefulObject {
public:
    explicit Object(std::string key) : key_(std::move(key)) {}
    std::string GetStateKey() const override { return key_; }
    bool SavesState() const override { return saves; }
    bool IsExcluded() const override { return excluded; }
    hom::HOMObjectState GetObjectState() const override { return state; }
    void SetObjectState(const hom::HOMObjectState& s) override {
        state = s;
        ++applied;
    }
    hom::HOMObjectState state;
    bool saves = true;
    bool excluded = false;
    // Counts the SetObjectState calls, so a test can tell an object that Apply left alone from one
    // that was given equal values.
    int applied = 0;

private:
    std::string key_;
};

std::vector<uint8_t> Saved(hom::HOMItemStateStore& store) {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(store.Save(file));
    // After Save the position is the end of the written bytes, so this range is the chunk itself.
    // It is copied because the buffer goes away with the local file.
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetPosition());
}

// Loads `bytes` into `store` through a file record as the profile loader hands it over.
bool LoadBytes(hom::HOMItemStateStore& store, const std::vector<uint8_t>& bytes,
               int* position = nullptr) {
    vfs::FileData data;
    data.SetData(const_cast<uint8_t*>(bytes.data()), int(bytes.size()), false);
    const bool ok = store.Load(data);
    // Set after a failed load too, because the damage tests check how far the reader got.
    if (position) *position = data.position;
    return ok;
}

TEST(ItemStateStore, KeysJoinTheRoomRecordNameAndTheObjectName) {
    EXPECT_EQ(hom::MakeStateKey("kitchen", "lamp"), "kitchen_lamp");
    EXPECT_EQ(hom::MakeStateKey("", "lamp"), "lamp");
}

TEST(ItemStateStore, StoreAndApplyCarryPositionRotationAndFlags) {
    hom::HOMItemStateStore store;
    Object lamp("kitchen_lamp");
    lamp.state.pos = math::Vec2(0.25f, 0.5f);
    lamp.state.rotation = 30.0f;
    lamp.state.active = lamp.state.visible = lamp.state.glow = true;
    store.Store(lamp);
    ASSERT_EQ(store.Count(), 1);

    Object again("KITCHEN_LAMP");  // the same key in another case
    store.Apply(again);
    EXPECT_EQ(again.applied, 1);
    EXPECT_FLOAT_EQ(again.state.pos.x, 0.25f);
    EXPECT_FLOAT_EQ(again.state.rotation, 30.0f);
    EXPECT_TRUE(again.state.active && again.state.visible && again.state.glow);
    EXPECT_FALSE(again.state.hint || again.state.sparkle || again.state.killed);

    Object stranger("cellar_lamp");
    store.Apply(stranger);
    EXPECT_EQ(stranger.applied, 0);

    // This object shares its key with the stored entry, so a lookup would find it. Only
    // SavesState() returning false keeps Apply, Store and SetFlags from doing anything.
    Object silent("kitchen_lamp");
    silent.saves = false;
    store.Apply(silent);
    EXPECT_EQ(silent.applied, 0);
    silent.state.killed = true;
    store.Store(silent);
    store.SetFlags(silent, 1, 1, 1, 1, 1, 1);
    EXPECT_FALSE(store.Find("kitchen_lamp")->state.killed);

    store.Remove(silent);  // whatever its flag
    EXPECT_EQ(store.Count(), 0);
}

TEST(ItemStateStore, AnExcludedObjectIsStoredInvisible) {
    hom::HOMItemStateStore store;
    Object bottle("bottle");
    bottle.state.visible = true;
    bottle.excluded = true;
    store.Store(bottle);
    // The object itself still reports visible = true; Store overrides that flag in the entry
    // because the object is excluded. The reload below shows that the override reaches the chunk
    // as well.
    EXPECT_FALSE(store.Find("bottle")->state.visible);
    hom::HOMItemStateStore reloaded;
    ASSERT_TRUE(LoadBytes(reloaded, Saved(store)));
    EXPECT_FALSE(reloaded.Find("bottle")->state.visible);
}

TEST(ItemStateStore, SetFlagsChangesSingleFlagsAndCreatesAMissingEntryFirst) {
    hom::HOMItemStateStore store;
    Object key("key");
    key.state.visible = key.state.active = true;
    key.state.pos = math::Vec2(0.1f, 0.2f);

    // Hiding an item that has no entry yet stores it hidden, with its other state.
    store.SetFlags(key, -1, 0, -1, -1, -1, -1);
    // The same pointer is read again after the second SetFlags, so that call has to change the
    // entry in place rather than replace it.
    const hom::HOMItemStateEntry* entry = store.Find("key");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->state.visible);
    EXPECT_TRUE(entry->state.active);
    EXPECT_FLOAT_EQ(entry->state.pos.y, 0.2f);

    // The first argument is active and the second visible. 0 clears a flag, -1 leaves it as it
    // was, and a positive value sets it, 5 just as well as 1.
    store.SetFlags(key, 0, -1, 5, 1, -1, 0);
    EXPECT_FALSE(entry->state.active);
    EXPECT_FALSE(entry->state.visible);
    EXPECT_TRUE(entry->state.hint);
    EXPECT_TRUE(entry->state.sparkle);
    EXPECT_FALSE(entry->state.killed);

    Object fresh("fresh");
    fresh.state.glow = true;
    // With -1 throughout nothing is changed, yet the missing entry is still created from the
    // object's own state, which is why glow is set in it.
    store.SetFlags(fresh, -1, -1, -1, -1, -1, -1);
    ASSERT_NE(store.Find("fresh"), nullptr);
    EXPECT_TRUE(store.Find("fresh")->state.glow);
}

TEST(ItemStateStore, ChunkLayout) {
    hom::HOMItemStateStore store;
    Object lamp("kitchen_lamp");
    lamp.state.pos = math::Vec2(1.0f, -2.0f);
    lamp.state.rotation = 0.5f;
    lamp.state.visible = lamp.state.killed = true;
    store.Store(lamp);
    const std::vector<uint8_t> bytes = Saved(store);
    // The header is 8 bytes, a tag and a count. An entry is 268: a 250-byte key field, 6 flag
    // bytes and three 4-byte floats.
    ASSERT_EQ(bytes.size(), 8u + 268u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0x04, 0x53, 0x54, 0x49, 1, 0, 0, 0}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[8])), "kitchen_lamp");
    // "kitchen_lamp" has 12 characters; the rest of the 250-byte field must be zero, so equal
    // stores give equal bytes.
    for (size_t i = 8 + 12; i < 8 + 250; ++i) ASSERT_EQ(bytes[i], 0) << i;
    // The flags start at 8 + 250 = 258, one byte each. The second is visible and the fifth is
    // killed, the two set above.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 258, bytes.begin() + 264),
              (std::vector<uint8_t>{0, 1, 0, 0, 1, 0}));
    // Little-endian floats in the order x, y, rotation: 1.0 is 0x3F800000, -2.0 is 0xC0000000 and
    // 0.5 is 0x3F000000. They start at 258 + 6 = 264 and end the chunk at 276.
    const uint8_t floats[] = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00,
                              0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F};
    EXPECT_EQ(0, std::memcmp(&bytes[264], floats, 12));
}

TEST(ItemStateStore, LoadReadsFlagBytesAsSignedAndIgnoresRepeatedKeys) {
    std::vector<uint8_t> bytes = {0x04, 0x53, 0x54, 0x49, 2, 0, 0, 0};
    auto entry = [&](const char* key, uint8_t active) {
        // The zero fill gives the key its NUL and leaves the other flags and the floats at 0.
        std::vector<uint8_t> e(268, 0);
        std::memcpy(e.data(), key, std::strlen(key));
        e[250] = active;
        // 0x80 is -128 as a signed byte. A test for nonzero would call visible set; only a test
        // for greater than zero leaves it off.
        e[251] = 0x80;
        bytes.insert(bytes.end(), e.begin(), e.end());
    };
    entry("door", 0x01);
    // Differs from the first key in case only and carries active = 0, so the check on active below
    // would fail if the later entry won.
    entry("DOOR", 0x00);
    hom::HOMItemStateStore store;
    ASSERT_TRUE(LoadBytes(store, bytes));
    ASSERT_EQ(store.Count(), 1);
    EXPECT_TRUE(store.Find("door")->state.active);    // 0x01: set; the repeat is ignored
    EXPECT_FALSE(store.Find("door")->state.visible);  // 0x80: negative, not set
}

TEST(ItemStateStore, DamagedChunksKeepWhatWasRead) {
    hom::HOMItemStateStore full;
    for (const char* key : {"a", "b", "c"}) {
        Object o(key);
        full.Store(o);
    }
    const std::vector<uint8_t> bytes = Saved(full);

    hom::HOMItemStateStore store;
    int position = 0;
    // Cut inside the third entry's key: two entries stay.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 8 + 2 * 268 + 100);
    EXPECT_FALSE(LoadBytes(store, cut, &position));
    EXPECT_EQ(store.Count(), 2);
    // The cut leaves 8 + 536 + 100 = 644 bytes. The short key read uses up the last 100, so the
    // position ends at the end of the data.
    EXPECT_EQ(position, int(cut.size()));
    // Cut inside the floats of the first entry.
    cut.assign(bytes.begin(), bytes.begin() + 8 + 260);
    // 260 bytes cover the key, the flags and one float. The store still held two entries from the
    // load before, so the count of 0 shows that a good header empties it before the entries are
    // read.
    EXPECT_FALSE(LoadBytes(store, cut));
    EXPECT_EQ(store.Count(), 0);
    // A wrong tag leaves the store alone; the position moved past the tag.
    std::vector<uint8_t> wrong = bytes;
    wrong[0] = 0x05;
    ASSERT_TRUE(LoadBytes(store, bytes));
    EXPECT_FALSE(LoadBytes(store, wrong, &position));
    EXPECT_EQ(store.Count(), 3);
    EXPECT_EQ(position, 4);
    // Fewer than four bytes.
    EXPECT_FALSE(LoadBytes(store, {0x04, 0x53}, &position));
    EXPECT_EQ(position, 2);
    // Count 0 (and a negative count) empties the store and succeeds.
    EXPECT_TRUE(LoadBytes(store, {0x04, 0x53, 0x54, 0x49, 0, 0, 0, 0}));
    EXPECT_EQ(store.Count(), 0);
    ASSERT_TRUE(LoadBytes(store, bytes));
    // The count is read as signed: four 0xFF bytes are -1. The store was filled again just before,
    // so the empty result comes from this load.
    EXPECT_TRUE(LoadBytes(store, {0x04, 0x53, 0x54, 0x49, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(store.Count(), 0);
}

TEST(ItemStateStore, LongKeysAreCutToTheFieldAndKeysWithoutANulAreBounded) {
    hom::HOMItemStateStore store;
    Object long_key(std::string(300, 'k'));
    store.Store(long_key);
    const std::vector<uint8_t> bytes = Saved(store);
    ASSERT_EQ(bytes.size(), 8u + 268u);
    // Byte 249 is the last of the key field and stays NUL, so 249 of the 300 characters survive.
    EXPECT_EQ(bytes[8 + 249], 0);
    hom::HOMItemStateStore reloaded;
    ASSERT_TRUE(LoadBytes(reloaded, bytes));
    ASSERT_EQ(reloaded.Count(), 1);
    EXPECT_EQ(reloaded.GetEntries()[0]->key, std::string(249, 'k'));

    std::vector<uint8_t> no_nul = bytes;
    // Overwrites the NUL as well, so the key runs straight into the flag bytes. The reader has to
    // stop at 249 characters by itself instead of searching for an end.
    std::memset(&no_nul[8], 'z', 250);
    ASSERT_TRUE(LoadBytes(reloaded, no_nul));
    EXPECT_EQ(reloaded.GetEntries()[0]->key, std::string(249, 'z'));
    EXPECT_EQ(Saved(reloaded).size(), bytes.size());
}

}  // namespace
