// The water ripple field and its drawing, the render cache and the light layer on the recording
// fake device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "render/image_cache.h"
#include "scene/vfx/vfx_render_cache.h"
#include "scene/vfx/vfx_water.h"
#include "support/log_capture.h"
#include "support/uikit_fixture.h"

using math::Vec2;
using vfx::GlowSprite;
using vfx::LightLayer;
using vfx::RenderCache;
using vfx::VFXWater;

namespace {

// One update of this length takes exactly one wave step: 0.04 is over the threshold of 1/30, about
// 0.0333, and since an update steps at most once the excess never turns into a second step.
constexpr float kStep = 0.04f;  // above 1/30 s: one wave step per update

// Gives each water test a 64 x 64 field that is already created. The member is constructed before
// SetUp runs, when the base fixture has set nothing up yet, so creation waits for SetUp.
// googletest destroys it only after TearDown.
class WaterTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        uikittest::UikitTest::SetUp();
        PutSolid("img/water.tga", 64, 64, 0xFF2EA59Au);
        // A fatal failure here makes googletest skip the test body, so the tests can use the grid
        // without checking it again.
        ASSERT_TRUE(water_.Create(64, 64, "img/water.tga"));
    }
    // The room's water: the screen and a margin, 64 x 64 cells.
    VFXWater water_{Vec2(0, 0), Vec2(1.1f, 1.1f)};
    // One cell is 1.1 / 64 = 0.0171875 of the screen, which is 17.6 pixels across at width 1024
    // and 13.2 pixels down at height 768. The pixel bounds in the drawing tests follow from these.
    static constexpr float kCell = 1.1f / 64.0f;
    // The half-cell offset keeps the point well away from cell borders, so rounding in the
    // conversion from position to cell can't pick a neighbour. Cell (10, 20) gives (10.5, 20.5)
    // times kCell.
    static Vec2 CellCentre(int k, int r) {
        return Vec2((float(k) + 0.5f) * kCell, (float(r) + 0.5f) * kCell);
    }
};

TEST_F(WaterTest, DisturbSetsAHeightWithinRange) {
    // Strength is clamped to 0..75 and its fraction is cut off, not rounded: 100 becomes 75, -5
    // becomes 0 and 12.9 becomes 12. All cases hit the same cell, so each one must also replace
    // the height left by the one before.
    const struct {
        float strength;
        int height;
    } cases[] = {{100, 75}, {-5, 0}, {12.9f, 12}, {75, 75}, {0.5f, 0}};
    for (const auto& c : cases) {
        water_.Disturb(CellCentre(10, 20), c.strength);
        EXPECT_EQ(water_.GetHeight(10, 20), c.height) << c.strength;
    }
    water_.Disturb(CellCentre(10, 20), 30);
    water_.Disturb(CellCentre(10, 20), 20);  // set, not added
    EXPECT_EQ(water_.GetHeight(10, 20), 20);
    // Outside the grid and on ground: nothing changes.
    water_.Disturb(Vec2(1.2f, 0.5f), 50);
    // A negative coordinate is worth its own case: simple truncation towards zero would turn a
    // slightly negative cell index into 0 and disturb the border.
    water_.Disturb(Vec2(0.5f, -0.1f), 50);
    water_.SetGround(5, 5, true);
    water_.Disturb(CellCentre(5, 5), 50);
    EXPECT_EQ(water_.GetHeight(5, 5), 0);
    // Sweeps the whole grid, so a write that landed in a wrong cell is caught too. Cell (10, 20)
    // is left out because it still holds the 20 set above.
    for (int r = 0; r < 64; ++r)
        for (int k = 0; k < 64; ++k)
            if (k != 10 || r != 20) {
                ASSERT_EQ(water_.GetHeight(k, r), 0) << k << "," << r;
            }
}

TEST_F(WaterTest, DestroyingTheWaterLogsEachStepWithTheFreedPointers) {
    auto pond = std::make_unique<VFXWater>(Vec2(0, 0), Vec2(0.5f, 0.5f));
    ASSERT_TRUE(pond->Create(16, 16, "img/water.tga"));
    // Capture starts after Create, so only the lines logged during destruction are counted.
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    pond.reset();
    const std::vector<std::string> expected = {
        "   Erasing grid",          "   Erasing last grid",      "   Erasing Ground-definition",
        "   Erasing Index Array",   "   Erasing Vertex Array",   "   Vertex Array Pointer ",
        "   Erasing Texture Cache", "   Texture Cache Pointer ",
    };
    const std::vector<std::string>& lines = vt_test::LogCapture::Lines();
    ASSERT_EQ(lines.size(), expected.size()) << vt_test::LogCapture::All();
    // Compares only the start of each line: rfind with position 0 matches solely at the beginning,
    // and the two pointer lines end in an address that differs from run to run.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << i << ": " << lines[i];
    // Both arrays and the cache existed: their addresses are not null.
    EXPECT_NE(lines[5], "   Vertex Array Pointer 0");
    EXPECT_NE(lines[7], "   Texture Cache Pointer 0");
    // The line has to be longer than its label, which shows that something was printed after it.
    // The check against "0" alone would also pass for a bare label.
    EXPECT_GT(lines[7].size(), expected[7].size());
}

TEST_F(WaterTest, ADropSpreadsAsARingAndDiesAway) {
    // A single raised cell in still water keeps the arithmetic traceable: after one step each of
    // the four direct neighbours holds half of 75, cut to 37, and the centre is back at 0.
    water_.Disturb(CellCentre(30, 30), 75);
    water_.Update(kStep, Vec2(0, 0));
    EXPECT_EQ(water_.GetHeight(30, 30), 0);
    for (auto [k, r] : {std::pair{29, 30}, {31, 30}, {30, 29}, {30, 31}})
        EXPECT_EQ(water_.GetHeight(k, r), 37) << k << "," << r;
    EXPECT_EQ(water_.GetHeight(32, 30), 0);
    // Straight along the row the front has only the previous front cell as a raised neighbour, so
    // its height about halves per step. Carrying on from 37 and 18 with fractions cut gives 9, 4,
    // 2 and 1, so by step six little is left to detect.
    for (int step = 2; step <= 6; ++step) {
        water_.Update(kStep, Vec2(0, 0));
        // The front has moved one cell further out with every step.
        EXPECT_NE(water_.GetHeight(30 + step, 30), 0) << step;
        // The cell just ahead must still be flat. A step that read heights already written in the
        // same pass would let the wave run several cells at once and fail here.
        EXPECT_EQ(water_.GetHeight(31 + step, 30), 0) << step;
    }
    // 400 further steps give the ripples time to die down. The scan takes absolute values because
    // troughs are negative, and it accepts a remainder of up to 2 instead of demanding perfectly
    // flat water.
    for (int i = 0; i < 400; ++i) water_.Update(kStep, Vec2(0, 0));
    int left = 0;
    for (int r = 0; r < 64; ++r)
        for (int k = 0; k < 64; ++k) left = std::max(left, std::abs(water_.GetHeight(k, r)));
    EXPECT_LE(left, 2);
}

TEST_F(WaterTest, AtMostOneStepPerUpdateAndThirtyASecond) {
    water_.Disturb(CellCentre(30, 30), 75);
    // 0.02 is below 1/30, so the field stays as it is and the time is kept in the step timer. The
    // second 0.02 brings it to 0.04 and triggers the step.
    water_.Update(0.02f, Vec2(0, 0));
    EXPECT_EQ(water_.GetHeight(30, 30), 75);
    EXPECT_FLOAT_EQ(water_.GetStepTimer(), 0.02f);
    water_.Update(0.02f, Vec2(0, 0));
    EXPECT_EQ(water_.GetHeight(30, 30), 0);
    EXPECT_EQ(water_.GetHeight(31, 30), 37);
    // After a step the timer goes back to exactly 0. The surplus, 0.04 - 0.0333 or about 0.0067,
    // is dropped and not carried into the next step.
    EXPECT_EQ(water_.GetStepTimer(), 0.0f);
    water_.Update(1.0f, Vec2(0, 0));  // a long frame still steps once
    // This is the second step in total: 37 halved and cut gives 18 two cells from the centre. More
    // than one step during the long frame would leave a different height here.
    EXPECT_EQ(water_.GetHeight(32, 30), 18);
}

TEST_F(WaterTest, TheOuterCellsAndTheLastInnerOnesAreNeverStepped) {
    // The window's upper ends are exclusive: column 62 and row 62 stay as they are.
    water_.Disturb(CellCentre(61, 10), 75);
    // Sources sit next to the right, bottom and left limits in turn. Each would push 37 into its
    // neighbour beyond the limit if that cell were stepped.
    water_.Disturb(CellCentre(10, 61), 75);
    water_.Disturb(CellCentre(1, 40), 75);
    water_.Update(kStep, Vec2(0, 0));
    // The inward neighbours of two sources do reach 37, which proves that a step took place and
    // that the zeros below come from the limits.
    EXPECT_EQ(water_.GetHeight(60, 10), 37);
    EXPECT_EQ(water_.GetHeight(62, 10), 0);
    EXPECT_EQ(water_.GetHeight(10, 62), 0);
    EXPECT_EQ(water_.GetHeight(0, 40), 0);
    EXPECT_EQ(water_.GetHeight(2, 40), 37);
}

TEST_F(WaterTest, TheDrawnGridFollowsTheField) {
    // The outermost ring of cells is left out on both sides, so 64 cells give a window of 62.
    EXPECT_EQ(water_.GetWindowWidth(), 62);
    EXPECT_EQ(water_.GetWindowHeight(), 62);
    EXPECT_TRUE(log_.Has("Arrays created (64x64)"));
    EXPECT_TRUE(log_.Has("Extents calculated : 62x62"));
    EXPECT_TRUE(log_.Has("Index buffer setup"));
    water_.Render(Vec2(0, 0), 1.0f, 0.0f);
    EXPECT_EQ(water_.GetDrawnVertexCount(), 62 * 62);
    // 62 vertices in a row enclose 61 quads, and each quad takes two triangles, or 6 indices: 61 *
    // 61 * 6 = 22326.
    EXPECT_EQ(water_.GetDrawnIndexCount(), 61 * 61 * 6);
    EXPECT_EQ(Calls("DrawIndexedPrimitive"), 1);
    // This is a reference to the water's own array, so each later Render shows through it. The
    // references to single vertices further down rely on the array not being reallocated between
    // those calls.
    const std::vector<ScreenVertex>& v = water_.GetVertices();
    // Still water: every vertex mid grey, at its cell's corner, sampling the capture there.
    EXPECT_EQ(v[0].color, 0xFF808080u);
    // Vertex 0 belongs to cell (1, 1), the first one inside the border, hence one cell width: 17.6
    // pixels.
    EXPECT_NEAR(v[0].x, kCell * 1024.0f, 1e-3f);
    EXPECT_NEAR(v[0].u, kCell * 1024.0f / 1024.0f, 1e-6f);
    // The vertical coordinate divides by 1024 although the screen is 768 high, because the picture
    // fills only the upper 768 rows of a square texture.
    EXPECT_NEAR(v[0].v, kCell * 768.0f / 1024.0f, 1e-6f);

    // A raised cell tilts its neighbours: lighter on one side, darker on the other, and their
    // texture coordinates pushed apart.
    water_.SetHeight(20, 20, 50);
    water_.Render(Vec2(0, 0), 1.0f, 0.0f);
    const int w = water_.GetWindowWidth();
    // The drawn array starts at cell (1, 1), so cell (k, r) is found at (r - 1) * w + (k - 1).
    // Cell (19, 20) is 19 * 62 + 18 = 1196.
    const ScreenVertex& left = v[size_t((20 - 1) * w + (19 - 1))];
    const ScreenVertex& right = v[size_t((20 - 1) * w + (21 - 1))];
    // The multiplication copies one grey level into red, green and blue under full alpha. 78 is
    // 0x4E, giving 0xFF4E4E4E, and as both levels stay below 256 no channel spills into the next.
    EXPECT_EQ(left.color, 0xFF000000u + 78u * 0x010101u);    // 128 - 50
    EXPECT_EQ(right.color, 0xFF000000u + 178u * 0x010101u);  // 128 + 50
    // The shift is measured from the coordinate of still water, 21 * kCell = 0.3609, so the
    // displaced value is about 0.4391.
    EXPECT_NEAR(right.u - (21 * kCell), 5.0f / 64.0f, 1e-5f);
    water_.SetGround(19, 20, true);
    water_.Render(Vec2(0, 0), 1.0f, 0.0f);
    EXPECT_EQ(left.color, 0u);  // ground is transparent
}

// Scrolled against the grid's right edge the window is narrower: the triangles follow it and
// never reach past the vertices filled.
TEST_F(WaterTest, AScrolledWindowDrawsOnlyItsOwnVertices) {
    water_.Render(Vec2(0.3f, 0.0f), 1.0f, 0.0f);
    const int count = water_.GetDrawnVertexCount();
    // The window runs from column 14 up to but not including 63, so it has 49 columns and 49 * 62
    // = 3038 vertices. The view's left edge lies at 0.3 / kCell, about column 17.5, so drawing
    // starts a few cells before it.
    EXPECT_EQ(count, (63 - 14) * 62);
    ASSERT_GT(water_.GetDrawnIndexCount(), 0);
    // 49 columns make 48 quads in a row. The row length is also the stride from a vertex to the
    // one below it, so indices built for 62 columns would join the wrong vertices here.
    EXPECT_EQ(water_.GetDrawnIndexCount(), (63 - 14 - 1) * 61 * 6);
    water_.Render(Vec2(0, 0), 1.0f, 0.0f);  // and back
    // Going back to the full width must bring back the full index count, so the narrower triangles
    // can't simply be kept.
    EXPECT_EQ(water_.GetDrawnIndexCount(), 61 * 61 * 6);
}

// A shown area (the window band of a wall drawn over the water) keeps the drawn grid to the
// cells that reach into it, at the owner's own view and zoom only; nothing else changes.
TEST_F(WaterTest, AShownAreaDrawsOnlyTheCellsThatReachIntoIt) {
    // In pixels the area runs from (56, 92) to (984, 418). Those four numbers return as the bounds
    // checked below.
    const Vec2 lo(56.0f / 1024.0f, 92.0f / 768.0f), size(928.0f / 1024.0f, 326.0f / 768.0f);
    // The raised cell lies at about (352, 158) pixels, inside the shown area, so the comparison
    // covers displaced and shaded vertices as well as still water.
    water_.SetHeight(20, 12, 60);
    water_.Render(Vec2(0, 0), 1.0f, 0.0f);
    // This has to be a copy: the next Render writes the smaller grid into the same array.
    const std::vector<ScreenVertex> whole(water_.GetVertices().begin(),
                                          water_.GetVertices().begin() + 62 * 62);
    water_.SetShownArea(lo, size);
    ASSERT_TRUE(water_.HasShownArea());
    water_.Render(Vec2(0, 0), 1.0f, 0.0f);
    const int count = water_.GetDrawnVertexCount();
    ASSERT_GT(count, 0);
    EXPECT_LT(count, 62 * 62 / 2);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    const std::vector<ScreenVertex>& v = water_.GetVertices();
    for (int i = 0; i < count; ++i) {
        x0 = std::min(x0, v[size_t(i)].x), x1 = std::max(x1, v[size_t(i)].x);
        y0 = std::min(y0, v[size_t(i)].y), y1 = std::max(y1, v[size_t(i)].y);
        // Each vertex is the one the whole grid draws there, displacement and shade alike.
        const int k = int(std::lround(v[size_t(i)].x / (kCell * 1024.0f))) - 1;
        // Recovers the cell from the vertex position, which works because ripples alter texture
        // coordinates and colour but not the position. The 1 taken off skips the border: y = 158.4
        // is row 12, found at index 11 of the whole grid.
        const int r = int(std::lround(v[size_t(i)].y / (kCell * 768.0f))) - 1;
        ASSERT_TRUE(k >= 0 && k < 62 && r >= 0 && r < 62) << i;
        const ScreenVertex& w = whole[size_t(r * 62 + k)];
        EXPECT_EQ(v[size_t(i)].color, w.color) << i;
        EXPECT_FLOAT_EQ(v[size_t(i)].u, w.u) << i;
        EXPECT_FLOAT_EQ(v[size_t(i)].v, w.v) << i;
    }
    // The drawn quads cover the area and reach at most one cell past it.
    EXPECT_LE(x0, 56.0f);
    // With cells 17.6 pixels wide these bounds allow a single result: the left edge is column 3 at
    // 52.8 and the right edge column 56 at 985.6. The same reasoning gives rows 6 to 32, from 79.2
    // to 422.4. The 0.01 only absorbs rounding.
    EXPECT_GT(x0, 56.0f - kCell * 1024.0f - 0.01f);
    EXPECT_GE(x1, 984.0f);
    EXPECT_LT(x1, 984.0f + kCell * 1024.0f + 0.01f);
    EXPECT_LE(y0, 92.0f);
    EXPECT_GT(y0, 92.0f - kCell * 768.0f - 0.01f);
    EXPECT_GE(y1, 418.0f);
    EXPECT_LT(y1, 418.0f + kCell * 768.0f + 0.01f);
    // Columns and rows are worked out from the extent alone, here 54 and 27. The count must equal
    // their product, 1458, so the vertices form a full rectangle without gaps or repeats.
    const int columns = int(std::lround((x1 - x0) / (kCell * 1024.0f))) + 1;
    const int rows = int(std::lround((y1 - y0) / (kCell * 768.0f))) + 1;
    EXPECT_EQ(count, columns * rows);
    EXPECT_EQ(water_.GetDrawnIndexCount(), (columns - 1) * (rows - 1) * 6);

    // Drawn for a snapshot at another zoom or view, every cell shows.
    water_.Render(Vec2(0, 0), 0.25f, 0.0f);
    // The shown area is still set at this point; the call merely differs in zoom. The area is
    // therefore skipped for that draw and not cleared.
    EXPECT_EQ(water_.GetDrawnVertexCount(), 62 * 62);
    water_.Render(Vec2(0.3f, 0.0f), 1.0f, 0.0f);
    EXPECT_EQ(water_.GetDrawnVertexCount(), (63 - 14) * 62);

    // No limit: an empty or a non-number area, or one covering the screen.
    const struct {
        Vec2 position, size;
    } none[] = {{Vec2(0, 0), Vec2(0, 0)},
                {Vec2(0.2f, 0.2f), Vec2(-0.1f, 0.5f)},
                {Vec2(std::nanf(""), 0.0f), Vec2(0.5f, 0.5f)},
                {Vec2(0, 0), Vec2(1, 1)},
                {Vec2(-0.5f, -0.5f), Vec2(3, 3)}};
    // The first case starts with the earlier area still in force, so an empty size has to clear
    // it; silently ignoring the call would leave HasShownArea true.
    for (const auto& c : none) {
        water_.SetShownArea(c.position, c.size);
        EXPECT_FALSE(water_.HasShownArea()) << c.position.x << "," << c.size.x;
        water_.Render(Vec2(0, 0), 1.0f, 0.0f);
        EXPECT_EQ(water_.GetDrawnVertexCount(), 62 * 62);
    }
}

// A pond placed away from the screen's corner steps and draws all its inner cells.
TEST_F(WaterTest, APondAwayFromTheCornerCoversItsGrid) {
    VFXWater pond(Vec2(0.04f, 0.6f), Vec2(0.5f, 0.35f));
    ASSERT_TRUE(pond.Create(52, 27, "img/water.tga"));
    EXPECT_EQ(pond.GetWindowWidth(), 50);
    EXPECT_EQ(pond.GetWindowHeight(), 25);
    // Aims at the centre of cell (26, 13) of this pond. The placement is added first, and cells
    // are not square here: 0.5 / 52 across and 0.35 / 27 down.
    pond.Disturb(Vec2(0.04f + 26.5f * 0.5f / 52.0f, 0.6f + 13.5f * 0.35f / 27.0f), 75);
    EXPECT_EQ(pond.GetHeight(26, 13), 75);
    pond.Update(kStep, Vec2(0, 0));
    EXPECT_EQ(pond.GetHeight(27, 13), 37);
    pond.Render(Vec2(0, 0), 1.0f, 0.0f);
    EXPECT_EQ(pond.GetDrawnVertexCount(), 50 * 25);
    EXPECT_EQ(pond.GetDrawnIndexCount(), 49 * 24 * 6);
    // The first vertex is one cell in from the pond's own corner and not the screen's: 0.04 +
    // 0.0096 = 0.0496, or about 50.8 pixels.
    EXPECT_NEAR(pond.GetVertices()[0].x, (0.04f + 0.5f / 52.0f) * 1024.0f, 1e-3f);
}

TEST_F(WaterTest, CaptureDrawsTheBackgroundIntoTheTexture) {
    ASSERT_NE(water_.GetCache(), nullptr);
    // Resets the recorded calls so that the count below covers only what BeginCapture draws.
    fake_->ClearCalls();
    ASSERT_TRUE(water_.BeginCapture(Vec2(0, 0), 1.0f, 0.0f));
    EXPECT_EQ(Calls("DrawPrimitive("), 1);
    water_.EndCapture();
    EXPECT_TRUE(water_.GetCache()->HasContents());

    VFXWater empty(Vec2(0, 0), Vec2(1, 1));
    // Without a successful Create there is nothing to capture into. BeginCapture reports that by
    // returning false, while Update and Render simply do nothing.
    EXPECT_FALSE(empty.BeginCapture(Vec2(0, 0), 1.0f, 0.0f));
    empty.Update(kStep, Vec2(0, 0));
    empty.Render(Vec2(0, 0), 1.0f, 0.0f);
    EXPECT_EQ(empty.GetDrawnVertexCount(), 0);
    // Two columns are both border, so no inner cell would be left to step or draw.
    EXPECT_FALSE(empty.Create(2, 40, "img/water.tga"));
    EXPECT_TRUE(log_.Has("Water grid 2x40 is too small"));
    EXPECT_FALSE(empty.Create(1000, 1000, "img/water.tga"));
    EXPECT_TRUE(log_.Has("Water grid 1000x1000 is too fine to draw"));
    VFXWater ocean(Vec2(0, 0), Vec2(100, 100));
    // 100000 * 100000 is ten thousand million cells, more than a 32-bit int can hold, so the size
    // has to be refused without relying on that product. The log text tells this refusal apart
    // from the one for a grid too fine to draw.
    EXPECT_FALSE(ocean.Create(100000, 100000, "img/water.tga"));
    EXPECT_TRUE(log_.Has("Water grid 100000x100000 is too large"));
}

// --- render cache ---------------------------------------------------------------------------

class RenderCacheTest : public uikittest::UikitTest {};

TEST_F(RenderCacheTest, CreateMakesAPowerOfTwoTextureAndItsBlur) {
    RenderCache cache;
    // The scale applies before rounding up: 1024 * 0.5 is 512 already, while 768 * 0.5 = 384 goes
    // up to 512. The picture therefore ends at V = 384 / 512 = 0.75.
    cache.Create(1024, 768, 32, 0.5f, 3);
    ASSERT_NE(cache.GetTarget(), nullptr);
    EXPECT_EQ(cache.GetTextureWidth(), 512);
    EXPECT_EQ(cache.GetTextureHeight(), 512);
    EXPECT_FLOAT_EQ(cache.GetU(), 1.0f);
    EXPECT_FLOAT_EQ(cache.GetV(), 0.75f);
    // A blur of 3 makes a 3 x 3 kernel of equal weights. A blur of 1, as in the second cache
    // below, leaves the list empty.
    EXPECT_EQ(cache.GetWeights(), std::vector<int>(9, 1));
    // The target must be in the graphics object's list exactly once while it exists, and Release
    // has to take it out again, or the list would keep a dead entry.
    EXPECT_EQ(
        std::count(g_->GetImageCaches().begin(), g_->GetImageCaches().end(), cache.GetTarget()), 1);
    ImageCache* first = cache.GetTarget();
    cache.Create(64, 64, 32, 1.0f, 0);  // a target exists: nothing changes
    EXPECT_EQ(cache.GetTarget(), first);
    cache.Release();
    EXPECT_EQ(cache.GetTarget(), nullptr);
    EXPECT_TRUE(g_->GetImageCaches().empty());

    RenderCache plain;
    plain.Create(300, 200, 32, 1.0f, 1);
    EXPECT_TRUE(plain.GetWeights().empty());
    EXPECT_EQ(plain.GetTextureWidth(), 512);
    EXPECT_EQ(plain.GetTextureHeight(), 256);
    // The smallest result is 2, even for 1. A value just past a power goes to the next one, so
    // 1025 gives 2048.
    EXPECT_EQ(vfx::PowerOfTwo(1), 2);
    EXPECT_EQ(vfx::PowerOfTwo(1025), 2048);
}

TEST_F(RenderCacheTest, DrawsOnlyAFinishedCapture) {
    RenderCache cache;
    cache.Create(1024, 768, 32, 1.0f, 3);
    fake_->ClearCalls();
    cache.Draw(Vec2(0, 0), 1.0f);  // nothing captured yet
    EXPECT_EQ(Calls("DrawPrimitive("), 0);
    EXPECT_TRUE(cache.IsCaptureNeeded());

    cache.BeginCapture();
    ASSERT_TRUE(cache.IsCapturing());
    // A second BeginCapture must leave the running capture alone, so the single EndCapture below
    // is enough to finish it.
    cache.BeginCapture();  // ignored
    cache.Draw(Vec2(0, 0), 1.0f);
    EXPECT_EQ(Calls("DrawPrimitive("), 0);
    // Taken before EndCapture, because the blur runs when the capture ends and only the difference
    // of one matters.
    const int blurs = Calls("UpdateTexture");
    cache.EndCapture();
    EXPECT_FALSE(cache.IsCapturing());
    EXPECT_FALSE(cache.IsCaptureNeeded());
    EXPECT_EQ(Calls("UpdateTexture"), blurs + 1);  // the 3 x 3 blur went back to the texture

    // Remembers both global settings, as Draw must leave them as it found them for whatever is
    // drawn next.
    const bool snap = PixelSnap;
    const bool filtering = g_->GetFiltering();
    cache.position = Vec2(0.25f, 0.5f);
    cache.size = Vec2(0.5f, 0.5f);
    // The view has the same x as the cache, so the quad starts at 0 and its width of 0.5 ends at
    // pixel 512. The texture is sampled up to 768 / 1024 = 0.75 vertically, which leaves the
    // unused rows out.
    cache.Draw(Vec2(0.25f, 0.0f), 1.0f);
    EXPECT_EQ(Calls("DrawPrimitive("), 1);
    const ScreenVertex* v = Drawn();
    float x0 = 1e9f, x1 = -1e9f, u1 = 0.0f, v1 = 0.0f;
    for (int i = 0; i < 6; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        u1 = std::max(u1, v[i].u);
        v1 = std::max(v1, v[i].v);
    }
    EXPECT_NEAR(x0, 0.0f, 0.5f);  // (position - view) * scale
    EXPECT_NEAR(x1, 512.0f, 0.5f);
    EXPECT_FLOAT_EQ(u1, 1.0f);
    EXPECT_FLOAT_EQ(v1, 0.75f);
    EXPECT_EQ(PixelSnap, snap);
    EXPECT_EQ(g_->GetFiltering(), filtering);
}

TEST_F(RenderCacheTest, ALostPictureIsRestoredFromItsBackup) {
    RenderCache cache;
    cache.Create(64, 64, 32, 1.0f, 0);
    EXPECT_FALSE(cache.Backup());  // nothing to copy yet
    cache.BeginCapture();
    EXPECT_FALSE(cache.Backup());  // not while capturing
    cache.EndCapture();
    ASSERT_TRUE(cache.Backup());
    // The frame is closed before the device is lost and reset, and a new one is begun only after
    // the restore, so no reset happens in the middle of a frame.
    g_->EndFrame();
    g_->OnDeviceLost();
    ASSERT_TRUE(g_->ResetDevice(1024, 768, false));
    g_->OnDeviceRestored();
    ASSERT_TRUE(g_->BeginFrame());
    fake_->ClearCalls();
    // After the reset the picture counts as missing although the cache still exists. Draw skips it
    // and asks for a new capture until Restore copies the backup in.
    cache.Draw(Vec2(0, 0), 1.0f);
    EXPECT_EQ(Calls("DrawPrimitive("), 0);
    EXPECT_TRUE(cache.IsCaptureNeeded());
    ASSERT_TRUE(cache.Restore());
    EXPECT_FALSE(cache.IsCaptureNeeded());
    cache.Draw(Vec2(0, 0), 1.0f);
    EXPECT_EQ(Calls("DrawPrimitive("), 1);

    RenderCache none;
    EXPECT_FALSE(none.Restore());
    // A cache that was never created has no target, so a capture can't start and no matching
    // EndCapture is needed.
    none.BeginCapture();
    EXPECT_FALSE(none.IsCapturing());
}

// --- light layer ----------------------------------------------------------------------------

class LightLayerTest : public uikittest::UikitTest {
protected:
    // The glow image is 128 x 96 so that its size on a 1024 x 768 screen is 0.125 in both
    // directions.
    void SetUp() override {
        uikittest::UikitTest::SetUp();
        PutSolid("img/glow.tga", 128, 96);
        layer_.Create(1024, 1024, 32);
    }
    LightLayer layer_;
};

TEST_F(LightLayerTest, GlowsTakeTheirImagesSize) {
    GlowSprite* g = layer_.AddGlow("img/glow.tga", Vec2(0.5f, 0.5f), 0xFFFFEEDDu, true);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->layer, &layer_);
    EXPECT_FLOAT_EQ(g->size.x, 128.0f / 1024.0f);
    EXPECT_FLOAT_EQ(g->size.y, 96.0f / 768.0f);
    EXPECT_TRUE(g->flag);
    // The starting phase differs between glows, so only its range can be checked here.
    EXPECT_GE(g->phase, 0.0f);
    EXPECT_LE(g->phase, 20.0f);
    EXPECT_EQ(layer_.GetGlows().size(), 1u);
}

TEST_F(LightLayerTest, OnlyGlowsTouchingTheScreenAreDrawn) {
    GlowSprite* g = layer_.AddGlow("img/glow.tga", Vec2(0, 0.5f), 0xFFFFFFFFu, false);
    // A glow is placed by its centre, so half its width, 0.0625, is the distance at which it just
    // touches an edge. Touching counts as on screen at both the left and the right side.
    const float half = g->size.x * 0.5f;
    g->position.x = -half - 0.001f;
    EXPECT_FALSE(g->IsOnScreen(Vec2(0, 0), 1.0f));
    g->position.x = -half;  // its right edge on the screen's left edge
    EXPECT_TRUE(g->IsOnScreen(Vec2(0, 0), 1.0f));
    g->position.x = 1.0f + half;
    EXPECT_TRUE(g->IsOnScreen(Vec2(0, 0), 1.0f));
    // Moving the view left by 0.01 shifts the glow right, which puts its left edge at 1.01 and so
    // past the screen.
    EXPECT_FALSE(g->IsOnScreen(Vec2(-0.01f, 0), 1.0f));
    g->visible = false;
    EXPECT_FALSE(g->IsOnScreen(Vec2(0, 0), 1.0f));

    g->visible = true;
    g->position = Vec2(0.5f, 0.5f);
    GlowSprite* off = layer_.AddGlow("img/glow.tga", Vec2(-1, 0.5f), 0xFFFFFFFFu, false);
    (void)off;
    fake_->ClearCalls();
    layer_.RenderGlows(Vec2(0, 0), 1.0f);
    // Both glows are visible, but the one at x = -1 is culled, leaving one draw call.
    EXPECT_EQ(Calls("DrawPrimitive("), 1);
}

TEST_F(LightLayerTest, WithoutGlowsTheMapIsLeftAlone) {
    fake_->ClearCalls();
    layer_.RenderGlows(Vec2(0, 0), 1.0f);
    // With no glows even the clearing of the map is skipped, not just the drawing.
    EXPECT_EQ(Calls("Clear("), 0);
    EXPECT_EQ(Calls("DrawPrimitive("), 0);
}

TEST_F(LightLayerTest, APulsingGlowShrinksToNothingAndGrowsToTwice) {
    double now = 100.0;
    FrameTimer& timer = FrameTimer::GetInstance();
    // The lambda holds a reference to the local variable, so the test moves time by assigning to
    // it and then calling Update on the timer.
    timer.SetTimeSource([&now] { return now; });
    GlowSprite* g = layer_.AddGlow("img/glow.tga", Vec2(0.5f, 0.5f), 0xFFFFFFFFu, false);
    g->pulsing = true;
    g->pulse_amplitude = 1.0f;
    g->pulse_speed = 2.0f;
    g->phase = 0.0f;
    const float base = g->size.x;
    // At speed 2 the pulse repeats after 2 * pi / 2, about 3.14 seconds, and the loop walks
    // through one full period.
    const double period = 2.0 * 3.14159265358979 / 2.0;
    float smallest = 10.0f, largest = 0.0f;
    // The 64 intervals are about 0.098 radians apart, so some sample lies within 0.049 of each
    // extreme. On a sine that misses the peak by about 0.0012, well inside the tolerance of 0.01.
    for (int i = 0; i <= 64; ++i) {
        now = 100.0 + period * i / 64.0;
        timer.Update();
        const float s = g->CurrentSize().x / base;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
    }
    EXPECT_NEAR(smallest, 0.0f, 0.01f);
    EXPECT_NEAR(largest, 2.0f, 0.01f);
    // The timer is a shared instance that outlives this test, so the lambda must be replaced
    // before the variable it refers to goes out of scope.
    timer.SetTimeSource(FrameTimer::TimeSource());
}

TEST_F(LightLayerTest, CompositeMultipliesTheScreenByTheMap) {
    layer_.AddGlow("img/glow.tga", Vec2(0.5f, 0.5f), 0xFFFFFFFFu, false);
    layer_.RenderGlows(Vec2(0, 0), 1.0f);
    // Drops the calls made while drawing the glow into the map, so the one draw counted below is
    // the composite itself.
    fake_->ClearCalls();
    layer_.Composite();
    EXPECT_EQ(Calls("DrawPrimitive("), 1);
    const ScreenVertex* v = Drawn();
    // The half-grey vertex colour fits the blend checked below. Source times destination plus
    // destination times source doubles the product, so a map halved by this colour would multiply
    // the screen by its plain value.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i].color, 0x80808080u);
    float u1 = 0.0f, v1 = 0.0f;
    for (int i = 0; i < 6; ++i) {
        u1 = std::max(u1, v[i].u);
        v1 = std::max(v1, v[i].v);
    }
    EXPECT_FLOAT_EQ(u1, 1.0f);
    EXPECT_FLOAT_EQ(v1, 0.75f);
    // Source times destination colour, then back to ordinary alpha blending.
    const std::vector<std::string> states = CallsStartingWith("SetRenderState(");
    // In Direct3D 9 states 19 and 20 are the source and destination blend factors; 9 selects the
    // destination colour and 3 the source colour.
    EXPECT_NE(std::find(states.begin(), states.end(), "SetRenderState(19,9)"), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), "SetRenderState(20,3)"), states.end());
    EXPECT_EQ(states.back().substr(0, 15), "SetRenderState(");
}

}  // namespace
