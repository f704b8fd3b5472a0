// Skins: skins.skin files, single-image and nine-slice states, where each cell of a nine-slice
// lands for a given widget size, the fall-back to the off state, ClampSize.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/image.h"
#include "support/uikit_fixture.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_skin.h"

using math::Vec2;
using rendertest::LogCapture;
using ui::UISkinData;
using ui::UISkinElement;
using ui::UISkinSet;
using ui::UISkinState;

namespace {

constexpr float kSkinW = 1024.0f, kSkinH = 768.0f;
const Vec2 kTile(16 / kSkinW, 16 / kSkinH);

class SkinTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        uikittest::UikitTest::SetUp();
        PutSolid("img/c.tga", 16, 16);
        PutSolid("img/wide.tga", 64, 32);
        ui::SpriteSet::GetInstance()->Add("Wide", "img/wide.tga", 1, 10, false, false, 0, 0, false,
                                          -1);
        const std::string nine =
            "{ TL = 'img/c.tga', TC = 'img/c.tga', TR = 'img/c.tga', CL = 'img/c.tga', "
            "CC = 'img/c.tga', CR = 'img/c.tga', BL = 'img/c.tga', BC = 'img/c.tga', "
            "BR = 'img/c.tga' }";
        PutText("ui/skins.skin",
                "Skin = {\n"
                "  { Name = 'Frame', MouseOff = " +
                    nine +
                    " },\n"
                    "  { Name = 'Solo', ClampSize = true, MouseOff = 'img/wide.tga' },\n"
                    "  { Name = 'Loose', ClampSize = false, MouseOff = " +
                    nine +
                    " },\n"
                    "  { Name = 'frame', MouseOff = 'img/wide.tga' },\n"
                    "  { Name = 'States', MouseOff = " +
                    nine +
                    ",\n"
                    "    MouseOver = 'Wide', MouseClick = { TC = 'img/c.tga' } },\n"
                    "}\n");
        UISkinSet::GetInstance()->Load("ui/skins.skin");
    }

    // Marks every sprite of a skin's states so that a drawn one shows by its new transform.
    static void Mark(UISkinData* skin) {
        for (UISkinState& s : skin->states) {
            for (ui::UISprite& c : s.cells) c.SetPosition(Vec2(-1, -1));
            s.single.SetPosition(Vec2(-1, -1));
        }
    }
    static bool Placed(const ui::UISprite& s) { return s.GetPosition().x != -1; }
    static void ExpectRect(const ui::UISprite& s, float x, float y, float w, float h,
                           const std::string& what) {
        EXPECT_NEAR(s.GetPosition().x * kSkinW, x, 1e-3f) << what;
        EXPECT_NEAR(s.GetPosition().y * kSkinH, y, 1e-3f) << what;
        EXPECT_NEAR(s.GetSize().x * kSkinW, w, 1e-3f) << what;
        EXPECT_NEAR(s.GetSize().y * kSkinH, h, 1e-3f) << what;
    }
};

TEST_F(SkinTest, LoadsEachFormAndKeepsTheFirstOfAName) {
    UISkinSet& set = *UISkinSet::GetInstance();
    EXPECT_EQ(set.Count(), 4);
    UISkinData* frame = set.Find("FRAME");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->states[0].singleImage);  // the later "frame" was dropped
    EXPECT_TRUE(frame->clampSize);
    EXPECT_TRUE(frame->states[0].IsPresent());
    EXPECT_FALSE(frame->states[1].IsPresent());
    // Cells are sized by their images.
    EXPECT_FLOAT_EQ(frame->states[0].TileSize().x, kTile.x);
    EXPECT_FLOAT_EQ(frame->states[0].TileSize().y, kTile.y);
    const UISkinData* states = set.Find("States");
    EXPECT_TRUE(states->states[1].singleImage);
    EXPECT_NE(states->states[1].single.GetEntry(), nullptr);  // a sprite-set name
    EXPECT_FALSE(states->states[2].IsPresent());              // no top-left cell
    EXPECT_FALSE(set.Find("Loose")->clampSize);
    EXPECT_FALSE(LogCapture::Has("ui_skin.cpp"));  // dropped without a message

    set.Load("ui/none.skin");
    EXPECT_TRUE(LogCapture::Has("Unable to load UI theme ui/none.skin!  [MSG_ERROR]"));
    EXPECT_EQ(set.Count(), 4);
}

TEST_F(SkinTest, NineSliceCellsAtTwoTilesWide) {
    std::unique_ptr<UISkinElement> e = UISkinElement::Create("Frame");
    ASSERT_NE(e->GetSkin(), nullptr);
    Mark(e->GetSkin());
    fake_->ClearCalls();
    // Two tiles wide, three high: the centre column is drawn with no width.
    e->Render(0, Vec2(100 / kSkinW, 200 / kSkinH), Vec2(32 / kSkinW, 48 / kSkinH), 0xFF00FF00u);
    EXPECT_EQ(Calls("DrawPrimitive"), 9);
    const UISkinState& s = e->GetSkin()->states[0];
    const struct {
        int cell;
        float x, y, w, h;
    } kCells[] = {
        {UISkinState::TL, 100, 200, 16, 16}, {UISkinState::TC, 116, 200, 0, 16},
        {UISkinState::TR, 116, 200, 16, 16}, {UISkinState::CL, 100, 216, 16, 16},
        {UISkinState::CC, 116, 216, 0, 16},  {UISkinState::CR, 116, 216, 16, 16},
        {UISkinState::BL, 100, 232, 16, 16}, {UISkinState::BC, 116, 232, 0, 16},
        {UISkinState::BR, 116, 232, 16, 16},
    };
    for (const auto& c : kCells) {
        ExpectRect(s.cells[c.cell], c.x, c.y, c.w, c.h, "cell " + std::to_string(c.cell));
        EXPECT_EQ(s.cells[c.cell].GetColor(), 0xFF00FF00u);
    }

    // Wider: the edges and the centre stretch, the corners keep their size.
    e->Render(0, Vec2(100 / kSkinW, 200 / kSkinH), Vec2(100 / kSkinW, 60 / kSkinH), 0xFFFFFFFFu);
    ExpectRect(s.cells[UISkinState::TC], 116, 200, 68, 16, "TC");
    ExpectRect(s.cells[UISkinState::CC], 116, 216, 68, 28, "CC");
    ExpectRect(s.cells[UISkinState::BR], 184, 244, 16, 16, "BR");
}

TEST_F(SkinTest, NineSliceNarrowerThanATileDrawsOnlyTheLeftColumn) {
    std::unique_ptr<UISkinElement> e = UISkinElement::Create("Frame");
    Mark(e->GetSkin());
    fake_->ClearCalls();
    e->Render(0, Vec2(100 / kSkinW, 200 / kSkinH), Vec2(8 / kSkinW, 48 / kSkinH), 0xFFFFFFFFu);
    EXPECT_EQ(Calls("DrawPrimitive"), 3);
    const UISkinState& s = e->GetSkin()->states[0];
    ExpectRect(s.cells[UISkinState::TL], 100, 200, 16, 16, "TL");  // a whole tile, not cut
    ExpectRect(s.cells[UISkinState::CL], 100, 216, 16, 16, "CL");
    ExpectRect(s.cells[UISkinState::BL], 100, 232, 16, 16, "BL");
    for (int c : {UISkinState::TC, UISkinState::TR, UISkinState::CC, UISkinState::CR,
                  UISkinState::BC, UISkinState::BR})
        EXPECT_FALSE(Placed(s.cells[c])) << c;
}

TEST_F(SkinTest, AbsentStatesFallBackToTheOffStateAndSingleImagesStretch) {
    std::unique_ptr<UISkinElement> e = UISkinElement::Create("States");
    UISkinData* skin = e->GetSkin();
    const Vec2 pos(300 / kSkinW, 100 / kSkinH), size(80 / kSkinW, 40 / kSkinH);

    Mark(skin);
    fake_->ClearCalls();
    e->Render(2, pos, size, 0xFFFFFFFFu);  // click has no top-left cell
    EXPECT_EQ(Calls("DrawPrimitive"), 9);
    EXPECT_TRUE(Placed(skin->states[0].cells[UISkinState::BR]));
    EXPECT_FALSE(Placed(skin->states[2].cells[UISkinState::TC]));

    Mark(skin);
    fake_->ClearCalls();
    e->Render(1, pos, size, 0x80FFFFFFu);
    EXPECT_EQ(Calls("DrawPrimitive"), 1);
    ExpectRect(skin->states[1].single, 300, 100, 80, 40, "over");
    EXPECT_EQ(skin->states[1].single.GetColor(), 0x80FFFFFFu);

    fake_->ClearCalls();
    e->Render(7, pos, size, 0xFFFFFFFFu);  // no such state: the off state
    EXPECT_EQ(Calls("DrawPrimitive"), 9);

    std::unique_ptr<UISkinElement> none = UISkinElement::Create("Nobody");
    EXPECT_EQ(none->GetSkin(), nullptr);
    fake_->ClearCalls();
    none->Render(0, pos, size, 0xFFFFFFFFu);
    EXPECT_EQ(Calls("DrawPrimitive"), 0);
    EXPECT_FLOAT_EQ(none->ClampSize(size).x, size.x);
}

TEST_F(SkinTest, ClampSizeRoundsUpToWholeTiles) {
    std::unique_ptr<UISkinElement> frame = UISkinElement::Create("Frame");
    std::unique_ptr<UISkinElement> solo = UISkinElement::Create("Solo");
    std::unique_ptr<UISkinElement> loose = UISkinElement::Create("Loose");
    const struct {
        const UISkinElement* e;
        Vec2 ask;  // in tiles of 16 pixels
        Vec2 want;
    } kCases[] = {
        {frame.get(), {2.2f, 2.0f}, {3, 2}},  // 2.2 tiles become 3; exactly 2 stays
        {frame.get(), {0.5f, 1.01f}, {1, 2}},
        {frame.get(), {2.0004f, 4.0f}, {2, 4}},  // within half a pixel of whole tiles
        {frame.get(), {0, 0}, {3, 3}},           // nothing asked: three tiles by three
        {solo.get(), {2.2f, 1.3f}, {2.2f, 1.3f}},
        {solo.get(), {0, 0}, {4, 2}},  // nothing asked: the single image's own size
        {loose.get(), {2.2f, 0.5f}, {2.2f, 0.5f}},
    };
    for (const auto& c : kCases) {
        const Vec2 got = c.e->ClampSize(Vec2(c.ask.x * kTile.x, c.ask.y * kTile.y));
        EXPECT_NEAR(got.x / kTile.x, c.want.x, 1e-4f) << c.e->GetName() << " " << c.ask.x;
        EXPECT_NEAR(got.y / kTile.y, c.want.y, 1e-4f) << c.e->GetName() << " " << c.ask.y;
    }
}

// The image files of a skin file's cells move into one shared texture as it loads: each cell
// draws its rectangle of it, at its own size, and around each picture lie two texels of its
// opposite edges (what wrapping addressing read at its edges on a texture of its own).
TEST_F(SkinTest, TheCellsOfASkinFileShareOneTextureWithWrappedEdges) {
    std::vector<uint32_t> p(5 * 3), q(4 * 4);
    for (size_t i = 0; i < p.size(); ++i) p[i] = 0xFF000000u | uint32_t(i * 0x0B0A09u);
    for (size_t i = 0; i < q.size(); ++i) q[i] = 0x80000000u | uint32_t(i * 0x030507u);
    PutImage("img/p.tga", 5, 3, p);
    PutImage("img/q.tga", 4, 4, q);
    PutText("ui/packed.skin",
            "Skin = { { Name = 'Packed', MouseOff = { TL = 'img/p.tga', TC = 'img/q.tga', "
            "TR = 'img/p.tga', CL = 'img/q.tga', CC = 'img/q.tga', CR = 'img/q.tga', "
            "BL = 'img/p.tga', BC = 'img/q.tga', BR = 'img/p.tga' } } }\n");
    UISkinSet::GetInstance()->Load("ui/packed.skin");
    UISkinData* skin = UISkinSet::GetInstance()->Find("Packed");
    ASSERT_NE(skin, nullptr);
    UISkinState& s = skin->states[0];
    Surface* shared = s.cells[UISkinState::TL].GetImage()->GetSurface();
    for (const ui::UISprite& c : s.cells) EXPECT_EQ(c.GetImage()->GetSurface(), shared);
    ASSERT_NE(shared, nullptr);
    std::unique_ptr<uint32_t[]> texels(shared->GetPixels());
    ASSERT_NE(texels, nullptr);
    const int AW = shared->GetWidth(), AH = shared->GetHeight();
    EXPECT_EQ(AW & (AW - 1), 0);  // powers of two: the UVs are exact
    EXPECT_EQ(AH & (AH - 1), 0);
    struct Pic {
        const ui::UISprite& cell;
        int w, h;
        const std::vector<uint32_t>& texels;
    };
    for (const Pic& pic :
         {Pic{s.cells[UISkinState::TL], 5, 3, p}, Pic{s.cells[UISkinState::CC], 4, 4, q}}) {
        // Its own size, and a rectangle of its own texels.
        EXPECT_FLOAT_EQ(pic.cell.GetSize().x * kSkinW, float(pic.w));
        EXPECT_FLOAT_EQ(pic.cell.GetSize().y * kSkinH, float(pic.h));
        const int x0 = int(pic.cell.GetUV0().x * float(AW)),
                  y0 = int(pic.cell.GetUV0().y * float(AH));
        EXPECT_FLOAT_EQ(pic.cell.GetUV1().x * float(AW), float(x0 + pic.w));
        EXPECT_FLOAT_EQ(pic.cell.GetUV1().y * float(AH), float(y0 + pic.h));
        for (int j = -2; j < pic.h + 2; ++j)
            for (int i = -2; i < pic.w + 2; ++i)
                EXPECT_EQ(texels[size_t((y0 + j) * AW + x0 + i)],
                          pic.texels[size_t(((j + pic.h) % pic.h) * pic.w + (i + pic.w) % pic.w)])
                    << pic.w << "x" << pic.h << " at " << i << ", " << j;
    }
    // Drawn, the nine cells still draw at their places.
    std::unique_ptr<UISkinElement> e = UISkinElement::Create("Packed");
    fake_->ClearCalls();
    e->Render(0, Vec2(0.1f, 0.1f), Vec2(40 / kSkinW, 30 / kSkinH), 0xFFFFFFFFu);
    EXPECT_EQ(Calls("DrawPrimitive"), 9);
}

}  // namespace
