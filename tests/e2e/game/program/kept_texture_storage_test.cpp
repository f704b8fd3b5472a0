// The storage the OpenGL device keeps of released pictures for new ones, in the real program:
// it counts in the picture cache's limit. At the end of each frame the device keeps at most what
// the limit leaves beside the pictures held (the oldest storage goes first); within that room a
// released picture's storage serves the next picture of its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/res_man.h"
#include "platform/d3d8/gl_internal.h"
#include "render/dx8_graphics.h"
#include "render/image.h"
#include "support/game_fixture.h"

namespace {

constexpr int kSide = 256;
constexpr size_t kPicture = size_t(kSide) * kSide * 4;  // one picture's A8R8G8B8 storage

class KeptTextureStorage : public harness::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gl_ = dynamic_cast<d3d8::gl::GlDevice*>(Dx8Graphics::GetInstance()->GetD3DDevice());
        ASSERT_NE(gl_, nullptr);
    }
    void TearDown() override {
        res::ResMan::GetInstance().SetCacheLimit(res::ResMan::kDefaultCacheBytes);
        GameFixture::TearDown();
    }
    // A picture made and let go within one frame: its storage goes to the device's keeping.
    static void MakeAndRelease(int count) {
        std::vector<std::unique_ptr<Image>> made;
        for (int i = 0; i < count; ++i)
            made.emplace_back(Dx8Graphics::GetInstance()->CreateImageFromParts(kSide, kSide, {}));
        for (const auto& image : made) ASSERT_NE(image, nullptr);
    }
    size_t Kept() const { return gl_->PooledTextureBytes(); }

    d3d8::gl::GlDevice* gl_ = nullptr;
};

TEST_F(KeptTextureStorage, WhatThePictureCacheLeavesBoundsTheStorageKeptAfterEachFrame) {
    ASSERT_TRUE(RunFrames(30));
    res::ResMan& rm = res::ResMan::GetInstance();
    struct Case {
        const char* name;
        size_t room;  // beside the pictures held
        size_t kept;  // after the frame
    } cases[] = {
        {"room for all", 64 * kPicture, 3 * kPicture},
        {"room for one and a half", kPicture + kPicture / 2, kPicture},
        {"no room", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl_->TrimKeptTextures(0);
        rm.SetCacheLimit(rm.GetHeldBytes() + c.room);
        ASSERT_NO_FATAL_FAILURE(MakeAndRelease(3));
        EXPECT_EQ(Kept(), 3 * kPicture);  // within the frame, all of it
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Kept(), c.kept);
        EXPECT_LE(Kept(), rm.GetCacheRoom());
        // What is kept serves the next picture of its size.
        std::unique_ptr<Image> next(
            Dx8Graphics::GetInstance()->CreateImageFromParts(kSide, kSide, {}));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(Kept(), c.kept - std::min(c.kept, kPicture));
    }
}

// Pictures the cache releases while the player is away go to the device's keeping only as far
// as the limit leaves room: with none, nothing of them stays.
TEST_F(KeptTextureStorage, PicturesTheCacheReleasesLeaveNoStorageBehindWithoutRoom) {
    ASSERT_TRUE(RunLua("GoToState('map')"));
    ASSERT_TRUE(WaitForState("map"));
    ASSERT_TRUE(RunFrames(30));
    res::ResMan& rm = res::ResMan::GetInstance();
    rm.SetCacheLimit(0);
    size_t most = 0;
    for (int i = 0; i < res::ResMan::kKeepFrames + 30; ++i) {
        ASSERT_TRUE(RunFrames(1));
        most = std::max(most, Kept());
    }
    EXPECT_TRUE(LogHas("resources not used lately"));
    EXPECT_EQ(most, 0u);
}

}  // namespace
