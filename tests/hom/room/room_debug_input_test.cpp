// A room's own keys and its editors: PgUp/PgDown pick a background scene (the unsigned index
// wraps), D names the selected scene on screen, F7 shows object names, F3 opens and closes the
// room's editor from the installed factory; while an editor is open a click goes to it and is
// no pick-up; a room that allows no debug input ignores the keys but still takes clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/editor_host.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/items/hom_item_scene.h"
#include "hom/state/hom_inventory.h"
#include "hom/transitions/hom_transition.h"
#include "render/text/font_manager.h"
#include "scene/background/bg_scene.h"
#include "support/log_capture.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMRoom;
using math::Vec2;

// Drives a room through its key and mouse entry points and checks who takes the input: the room,
// its selected background scene or an open editor. Recorder is the editor both factories hand out;
// it writes the calls it gets as lines such as "room key 114" into the fixture's log, so one
// comparison checks receiver and order together. The fixture installs the factories, builds a
// small room with two scenes and one key, and has to drop factories and room while the log they
// write to still exists.
class Recorder : public editor::HostedEditor {
public:
    Recorder(std::vector<std::string>* log, const std::string& who) : log_(log), who_(who) {}
    ~Recorder() override { Add("gone"); }
    void OnActivate() override { Add("activate"); }
    void OnDeactivate() override { Add("deactivate"); }
    void OnKeyDown(int key) override { Add("key " + std::to_string(key)); }
    void OnKeyHeld(int key) override { Add("held " + std::to_string(key)); }
    void OnMousePressed(int b, const Vec2&) override { Add("press " + std::to_string(b)); }
    void OnMouseHeld(int b, const Vec2&) override { Add("hold " + std::to_string(b)); }
    void OnMouseReleased(int b, const Vec2&) override { Add("release " + std::to_string(b)); }
    void OnMouseMove(const Vec2&, const Vec2&) override { Add("move"); }
    void OnMouseWheel(int step, const Vec2&) override { Add("wheel " + std::to_string(step)); }

private:
    void Add(const std::string& what) { log_->push_back(who_ + " " + what); }
    std::vector<std::string>* log_;
    std::string who_;
};

// The cheat switch of a game's room.
class LockedRoom : public HOMRoom {
public:
    // This answer is the sole difference from HOMRoom, so whatever the locked room does
    // differently in a test comes from it.
    bool AllowDebugInput() const override { return false; }
};

class RoomDebugInput : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        hom::BGSceneCache::Get().Clear();
        PutText("backgrounds/sky.lua", "BGScene = { Name = \"sky\" }\n");
        PutText("backgrounds/dusk.lua", "BGScene = { Name = \"dusk\" }\n");
        PutSolid("den/box.tga", 20, 20, 0xFFFFFFFFu);
        // The two layers named with a leading $ become the background scenes, matching the two
        // files above; "key" is an ordinary item. Adding another $ layer would break the index
        // arithmetic of the page-key test.
        PutText("den/den.lua", R"(
Layers = {
   { Name = "$sky", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 100 },
   { Name = "$dusk", X = 0, Y = 0, Width = 1024, Height = 768, LayerID = 99 },
   { Name = "key", Image = "box.tga", X = 100, Y = 100, Width = 20, Height = 20, LayerID = 5 },
})");
        PutTables(R"({ Name = "den", File = "den/den.lua" },)",
                  R"({ Name = "key", IsInventory = true, IsVisible = true, IsActive = true },)");
        // The inventory outlives a single test, and a key left in it would make HasKey() true
        // before the click.
        if (hom::HOMInventory* inventory = hom::GetInventory()) inventory->Clear();
        // The factories are static and capture this fixture, so TearDown has to uninstall them
        // before the fixture dies.
        HOMRoom::SetEditorFactory(
            [this](HOMRoom*) { return std::make_unique<Recorder>(&log_, "room"); });
        background::BGScene::SetEditorFactory(
            [this](background::BGScene*) { return std::make_unique<Recorder>(&log_, "scene"); });
    }
    void TearDown() override {
        HOMRoom::SetEditorFactory(nullptr);
        background::BGScene::SetEditorFactory(nullptr);
        hom::HOMHeldItem::Get().Clear(false);
        hom::HOMTransitionList::Get().Clear();
        // Destroying the room destroys an editor still open in it, and Recorder's destructor
        // writes "gone" to log_. This has to happen here, while log_ is alive.
        room_.reset();
        hom::BGSceneCache::Get().Clear();
        if (hom::HOMInventory* inventory = hom::GetInventory()) inventory->Clear(true);
        RoomTest::TearDown();
    }
    // Takes ownership of the room; the returned reference holds until TearDown or another Load.
    // The zero-length update runs one frame without letting time pass.
    HOMRoom& Load(std::unique_ptr<HOMRoom> room) {
        room_ = std::move(room);
        EXPECT_TRUE(room_->Load("den"));
        room_->Update(0.0f);
        return *room_;
    }
    // A press and a release on the key (a click).
    void ClickKey(HOMRoom& room) {
        // The ASSERT below leaves only this helper, not the calling test.
        hom::HOMItem* key = room.FindItem("key");
        ASSERT_NE(key, nullptr);
        const Vec2 at = key->GetPosition() + key->GetSize() * 0.5f;
        room.OnMouseDown(0, at);
        room.OnMouseUp(0, at);
    }
    // Turns the layer file's 1024 x 768 pixels into the 0 to 1 range: the key's centre at (110,
    // 110) becomes about (0.107, 0.143).
    static Vec2 ToScreen(float x, float y) { return Vec2(x / 1024.0f, y / 768.0f); }
    // Looks for an exact match in the queued text, so the whole line has to agree, brackets
    // included.
    static bool Printed(const std::string& text) {
        for (const auto& entry : FontManager::GetInstance().GetQueue())
            if (entry.text == text) return true;
        return false;
    }
    // A missing inventory counts as no key. The entry exists from the moment of the click, while
    // the item is still flying, so callers need not run frames first.
    bool HasKey() const {
        hom::HOMInventory* inventory = hom::GetInventory();
        return inventory && inventory->Find("key");
    }

    // Declared before log_, so by member order alone it would be destroyed after the log; the
    // reset in TearDown prevents that.
    std::unique_ptr<HOMRoom> room_;
    std::vector<std::string> log_;
};

TEST_F(RoomDebugInput, PageKeysPickABackgroundSceneAndTheIndexWraps) {
    HOMRoom& room = Load(std::make_unique<HOMRoom>());
    // The expected scenes below hold for exactly two: 0xFFFFFFFF is odd and so selects scene 1.
    ASSERT_EQ(room.GetBGScenes().size(), 2u);
    background::BGScene* first = room.GetSelectedBGScene();
    ASSERT_NE(first, nullptr);
    struct Step {
        int key;
        uint32_t index;
        int scene;  // index into GetBGScenes
    };
    // PgDown from 0 wraps to 2^32 - 1, which with two scenes is the second one.
    const Step steps[] = {{HOMRoom::kKeyPageUp, 1u, 1},
                          {HOMRoom::kKeyPageDown, 0u, 0},
                          {HOMRoom::kKeyPageDown, 0xFFFFFFFFu, 1},
                          {HOMRoom::kKeyPageUp, 0u, 0}};
    // The raw index is checked beside the scene because it is kept unreduced. The last PgUp adds
    // one to 0xFFFFFFFF and overflows back to 0.
    for (const Step& s : steps) {
        room.OnKeyDown(s.key);
        EXPECT_EQ(room.GetSelectedBGIndex(), s.index) << s.key;
        EXPECT_EQ(room.GetSelectedBGScene(), room.GetBGScenes()[size_t(s.scene)]) << s.key;
    }
    EXPECT_EQ(first, room.GetBGScenes()[0]);
    EXPECT_TRUE(log_.empty());  // the page keys went nowhere else
}

TEST_F(RoomDebugInput, DNamesTheSelectedSceneAndF7ShowsNames) {
    HOMRoom& room = Load(std::make_unique<HOMRoom>());
    const std::string path = room.GetSelectedBGScene()->GetFilePath();
    ASSERT_FALSE(path.empty());
    // Rendering once before the key is pressed shows that the line is absent by default, so its
    // later appearance is due to D.
    room.Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_FALSE(Printed("BG " + path + " selected [PgUp/PgDown]"));
    room.OnKeyDown(HOMRoom::kKeyBackgroundText);
    EXPECT_TRUE(room.GetShowBackgroundText());
    room.Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(Printed("BG " + path + " selected [PgUp/PgDown]"));
    // F2 reaches the selected scene, whose editor opens: the room is editing now.
    room.OnKeyDown(background::BGScene::kEditorKey);
    ASSERT_NE(room.GetSelectedBGScene()->GetEditor(), nullptr);
    EXPECT_TRUE(room.IsEditing());
    room.Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(Printed("Editing BG " + path));
    // While editing, PgUp is the scene editor's key and the selection stays.
    room.OnKeyDown(HOMRoom::kKeyPageUp);
    EXPECT_EQ(room.GetSelectedBGIndex(), 0u);
    // The F2 press (113) that opens the scene editor is also delivered to it, after "activate".
    // The earlier D press is not in the log, as no editor was open then.
    EXPECT_EQ(log_, (std::vector<std::string>{"scene activate", "scene key 113", "scene key 33"}));

    EXPECT_FALSE(room.GetShowNames());
    // The scene editor is still open, so F7 is seen to work during editing as well. The log was
    // compared before this press.
    room.OnKeyDown(HOMRoom::kKeyShowNames);
    EXPECT_TRUE(room.GetShowNames());
    room.OnKeyDown(HOMRoom::kKeyShowNames);
    EXPECT_FALSE(room.GetShowNames());
}

TEST_F(RoomDebugInput, F3OpensTheRoomEditorWhichTakesTheClickAndTheInput) {
    HOMRoom& room = Load(std::make_unique<HOMRoom>());
    room.OnKeyDown(HOMRoom::kEditorKey);
    ASSERT_NE(room.GetEditor(), nullptr);
    EXPECT_TRUE(room.IsEditing());
    // The click still reaches the room's mouse handlers, which pass it on: it shows up below as
    // "press 0" and "release 0".
    ClickKey(room);
    EXPECT_FALSE(HasKey());  // no pick-up while editing
    room.OnMouseHeld(0, ToScreen(110, 110));
    // The second argument is the movement since the last point: 120 - 110 = 10 pixels to the
    // right.
    room.OnMouseMove(ToScreen(120, 110), ToScreen(10, 0));
    room.OnMouseWheel(1, ToScreen(120, 110));
    room.OnKeyHeld(65);
    room.Update(0.0f);
    room.OnKeyDown(HOMRoom::kEditorKey);  // the closing press does not reach it
    EXPECT_EQ(room.GetEditor(), nullptr);
    EXPECT_FALSE(room.IsEditing());
    // The opening F3 (114) is logged but the closing one is not, and "deactivate" comes before the
    // editor is destroyed.
    EXPECT_EQ(log_,
              (std::vector<std::string>{
                  "room activate", "room key 114", "room press 0", "room release 0", "room hold 0",
                  "room move", "room wheel 1", "room held 65", "room deactivate", "room gone"}));
    // The same click that was swallowed before now picks the key up, so closing the editor gives
    // the mouse back to the room.
    ClickKey(room);
    EXPECT_TRUE(HasKey());

    // Without an installed editor F3 says so.
    vt_test::LogCapture capture(vt_test::LogCapture::Form::MessageOnly);
    HOMRoom::SetEditorFactory(nullptr);
    room.OnKeyDown(HOMRoom::kEditorKey);
    EXPECT_EQ(room.GetEditor(), nullptr);
    EXPECT_TRUE(capture.Has("No room editor is present: room den cannot be edited"));
}

TEST_F(RoomDebugInput, ARoomWithoutDebugInputIgnoresTheKeysButTakesClicks) {
    HOMRoom& room = Load(std::make_unique<LockedRoom>());
    for (int key : {HOMRoom::kKeyPageUp, HOMRoom::kKeyBackgroundText, HOMRoom::kKeyShowNames,
                    HOMRoom::kEditorKey, background::BGScene::kEditorKey})
        room.OnKeyDown(key);
    EXPECT_EQ(room.GetSelectedBGIndex(), 0u);
    EXPECT_FALSE(room.GetShowBackgroundText());
    EXPECT_FALSE(room.GetShowNames());
    EXPECT_EQ(room.GetEditor(), nullptr);
    EXPECT_FALSE(room.IsEditing());
    // F2 was among the keys, so an empty log also shows that it was not passed on to the selected
    // scene's editor.
    EXPECT_TRUE(log_.empty());
    ClickKey(room);
    EXPECT_TRUE(HasKey());
}

}  // namespace
