// Waypoint layouts: loading, saving, searching and the editor and room hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/layout/hom_layout.h"
#include "hom/room/hom_room.h"
#include "render/graphics.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

// Exercises layouts mostly without a room, so list handling, file reading and writing, and
// geometry are checked on their own. The tests write Lua text into a temporary folder, load it and
// compare the waypoints and the captured log lines. The log accumulates within a test, so an
// expected count covers everything logged since the test began or the last Clear. Only the last
// test brings in rooms and an editor, whose counters show when the layout makes, activates and
// deletes it.
class Layouts : public ::testing::Test {
protected:
    // Fixes ScreenInvWidth at 1/1024; the hit test offsets below are written for that width.
    void SetUp() override { UpdateScreenGlobals(1024, 768); }
    // Returns the full path, so a call can sit directly inside Load and the same string can be
    // matched in log messages.
    std::string Write(const std::string& name, const std::string& text) {
        vt_test::WriteFile(dir_ / name, text);
        return dir_ / name;
    }
    vt_test::TempFolder dir_{"hom_layouts"};
    LogCapture log_{LogCapture::Form::MessageOnly};
};

// Four list entries go in and three waypoints come out: the bare 42 is dropped and the list closes
// up, so the file's third entry is found at index 1.
TEST_F(Layouts, LoadReadsTheWaypointsWithTheirDefaults) {
    hom::HOMLayout layout(nullptr, false);
    ASSERT_TRUE(layout.Load(Write("shelf.lua", R"(Waypoints = {
        { Pos = { 0.25, 0.5 }, Type = 1, Rot = 15, Layer = 4, Alignment = 1 },
        42,
        { Type = 2 },
        { Pos = { 0.1, 0.2, 0.3 }, Alignment = 5 },
    })")));
    ASSERT_EQ(layout.GetWaypointCount(), 3);
    const hom::HOMWaypoint* a = layout.GetWaypointAt(0);
    EXPECT_FLOAT_EQ(a->Pos.x, 0.25f);
    EXPECT_EQ(a->Type, 1);
    EXPECT_FLOAT_EQ(a->Rot, 15.0f);
    EXPECT_EQ(a->Layer, 4);
    EXPECT_EQ(a->Alignment, 1);
    // Only Type is given here, so Pos and Layer fall back to zero.
    const hom::HOMWaypoint* b = layout.GetWaypointAt(1);
    EXPECT_EQ(b->Type, 2);
    EXPECT_FLOAT_EQ(b->Pos.x, 0.0f);
    EXPECT_EQ(b->Layer, 0);
    EXPECT_FLOAT_EQ(layout.GetWaypointAt(2)->Pos.y, 0.0f);  // not two numbers: the default
    // The file gives 5, which has no name of its own; it is reported as "middle" rather than
    // rejected.
    EXPECT_STREQ(hom::GetAlignmentName(layout.GetWaypointAt(2)->Alignment), "middle");
    EXPECT_STREQ(hom::GetAlignmentName(1), "bottomcenter");

    hom::HOMLayout none(nullptr, false);
    // A readable file without a Waypoints table is a success with nothing in it, unlike a missing
    // file or a syntax error, which both fail.
    EXPECT_TRUE(none.Load(Write("empty.lua", "Other = {}")));
    EXPECT_EQ(none.GetWaypointCount(), 0);
    EXPECT_FALSE(none.Load(dir_ / "missing.lua"));
    EXPECT_EQ(log_.Count("Unable to load layout file " + (dir_ / "missing.lua") + "!"), 1);
    EXPECT_FALSE(none.Load(Write("broken.lua", "Waypoints = {")));
    EXPECT_EQ(none.GetWaypointCount(), 0);
}

// In Lua 0/0 is NaN and math.huge is infinity. A bad value drops its whole waypoint instead of
// falling back to a default, while loading goes on and still succeeds.
TEST_F(Layouts, WaypointsThatAreNotTablesOrNotFiniteAreSkippedWithALineEach) {
    hom::HOMLayout layout(nullptr, false);
    const std::string path = Write("odd.lua", R"(Waypoints = {
        { Pos = { 0.25, 0.5 } },
        "here",
        { Pos = { 0/0, 0.5 } },
        { Pos = { 0.1, math.huge } },
        { Pos = { 0.1, 0.2 }, Rot = -math.huge },
        { Pos = { 0.75, 0.5 } },
    })");
    log_.Clear();
    ASSERT_TRUE(layout.Load(path));
    ASSERT_EQ(layout.GetWaypointCount(), 2);
    // Index 1 is the sixth entry of the file. The log, by contrast, numbers waypoints by their
    // place in the file, counting from 1.
    EXPECT_FLOAT_EQ(layout.GetWaypointAt(1)->Pos.x, 0.75f);
    EXPECT_EQ(log_.Count("Layout " + path + ": waypoint 2 is not a table; skipped"), 1);
    EXPECT_EQ(log_.Count("waypoint 3 has a Pos that is not a finite number; skipped"), 1);
    EXPECT_EQ(log_.Count("waypoint 4 has a Pos that is not a finite number; skipped"), 1);
    EXPECT_EQ(log_.Count("waypoint 5 has a Rot that is not a finite number; skipped"), 1);
    // The total rules out a second line for one bad entry and a line for either good one.
    EXPECT_EQ(log_.Count("; skipped"), 4) << log_.All();
}

TEST_F(Layouts, SavedLayoutsLoadBackAndSaveByteIdentical) {
    hom::HOMLayout layout(nullptr, false);
    // Alignment is no argument of AddWaypoint, so it is set through the returned pointer; the
    // layout keeps the ownership.
    layout.AddWaypoint(math::Vec2(0.5f, 0.75f), 0, 0.0f, 3)->Alignment = 1;
    layout.AddWaypoint(math::Vec2(0.125f, 0.2f), 2, -12.5f, 7)->Alignment = 5;
    const std::string first = dir_ / "first.lua";
    ASSERT_TRUE(layout.Save(first));
    // A successful Save also makes the target the layout's own file path.
    EXPECT_EQ(layout.GetFilePath(), first);
    // The text is matched to the byte, including the blanks before line ends and six decimals for
    // floats, so a change in the writer's formatting fails here even if the file still loads.
    EXPECT_EQ(vt_test::ReadFile(first),
              "Waypoints = \n{ \n   { \n      Pos = { 0.500000, 0.750000 },\n      Type = 0,\n"
              "      Rot = 0.000000,\n      Layer = 3,\n      Alignment = 1,\n   }, \n   { \n"
              "      Pos = { 0.125000, 0.200000 },\n      Type = 2,\n      Rot = -12.500000,\n"
              "      Layer = 7,\n      Alignment = 5,\n   }, \n}\n\n");

    hom::HOMLayout loaded(nullptr, false);
    ASSERT_TRUE(loaded.Load(first));
    ASSERT_EQ(loaded.GetWaypointCount(), 2);
    EXPECT_EQ(loaded.GetWaypointAt(1)->Alignment, 5);
    EXPECT_EQ(loaded.GetWaypointAt(1)->Layer, 7);
    const std::string second = dir_ / "second.lua";
    ASSERT_TRUE(loaded.Save(second));
    // A second save after a load must give the same bytes, so nothing is lost or reordered on the
    // way, including the alignment of 5.
    EXPECT_EQ(vt_test::ReadFile(second), vt_test::ReadFile(first));

    // Save does not create a missing folder; it fails and logs once.
    EXPECT_FALSE(layout.Save(dir_ / "no_such_folder/x.lua"));
    EXPECT_EQ(log_.Count("Unable to save layout file"), 1);
}

TEST_F(Layouts, HitTestsUseFivePixelsAndTheLastWaypointWins) {
    // The radius comes from the width alone: 5 / 1024, about 0.00488. The vertical offset of
    // 6/1024 in the cases is just 4.5 pixels on a 768 high screen, yet it must miss, because both
    // axes are compared with that one radius.
    const float r = 5.0f * ScreenInvWidth;
    hom::HOMWaypoint w;
    w.Pos = math::Vec2(0.5f, 0.5f);
    struct Case {
        math::Vec2 point;
        bool hit;
    } const cases[] = {
        {math::Vec2(0.5f, 0.5f), true},
        {math::Vec2(0.5f + 4.0f / 1024.0f, 0.5f), true},
        {math::Vec2(0.5f, 0.5f + 6.0f / 1024.0f), false},
    };
    for (const Case& c : cases) EXPECT_EQ(w.HitTest(c.point), c.hit);
    // Placed at zero, the distance equals r without any rounding from an addition, so this pins
    // the comparison as strictly less than the radius.
    hom::HOMWaypoint origin;
    EXPECT_FALSE(origin.HitTest(math::Vec2(r, 0.0f)));  // exactly on the circle

    hom::HOMLayout layout(nullptr, false);
    hom::HOMWaypoint* first = layout.AddWaypoint(math::Vec2(0.5f, 0.5f), 1, 0.0f, 0);
    hom::HOMWaypoint* second = layout.AddWaypoint(math::Vec2(0.501f, 0.5f), 2, 0.0f, 0);
    hom::HOMWaypoint* third = layout.AddWaypoint(math::Vec2(0.9f, 0.9f), 1, 0.0f, 0);
    // The point is about 0.0005 from both waypoints, well inside the radius, so the order of
    // adding decides. A type of -1 accepts any type; 1 filters out the second waypoint and leaves
    // the first.
    EXPECT_EQ(layout.FindWaypoint(math::Vec2(0.5005f, 0.5f), -1), second);
    EXPECT_EQ(layout.FindWaypoint(math::Vec2(0.5005f, 0.5f), 1), first);
    EXPECT_EQ(layout.FindWaypoint(math::Vec2(0.5005f, 0.5f), 3), nullptr);
    std::vector<hom::HOMWaypoint*> found;
    // GetWaypoints appends to the vector without clearing it and returns how many it added, hence
    // 2, then 3, and five pointers in the end.
    EXPECT_EQ(layout.GetWaypoints(found, 1), 2);
    EXPECT_EQ(layout.GetWaypoints(found, -1), 3);
    EXPECT_EQ(found, (std::vector<hom::HOMWaypoint*>{first, third, first, second, third}));
}

TEST_F(Layouts, ItemPositionsFollowTheAlignment) {
    hom::HOMWaypoint w;
    w.Pos = math::Vec2(0.5f, 0.6f);
    const math::Vec2 size(0.2f, 0.1f);
    w.Alignment = hom::ALIGN_BOTTOM_CENTER;
    // The item's top left corner is returned: x is 0.5 - 0.2 / 2 = 0.4, and y is 0.6 - 0.1 = 0.5.
    EXPECT_FLOAT_EQ(w.GetItemPosition(size).x, 0.4f);
    EXPECT_FLOAT_EQ(w.GetItemPosition(size).y + size.y, 0.6f);  // stands on the spot
    // Values other than bottom-centre, even a negative one, centre the item on both axes: y is 0.6
    // - 0.1 / 2 = 0.55.
    for (int alignment : {0, 2, 5, -1}) {
        w.Alignment = alignment;
        EXPECT_FLOAT_EQ(w.GetItemPosition(size).x, 0.4f);
        EXPECT_FLOAT_EQ(w.GetItemPosition(size).y, 0.55f);
    }
}

TEST_F(Layouts, RemovingWaypoints) {
    hom::HOMLayout layout(nullptr, false);
    hom::HOMWaypoint* a = layout.AddWaypoint(math::Vec2(0.2f, 0.2f), 0, 0.0f, 0);
    layout.AddWaypoint(math::Vec2(0.6f, 0.6f), 1, 0.0f, 0);
    // Receives the ownership when a waypoint is taken out without being deleted.
    std::unique_ptr<hom::HOMWaypoint> kept;
    EXPECT_FALSE(layout.RemoveWaypointAt(math::Vec2(0.4f, 0.4f), -1, false, &kept));
    EXPECT_TRUE(layout.RemoveWaypointAt(math::Vec2(0.2f, 0.2f), 0, false, &kept));
    EXPECT_EQ(kept.get(), a);  // out of the list, alive, the caller's
    EXPECT_EQ(layout.GetWaypointCount(), 1);
    // The waypoint is no longer in the list, so the request must fail without deleting it; kept
    // still owns it and would otherwise free it twice.
    EXPECT_FALSE(layout.RemoveWaypoint(a, true));
    // Ownership returns to the layout and the waypoint goes to the end, so its index is now 1
    // instead of 0. The following removal deletes it, after which the pointer may only be treated
    // as stale.
    layout.AppendWaypoint(std::move(kept));
    EXPECT_EQ(layout.GetWaypointAt(1), a);
    EXPECT_TRUE(layout.RemoveWaypoint(a, true));
    EXPECT_EQ(layout.GetWaypointCount(), 1);
    EXPECT_TRUE(layout.Clear());
    EXPECT_EQ(layout.GetWaypointCount(), 0);
}

// Kept apart from the editor so that the counts survive its deletion.
struct EditorLog {
    int made = 0, activated = 0, deactivated = 0, deleted = 0;
};

// Holds the log by reference, so the log must outlive each editor made with it.
class Editor : public editor::HostedEditor {
public:
    explicit Editor(EditorLog& log) : log_(log) { ++log_.made; }
    ~Editor() override { ++log_.deleted; }
    void OnActivate() override { ++log_.activated; }
    void OnDeactivate() override { ++log_.deactivated; }

private:
    EditorLog& log_;
};

TEST_F(Layouts, LoadingReopensAnOpenEditorAndOnlyTheOwnRoomIsLost) {
    EditorLog log;
    // The factory is shared by all layouts and captures a local variable by reference; it is set
    // back to null at the end, before that variable goes away.
    hom::HOMLayout::SetEditorFactory(
        [&log](hom::HOMLayout*) -> std::unique_ptr<editor::HostedEditor> {
            return std::make_unique<Editor>(log);
        });
    // Both rooms are declared outside the inner block so that they outlive the layout pointing at
    // one of them. The layout is told not to own its room, which lives on the stack.
    hom::HOMRoom own, other;
    hom::HOMRoom* own_room = &own;
    hom::HOMRoom* other_room = &other;
    {
        hom::HOMLayout layout(own_room, false);
        const std::string path = Write("l.lua", "Waypoints = { { Pos = { 0.5, 0.5 } } }");
        ASSERT_TRUE(layout.Load(path));
        EXPECT_EQ(log.made, 0);  // no editor was open
        layout.OpenEditor();
        layout.OpenEditor();  // one at a time
        EXPECT_EQ(log.made, 1);
        EXPECT_EQ(log.activated, 1);
        // The room hands the open editor its frames and input.
        EXPECT_EQ(own.GetEditedLayout(), &layout);
        EXPECT_TRUE(own.IsEditing());
        // Loading with an editor open closes the old one and makes a new one through the factory,
        // so pointers to the earlier editor are invalid afterwards.
        ASSERT_TRUE(layout.Load(path));
        EXPECT_EQ(own.GetEditedLayout(), &layout);
        EXPECT_EQ(log.deactivated, 1);
        EXPECT_EQ(log.deleted, 1);
        EXPECT_EQ(log.made, 2);
        EXPECT_EQ(log.activated, 2);
        ASSERT_NE(layout.GetEditor(), nullptr);

        // The release of a room is matched by pointer: another room leaves the layout alone, while
        // its own takes away the room and the editor but not the waypoints.
        layout.OnRoomReleased(other_room);
        EXPECT_EQ(layout.GetRoom(), own_room);
        EXPECT_NE(layout.GetEditor(), nullptr);
        layout.OnRoomReleased(own_room);
        EXPECT_EQ(layout.GetRoom(), nullptr);
        EXPECT_EQ(layout.GetEditor(), nullptr);
        EXPECT_EQ(own.GetEditedLayout(), nullptr);
        EXPECT_FALSE(own.IsEditing());
        EXPECT_EQ(log.deleted, 2);
        EXPECT_EQ(layout.GetWaypointCount(), 1);
        // An editor can be opened without a room; it is the third one made, and leaving the block
        // deletes it.
        layout.OpenEditor();
    }
    EXPECT_EQ(log.deleted, 3);  // the layout deletes its editor
    hom::HOMLayout::SetEditorFactory(nullptr);
}

}  // namespace
