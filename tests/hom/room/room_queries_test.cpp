// A room's queries and its own per-frame effects: FindItems and PickRandomItems over groups
// (first group only, hidden and excluded objects, objects without a record), the hover glow
// rising while hovered and falling once left, and the ambient sounds of the room's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMItem;
using hom::HOMRoom;

// The den's objects differ in one respect each: the group lists use different separators, letter
// case and order, the nail is hidden, the plank has a record without groups, and dust has no
// record.
class RoomQueries : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        PutSolid("den/box.tga", 20, 20, 0xFFFFFFFFu);
        // The boxes are 20 wide and stand 100 apart, so a point such as (110, 110) lies on the saw
        // alone and (210, 110) on the axe alone.
        PutText("den/den.lua", R"(
Layers = {
   { Name = "saw", Image = "box.tga", X = 100, Y = 100, Width = 20, Height = 20 },
   { Name = "axe", Image = "box.tga", X = 200, Y = 100, Width = 20, Height = 20 },
   { Name = "pin", Image = "box.tga", X = 300, Y = 100, Width = 20, Height = 20 },
   { Name = "nail", Image = "box.tga", X = 400, Y = 100, Width = 20, Height = 20 },
   { Name = "plank", Image = "box.tga", X = 500, Y = 100, Width = 20, Height = 20 },
   { Name = "dust", Image = "box.tga", X = 600, Y = 100, Width = 20, Height = 20 },
})");
        // Two rooms share this empty script and differ only in Ambient: "silence" is a row without
        // sounds, "no_such_row" has no row at all.
        PutText("den/quiet.lua", R"(Layers = {})");
        PutTables(
            R"({ Name = "den", File = "den/den.lua", Ambient = "workshop" },
   { Name = "quiet", File = "den/quiet.lua", Ambient = "silence" },
   { Name = "nowhere", File = "den/quiet.lua", Ambient = "no_such_row" },)",
            R"({ Name = "saw", IsVisible = true, IsActive = true, Group = "tools|sharp", IsGlowing = true },
   { Name = "axe", IsVisible = true, IsActive = true, Group = "Sharp,tools" },
   { Name = "pin", IsVisible = true, IsActive = true, Group = "small sharp" },
   { Name = "nail", IsActive = true, Group = "sharp" },
   { Name = "plank", IsVisible = true, IsActive = true },)",
            "", R"({ Name = "workshop", Interval = 1, SFX_1 = "hammer.wav", SFX_2 = "saw.wav" },
   { Name = "silence", Interval = 1 },)");
    }
    static std::vector<std::string> Names(const std::vector<HOMItem*>& items) {
        std::vector<std::string> names;
        for (const HOMItem* item : items) names.push_back(item->GetName());
        return names;
    }
};

// With first groups only, "sharp" drops the saw, whose list starts with "tools", and the pin,
// whose list starts with "small"; the axe and the nail remain. Names match whatever their letter
// case.
TEST_F(RoomQueries, FindItemsMatchesGroupsAsAskedAndSkipsWhatIsHidden) {
    HOMRoom* room = LoadRoom("den");
    ASSERT_NE(room, nullptr);
    // Exclusion counts as hidden only when visible objects are asked for: the first row still
    // finds the pin.
    room->FindItem("pin")->SetExcluded(true);
    struct Case {
        const char* group;
        bool only_visible, first_only;
        std::vector<std::string> found;  // in list order
    } const cases[] = {
        {"sharp", false, false, {"saw", "axe", "pin", "nail"}},
        {"SHARP", true, false, {"saw", "axe"}},   // the hidden nail, the excluded pin skipped
        {"sharp", false, true, {"axe", "nail"}},  // first groups only
        {"tools", true, true, {"saw"}},
        {"", false, false, {}},  // the plank has no groups, dust no record
        {"wood", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        std::vector<HOMItem*> out;
        const int n = room->FindItems(c.group, &out, c.only_visible, c.first_only);
        std::vector<std::string> names = Names(out);
        EXPECT_EQ(n, int(c.found.size()));
        // The layers all share LayerID 0: compare as sets, not by the sort's order.
        std::sort(names.begin(), names.end());
        std::vector<std::string> want = c.found;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want);
        // A null list is allowed and just counts, giving the same number as the filled one.
        EXPECT_EQ(room->FindItems(c.group, nullptr, c.only_visible, c.first_only), n);
    }
}

// The wanted number is limited at both ends: -3 takes nothing, and 9 takes the four matches there
// are. The pin counts here, as this room hasn't excluded it.
TEST_F(RoomQueries, PickRandomItemsTakesDistinctMatchesAndAppends) {
    HOMRoom* room = LoadRoom("den");
    ASSERT_NE(room, nullptr);
    struct Case {
        int wanted;
        int got;
    } const cases[] = {{-3, 0}, {0, 0}, {1, 1}, {3, 3}, {4, 4}, {9, 4}};
    const std::set<std::string> sharp{"saw", "axe", "pin", "nail"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        // The choice is random, so each case is repeated to give a duplicate or a wrong match more
        // chances to show.
        for (int round = 0; round < 8; ++round) {
            // The plank isn't in the group, so finding it still at index 0 proves that the picks
            // were appended and the list wasn't cleared.
            std::vector<HOMItem*> out{room->FindItem("plank")};  // kept in front
            EXPECT_EQ(room->PickRandomItems("sharp", out, c.wanted, false, false), c.got);
            ASSERT_EQ(out.size(), size_t(c.got) + 1);
            EXPECT_EQ(out[0]->GetName(), "plank");
            std::set<std::string> picked;
            for (size_t i = 1; i < out.size(); ++i) picked.insert(out[i]->GetName());
            // The set merges equal names, so an item picked twice would make it smaller than the
            // count returned.
            EXPECT_EQ(picked.size(), size_t(c.got));  // no match twice
            for (const std::string& name : picked) EXPECT_TRUE(sharp.count(name)) << name;
        }
    }
}

TEST_F(RoomQueries, AHoveredGlowingItemBrightensAndFadesAtTwoPerSecond) {
    HOMRoom* room = LoadRoom("den");
    ASSERT_NE(room, nullptr);
    FrameTimer& timer = FrameTimer::GetInstance();
    // A hand-driven clock, read by the timer through the reference captured below, keeps the steps
    // independent of real time.
    double now = 0.0;
    timer.SetTimeSource([&now] { return now; });
    // Runs one whole frame in the order the glow depends on: the timer gets its step first, then
    // the update lowers the level and the render raises it for the hovered item.
    auto frame = [&](float dt) {
        now += dt;
        timer.Update();
        room->Update(dt);
        room->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    };
    for (int i = 0; i < 80; ++i) frame(0.05f);  // the smoothed step settles at 0.05
    HOMItem* saw = room->FindItem("saw");
    HOMItem* axe = room->FindItem("axe");  // not glowing
    EXPECT_EQ(saw->GetGlowLevel(), 0.0f);
    math::Vec2 at = Px(110, 110);
    // The source reads "at" by reference, so assigning to it later moves the pointer.
    room->SetPointerSource([&at] { return at; });
    std::vector<float> rising;
    for (int i = 0; i < 12; ++i) {
        frame(0.05f);
        rising.push_back(saw->GetGlowLevel());
    }
    EXPECT_EQ(room->GetHoveredItem(), saw);
    // Each frame lowers it by 0.1 in the update and raises it by 0.2 as it is drawn.
    EXPECT_NEAR(rising[0], 0.2f, 0.02f);
    // The first frame has nothing to lower and gives 0.2; after that the net gain is 0.1 a frame,
    // so the fifth stands at 0.6. The ninth reaches 1.0, and the remaining three show that it
    // stops there.
    EXPECT_NEAR(rising[4], 0.6f, 0.03f);
    EXPECT_FLOAT_EQ(rising.back(), 1.0f);
    EXPECT_GT(saw->GetGlowColour() >> 24, 0u);
    at = Px(210, 110);  // onto the axe, which does not glow
    frame(0.05f);
    EXPECT_EQ(room->GetHoveredItem(), axe);
    // The hover has already moved on when this frame is drawn, so only the fall of 0.1 applies:
    // 1.0 becomes 0.9, and four more frames make it 0.5.
    EXPECT_NEAR(saw->GetGlowLevel(), 0.9f, 0.01f);
    for (int i = 0; i < 4; ++i) frame(0.05f);
    EXPECT_NEAR(saw->GetGlowLevel(), 0.5f, 0.01f);
    // Six steps from 0.5 would end at -0.1, so an exact 0 shows that the fall stops there.
    for (int i = 0; i < 6; ++i) frame(0.05f);
    EXPECT_EQ(saw->GetGlowLevel(), 0.0f);
    EXPECT_EQ(axe->GetGlowLevel(), 0.0f);
    EXPECT_EQ(saw->GetGlowColour() >> 24, 0u);
    // Both sources refer to locals of this test, and the timer is shared, so they have to be taken
    // away before the function returns.
    room->SetPointerSource(nullptr);
    timer.SetTimeSource(FrameTimer::TimeSource());
}

TEST_F(RoomQueries, AmbientSoundsPlayFromTheRoomsRowWithinItsInterval) {
    struct Case {
        const char* room;
        bool plays;
    } const cases[] = {{"den", true}, {"quiet", false}, {"nowhere", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        HOMRoom* room = LoadRoom(c.room);
        ASSERT_NE(room, nullptr);
        // Drops whatever the load or the room before it played, so only the updates below are
        // counted.
        sounds_.calls.clear();
        // Twenty seconds in half-second steps; Interval 1: a sound at least every 1.5 s.
        for (int i = 0; i < 40; ++i) room->Update(0.5f);
        const int hammer = sounds_.Count("sample:hammer.wav");
        const int saw = sounds_.Count("sample:saw.wav");
        // No other sound may be mixed in: the two samples must account for all the calls.
        EXPECT_EQ(int(sounds_.calls.size()), hammer + saw);
        if (c.plays) {
            // Twenty seconds with gaps of at most 1.5 s hold at least 13 sounds (20 / 1.5 = 13.3).
            // The upper bound of 40 allows one sound per update.
            EXPECT_GE(hammer + saw, 13);
            EXPECT_LE(hammer + saw, 40);
            EXPECT_GT(hammer, 0);
            EXPECT_GT(saw, 0);
        } else {
            EXPECT_EQ(hammer + saw, 0);
        }
    }
}

}  // namespace
