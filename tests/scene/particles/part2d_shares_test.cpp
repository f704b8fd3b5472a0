// The frame's particle budget shared between the effects drawn in it: whatever the order, a
// small effect (the cursor's trail, a click) draws whole beside a large one, large effects share
// alike, an effect new in a frame or one that grows at once does not take the others' shares,
// and no frame draws more than the budget.
#include <gtest/gtest.h>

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
using part2d::FrameShares;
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

// Each frame's figures, in draw order. The budget less its reserve (a twentieth of the
// particles, a sixteenth of the area) is what the effects drawn again share.
constexpr int kShared = kBudget - kBudget / 20;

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
    // A particle larger than the screen counts one screen: 15 of the 16 are shared.
    const Case cases[] = {
        {"small particles", 0.001f, {kShared, 0}, {kShared / 2, kShared / 2}},
        // Seven whole screens of a share of 7.5 leave half a screen to the one drawn after.
        {"particles larger than the screen", 2.0f, {15, 0}, {7, 8}},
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
    EXPECT_EQ(Frame({fog.get(), hint.get()}), (std::vector<int>{15, 50}));
    // 50 particles of a ten-thousandth of a screen leave the fog 15 less 0.005: 14 whole ones.
    EXPECT_EQ(Frame({fog.get(), hint.get()}), (std::vector<int>{14, 50}));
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

// Effects in random numbers, orders and sizes, coming and going: no frame draws more than the
// budget, and an effect that wants what it wanted the frame before, no more than an even part
// of the shared budget, draws whole.
TEST(FrameSharesRule, NoFrameDrawsMoreThanTheBudgetAndEvenPartsAreDrawnWhole) {
    FrameShares shares(20000, 16.0f);
    std::mt19937 random(20240611u);
    struct Effect {
        int particles;
        float screens;
    };
    std::vector<Effect> effects(40);
    for (Effect& e : effects) {
        const bool large = random() % 4 == 0;
        e.particles = large ? int(random() % 40000) : int(random() % 300);
        e.screens = large ? float(random() % 400) / 10.0f : float(random() % 100) / 1000.0f;
    }
    std::vector<int> last_frame;
    for (int frame = 0; frame < 300; ++frame) {
        shares.BeginFrame();
        std::vector<int> drawing;
        for (int i = 0; i < int(effects.size()); ++i)
            if (random() % 8 != 0) drawing.push_back(i);
        std::shuffle(drawing.begin(), drawing.end(), random);
        if (frame % 50 == 25) effects[size_t(random() % effects.size())].particles = 35000;
        for (int i : drawing) {
            const Effect& e = effects[size_t(i)];
            const int entry = shares.Open(&effects[size_t(i)], e.particles, e.screens);
            // Drawn in two parts, as a system of two groups.
            int drawn = 0;
            float covered = 0.0f;
            for (int part = 0; part < 2; ++part) {
                const FrameShares::Room room = shares.Left(entry);
                const int want = part == 0 ? e.particles / 2 : e.particles - e.particles / 2;
                const float each = e.particles > 0 ? e.screens / float(e.particles) : 0.0f;
                int n = 0;
                while (n < want && n < room.particles && float(n + 1) * each <= room.screens) ++n;
                shares.Spend(entry, n, float(n) * each);
                drawn += n;
                covered += float(n) * each;
            }
            const bool again =
                std::find(last_frame.begin(), last_frame.end(), i) != last_frame.end();
            const int even = (20000 - 1000) / std::max(int(last_frame.size()), 1);
            if (again && e.particles <= even &&
                e.screens <= 15.0f / float(std::max(int(last_frame.size()), 1))) {
                EXPECT_EQ(drawn, e.particles) << "frame " << frame << ", effect " << i;
            }
        }
        EXPECT_LE(shares.DrawnParticles(), 20000) << frame;
        // Each effect may pass its room by the rounding it is allowed, a ten-thousandth.
        EXPECT_LE(shares.DrawnScreens(), 16.0f + float(drawing.size()) * 1e-4f) << frame;
        last_frame = drawing;
    }
}
