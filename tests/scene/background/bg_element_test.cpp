// Background elements: the kinds by name, the decals' motions and their drawing, panning
// re-entry, view culling, restore, particle systems from the cache, clones and custom kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "render/graphics.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "scene/particles/part2d.h"
#include "support/scene_fixture.h"

namespace {

using background::BGDecal;
using background::BGElement;
using background::BGScene;
using math::Vec2;

// Holds one scene and one current element. Make stores each new element in element_ and so
// destroys the one before it: a pointer from an earlier Make dangles after the next call. Tests
// that need several elements at once call CreateElement themselves and keep their own unique_ptr.
class BGElementTest : public scenetest::SceneTest {
protected:
    // The boat's 64 x 32 pixels are 0.0625 x 0.0417 of a 1024 x 768 screen, the size an unsized
    // decal is expected to take. The dots have no speed and live 5 seconds, longer than the test
    // runs them, so each particle still lies where it was emitted.
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        PutSolid("img/boat.tga", 64, 32);
        PutText("effects/dots.p2d",
                "Part2D = { { Image = 'img/boat.tga', MaxC = 50, GenRate = 0.01, "
                "Lifespan = { 5, 5 }, MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }");
    }
    // The cast gives null when the type name makes another class than T; the element itself stays
    // owned by element_ either way.
    template <class T = BGDecal>
    T* Make(const std::string& type) {
        element_ = background::CreateElement(&scene_, type);
        return dynamic_cast<T*>(element_.get());
    }
    // A decal of the kind showing the boat, placed and moving along `dir`.
    BGDecal* Placed(const std::string& type, Vec2 pos, Vec2 size, Vec2 dir) {
        // The order matters: Update(0) loads the image and gives a decal without a size that of
        // its image, so Size can only be set afterwards. A step of zero seconds moves nothing.
        BGDecal* d = Make(type);
        d->SetResource("img/boat.tga");
        d->Update(0.0f);
        d->Pos = pos;
        d->Size = size;
        d->Dir = dir;
        return d;
    }
    // Centre of the quad the last draw left in the scratch array, in screen units.
    static Vec2 DrawnCentre() {
        // A quad is two triangles, so two opposite corners occur twice among the six vertices;
        // their mean is the centre as well, and the average stays exact. Adding 0.5 takes back the
        // half-pixel shift of the vertices: a mean x of 531.98 gives 532.48 / 1024 = 0.52.
        const ScreenVertex* v = Drawn();
        float x = 0.0f, y = 0.0f;
        for (int i = 0; i < 6; ++i) {
            x += v[i].x;
            y += v[i].y;
        }
        return Vec2((x / 6.0f + 0.5f) / 1024.0f, (y / 6.0f + 0.5f) / 768.0f);
    }

    // Declared before element_ and therefore destroyed after it, so an element never outlives the
    // scene it was created with.
    BGScene scene_;
    std::unique_ptr<BGElement> element_;
};

TEST(BGElementKinds, TypeNamesAreMatchedWithoutCaseAndNineIsNoKind) {
    // The position in this array is the kind's number, so the order has to follow the KIND_
    // values.
    const char* names[] = {"partsys",   "decal",    "uvdecal", "bobdecal", "rotdecal",
                           "glowdecal", "pandecal", "biped",   "softbody"};
    for (int kind = 0; kind < 9; ++kind) {
        EXPECT_EQ(background::KindName(kind), names[kind]);
        EXPECT_EQ(background::KindFromName(names[kind]), kind);
    }
    EXPECT_EQ(background::KindFromName("GlowDecal"), BGElement::KIND_GLOWDECAL);
    // Numbers just past either end of the range give a name too, not a read outside the table.
    EXPECT_EQ(background::KindName(9), "unknown");
    EXPECT_EQ(background::KindName(-1), "unknown");
    // The whole name has to match; a known kind with a letter added is not accepted.
    EXPECT_EQ(background::KindFromName("decals"), BGElement::KIND_UNKNOWN);
    // No element is made for an unknown type, so the null scene does not matter here.
    EXPECT_EQ(background::CreateElement(nullptr, "teapot"), nullptr);
}

TEST_F(BGElementTest, DecalKeepsTheSizeReadAndOtherwiseTakesItsImageSizeAtFirstUpdate) {
    PutText("d.lua",
            "BGScene = { Background = { { Type = 'decal', SpriteImg = 'img/boat.tga', "
            "Size = { 0.2, 0.1 }, Alpha = 0.5, Additive = 1 } } }");
    ASSERT_TRUE(scene_.Load("d.lua"));
    auto* read = static_cast<BGDecal*>(scene_.GetFrontLayer()[0].get());
    // Load only reads the values; the image waits for the first Update, even one of zero seconds.
    EXPECT_FALSE(read->IsImageLoaded());
    scene_.Update(0.0f);
    EXPECT_TRUE(read->IsImageLoaded());
    EXPECT_FLOAT_EQ(read->Size.x, 0.2f);
    EXPECT_FLOAT_EQ(read->Size.y, 0.1f);
    EXPECT_TRUE(read->Additive);
    // Alpha goes to the top byte and is cut, not rounded: 0.5 * 255 = 127.5 becomes 0x7F. The
    // colour itself stays white.
    EXPECT_EQ(read->GetColor(), 0x7FFFFFFFu);
    // Bounds: half of the larger side.
    EXPECT_FLOAT_EQ(read->GetBounds().x, 0.1f);

    BGDecal* placed = Make("decal");
    placed->SetResource("img/boat.tga");
    // SetResource alone leaves the size at zero, since the image is not loaded yet.
    EXPECT_FLOAT_EQ(placed->Size.x, 0.0f);
    placed->Update(0.0f);
    EXPECT_FLOAT_EQ(placed->Size.x, 64.0f / 1024.0f);
    EXPECT_FLOAT_EQ(placed->Size.y, 32.0f / 768.0f);
    // An image that does not load counts as loaded: no retry until SetResource.
    placed->SetResource("img/none.tga");
    placed->Update(0.0f);
    EXPECT_TRUE(placed->IsImageLoaded());
    EXPECT_TRUE(log_.Has("img/none.tga"));
    // The question is put with the bare name, without folder or extension, and follows the last
    // SetResource: the boat shown before no longer counts.
    EXPECT_TRUE(placed->UsesResource("none"));
    EXPECT_FALSE(placed->UsesResource("boat"));
}

// Three kinds share the one element slot: each Make or Placed ends the decal before it, so glow
// and rot must not be touched after the next one is made.
TEST_F(BGElementTest, DecalMotions) {
    // A glowing decal pulses within [0.5, 1] and is 0.75 at multiples of 2 pi / 1.57.
    auto* glow = Make<background::BGGlowDecal>("glowdecal");
    glow->Phase = 0.0f;
    // 200 steps of 0.037 s make 7.4 s, nearly two periods of 2 pi / 1.57 = 4.0 s, so the pulse
    // passes both its ends. The small tolerance is for float rounding.
    for (int i = 0; i < 200; ++i) {
        glow->Update(0.037f);
        EXPECT_GE(glow->Alpha, 0.5f - 1e-6f);
        EXPECT_LE(glow->Alpha, 1.0f + 1e-6f);
    }
    // The phase starts 0.01 short of a full period and the update of 0.01 s completes it. There
    // the sine is zero, which leaves the middle of the range: (0.5 + 1) / 2 = 0.75.
    glow->Phase = 2.0f * 3.14159265f / 1.57f - 0.01f;
    glow->Update(0.01f);
    EXPECT_NEAR(glow->Alpha, 0.75f, 1e-3f);

    // A rotating decal with Dir (1, 0.5) turns 45 degrees in 0.1 seconds.
    auto* rot = Make("rotdecal");
    // Both components add to the turning speed: Dir (1, 0) turns 30 degrees in 0.1 seconds, and
    // the 0.5 in y brings 15 more.
    rot->Dir = Vec2(1.0f, 0.5f);
    rot->Update(0.1f);
    EXPECT_NEAR(rot->Rotation, 45.0f, 1e-4f);

    // A bobbing decal with Dir (0.1, 0) at zoom 2 and phase pi / 2 is drawn 0.02 to the right.
    BGDecal* bob = Placed("bobdecal", Vec2(0.2f, 0.2f), Vec2(0.1f, 0.1f), Vec2(0.1f, 0.0f));
    // At pi / 2 the sine is 1, so the decal is drawn at the full width of its swing.
    bob->Phase = 3.14159265f / 2.0f;
    bob->Render(Vec2(0.0f, 0.0f), 2.0f);
    // The centre is 0.2 + 0.05 = 0.25, doubled by the zoom to 0.5. The swing is a tenth of Dir,
    // 0.01, also doubled, which gives 0.52 in all. Dir.y is 0, so y stays at 0.5.
    EXPECT_NEAR(bob->GetSprite().GetPosition().x, (0.2f + 0.05f) * 2.0f + 0.02f, 1e-5f);
    EXPECT_NEAR(bob->GetSprite().GetPosition().y, 0.5f, 1e-5f);
    // Checks the vertices as well as the sprite's position; the tolerance of 0.002 is about two
    // pixels of 1024.
    EXPECT_NEAR(DrawnCentre().x, 0.52f, 2e-3f);
}

TEST_F(BGElementTest, UvDecalScrollsItsTextureAndPutsTheRectangleBack) {
    BGDecal* uv = Placed("uvdecal", Vec2(0.2f, 0.2f), Vec2(0.2f, 0.2f), Vec2(0.1f, 0.0f));
    uv->Phase = 1.0f;
    uv->Render(Vec2(0.0f, 0.0f), 1.0f);
    float u_first = 1e9f;
    // The smallest u is the quad's left edge, whichever order the six vertices come in.
    for (int i = 0; i < 6; ++i) u_first = std::min(u_first, Drawn()[i].u);
    uv->Update(0.5f);  // 0.2 UV units per second
    uv->Render(Vec2(0.0f, 0.0f), 1.0f);
    float u_second = 1e9f;
    for (int i = 0; i < 6; ++i) u_second = std::min(u_second, Drawn()[i].u);
    // Half a second at 0.2 UV units per second is 0.1; Dir.x of 0.1 counts double.
    EXPECT_NEAR(u_second - u_first, 0.1f, 1e-4f);
    // The scroll is set on the sprite for the drawing only. If the rectangle were left shifted,
    // each frame would add its offset to that of the frame before.
    EXPECT_FLOAT_EQ(uv->GetSprite().GetUV0().x, 0.0f);
    EXPECT_FLOAT_EQ(uv->GetSprite().GetUV1().x, 1.0f);
}

TEST_F(BGElementTest, PanningDecalReentersAcrossTheViewAtItsStartLine) {
    // The bounds of 4 x 4 leave room for the camera at (1, 1), so it is not clamped and the view
    // covers 1 to 2 on both axes.
    scene_.SetMax(Vec2(4.0f, 4.0f));
    scene_.SetCameraPos(Vec2(1.0f, 1.0f));
    auto* right = Make("pandecal");
    right->Pos = right->StartPos = Vec2(1.95f, 1.3f);
    right->Size = Vec2(0.1f, 0.05f);
    right->Dir = Vec2(0.2f, 0.0f);
    // Size was written directly, so the bounds are worked out again before Update compares the
    // decal with the view.
    right->UpdateBounds();
    right->Pos.y = 1.7f;  // drifted; it comes back on its start line
    // One second at 0.2 takes x from 1.95 to 2.15, out of the view and its margin, which starts
    // the re-entry on the opposite side.
    right->Update(1.0f);
    EXPECT_FLOAT_EQ(right->Pos.x, 1.0f - 0.1f);  // its right edge on the view's left edge
    EXPECT_FLOAT_EQ(right->Pos.y, 1.3f);

    auto down = background::CreateElement(&scene_, "pandecal");
    down->Pos = down->StartPos = Vec2(1.4f, 1.95f);
    down->Size = Vec2(0.05f, 0.1f);
    down->Dir = Vec2(0.0f, 0.2f);
    down->UpdateBounds();
    // The same on the other axis: y runs to 2.15 and comes back at 0.9, while x keeps the start
    // line.
    down->Update(1.0f);
    EXPECT_FLOAT_EQ(down->Pos.y, 1.0f - 0.1f);
    EXPECT_FLOAT_EQ(down->Pos.x, 1.4f);

    auto left = background::CreateElement(&scene_, "pandecal");
    left->Pos = left->StartPos = Vec2(1.0f, 1.5f);
    left->Size = Vec2(0.1f, 0.05f);
    left->Dir = Vec2(-0.2f, 0.0f);
    left->UpdateBounds();
    // x reaches 0.8, so the right edge at 0.9 is left of the view. Moving left, the decal
    // re-enters with its left edge on the view's right edge; its width plays no part on this side.
    left->Update(1.0f);
    EXPECT_FLOAT_EQ(left->Pos.x, 2.0f);  // just right of the view
    // While in view it only moves.
    left->Update(0.1f);
    EXPECT_FLOAT_EQ(left->Pos.x, 1.98f);
}

TEST_F(BGElementTest, InViewHoldsUpToTheMarginBeyondTheScreen) {
    BGDecal* d = Make("decal");
    d->Size = Vec2(0.0f, 0.0f);
    const float b = d->GetBounds().x;  // 32 pixels before any image
    EXPECT_FLOAT_EQ(b, 32.0f / 1024.0f);
    // The limit is the margin of 0.05 plus the bounds beyond the screen's edge; a position on the
    // limit still counts as in view, 0.001 further does not.
    d->Pos = Vec2(1.05f + b, 0.5f);
    EXPECT_TRUE(d->InView(Vec2(0.0f, 0.0f), 1.0f));
    d->Pos.x += 0.001f;
    EXPECT_FALSE(d->InView(Vec2(0.0f, 0.0f), 1.0f));
    d->Pos = Vec2(-0.05f - b, 0.5f);
    EXPECT_TRUE(d->InView(Vec2(0.0f, 0.0f), 1.0f));
    // The camera is subtracted first: at x = 0.01 the decal stands 0.01 further left on the screen
    // and falls out of the margin.
    EXPECT_FALSE(d->InView(Vec2(0.01f, 0.0f), 1.0f));
}

TEST_F(BGElementTest, RestoreNeedsALoadedElementAndBringsBackItsLoadedState) {
    BGDecal* fresh = Make("decal");
    fresh->Pos = Vec2(0.3f, 0.3f);
    fresh->Alpha = 0.2f;
    fresh->Restore();  // never loaded: nothing, not even the kind's Reset
    EXPECT_FLOAT_EQ(fresh->Pos.x, 0.3f);
    EXPECT_FLOAT_EQ(fresh->Alpha, 0.2f);

    PutText("d.lua",
            "BGScene = { Background = { { Type = 'glowdecal', SpriteImg = 'img/boat.tga', "
            "Pos = { 0.25, 0.5 }, Dir = { 0.5, 0 }, Sort = 4, Rotation = 30, Alpha = 0.9 } } }");
    // Loading from a file is what records the state that Restore returns to; the decal above was
    // made in code and had none.
    ASSERT_TRUE(scene_.Load("d.lua"));
    auto* glow = static_cast<BGDecal*>(scene_.GetFrontLayer()[0].get());
    glow->Pos = Vec2(0.0f, 0.0f);
    glow->Sort = 9.0f;
    glow->Rotation = 0.0f;
    // The pulse overwrites the Alpha read from the file, so Restore has to bring back the value of
    // the kind as well as the common ones.
    glow->Update(0.3f);
    EXPECT_NE(glow->Alpha, 0.9f);
    glow->Restore();
    EXPECT_FLOAT_EQ(glow->Pos.x, 0.25f);
    EXPECT_FLOAT_EQ(glow->Sort, 4.0f);
    EXPECT_FLOAT_EQ(glow->Rotation, 30.0f);
    EXPECT_FLOAT_EQ(glow->Alpha, 0.9f);
}

TEST_F(BGElementTest, ParticleSystemComesFromTheCacheEmitsOverItsRectangleAndGoesBack) {
    auto* ps = Make<background::BGPartSys>("partsys");
    EXPECT_FLOAT_EQ(ps->Size.x, 0.1f);
    ps->SetResource("effects/dots.p2d");
    ASSERT_NE(ps->GetSystem(), nullptr);
    ps->Pos = Vec2(0.4f, 0.6f);
    ps->Size = Vec2(0.2f, 0.1f);
    for (int i = 0; i < 30; ++i) ps->Update(kStep);
    part2d::PartGroup* group = ps->GetSystem()->GetGroup(0);
    ASSERT_GT(group->alive_count, 10);
    // The loop runs over all MaxC slots, not over alive_count, so free and dead slots have to be
    // skipped.
    for (int i = 0; i < group->MaxC; ++i) {
        part2d::Particle p = group->GetParticle(i);
        if (!p || !p.IsAlive()) continue;
        // Pos is the rectangle's corner, not its centre: the particles spread over x 0.4 to 0.6
        // and y 0.6 to 0.7.
        EXPECT_GE(p.GetPosition().x, 0.4f - 1e-5f);
        EXPECT_LE(p.GetPosition().x, 0.6f + 1e-5f);
        EXPECT_GE(p.GetPosition().y, 0.6f - 1e-5f);
        EXPECT_LE(p.GetPosition().y, 0.7f + 1e-5f);
    }
    EXPECT_FLOAT_EQ(ps->GetBounds().x, 0.2f);  // the whole Size
    fake_->ClearCalls();
    ps->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_GT(Calls("DrawPrimitive("), 0);
    ps->Reset();
    EXPECT_EQ(ps->GetSystem()->GetAliveCount(), 0);

    // A clone names the file but holds no system until its SetResource.
    std::unique_ptr<BGElement> copy = ps->Clone();
    auto* clone = dynamic_cast<background::BGPartSys*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->PartSys, "effects/dots.p2d");
    EXPECT_EQ(clone->GetSystem(), nullptr);
    // The file name alone does not count as use; a particle system element uses a resource only
    // while it holds a system.
    EXPECT_FALSE(clone->UsesResource("dots"));

    const part2d::Part2DCache::PART_CACHE* entry =
        part2d::Part2DCache::GetInstance()->Find("effects/dots.p2d");
    ASSERT_NE(entry, nullptr);
    // The one system is out with the element, so none is waiting in the pool. The entry belongs to
    // the cache and stays valid after the element is gone.
    EXPECT_TRUE(entry->pool.empty());
    element_.reset();  // the system goes back to the pool
    EXPECT_EQ(entry->pool.size(), 1u);
}

TEST_F(BGElementTest, ClonesCarryTheValuesButTakeTheirSizeFromTheirImage) {
    BGDecal* d = Make("bobdecal");
    d->SetResource("img/boat.tga");
    d->Pos = Vec2(0.1f, 0.2f);
    d->Size = Vec2(0.3f, 0.3f);
    d->Dir = Vec2(0.05f, 0.0f);
    d->Alpha = 0.4f;
    d->Phase = 2.5f;
    // Set to the opposite of what the clone is expected to have: this flag is not carried over.
    d->Pickable = false;
    std::unique_ptr<BGElement> copy = d->Clone();
    ASSERT_NE(copy, nullptr);
    auto* c = dynamic_cast<BGDecal*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetKind(), BGElement::KIND_BOBDECAL);
    EXPECT_FLOAT_EQ(c->Pos.y, 0.2f);
    EXPECT_FLOAT_EQ(c->Alpha, 0.4f);
    EXPECT_FLOAT_EQ(c->Phase, 2.5f);
    EXPECT_TRUE(c->Pickable);
    // The clone starts without the original's 0.3 x 0.3, so its first Update gives it the boat's
    // 64 pixels.
    c->Update(0.0f);
    EXPECT_FLOAT_EQ(c->Size.x, 64.0f / 1024.0f);
}

TEST_F(BGElementTest, CustomKindsAreMadeByTheirNameAndSaveUnderIt) {
    auto& factory = background::CustomComponentFactory::GetInstance();
    ASSERT_TRUE(factory.Register(
        "Lantern", 76,
        [](BGScene* s) -> std::unique_ptr<BGElement> { return std::make_unique<BGDecal>(s); },
        nullptr));
    // Names are compared without case here too, so this counts as a second registration of the
    // same kind and is refused.
    EXPECT_FALSE(factory.Register("LANTERN", 1, nullptr, nullptr));
    PutText("c.lua",
            "BGScene = { Background = { { Type = 'lantern', SpriteImg = 'img/boat.tga', "
            "Pos = { 0.5, 0.5 } } } }");
    ASSERT_TRUE(scene_.Load("c.lua"));
    ASSERT_EQ(scene_.GetFrontLayer().size(), 1u);
    const BGElement& lantern = *scene_.GetFrontLayer()[0];
    // The object is a plain BGDecal; the kind and the name come from the registration, not from
    // the class. The file's lower-case spelling finds it, and the registered spelling is what it
    // reports and saves.
    EXPECT_EQ(lantern.GetKind(), BGElement::KIND_CUSTOM);
    EXPECT_EQ(lantern.GetTypeName(), "Lantern");
    ASSERT_TRUE(scene_.Save("c2.lua"));
    EXPECT_NE(ReadData("c2.lua").find("Type = \"Lantern\""), std::string::npos);
    // A clone has to keep the registered name, or a copied lantern would be saved under another
    // type.
    std::unique_ptr<BGElement> copy = lantern.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTypeName(), "Lantern");
}

}  // namespace
