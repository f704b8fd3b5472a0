// Tables whose rows stand at 1, 2, 4 ... 2^29: Lua reports such a table's length as 2^29, and
// a reader walking every position up to it stalled for tens of seconds (or sized a vector of
// half a billion bones). Every reader walks the rows the table has, and reads each of them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/scripthelper.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_anim.h"
#include "scene/cutscene/cutscene.h"
#include "scene/cutscene/cutscene_character.h"
#include "scene/cutscene/dialog.h"
#include "scene/particles/part2d.h"
#include "scene/vfx/vfx_softbody.h"
#include "support/scene_fixture.h"

namespace {

// Both the number of rows written and the count the tests expect back. The last position, 2^29 =
// 536870912, still fits a 32-bit int.
constexpr int kRows = 30;  // positions 2^0 .. 2^29

// "{ [1] = row(1), [2] = row(2), [4] = row(4), ... [2^29] = row(2^29) }"
std::string Sparse(const std::function<std::string(long long)>& row) {
    // Builds Lua source text, so each row is pasted in as code and a string value must bring its
    // own quotes. The comma left after the last row is legal in a Lua table constructor.
    std::string text = "{ ";
    for (int k = 0; k < kRows; ++k) {
        // The 64-bit shift matches the long long that the row callback takes. Rows are produced in
        // ascending order, one call for each; two of the tests below count those calls to number
        // their rows.
        const long long at = 1LL << k;
        text += "[" + std::to_string(at) + "] = " + row(at) + ", ";
    }
    return text + "}";
}

// Gives the same text at each position. Calls may be nested: a Repeat inside a Repeat makes 30 x
// 30 = 900 inner rows.
std::string Repeat(const std::string& row) {
    return Sparse([&row](long long) { return row; });
}

class SparseRows : public scenetest::SceneTest {
protected:
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        PutSolid("img/a.tga", 16, 8);
    }
};

// Pins down Rows() itself, which gives the present entries together with their Lua positions.
TEST_F(SparseRows, RowsAreTheEntriesUpToTheLengthInOrder) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    ASSERT_TRUE(
        state->RunString("Dense = { 'a', 'b', 'c' }\n"
                         "Holes = { 'a', nil, 'c', Key = 'x' }\n"
                         "Sparse = " +
                         Repeat("'r'") + "\nText = 'abc'\n"));
    const auto dense = script::GetGlobal(state.get(), "Dense").Rows();
    ASSERT_EQ(dense.size(), 3u);
    // The vector counts from 0 while index keeps Lua's count from 1, so element 2 carries index 3.
    EXPECT_EQ(dense[2].index, 3);
    EXPECT_EQ(dense[2].value.GetString(), "c");
    // The nil at position 2 yields no row and the string key is left out, so two rows remain. The
    // second keeps its index of 3 instead of being renumbered to 2.
    const auto holes = script::GetGlobal(state.get(), "Holes").Rows();
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_EQ(holes[1].index, 3);
    const auto sparse = script::GetGlobal(state.get(), "Sparse").Rows();
    ASSERT_EQ(sparse.size(), size_t(kRows));
    // Row k must report position 2^k: row 10 reports 1024, not 11.
    for (int k = 0; k < kRows; ++k) EXPECT_EQ(sparse[size_t(k)].index, 1LL << k);
    // A value that is not a table gives an empty list, not an error.
    EXPECT_TRUE(script::GetGlobal(state.get(), "Text").Rows().empty());
}

TEST_F(SparseRows, ParticleForcesColoursAndGroups) {
    // A single group at position 1 holds two sparse lists, so the group count must be 1 while each
    // list has 30 entries.
    PutText("fx/sparse.p2d", "Part2D = { { MaxC = 4, Forces = " + Repeat("{ Type = 'linear' }") +
                                 ", Color = " + Repeat("{ 1, 0, 0, 1 }") + " } }\n");
    part2d::Part2D p;
    ASSERT_TRUE(p.Load("fx/sparse.p2d"));
    ASSERT_EQ(p.GetGroupCount(), 1);
    EXPECT_EQ(p.GetGroup(0)->forces.size(), size_t(kRows));
    EXPECT_EQ(p.GetGroup(0)->Color.size(), size_t(kRows));

    // Here the top-level list of groups is the sparse one.
    PutText("fx/groups.p2d", "Part2D = " + Repeat("{ MaxC = 1 }") + "\n");
    part2d::Part2D groups;
    ASSERT_TRUE(groups.Load("fx/groups.p2d"));
    EXPECT_EQ(groups.GetGroupCount(), kRows);
}

TEST_F(SparseRows, SoftBodyForces) {
    PutText("softbody/sparse.sbd",
            "Softbody = { Image = 'img/a.tga', Width = 3, Height = 3, "
            "Forces = " +
                Repeat("{ Type = 'wind' }") + " }\n");
    vfx::SFXSoftbody body;
    ASSERT_TRUE(body.Load("softbody/sparse.sbd"));
    EXPECT_EQ(body.GetForces().size(), size_t(kRows));
}

TEST_F(SparseRows, ScenePathsNodesAndWaypoints) {
    PutText("scene/sparse.lua",
            "BGScene = { Paths = " + Sparse([](long long at) {
                // The remainder keeps path IDs below 1000 and still distinct for these thirty
                // powers: 2^10 gives 24 and 2^29 gives 912.
                return "{ ID = " + std::to_string(at % 1000) +
                       ", Nodes = " + Repeat("{ 0.5, 0.5 }") + " }";
            }) +
                ", Waypoints = " + Sparse([](long long at) {
                    return "{ Pos = { 0.1, 0.2 }, ID = " + std::to_string(at) + " }";
                }) +
                ", Background = " + Repeat("{ Type = 'decal', SpriteImg = 'img/a.tga' }") + " }\n");
    background::BGScene scene;
    ASSERT_TRUE(scene.Load("scene/sparse.lua"));
    ASSERT_FALSE(scene.GetPaths().empty());
    // Each node becomes one control point, so the sparse list inside a sparse path is checked too.
    // The assertion above it guards the access to path 0.
    EXPECT_EQ(scene.GetPaths()[0]->spline.GetNumControlPoints(), kRows);
    EXPECT_EQ(scene.GetWaypoints().size(), size_t(kRows));
}

TEST_F(SparseRows, CutsceneActorsAndSteps) {
    // The actor list holds names, and each name refers to a global table in the same script. Here
    // one actor has the sparse frames.
    PutText("cutscenes/sparse.lua",
            "Cutscene = { Actors = { 'a' } }\n"
            "a = { Type = 'decal', Image = 'img/a.tga', Frames = " +
                Repeat("{ Pos = { 0.5, 0.5 }, Time = 1 }") + " }\n");
    CutscenePlayer player;
    ASSERT_TRUE(player.Load("cutscenes/sparse.lua"));
    ASSERT_EQ(player.GetTracks().size(), 1u);
    EXPECT_EQ(player.GetTracks()[0]->steps.size(), size_t(kRows));

    // Thirty actors named at sparse positions: within the 128 a cutscene may hold.
    std::string actors;
    for (int k = 0; k < kRows; ++k)
        actors += "a" + std::to_string(k) +
                  " = { Type = 'decal', Image = 'img/a.tga', Frames = "
                  "{ { Time = 1 } } }\n";
    // Sparse passes a position, not a row number, so the callback counts its own calls. That gives
    // 'a0' to 'a29', matching the globals built above; it works because rows are made once each
    // and in order.
    int k = 0;
    PutText("cutscenes/actors.lua", "Cutscene = { Actors = " + Sparse([&k](long long) {
                                        return "'a" + std::to_string(k++) + "'";
                                    }) + " }\n" +
                                        actors);
    CutscenePlayer crowd;
    ASSERT_TRUE(crowd.Load("cutscenes/actors.lua"));
    EXPECT_EQ(crowd.GetTracks().size(), size_t(kRows));
}

TEST_F(SparseRows, CharacterIdlesAnimationsLayersAndFrames) {
    // Three levels are sparse at once: 30 layers of 30 frames make 900 image entries, next to the
    // idle and animation lists.
    PutText("character/sparse.lua",
            "Character = { Idle = " + Repeat("'stand'") + ", Animations = " + Repeat("'stand'") +
                " }\nstand = { Layers = " + Repeat("{ Frames = " + Repeat("'img/a.tga'") + " }") +
                " }\n");
    // The file has to be in place before LoadAll reads the characters. The character is then found
    // under its file name without the extension.
    CharacterManager::GetInstance().LoadAll();
    const CharacterData* who = CharacterManager::GetInstance().Find("sparse");
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(who->idle.size(), size_t(kRows));
    const CharacterAnimation* stand = who->FindAnimation("stand");
    ASSERT_NE(stand, nullptr);
    // This stops the test on a wrong count, before layer 0 is used.
    ASSERT_EQ(stand->layers.size(), size_t(kRows));
    EXPECT_EQ(stand->layers[0].GetFrameCount(), kRows);
}

TEST_F(SparseRows, DialogScenes) {
    PutText("dialog/dialog_data.lua", "DialogData = { OptionC = 1, SlotC = 1 }\n");
    // Numbers the scenes s0 to s29 by call, so s29 stands at position 2^29. Finding it by name
    // shows that the farthest row was read.
    int k = 0;
    PutText("dialog/dialog_scene.lua", "DialogScene = " + Sparse([&k](long long) {
                                           return "{ Name = 's" + std::to_string(k++) +
                                                  "', TextBubble = 'x' }";
                                       }) + "\n");
    // Both dialog files must be written before this, since the manager reads them here.
    DialogManager::GetInstance().Reload();
    EXPECT_EQ(DialogManager::GetInstance().GetSceneCount(), kRows);
    EXPECT_NE(DialogManager::GetInstance().FindScene("s29"), nullptr);
}

TEST_F(SparseRows, BipedBonesAndKeys) {
    PutText("anim/sparse.sbp",
            "AnimationData = " +
                Repeat("{ Name = 'b', Frames = " + Repeat("{ Pos = { 1, 2 } }") + " }") + "\n");
    // Thirty bones share the name 'b' and must still count as thirty: rows with equal names are
    // not merged. The manager is a local one, so nothing is left in the shared instance.
    bones::BipedManager manager;
    manager.ReadScript("anim/sparse.sbp");
    const bones::BipedAnimation* anim = manager.Find("sparse");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->BoneCount(), kRows);
    EXPECT_EQ(anim->bones[0].keys.size(), size_t(kRows));
}

}  // namespace
