// Rooms loaded from infos/room.lua and their layer scripts: the layer-name grammar, the
// failures that are logged, the layer order, the image paths, blending and the entry actions.
#include <gtest/gtest.h>

#include "core/res_man.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_sprite.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMItem;
using hom::HOMItemSprite;
using hom::HOMLayerName;
using hom::HOMRoom;
using roomtest::RoomTest;

// Each row gives a layer string and the three parts expected from it. A plain name already comes
// out with the kind "sprite", while "chest[]" keeps an empty kind and "lamp[nosuchkind]" keeps its
// unknown one: the parser doesn't check kinds, the factory test below covers what becomes of them.
TEST(LayerNames, TheGrammarSplitsNameKindAndParameter) {
    struct Case {
        const char* layer;
        const char* base;
        const char* kind;
        const char* parameter;
    };
    const Case cases[] = {
        {"chest[sprite:rooms/x.png]", "chest", "sprite", "rooms/x.png"},
        {"chest[]", "chest", "", ""},
        {"[x]", "[x]", "sprite", ""},  // a bracket at the start is part of the name
        {"$sky", "sky", "bgscene", ""},
        {"#lamp", "lamp", "sprite", ""},
        {"lamp[nosuchkind]", "lamp", "nosuchkind", ""},
        {"door[cutscene:a:b]", "door", "cutscene", "a:b"},  // the first ':' splits
        {"door[:x]", "door", ":x", ""},                     // ':' at the start is the kind
        {"a]b[c", "a]b[c", "sprite", ""},                   // the last ']' lies before the '['
        {"plain", "plain", "sprite", ""},
    };
    for (const Case& c : cases) {
        // A fresh result per row, so a field the parser failed to set can't pass by keeping the
        // value of the row before.
        HOMLayerName n;
        ASSERT_TRUE(hom::ParseLayerName(c.layer, n)) << c.layer;
        EXPECT_EQ(n.base, c.base) << c.layer;
        EXPECT_EQ(n.kind, c.kind) << c.layer;
        EXPECT_EQ(n.parameter, c.parameter) << c.layer;
    }
    HOMLayerName n;
    // The empty string is the one input here that gives no name at all.
    EXPECT_FALSE(hom::ParseLayerName("", n));
}

// The fallback to a sprite belongs to the factory, not to the parser, which hands "nosuchkind" and
// "" through unchanged.
TEST(LayerNames, AnUnknownOrEmptyKindMakesASprite) {
    hom::HOMItemFactory& factory = hom::HOMItemFactory::Get();
    // Both makers return null, so if either registration had replaced the sprite maker or the
    // fallback, the loop below would get null items.
    EXPECT_FALSE(factory.Register("sprite", [](HOMRoom*) { return nullptr; }));  // taken
    EXPECT_FALSE(factory.Register("", [](HOMRoom*) { return nullptr; }));
    for (const char* layer : {"lamp[nosuchkind]", "chest[]", "#lamp", "plain"}) {
        HOMLayerName n;
        // The room is null here: creating an item from its layer name must work without one.
        std::unique_ptr<HOMItem> item = factory.CreateFromLayerName(layer, nullptr, n);
        ASSERT_NE(item, nullptr) << layer;
        EXPECT_EQ(item->GetKindName(), "sprite") << layer;
    }
    HOMLayerName n;
    // An empty layer name gets no fallback sprite but null, in line with ParseLayerName returning
    // false for it.
    EXPECT_EQ(factory.CreateFromLayerName("", nullptr, n), nullptr);
}

// Holds one good room, "hall", and several odd ones. Only "key" and "chest" have object rows, so
// "wall" and "glow" load without a record.
class RoomLoad : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        PutSolid("hall/wall.tga", 64, 48, 0xFF112233u);
        PutSolid("hall/chest.tga", 32, 16, 0xFF445566u);
        PutSolid("hall/glow.tga", 16, 16, 0x80FFFFFFu);
        PutSolid("rooms/x.tga", 8, 8, 0xFFFF0000u);
        // The layers are listed with LayerIDs 1, 10, 5, 3, so the script's order can't pass for
        // the sorted one. The string among them isn't a table and must be skipped without losing
        // the layers after it.
        PutText("hall/hall.lua", R"(
Layers = {
   { Name = "key", Image = "chest.tga", X = 100, Y = 200, Width = 32, Height = 16, LayerID = 1 },
   "not a layer",
   { Name = "wall", Image = "wall.tga", X = 0, Y = 0, Width = 64, Height = 48, LayerID = 10 },
   { Name = "chest[sprite:rooms/x.tga]", Image = "chest.tga", X = 8, Y = 8, Width = 8, Height = 8, LayerID = 5 },
   { Name = "glow", Image = "glow.tga", X = 0, Y = 0, Width = 16, Height = 16, LayerID = 3, BlendMode = "blendmode.multiply" },
})");
        PutText("hall/broken.lua", "Layers = { this is not lua");
        // The script builds its layers in a loop, named thing1 to thing10000, so the last name
        // proves that the end of the list was reached.
        PutText("hall/crowd.lua",
                "Layers = {} for i = 1, 10000 do Layers[i] = { Name = 'thing' .. i, Image = "
                "'wall.tga', X = i % 1000, Y = 0, Width = 4, Height = 4, LayerID = 1 } end");
        // No test writes hall/nowhere.lua, and flat.lua is written only by the folder test, which
        // needs a path without a slash.
        PutTables(R"(
   { Name = "hall", File = "hall/hall.lua", OnEnter = "INTRO" },
   { Name = "broken", File = "hall/broken.lua" },
   { Name = "crowd", File = "hall/crowd.lua" },
   { Name = "missing", File = "hall/nowhere.lua" },
   { Name = "flat", File = "flat.lua" },)",
                  R"({ Name = "key", IsVisible = true, IsActive = true },
   { Name = "chest" },)");
    }
    // Keeps the list's own order, which is the draw order the sorting test compares.
    static std::vector<std::string> Names(const HOMRoom& room) {
        std::vector<std::string> out;
        for (const HOMItem* item : room.GetItems().Items()) out.push_back(item->GetName());
        return out;
    }
};

// Two kinds of failure differ in what they leave behind: an unknown name leaves no record, while a
// script that is absent or doesn't parse fails after the record was found.
TEST_F(RoomLoad, UnknownRoomsAndFailingScriptsAreLoggedAndLeaveTheRoomEmpty) {
    HOMRoom room;
    EXPECT_FALSE(room.Load("nowhere"));
    EXPECT_TRUE(log_.Has("Unable to load room nowhere"));
    EXPECT_EQ(room.GetRecord(), nullptr);

    for (const char* name : {"broken", "missing"}) {
        HOMRoom r;
        EXPECT_FALSE(r.Load(name)) << name;
        EXPECT_NE(r.GetRecord(), nullptr);  // the record stays set
        EXPECT_EQ(r.GetItems().Count(), 0);
        // The loading flag has to be cleared on the failing path too, or the room would go on
        // counting as loading.
        EXPECT_FALSE(r.IsLoading());
    }
    EXPECT_TRUE(log_.Has("Unable to load script hall/broken.lua!"));
    EXPECT_TRUE(log_.Has("Unable to load script hall/nowhere.lua!"));
}

TEST_F(RoomLoad, LayersAreSortedBackToFrontAndTakeTheirImagesFromTheFolder) {
    HOMRoom* room = LoadRoom("hall");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetFolder(), "hall");
    // A higher LayerID lies further back, so it is drawn first.
    EXPECT_EQ(Names(*room), (std::vector<std::string>{"wall", "chest", "glow", "key"}));

    auto* key = dynamic_cast<HOMItemSprite*>(room->FindItem("key"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetImagePath(), "hall/chest.tga");
    // Positions and sizes are stored as fractions of a 1024 x 768 screen: X = 100 becomes about
    // 0.098 and Height = 16 about 0.021.
    EXPECT_NEAR(key->GetPosition().x, 100.0f / 1024.0f, 1e-6f);
    EXPECT_NEAR(key->GetSize().y, 16.0f / 768.0f, 1e-6f);
    EXPECT_EQ(key->GetPickClass(), hom::PICK_ITEM);
    EXPECT_TRUE(key->IsVisible());
    // The record's flags: an item whose row omits them starts hidden and inactive.
    HOMItem* chest = room->FindItem("chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->IsVisible());
    EXPECT_FALSE(chest->IsActive());
    // The wall has no object row, which makes it a decoration; the key has one and is picked as an
    // item.
    EXPECT_EQ(room->FindItem("wall")->GetPickClass(), hom::PICK_DECORATION);

    // The parameter is the exact path; the layer's Image is not loaded.
    EXPECT_EQ(static_cast<HOMItemSprite*>(chest)->GetImagePath(), "rooms/x.tga");
    EXPECT_TRUE(static_cast<HOMItemSprite*>(chest)->GetSprite().HasImage());
    // Both "key" and "chest" name chest.tga as their Image. One user shows that the chest's
    // parameter replaced its Image instead of loading beside it.
    EXPECT_EQ(res::ResMan::GetInstance().Find("hall/chest.tga")->GetUsers(), 1);  // key only

    EXPECT_EQ(room->FindItem("glow")->GetBlendMode(), hom::BLEND_MULTIPLY);
    EXPECT_EQ(room->FindItem("wall")->GetBlendMode(), hom::BLEND_NORMAL);
}

// A room of 10,000 things holds them all.
TEST_F(RoomLoad, ARoomOfTenThousandThingsHoldsThemAll) {
    HOMRoom* room = LoadRoom("crowd");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetItems().Count(), 10000);
    EXPECT_NE(room->FindItem("thing10000"), nullptr);
    EXPECT_FALSE(log_.Has("Layers has")) << log_.All();
}

TEST_F(RoomLoad, AMultiplyLayerIsDrawnAdditive) {
    HOMRoom* room = LoadRoom("hall");
    ASSERT_NE(room, nullptr);
    // With the other layers hidden, the first draw call found below must be the glow's.
    for (HOMItem* item : room->GetItems().Items())
        if (item->GetName() != "glow") item->SetVisible(false);
    fake_->ClearCalls();
    room->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    const std::vector<std::string> calls = fake_->calls();
    // Gives the index of the first matching call, or -1 when there is none.
    auto at = [&](const std::string& c) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == c) return int(i);
        return -1;
    };
    // The blend state has to be set before the draw to affect it. A missing draw gives -1, which
    // also fails the comparison, since add is at least 0 by then.
    const int add = at("SetRenderState(20,2)"), draw = at("DrawPrimitive(4,0,2)");
    ASSERT_GE(add, 0);
    EXPECT_LT(add, draw);
    // The sprite itself keeps normal blending for other uses.
    EXPECT_FALSE(static_cast<HOMItemSprite*>(room->FindItem("glow"))->GetSprite().GetAdditive());
}

TEST_F(RoomLoad, OnEnterRunsAtTheFirstUpdateNotDuringTheLoad) {
    std::vector<std::string> made;
    // Set before the load, so an action made too early would be recorded. The maker only notes the
    // name and whether an item owns the action; it adds nothing to the list.
    hom::HOMActionRegistry::Get().SetMaker(
        [&](const std::string& name, HOMRoom*, HOMItem* owner, hom::HOMActionList&) {
            made.push_back(name + (owner ? "@item" : "@room"));
        });
    HOMRoom* room = LoadRoom("hall");
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(made.empty());
    // Until the first update the entry action waits as text, and the waiting text alone already
    // makes the room busy.
    EXPECT_EQ(room->GetPendingActions(), "INTRO");
    EXPECT_TRUE(room->IsBusy(0));
    room->Update(0.0f);
    EXPECT_EQ(made, std::vector<std::string>{"INTRO@room"});
    EXPECT_TRUE(room->GetPendingActions().empty());
    // A second update must not run the entry action again.
    room->Update(0.0f);
    EXPECT_EQ(made.size(), 1u);
}

// "flat.lua" has no slash, so its folder is empty, where "hall/hall.lua" gives "hall". An empty
// Layers table is still a successful load.
TEST_F(RoomLoad, FoldersAreTheTextBeforeTheFirstSlash) {
    PutText("flat.lua", "Layers = {}");
    HOMRoom* room = LoadRoom("flat");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetFolder(), "");
    EXPECT_EQ(room->GetItems().Count(), 0);
}

// The link is held on both sides, so each change must update both rooms, or one would keep a
// pointer to a room that no longer knows it.
TEST_F(RoomLoad, ParentAndChildLinksAreUndoneByEitherSide) {
    HOMRoom base, over, other;
    over.SetParentRoom(&base);
    EXPECT_EQ(base.GetChildRoom(), &over);
    over.SetParentRoom(&other);  // moves: the old parent loses its child
    EXPECT_EQ(base.GetChildRoom(), nullptr);
    EXPECT_EQ(other.GetChildRoom(), &over);
    // Unloading the parent clears the child's pointer as well.
    other.Unload();
    EXPECT_EQ(over.GetParentRoom(), nullptr);
    EXPECT_EQ(over.SetParentRoom(&over), nullptr);  // never its own parent
    EXPECT_EQ(over.GetParentRoom(), nullptr);
}

}  // namespace
