// Hand-edited data files of every structured kind, generated at random with the right shape but
// hostile values (NaN, infinities, huge and negative counts, long strings, wrong types, tables
// that hold themselves): each loader reads them without crashing or hanging, and afterwards a
// good file of the same kind still loads. The seed of a failing file is in the trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/background/bg_scene.h"
#include "scene/cutscene/cutscene.h"
#include "scene/particles/part2d.h"
#include "support/scene_fixture.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"

namespace {

// Lua source of random values, biased toward the kind a key expects.
class Hostile {
public:
    // The added 1 keeps seed 0 from giving a state of 0, which the shifts in Next could never
    // leave. Multiplying by a large odd number spreads neighbouring seeds apart: seed 1 starts at
    // 2654435762.
    explicit Hostile(uint32_t seed) : state_(seed * 2654435761u + 1u) {}

    // A xorshift generator: the state is both the memory and the result, so equal seeds give equal
    // sequences. Adding or removing a draw anywhere changes everything generated after it for that
    // seed.
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Gives 0 to n - 1. n must be positive, since 0 would divide by zero. The remainder is taken
    // unsigned, so a draw with its top bit set cannot give a negative index.
    int Below(int n) { return int(Next() % uint32_t(n)); }

    std::string Number() {
        static const char* const kOdd[] = {
            "0/0",         "1/0",        "-1/0",   "1e300", "-1e300", "2147483647",
            "-2147483648", "4294967296", "1e-300", "-1",    "0",      "9007199254740993"};
        // One number in three is an odd one. The 12 must match the length of the list above.
        if (Below(3) == 0) return kOdd[Below(12)];
        // Otherwise a plain decimal with a whole part from -50 to 149: draws of 30 and 7 give
        // "-20.7".
        return std::to_string(Below(200) - 50) + "." + std::to_string(Below(100));
    }
    std::string Text() {
        // Draws 3 and 4 both reach the default, so two texts in five are short names from n0 to
        // n7. Case 0 makes up to 19999 letters, and possibly an empty string.
        switch (Below(5)) {
            case 0:
                return "'" + std::string(size_t(Below(20000)), 'x') + "'";
            case 1:
                // The doubled backslashes leave the escapes for Lua to read, so the C++ string
                // holds no zero byte that would cut it short.
                return "'\\xc3\\x28\\xff\\0tail'";
            case 2:
                return "'img/a.tga'";
            default:
                return "'n" + std::to_string(Below(8)) + "'";
        }
    }
    std::string Vec(int n) {
        std::string s = "{ ";
        // One time in four the length is drawn from 0 to 5 instead, which may still happen to be
        // n. The comma after the last number is legal in a Lua table.
        const int count = Below(4) == 0 ? Below(6) : n;
        for (int i = 0; i < count; ++i) s += Number() + ", ";
        return s + "}";
    }
    // A value of the expected kind most of the time, of any kind otherwise.
    std::string Value(char kind) {
        // One value in five has its kind drawn again from the six letters, which can return the
        // same one. The letter t has no case of its own and falls to the default, a table mixing a
        // number and a text.
        if (Below(5) == 0) kind = "nstv4b"[Below(6)];
        switch (kind) {
            case 'n':
                return Number();
            case 's':
                return Text();
            case 'v':
                return Vec(2);
            case '4':
                return Vec(4);
            case 'b':
                return Below(2) ? "true" : "false";
            default:
                return "{ " + Number() + ", " + Text() + " }";
        }
    }
    // A table of some of the keys (name:kind), each written at most once.
    std::string Fields(const std::vector<std::string>& keys) {
        std::string s;
        for (const std::string& k : keys) {
            // Leaves out about a third of the keys, so absent keys are mixed with hostile ones.
            if (Below(3) == 0) continue;
            // The last two characters are the colon and the kind: "Pos:v" gives the key Pos and
            // the kind v. A kind must therefore stay a single letter.
            s += k.substr(0, k.size() - 2) + " = " + Value(k.back()) + ", ";
        }
        return s;
    }

private:
    uint32_t state_;
};

// Type and Children are not listed because Widget writes them itself.
const std::vector<std::string> kWidgetKeys = {
    "Name:s",       "Pos:v",          "Size:v",          "UV1:v",          "UV2:v",
    "Color:4",      "TextColor:4",    "Text:s",          "Font:s",         "HJust:s",
    "VJust:s",      "MaxInput:n",     "Rotation:n",      "MouseOff:s",     "SkinElement:s",
    "BorderSize:v", "ColumnC:n",      "RowHeight:n",     "SliderValue:n",  "Progress:n",
    "ListType:s",   "ColumnWidth1:n", "Active:n",        "CanDrag:n",      "UseMask:b",
    "Points:t",     "Values:t",       "ColumnHeaders:b", "AutoRowHeight:b"};
// Widget draws its index with a fixed 13, which must change along with this list.
const char* const kWidgetTypes[] = {"widget",   "list",     "slider",    "verslider", "progress",
                                    "checkbox", "dropdown", "multiline", "graph",     "polyline",
                                    "calendar", "drag",     "partsys"};

// Writes one widget table and, by recursion, its children. Depth falls by one per level, so a
// start of 3 gives at most four levels, and with up to three children each at most 1 + 3 + 9 + 27
// = 40 widgets.
std::string Widget(Hostile& h, int depth) {
    std::string s =
        "{ Type = '" + std::string(kWidgetTypes[h.Below(13)]) + "', " + h.Fields(kWidgetKeys);
    if (depth > 0 && h.Below(2) == 0) {
        s += "Children = { ";
        // The count is drawn once, in the loop's start, and counted down; drawing it in the
        // condition would change the limit on every pass.
        for (int i = h.Below(4); i > 0; --i) s += Widget(h, depth - 1) + ", ";
        s += "}, ";
    }
    return s + "}";
}

// Both images have names that Text can produce, so some generated files find a real image and get
// beyond a failed image load.
class HostileData : public scenetest::SceneTest {
protected:
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        PutSolid("img/a.tga", 16, 8);
        PutSolid("n1", 4, 4);
    }
    static constexpr int kFiles = 150;
};

TEST_F(HostileData, ScreensAndSkins) {
    for (int seed = 1; seed <= kFiles; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Hostile h{uint32_t(seed)};
        std::string text = "Panel = " + Widget(h, 3) + "\n";
        // Runs after Panel is assigned, so both children are the very table that holds them. A
        // loader following children without a limit would never finish, and the work would double
        // at each level.
        if (h.Below(4) == 0) text += "Panel.Children = { Panel, Panel }\n";  // holds itself
        PutText("ui/hostile.ui", text);
        // A refused file is acceptable, so null is not a failure. A panel that does load is also
        // stepped, drawn and removed, because a bad value may do harm only when it is used.
        if (ui::UIWidget* panel = GetUIMan()->AddPanel("ui/hostile.ui")) {
            GetUIMan()->Update(kStep);
            GetUIMan()->Render();
            GetUIMan()->RemovePanel(panel, true);
        }
        std::string skin = "Skin = { ";
        for (int i = h.Below(4); i > 0; --i)
            skin += "{ " +
                    h.Fields({"Name:s", "ClampSize:b", "MouseOff:s", "MouseOver:t", "MinSize:v"}) +
                    "}, ";
        PutText("ui/hostile.skin", skin + "}\n");
        ui::UISkinSet::GetInstance()->Load("ui/hostile.skin");
        // The skin set is a single shared object that outlives the pass, so it is emptied to keep
        // one seed's skins out of the next.
        ui::UISkinSet::GetInstance()->DeleteAll();
    }
    // Shows that the hostile files left the shared managers able to load an ordinary screen.
    ui::UIWidget* good = LoadPanel("ui/good.ui", "Panel = { Name = 'Good', Size = { 1, 1 } }");
    EXPECT_NE(good, nullptr);
}

TEST_F(HostileData, SpriteSetsParticlesScenesAndCutscenes) {
    for (int seed = 1; seed <= kFiles; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Hostile h{uint32_t(seed)};
        std::string sprites = "Sprites = { ";
        for (int i = h.Below(6); i > 0; --i)
            sprites += "{ " +
                       h.Fields({"Name:s", "ImageFile:s", "SpriteC:n", "FrameTime:n", "FlipU:b",
                                 "ClipX:n", "ClipY:n", "Force:b"}) +
                       "}, ";
        PutText("hostile_sprites.lua", sprites + "}\n");
        ui::SpriteSet::GetInstance()->Load("hostile_sprites.lua", false);
        ui::SpriteSet::GetInstance()->DeleteAll();

        std::string p2d = "Part2D = { ";
        for (int i = h.Below(4); i > 0; --i)
            p2d += "{ " +
                   h.Fields({"Name:s", "Image:s", "MaxC:n", "GenRate:n", "Lifespan:v",
                             "StartSize:v", "Colors:t", "Forces:t", "Gravity:v", "Group:n"}) +
                   "}, ";
        PutText("hostile.p2d", p2d + "}\n");
        {
            // The block ends the system's life within the pass, so its destruction is exercised
            // for each seed too.
            part2d::Part2D p;
            if (p.Load("hostile.p2d")) {
                // Particles are emitted first so that Update and Render have a chance to work on
                // hostile values instead of an empty system.
                p.Emit(kStep, math::Vec2(0.5f, 0.5f), math::Vec2(0.1f, 0.1f));
                p.Update(kStep);
                p.Render(math::Vec2(0.0f, 0.0f), 1.0f);
            }
        }

        std::string scene =
            "BGScene = { Info = { " +
            h.Fields({"Width:n", "Height:n", "TileSize:v", "Min:v", "Max:v", "BackgroundImg:s"}) +
            "}, Background = { ";
        for (int i = h.Below(6); i > 0; --i)
            scene += "{ Type = '" + std::string(h.Below(2) ? "decal" : "pandecal") + "', " +
                     h.Fields({"Sort:n", "Pos:v", "Size:v", "Dir:v", "Rotation:n", "SpriteImg:s"}) +
                     "}, ";
        // The path and waypoint are written in every file, unlike the optional keys. Their points
        // may still have the wrong length, and their IDs may be NaN or infinite.
        scene += "}, Paths = { { ID = " + h.Number() + ", Nodes = { " + h.Vec(2) + ", " + h.Vec(2) +
                 " } } }, Waypoints = { { Pos = " + h.Vec(2) + ", ID = " + h.Number() + " } } }\n";
        PutText("hostile_scene.lua", scene);
        {
            background::BGScene s;
            if (s.Load("hostile_scene.lua")) {
                s.Update(kStep);
                s.RenderBackground(1.0f);
                s.RenderForeground(1.0f);
            }
        }

        // The actors a and b get tables below. Text can produce neither name, so the third actor
        // has no table in this file.
        std::string cut =
            "Cutscene = { Music = " + h.Text() + ", Actors = { 'a', 'b', " + h.Text() + " } }\n";
        for (const char* actor : {"a", "b"})
            cut += std::string(actor) + " = { Type = '" + (h.Below(2) ? "decal" : "sprite") +
                   "', Frames = { { " +
                   h.Fields({"Pos:v", "Time:n", "Speed:n", "Sort:n", "DelayTime:n", "Scale:v",
                             "Event:s", "Anim:s"}) +
                   "} } }\n";
        PutText("hostile_cut.lua", cut);
        {
            CutscenePlayer player;
            if (player.Load("hostile_cut.lua"))
                for (int f = 0; f < 3; ++f) player.Update(kStep);
        }
    }
    // The closing check covers particle files only: after all seeds, a plain file must still give
    // its one group.
    PutText("good.p2d", "Part2D = { { MaxC = 3 } }\n");
    part2d::Part2D p;
    EXPECT_TRUE(p.Load("good.p2d"));
    EXPECT_EQ(p.GetGroupCount(), 1);
}

}  // namespace
