// The frame's particle budget shared between the effects drawn in it: whatever the order, a
// small effect draws whole beside a large one, large effects share alike, an effect new in a
// frame or one that grows at once does not take the others' shares, and no frame draws more
// than the budget. The effects a player must see at once (the pointer's trail, a click, a hint)
// draw whole out of a part of the budget of their own, in their first frame and after; no effect
// draws differently from frame to frame while the scene stays the same, and an effect re-made
// every frame keeps drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "render/frame_serial.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_share.h"
#include "support/particle_fixture.h"

using math::Vec2;
using part2d::DrawShares;
using part2d::Part2D;
using part2d::PartGroup;
using particletest::ParticleTest;

namespace {

constexpr int kBudget = PartGroup::kMaxFrameParticles;

class SharesTest : public ParticleTest {
protected:
    // A system of `live` particles `size` wide and long (screen units), its group able to hold
    // `slots` (at least `live`).
    std::unique_ptr<Part2D> Effect(const std::string& name, int live, float size = 0.001f,
                                   int slots = 0) {
        auto system = std::make_unique<Part2D>();
        system->name = "effects/" + name + ".p2d";
        PartGroup* g = Exact(*system, std::max(slots, live));
        g->SizeFromMin = g->SizeFromMax = g->SizeToMin = g->SizeToMax = Vec2(size, size);
        Add(*system, live);
        return system;
    }
    // The same, drawn whole (as the game makes its pointer's trail, its click and its hint).
    std::unique_ptr<Part2D> WholeEffect(const std::string& name, int live) {
        std::unique_ptr<Part2D> system = Effect(name, live);
        system->SetDrawsWhole(true);
        return system;
    }
    static void Add(Part2D& system, int live) {
        for (int i = 0; i < live; ++i) system.GetGroup(0)->SpawnParticle(Vec2(0.5f, 0.5f));
    }
    // One frame: the systems drawn in that order; the particles each drew.
    std::vector<int> Frame(const std::vector<Part2D*>& systems) {
        render::AdvanceFrameSerial();  // what the renderer's BeginFrame does
        std::vector<int> drawn;
        for (Part2D* system : systems) {
            fake_->ClearCalls();
            system->Render(Vec2(), 1.0f);
            int vertices = 0;
            for (const std::string& call : fake_->calls()) {
                int primitives = 0;
                if (std::sscanf(call.c_str(), "DrawPrimitive(4,0,%d)", &primitives) == 1)
                    vertices += primitives * 3;
            }
            drawn.push_back(vertices / 6);
        }
        return drawn;
    }
};

// Each frame's figures, in draw order. The budget less the fifth kept for the effects drawn
// whole and less its reserve (a twentieth of the particles, a sixteenth of the area) is what
// the other effects drawn again share.
constexpr int kShared = kBudget - kBudget / 5 - kBudget / 20;
constexpr int kWhole = kBudget / 5;
// Their area, in screens: 11.8 of the 16.
constexpr float kSharedScreens =
    PartGroup::kMaxFrameScreens * 4 / 5 - PartGroup::kMaxFrameScreens / 16;

}  // namespace

TEST_F(SharesTest, ACursorDrawnAfterALargeEffectDrawsWholeEveryFrame) {
    std::unique_ptr<Part2D> fountain = Effect("fountain", 30000);
    std::unique_ptr<Part2D> cursor = Effect("cursor", 60);
    // The first frame both are new: the fountain takes what nobody holds, the cursor the
    // reserve. From then on the cursor's share is its 60.
    EXPECT_EQ(Frame({fountain.get(), cursor.get()}), (std::vector<int>{kShared, 60}));
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Frame({fountain.get(), cursor.get()}), (std::vector<int>{kShared - 60, 60}))
            << frame;
    // In the other order it is the same.
    EXPECT_EQ(Frame({cursor.get(), fountain.get()}), (std::vector<int>{60, kShared - 60}));
    EXPECT_EQ(log_.Count("Particle effect effects/fountain.p2d: group GROUP_1 passes its share of "
                         "what a frame draws ("),
              1);
    EXPECT_FALSE(log_.Has("effects/cursor.p2d"));
}

TEST_F(SharesTest, LargeEffectsShareAlikeAndTheirLargeAreasToo) {
    struct Case {
        const char* label;
        float size;
        std::vector<int> first;  // the first frame
        std::vector<int> then;   // every frame after it
    };
    // A particle larger than the screen counts one screen.
    const Case cases[] = {
        {"small particles", 0.001f, {kShared, 0}, {kShared / 2, kShared / 2}},
        // Five whole screens of each share of 5.9.
        {"particles larger than the screen", 2.0f, {int(kSharedScreens), 0}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FreshFrame();
        std::unique_ptr<Part2D> a_kept = Effect("a", 30000, c.size);
        std::unique_ptr<Part2D> b_kept = Effect("b", 30000, c.size);
        Part2D* a = a_kept.get();
        Part2D* b = b_kept.get();
        EXPECT_EQ(Frame({a, b}), c.first);
        for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(Frame({a, b}), c.then) << frame;
    }
}

TEST_F(SharesTest, ASmallEffectBesideOneOfHugeAreaDrawsWhole) {
    std::unique_ptr<Part2D> fog = Effect("fog", 200, 2.0f);  // 200 screens of area
    std::unique_ptr<Part2D> hint = Effect("hint", 50, 0.01f);
    // The fog 11 whole screens of the 11.8 shared, less the hint's 0.005 from the second frame.
    EXPECT_EQ(Frame({fog.get(), hint.get()}), (std::vector<int>{11, 50}));
    EXPECT_EQ(Frame({fog.get(), hint.get()}), (std::vector<int>{11, 50}));
}

TEST_F(SharesTest, NewAndSuddenlyGrownEffectsLeaveTheOthersTheirShares) {
    std::unique_ptr<Part2D> fountain = Effect("geyser", 30000);
    std::unique_ptr<Part2D> trail = Effect("trail", 10, 0.001f, 40000);
    std::unique_ptr<Part2D> cursor = Effect("cursor", 60);
    Frame({fountain.get(), trail.get(), cursor.get()});
    EXPECT_EQ(Frame({fountain.get(), trail.get(), cursor.get()}),
              (std::vector<int>{kShared - 70, 10, 60}));
    // A click's burst new in this frame draws whole, out of the reserve.
    std::unique_ptr<Part2D> click = Effect("click", 40);
    EXPECT_EQ(Frame({fountain.get(), click.get(), trail.get(), cursor.get()}),
              (std::vector<int>{kShared - 70, 40, 10, 60}));
    // The trail grows to 30,000 at once: it takes what nobody holds, not the cursor's share.
    Add(*trail, 29990);
    const std::vector<int> drawn = Frame({fountain.get(), trail.get(), cursor.get()});
    EXPECT_EQ(drawn[2], 60);
    EXPECT_LE(drawn[0] + drawn[1] + drawn[2], kBudget);
    // Then the fountain and the trail share alike.
    const std::vector<int> next = Frame({fountain.get(), trail.get(), cursor.get()});
    EXPECT_EQ(next, (std::vector<int>{(kShared - 60) / 2, (kShared - 60) / 2, 60}));
}

// The same system drawn twice in a frame (a room drawn into a picture and on screen) is two
// effects: the second draw is not left with nothing.
TEST_F(SharesTest, ASystemDrawnTwiceInAFrameDrawsBothTimes) {
    std::unique_ptr<Part2D> sparkle = Effect("sparkle", 100);
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_EQ(Frame({sparkle.get(), sparkle.get()}), (std::vector<int>{100, 100})) << frame;
}

// 800 effects of 25 particles want the whole budget; the pointer's trail of 30, drawn after
// them, draws whole in its first frame (theirs too) and in every frame after, and from the
// second frame the 800 share alike. It drew 0 in its first frame and 23 after when nothing drew
// whole.
TEST_F(SharesTest, TheCursorAfterEightHundredEffectsDrawsWholeFromItsFirstFrame) {
    std::vector<std::unique_ptr<Part2D>> crowd;
    std::vector<Part2D*> all;
    for (int i = 0; i < 800; ++i) {
        crowd.push_back(Effect("crowd" + std::to_string(i), 25));
        all.push_back(crowd.back().get());
    }
    std::unique_ptr<Part2D> cursor = WholeEffect("cursor", 30);
    all.push_back(cursor.get());
    for (int frame = 0; frame < 3; ++frame) {
        const std::vector<int> drawn = Frame(all);
        EXPECT_EQ(drawn.back(), 30) << frame;
        if (frame == 0) continue;
        // The crowd shares alike: 15,000 among 800, the same every frame.
        const std::vector<int> crowd_drawn(drawn.begin(), drawn.end() - 1);
        EXPECT_EQ(*std::min_element(crowd_drawn.begin(), crowd_drawn.end()), kShared / 800);
        EXPECT_EQ(*std::max_element(crowd_drawn.begin(), crowd_drawn.end()), kShared / 800);
    }
}

// A click's burst of 1,500 beside an effect of 40,000 draws whole in its first frame, and the
// large effect draws what it drew before. The click drew nothing in its first frame when it
// had to fit in the reserve of new effects.
TEST_F(SharesTest, AClickBesideAHugeEffectDrawsWholeInItsFirstFrame) {
    std::unique_ptr<Part2D> fountain = Effect("fountain", 40000);
    EXPECT_EQ(Frame({fountain.get()}), (std::vector<int>{kShared}));
    EXPECT_EQ(Frame({fountain.get()}), (std::vector<int>{kShared}));
    std::unique_ptr<Part2D> click = WholeEffect("click", 1500);
    EXPECT_EQ(Frame({fountain.get(), click.get()}), (std::vector<int>{kShared, 1500}));
    EXPECT_EQ(Frame({click.get(), fountain.get()}), (std::vector<int>{1500, kShared}));
    // Two such clicks and a cursor still fit the part kept for them.
    std::unique_ptr<Part2D> second = WholeEffect("click2", 1500);
    std::unique_ptr<Part2D> cursor = WholeEffect("cursor", 30);
    EXPECT_EQ(Frame({fountain.get(), click.get(), second.get(), cursor.get()}),
              (std::vector<int>{kShared, 1500, 1500, 30}));
    EXPECT_LE(3030, kWhole);
}

// A pointer's trail whose file asks for 50,000 particles takes what the part of the budget for
// effects drawn whole can give, and a click new in a frame still draws whole beside it, out of
// that part's own reserve.
TEST_F(SharesTest, AClickBesideAHugeTrailStillDrawsWhole) {
    std::unique_ptr<Part2D> trail = WholeEffect("trail", 50000);
    const int trail_drawn = Frame({trail.get()})[0];
    EXPECT_EQ(trail_drawn, kWhole - kWhole / 4);
    EXPECT_EQ(Frame({trail.get()}), (std::vector<int>{trail_drawn}));
    std::unique_ptr<Part2D> click = WholeEffect("click", 40);
    EXPECT_EQ(Frame({trail.get(), click.get()}), (std::vector<int>{trail_drawn, 40}));
}

// A hint of 1,200 drawn every other frame beside an effect of 40,000 draws whole each time,
// and the large effect draws the same in every frame: no flicker. The hint never drew and the
// large effect went 19,000 / 17,800 from frame to frame when both shared one budget.
TEST_F(SharesTest, AHintEveryOtherFrameDrawsWholeAndTheLargeEffectIsSteady) {
    std::unique_ptr<Part2D> fountain = Effect("fountain", 40000);
    std::unique_ptr<Part2D> hint = WholeEffect("hint", 1200);
    Frame({fountain.get()});
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        if (frame % 2 == 0)
            EXPECT_EQ(Frame({fountain.get(), hint.get()}), (std::vector<int>{kShared, 1200}));
        else
            EXPECT_EQ(Frame({fountain.get()}), (std::vector<int>{kShared}));
    }
}

// An effect made anew every frame (a new system each time, the old one gone) keeps drawing
// whole beside a large effect, which draws the same every frame. Its predecessor's share was
// held for a system that never came back, and it drew nothing after its first frame.
TEST_F(SharesTest, AnEffectMadeAnewEveryFrameKeepsDrawing) {
    std::unique_ptr<Part2D> fountain = Effect("fountain", 40000);
    std::unique_ptr<Part2D> remade = Effect("remade", 1500);
    Frame({fountain.get(), remade.get()});
    for (int frame = 0; frame < 5; ++frame) {
        remade = Effect("remade", 1500);
        EXPECT_EQ(Frame({fountain.get(), remade.get()}), (std::vector<int>{kShared - 1500, 1500}))
            << frame;
    }
    // An effect that stops drawing leaves its share for one frame, then the large one has it.
    EXPECT_EQ(Frame({fountain.get()}), (std::vector<int>{kShared - 1500}));
    EXPECT_EQ(Frame({fountain.get()}), (std::vector<int>{kShared}));
}

// Effects in random numbers, orders and sizes, coming and going, some drawn whole: no frame draws
// more than the budget, an effect that wants what it wanted the frame before, no more than an
// even part of the shared budget, draws whole, and so does every effect drawn whole.
TEST(DrawSharesRule, NoFrameDrawsMoreThanTheBudgetAndEvenPartsAreDrawnWhole) {
    DrawShares shares(20000, 16.0f);
    std::mt19937 random(20240611u);
    struct Effect {
        int particles;
        float screens;
        bool whole;
    };
    std::vector<Effect> effects(40);
    for (size_t i = 0; i < effects.size(); ++i) {
        Effect& e = effects[i];
        const bool large = random() % 4 == 0;
        e.whole = i % 8 == 0;  // five small ones: 1,500 particles and half a screen at most
        e.particles = large && !e.whole ? int(random() % 40000) : int(random() % 300);
        e.screens =
            large && !e.whole ? float(random() % 400) / 10.0f : float(random() % 100) / 1000.0f;
    }
    const float shared_screens = kSharedScreens;
    std::vector<int> last_frame;
    for (int frame = 0; frame < 300; ++frame) {
        shares.BeginFrame();
        std::vector<int> drawing;
        for (int i = 0; i < int(effects.size()); ++i)
            if (random() % 8 != 0) drawing.push_back(i);
        std::shuffle(drawing.begin(), drawing.end(), random);
        // An effect (not one drawn whole) grows at once.
        if (frame % 50 == 25)
            effects[size_t(random() % 5 * 8 + 1 + random() % 7)].particles = 35000;
        int others = 0;  // drawn the frame before, not whole
        for (int i : last_frame) others += effects[size_t(i)].whole ? 0 : 1;
        for (int i : drawing) {
            const Effect& e = effects[size_t(i)];
            const int entry = shares.Open(&effects[size_t(i)], e.particles, e.screens, e.whole);
            // Drawn in two parts, as a system of two groups.
            int drawn = 0;
            for (int part = 0; part < 2; ++part) {
                const DrawShares::Room room = shares.Left(entry);
                const int want = part == 0 ? e.particles / 2 : e.particles - e.particles / 2;
                const float each = e.particles > 0 ? e.screens / float(e.particles) : 0.0f;
                int n = 0;
                while (n < want && n < room.particles && float(n + 1) * each <= room.screens) ++n;
                shares.Spend(entry, n, float(n) * each);
                drawn += n;
            }
            const bool again =
                std::find(last_frame.begin(), last_frame.end(), i) != last_frame.end();
            const int even = kShared / std::max(others, 1);
            if (e.whole && e.particles <= 1500) {
                EXPECT_EQ(drawn, e.particles) << "frame " << frame << ", whole effect " << i;
            } else if (again && e.particles <= even &&
                       e.screens <= shared_screens / float(std::max(others, 1))) {
                EXPECT_EQ(drawn, e.particles) << "frame " << frame << ", effect " << i;
            }
        }
        EXPECT_LE(shares.DrawnParticles(), 20000) << frame;
        // Each effect may pass its room by the rounding it is allowed, a ten-thousandth.
        EXPECT_LE(shares.DrawnScreens(), 16.0f + float(drawing.size()) * 1e-4f) << frame;
        last_frame = drawing;
    }
}
