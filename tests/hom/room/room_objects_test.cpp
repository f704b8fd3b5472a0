// Room objects answering hit tests (through the image's alpha, in drawn units), the room
// manager's stack, listeners and free list, and the asset cache's unloading of old rooms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/res_man.h"
#include "hom/items/hom_item_sprite.h"
#include "render/image.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMItem;
using hom::HOMRoom;
using hom::HOMRoomManager;
using roomtest::RoomTest;

class RoomObjects : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // 20 x 20: the left half opaque, the right half clear.
        std::vector<uint32_t> half(400);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) half[size_t(y * 20 + x)] = x < 10 ? 0xFFFFFFFFu : 0u;
        PutImage("den/half.tga", 20, 20, half);
        // A layer twice as wide as its image: the image shows once at its size, then again.
        PutText("den/den.lua", R"(
Layers = {
   { Name = "rug", Image = "half.tga", X = 100, Y = 100, Width = 40, Height = 20, LayerID = 5 },
   { Name = "vase", Image = "half.tga", X = 300, Y = 100, Width = 40, Height = 20, LayerID = 4 },
   { Name = "lid", Image = "half.tga", X = 100, Y = 100, Width = 20, Height = 20, LayerID = 1 },
})");
        PutTables(R"({ Name = "den", File = "den/den.lua" },)",
                  R"({ Name = "vase", IsVisible = true, IsActive = true },
   { Name = "lid", IsVisible = true, IsActive = true },)");
    }
};

TEST_F(RoomObjects, ItemsAreHitThroughTheirImagesAlphaInDrawnUnits) {
    HOMRoom* room = LoadRoom("den");
    ASSERT_NE(room, nullptr);
    HOMItem* vase = room->FindItem("vase");
    ASSERT_NE(vase, nullptr);
    ASSERT_NE(static_cast<hom::HOMItemSprite*>(vase)->GetSprite().GetMask(), nullptr);
    struct Case {
        float x;
        bool hit;
    };
    // Drawn: opaque 300..310, clear 310..320, opaque again 320..330, clear 330..340.
    for (const Case& c :
         {Case{303, true}, Case{315, false}, Case{325, true}, Case{335, false}, Case{345, false}}) {
        EXPECT_EQ(vase->HitTest(Px(c.x, 110)), c.hit) << c.x;
    }
    // A decoration has no mask: its rectangle answers.
    HOMItem* rug = room->FindItem("rug");
    EXPECT_TRUE(rug->HitTest(Px(135, 110)));
    // Picking finds the top-most active item only.
    EXPECT_EQ(room->GetItems().PickItem(Px(105, 110), hom::PICK_ITEM, -1), room->FindItem("lid"));
    EXPECT_EQ(room->GetItems().PickItem(Px(115, 110), hom::PICK_ITEM, -1), nullptr);
    EXPECT_EQ(room->GetItems().PickItem(Px(115, 110), hom::PICK_DECORATION, -1), rug);
    vase->SetActive(false);  // an inactive item is not hit at all
    EXPECT_FALSE(vase->HitTest(Px(303, 110)));
    EXPECT_EQ(room->GetItems().PickItem(Px(303, 110), hom::PICK_ITEM, -1), nullptr);
}

TEST_F(RoomObjects, HiddenFadedAndRotatedObjectsAreHitAsDrawn) {
    HOMRoom* room = LoadRoom("den");
    ASSERT_NE(room, nullptr);
    HOMItem* rug = room->FindItem("rug");  // 40 x 20 at (100, 100)
    rug->SetRotation(90.0f);
    // Turned about its centre (120, 110): it now stands 20 wide and 40 high.
    EXPECT_TRUE(rug->HitTest(Px(120, 128)));
    EXPECT_FALSE(rug->HitTest(Px(136, 110)));
    rug->SetRotation(0.0f);
    EXPECT_TRUE(rug->HitTest(Px(136, 110)));
    rug->SetVisible(false);
    EXPECT_FALSE(rug->HitTest(Px(136, 110)));
    rug->SetVisible(true);
    rug->SetExcluded(true);
    EXPECT_FALSE(rug->HitTest(Px(136, 110)));
}

// Counts its updates; the first one may move it to another layer and sort the room, or add an
// object behind everything and sort (as START_CUTSCENE or an effect does).
class CountingItem : public hom::HOMItemSprite {
public:
    CountingItem(HOMRoom* room, int to_layer, bool add)
        : HOMItemSprite(room), to_layer_(to_layer), add_(add) {}
    void Update(float seconds) override {
        HOMItemSprite::Update(seconds);
        if (++updates == 1 && GetRoom()) {
            if (to_layer_ >= 0) {
                SetLayerID(to_layer_);
                GetRoom()->SortItems();
            }
            if (add_) {
                auto* front = new CountingItem(GetRoom(), -1, false);
                front->Init("added", "", 0, 0, 1, 1, 50, "");
                GetRoom()->GetItems().Add(front);
                GetRoom()->SortItems();
            }
        }
    }
    int updates = 0;

private:
    int to_layer_;
    bool add_;
};

TEST_F(RoomObjects, TheObjectWalkUpdatesEachObjectOnceWhenTheRoomIsSortedDuringIt) {
    struct Case {
        const char* what;
        int to_layer;
        bool add;
    } const cases[] = {
        {"moved to the back", 99, false},
        {"moved to the front", 0, false},
        {"adds an object behind", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HOMRoom* room = LoadRoom("den");
        ASSERT_NE(room, nullptr);
        std::vector<CountingItem*> made;
        for (int layer : {30, 20, 10}) {
            auto* item =
                new CountingItem(room, layer == 20 ? c.to_layer : -1, layer == 20 && c.add);
            item->Init("count" + std::to_string(layer), "", 0, 0, 1, 1, layer, "");
            room->GetItems().Add(item);
            made.push_back(item);
        }
        room->SortItems();
        room->Update(0.1f);
        for (CountingItem* item : made) EXPECT_EQ(item->updates, 1) << item->GetName();
        // An object added during the walk waits for the next frame or runs once now.
        auto* added = dynamic_cast<CountingItem*>(room->FindItem("added"));
        if (c.add) {
            ASSERT_NE(added, nullptr);
            EXPECT_LE(added->updates, 1);
        }
        room->Update(0.1f);
        for (CountingItem* item : made) EXPECT_EQ(item->updates, 2) << item->GetName();
    }
}

TEST_F(RoomObjects, FlagChangesAreStoredAndComeBackWithTheNextLoad) {
    HOMRoom* room = LoadRoom("den");
    ASSERT_NE(room, nullptr);
    room->FindItem("vase")->SetActive(false);
    const hom::HOMItemStateEntry* entry = hom::GetItemStateStore()->Find("den_vase");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->state.active);
    HOMRoom* again = LoadRoom("den");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->FindItem("vase")->IsActive());
    again->FindItem("vase")->Reset();  // back to the record, the entry dropped
    EXPECT_TRUE(again->FindItem("vase")->IsActive());
    EXPECT_EQ(hom::GetItemStateStore()->Find("den_vase"), nullptr);
}

// ---- room manager ------------------------------------------------------------------------------

class Manager : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        PutText("r/a.lua", "Layers = {}");
        PutTables(R"({ Name = "ra", File = "r/a.lua" },
   { Name = "rb", File = "r/a.lua" },)",
                  "",
                  R"({ Name = "ra", Type = "room", OnActivate = "on_a", OnDeactivate = "off_a" },
   { Name = "rb", Type = "room", OnActivate = "on_b", OnDeactivate = "off_b" },)");
    }
};

TEST_F(Manager, TheStackFiresDeactivateAndActivateAndRecyclesRooms) {
    HOMRoomManager& m = HOMRoomManager::Get();
    HOMRoom* a = m.AcquireRoom();
    HOMRoom* b = m.AcquireRoom();
    ASSERT_TRUE(a->Load("ra"));
    ASSERT_TRUE(b->Load("rb"));
    EXPECT_EQ(m.GetTopRoom(), b);
    EXPECT_EQ(m.FindActiveRoom("RA"), a);
    EXPECT_EQ(m.FindActiveRoom(""), nullptr);
    std::vector<const HOMRoom*> heard;
    int key = 0;
    m.AddListener(
        &key, [&](HOMRoom* r, const void*, void*) { heard.push_back(r); }, nullptr);
    sounds_.calls.clear();

    m.ReleaseRoom(b);  // the top: off for it, on for the one below
    EXPECT_EQ(sounds_.calls, (std::vector<std::string>{"sound:off_b", "sound:on_a"}));
    EXPECT_EQ(b->GetItems().Count(), 0);
    m.ReleaseRoom(a);  // the last: only its own off
    EXPECT_EQ(sounds_.calls.back(), "sound:off_a");
    EXPECT_EQ(heard, (std::vector<const HOMRoom*>{b, a}));
    EXPECT_EQ(m.GetTopRoom(), nullptr);
    EXPECT_EQ(m.GetFreeCount(), 2);
    EXPECT_EQ(m.AcquireRoom(), b);  // the first released comes back first
    EXPECT_EQ(m.AcquireRoom(), a);
    m.RemoveListener(&key);
    m.ReleaseRoom(a);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Manager, ARoomTheManagerDidNotHandOutIsLeftToItsOwner) {
    HOMRoomManager& m = HOMRoomManager::Get();
    HOMRoom* mine = LoadRoom("ra");
    ASSERT_NE(mine, nullptr);
    int heard = 0;
    m.AddListener(
        this, [&](HOMRoom*, const void*, void*) { ++heard; }, nullptr);
    m.ReleaseRoom(mine);
    m.RemoveListener(this);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(log_.Has("was not handed out by the room manager"));
    EXPECT_EQ(mine->GetName(), "ra");  // still the test's, not deleted, not recycled
    EXPECT_EQ(m.GetFreeCount(), 0);
    m.ReleaseRoom(nullptr);
}

// ---- asset cache -------------------------------------------------------------------------------

class AssetCache : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        std::string rooms;
        for (int i = 1; i <= 6; ++i) {
            const std::string n = std::to_string(i);
            PutSolid("c/own" + n + ".tga", 4, 4);
            PutText("c/room" + n + ".lua",
                    "Layers = { { Name = 'a', Image = 'own" + n +
                        ".tga', Width = 4, Height = 4 }, { Name = 'b', Image = 'shared.tga', "
                        "Width = 4, Height = 4 } }");
            rooms += "{ Name = 'room" + n + "', File = 'c/room" + n + ".lua'" +
                     (i == 6 ? ", UnmanagedAssets = true" : "") + " },\n";
        }
        PutSolid("c/shared.tga", 4, 4);
        PutTables(rooms, "");
    }
    static bool Loaded(const std::string& image) {
        res::ResourceFile* r = res::ResMan::GetInstance().Find(image);
        return r && r->GetState() != res::ResourceFile::STATE_UNLOADED;
    }
};

TEST_F(AssetCache, ARoomsImagesGoAfterFourOtherRoomsLoaded) {
    HOMRoom* first = LoadRoom("room1");  // kept by its owner (a game state), not on the stack
    ASSERT_NE(first, nullptr);
    hom::HOMRoomAssetCache& cache = hom::HOMRoomAssetCache::Get();
    ASSERT_NE(cache.Find("room1"), nullptr);
    EXPECT_EQ(cache.Find("room1")->images.size(), 2u);
    for (int i = 2; i <= 4; ++i) ASSERT_NE(LoadRoom("room" + std::to_string(i)), nullptr);
    EXPECT_TRUE(Loaded("c/own1.tga"));
    EXPECT_EQ(cache.Find("room1")->age, 3);
    ASSERT_NE(LoadRoom("room5"), nullptr);  // the fourth other room
    EXPECT_FALSE(Loaded("c/own1.tga"));
    EXPECT_TRUE(Loaded("c/shared.tga"));  // the loading room uses it too
    EXPECT_TRUE(Loaded("c/own2.tga"));
    EXPECT_EQ(cache.Find("room1"), nullptr);
    // Loading it again starts a new entry.
    ASSERT_NE(LoadRoom("room1"), nullptr);
    EXPECT_NE(cache.Find("room1"), nullptr);
    EXPECT_EQ(cache.Find("room1")->age, 0);
}

TEST_F(AssetCache, ActiveAndUnmanagedRoomsKeepTheirImages) {
    HOMRoomManager& m = HOMRoomManager::Get();
    HOMRoom* active = m.AcquireRoom();
    ASSERT_TRUE(active->Load("room1"));
    ASSERT_NE(LoadRoom("room6"), nullptr);  // unmanaged: no entry
    EXPECT_EQ(hom::HOMRoomAssetCache::Get().Find("room6"), nullptr);
    for (int i = 2; i <= 5; ++i) ASSERT_NE(LoadRoom("room" + std::to_string(i)), nullptr);
    EXPECT_TRUE(Loaded("c/own1.tga"));  // on the manager's stack: it did not age
    EXPECT_TRUE(Loaded("c/own6.tga"));
    EXPECT_EQ(hom::HOMRoomAssetCache::Get().Find("room1")->age, 0);
    m.ReleaseRoom(active);
}

}  // namespace
