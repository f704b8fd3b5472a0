// The transient backdrop: drifting and wrapping elements, layer order, hit tests, the
// background crop, and the Transient / Transient_Background globals read and written.
#include <gtest/gtest.h>

#include <string>

#include "core/data_limits.h"
#include "core/write_lua.h"
#include "minigames/cards/transient_backdrop.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "support/uikit_fixture.h"

namespace {

using hom::TransientBackdrop;
using hom::TransientElement;
using vt_test::LogCapture;

class Backdrop : public uikittest::UikitTest {
protected:
    void SetUp() override {
        UikitTest::SetUp();
        PutSolid("cloud.tga", 256, 64);  // 0.25 x 0.083 of the screen
        PutSolid("gull.tga", 32, 16);
        PutSolid("sky.tga", 1024, 1024);
        PutSolid("small_sky.tga", 512, 512);
    }
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST_F(Backdrop, ElementsDriftAndReEnterFromTheOppositeEdge) {
    TransientBackdrop backdrop;
    TransientElement* right =
        backdrop.AddElement("cloud.tga", math::Vec2(0.95f, 0.1f), math::Vec2(0.1f, 0.0f), 0);
    TransientElement* left =
        backdrop.AddElement("cloud.tga", math::Vec2(-0.2f, 0.5f), math::Vec2(-0.1f, 0.0f), 0);
    TransientElement* up =
        backdrop.AddElement("gull.tga", math::Vec2(0.5f, -0.01f), math::Vec2(0.0f, -0.02f), 0);
    TransientElement* still =
        backdrop.AddElement("gull.tga", math::Vec2(0.3f, 0.3f), math::Vec2(0.0f, 0.0f), 0);
    ASSERT_FLOAT_EQ(right->GetSprite().GetSize().x, 0.25f);
    backdrop.Update(0.5f, true);
    EXPECT_FLOAT_EQ(right->GetPosition().x, 1.0f);  // at the edge, not past it yet
    backdrop.Update(0.5f, true);
    EXPECT_FLOAT_EQ(right->GetPosition().x, -0.25f);  // past it: its width left of the screen
    EXPECT_FLOAT_EQ(left->GetPosition().x, 1.0f);     // x + 0.25 fell below 0
    EXPECT_FLOAT_EQ(up->GetPosition().y, 1.0f);       // its height above the top
    for (int i = 0; i < 10; ++i) backdrop.Update(3.0f, true);
    EXPECT_FLOAT_EQ(still->GetPosition().x, 0.3f);
    // Standing still (an editor is open), nothing moves; the start never changes.
    const math::Vec2 at = right->GetPosition();
    backdrop.Update(1.0f, false);
    EXPECT_FLOAT_EQ(right->GetPosition().x, at.x);
    EXPECT_FLOAT_EQ(right->GetStart().x, 0.95f);
}

TEST_F(Backdrop, LayersOrderTheElementsAndTheHighestIsHit) {
    TransientBackdrop backdrop;
    TransientElement* a = backdrop.AddElement("cloud.tga", math::Vec2(0.1f, 0.1f), math::Vec2(), 2);
    TransientElement* b = backdrop.AddElement("cloud.tga", math::Vec2(0.2f, 0.1f), math::Vec2(), 2);
    TransientElement* low =
        backdrop.AddElement("cloud.tga", math::Vec2(0.15f, 0.1f), math::Vec2(), 1);
    const auto& list = backdrop.GetElements();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].get(), low);
    EXPECT_EQ(list[1].get(), a);
    EXPECT_EQ(list[2].get(), b);
    backdrop.RenderElements();  // places the sprites where they are hit
    EXPECT_EQ(backdrop.ElementAt(math::Vec2(0.3f, 0.12f)), b);
    EXPECT_EQ(backdrop.ElementAt(math::Vec2(0.16f, 0.12f)), a);
    EXPECT_EQ(backdrop.ElementAt(math::Vec2(0.9f, 0.9f)), nullptr);
    b->SetEnabled(false);
    EXPECT_EQ(backdrop.ElementAt(math::Vec2(0.3f, 0.12f)), a);
    EXPECT_TRUE(backdrop.RemoveElement(a, true));
    EXPECT_FALSE(backdrop.RemoveElement(a, true));
    EXPECT_EQ(backdrop.ElementAt(math::Vec2(0.3f, 0.12f)), low);
}

// A file of as many elements as the bound, over eleven layers, read after an element of the
// middle layer: all in layer order, those of one layer in the order they came.
TEST_F(Backdrop, ElementsAtTheirBoundAreReadInLayerOrder) {
    const long long n = limits::kDriftingElements;
    PutText("many.lua", "Transient = {} for i = 1, " + std::to_string(n) +
                            " do Transient[i] = { Image = 'gull.tga', Pos = { i / " +
                            std::to_string(n) + ", 0 }, Layer = (i * 7919) % 11 } end\n");
    TransientBackdrop backdrop;
    TransientElement* kept =
        backdrop.AddElement("gull.tga", math::Vec2(-1.0f, 0.0f), math::Vec2(), 5);
    ASSERT_TRUE(backdrop.Load("many.lua", false));
    const auto& list = backdrop.GetElements();
    ASSERT_EQ(list.size(), size_t(n) + 1);
    bool kept_first = false;
    for (size_t i = 1; i < list.size(); ++i) {
        ASSERT_LE(list[i - 1]->GetLayer(), list[i]->GetLayer()) << i;
        if (list[i - 1]->GetLayer() != list[i]->GetLayer()) {
            kept_first |= list[i].get() == kept;
            continue;
        }
        ASSERT_LT(list[i - 1]->GetStart().x, list[i]->GetStart().x) << i;
    }
    EXPECT_TRUE(kept_first);  // before the file's elements of its layer
}

TEST_F(Backdrop, ABackgroundLargerThanTheScreenShowsItsTopLeftPixelForPixel) {
    struct Case {
        const char* image;
        float u, v;
    } cases[] = {{"sky.tga", 1.0f, 0.75f}, {"small_sky.tga", 1.0f, 1.0f}};
    for (const Case& c : cases) {
        TransientBackdrop backdrop;
        backdrop.SetBackgroundImage(c.image);
        ASSERT_TRUE(backdrop.GetBackground().HasImage()) << c.image;
        EXPECT_FLOAT_EQ(backdrop.GetBackground().GetUV1().x, c.u) << c.image;
        EXPECT_FLOAT_EQ(backdrop.GetBackground().GetUV1().y, c.v) << c.image;
        EXPECT_FLOAT_EQ(backdrop.GetBackground().GetSize().x, 1.0f);
    }
}

TEST_F(Backdrop, FilesReadAddToTheElementsAndSaveTheStartPositions) {
    PutText("drift.lua", R"(Transient = {
   { Image = "cloud.tga", Pos = { 0.95, 0.1 }, Dir = { 0.1, 0 }, Layer = 3 },
   { Image = "", Pos = { 0.5, 0.5 } },
   { Image = "gull.tga", Pos = { 0.25, 0.5 }, Dir = { -0.05, 0.01 } },
   { Image = "missing.tga" },
}
Transient_Background = { Image = "sky.tga" }
)");
    TransientBackdrop backdrop;
    backdrop.AddElement("gull.tga", math::Vec2(0.5f, 0.5f), math::Vec2(), 5);
    ASSERT_TRUE(backdrop.Load("drift.lua", false));
    ASSERT_EQ(backdrop.GetElements().size(),
              4u);  // the one kept, three read, the empty one skipped
    EXPECT_EQ(backdrop.GetElements()[0]->GetImage(), "gull.tga");
    EXPECT_EQ(backdrop.GetElements()[1]->GetImage(), "missing.tga");  // listed, never drawn
    EXPECT_EQ(backdrop.GetElements()[2]->GetLayer(), 3);
    EXPECT_TRUE(backdrop.GetBackground().HasImage());
    for (int i = 0; i < 7; ++i) backdrop.Update(0.7f, true);

    ASSERT_TRUE(backdrop.Save("saved.lua"));
    EXPECT_EQ(backdrop.GetPath(), "saved.lua");
    const std::string text = vt_test::ReadFile(dir_ + "/saved.lua");
    EXPECT_EQ(text,
              "Transient = \n{ \n   { \n      Image = \"gull.tga\",\n"
              "      Pos = { 0.250000, 0.500000 },\n      Dir = { -0.050000, 0.010000 },\n"
              "      Layer = 0,\n   }, \n   { \n      Image = \"missing.tga\",\n"
              "      Pos = { 0.000000, 0.000000 },\n      Dir = { 0.000000, 0.000000 },\n"
              "      Layer = 0,\n   }, \n   { \n      Image = \"cloud.tga\",\n"
              "      Pos = { 0.950000, 0.100000 },\n      Dir = { 0.100000, 0.000000 },\n"
              "      Layer = 3,\n   }, \n   { \n      Image = \"gull.tga\",\n"
              "      Pos = { 0.500000, 0.500000 },\n      Dir = { 0.000000, 0.000000 },\n"
              "      Layer = 5,\n   }, \n}\n\nTransient_Background = \n{ \n"
              "   Image = \"sky.tga\",\n}\n\n");
    TransientBackdrop again;
    ASSERT_TRUE(again.Load("saved.lua", true));
    ASSERT_TRUE(again.Save("again.lua"));
    EXPECT_EQ(vt_test::ReadFile(dir_ + "/again.lua"), text);

    // Without Transient the answer is false, though the background is read; a file that does
    // not run is logged and keeps what there was.
    PutText("sky_only.lua", "Transient_Background = { Image = \"small_sky.tga\" }\n");
    TransientBackdrop sky;
    EXPECT_FALSE(sky.Load("sky_only.lua", true));
    EXPECT_TRUE(sky.GetBackground().HasImage());
    EXPECT_TRUE(sky.IsEmpty());
    EXPECT_FALSE(again.Load("nowhere.lua", false));
    EXPECT_EQ(log_.Count("Unable to load transient backdrop from file nowhere.lua!"), 1);
    EXPECT_EQ(again.GetElements().size(), 4u);
    // An empty backdrop writes nothing at all.
    TransientBackdrop empty;
    ASSERT_TRUE(empty.Save("empty.lua"));
    EXPECT_EQ(vt_test::ReadFile(dir_ + "/empty.lua"), "");
    EXPECT_FALSE(empty.Save("no_folder/x.lua"));
}

}  // namespace
