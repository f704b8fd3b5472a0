// The minigame tests' room: the hom room fixture with a small room "yard" of 20 x 20 pixel
// boxes, a minimal minigame family for the base class, and the minigame registries' process
// state (open minigames, keyword store, cursor counters) checked empty around each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "hom/cursor/hom_cursor.h"
#include "hom/keywords/hom_keywords.h"
#include "minigames/base/hom_minigame_base.h"
#include "support/room_fixture.h"

namespace minigametest {

// The base class with the operations every family must provide.
class PlainMinigame : public hom::HOMMinigame {
public:
    explicit PlainMinigame(hom::HOMRoom* room, int kind = 0) : HOMMinigame(room) { kind_ = kind; }
    bool IsSolved() override { return solved; }
    void RefreshList() override { ++refreshed; }
    void Skip() override {}
    bool solved = false;
    int refreshed = 0;
};

// A keyword store that stages keywords until committed.
class MinigameTest : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        hom::HOMCursor::Get().Reset();
        PutSolid("yard/box.tga", 20, 20, 0xFFFFFFFFu);
    }
    void TearDown() override {
        hom::SetKeywordsEnabled(false);
        EXPECT_EQ(hom::HOMMinigameStack::Count(), 0) << "a minigame outlived its test";
        hom::HOMCursor::Get().Reset();
        RoomTest::TearDown();
    }
    // A layer line of a 20 x 20 box at the pixel position.
    static std::string Box(const std::string& name, int x, int y) {
        return "{ Name = \"" + name + "\", Image = \"box.tga\", X = " + std::to_string(x) +
               ", Y = " + std::to_string(y) + ", Width = 20, Height = 20, LayerID = 5 },\n";
    }
    void PutRoom(const std::string& name, const std::string& layers) {
        PutText("yard/" + name + ".lua", "Layers = {\n" + layers + "}\n");
    }
};

}  // namespace minigametest
