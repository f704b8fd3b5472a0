// The lamp room's sea is captured every frame: the water's own picture first, then the sea's
// opaque backdrop over all of it. The renderer leaves out the draw that the next one wholly
// covers: the frames are those drawn with it, ripples, gulls and all, for one driver draw less
// each. And its wall, opaque but for the window band, is drawn in bands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/switches.h"
#include "render/dx8_graphics.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"

namespace {

class RoomCoveredDraws : public roomtest::RoomProgram {
protected:
    void SetUp() override {
        RoomProgram::SetUp();
        // The driver's draws are counted: no unread frame of the back buffer is drawn in one run
        // and not in the other (as one in N is, at whatever frame the count has reached).
        if (const char* unread = std::getenv(platform::switches::name::kGlUnreadFrames)) {
            unread_ = unread;
            if (unread_.rfind("skip", 0) == 0)
                setenv(platform::switches::name::kGlUnreadFrames, "skip:0", 1);
        }
    }
    void TearDown() override {
        RoomProgram::TearDown();
        unsetenv(platform::switches::name::kGlSkipCovered);
        unsetenv(platform::switches::name::kGlBands);
        if (!unread_.empty()) setenv(platform::switches::name::kGlUnreadFrames, unread_.c_str(), 1);
    }
    std::string unread_;

    // The lamp room from a fresh start, its water stirred in the window band, with the
    // renderer's shortcuts on or off (`variable`); the last frame and the driver's draws of the
    // ten before it, in all and frame by frame.
    vt_test::Picture Stirred(const char* variable, bool on, uint32_t* driverDraws,
                             std::vector<uint32_t>* frameDraws = nullptr) {
        setenv(variable, on ? "1" : "0", 1);
        StartProgram();
        Move(1020, 760);
        if (!OpenRoom("lamp_room")) return vt_test::Picture();
        for (const auto& p : {std::pair<int, int>{300, 100}, {620, 410}, {800, 80}}) {
            Move(p.first, p.second);
            EXPECT_TRUE(RunFrames(12));
        }
        // The driver's draws of ten frames, each with a capture.
        auto* graphics = dynamic_cast<Dx8Graphics*>(Graphics::GetInstance());
        d3d8::Device* device = graphics ? graphics->GetD3DDevice() : nullptr;
        const uint32_t before = device ? device->GetSubmittedDraws() : 0;
        for (int f = 0; f < 10; ++f) {
            const uint32_t at = device ? device->GetSubmittedDraws() : 0;
            EXPECT_TRUE(RunFrames(1));
            if (frameDraws) frameDraws->push_back(device ? device->GetSubmittedDraws() - at : 0);
        }
        *driverDraws = device ? device->GetSubmittedDraws() - before : 0;
        vt_test::Picture frame = Shot();
        StopProgram();
        return frame;
    }
};

TEST_F(RoomCoveredDraws, TheLampRoomLooksTheSameWithoutTheCoveredCapture) {
    uint32_t drawn = 0, skipped = 0;
    const vt_test::Picture whole = Stirred(platform::switches::name::kGlSkipCovered, false, &drawn);
    const vt_test::Picture left_out =
        Stirred(platform::switches::name::kGlSkipCovered, true, &skipped);
    ASSERT_FALSE(whole.argb.empty());
    ASSERT_FALSE(left_out.argb.empty());
    EXPECT_TRUE(vt_test::SamePixels(left_out, whole));
    EXPECT_GT(drawn, 100u);
    EXPECT_EQ(skipped + 10, drawn);
}

// The wall over the sea is opaque but for its window band: its rows above and below the band go
// without blending, in two draws of their own every frame, and the frames are the wholly blended
// ones. (Another large picture of the room that passes with opaque rows is banded too: a frame
// may draw more.)
TEST_F(RoomCoveredDraws, TheLampRoomsWallDrawnInBandsLooksTheSame) {
    uint32_t whole = 0, banded = 0;
    std::vector<uint32_t> whole_frames, banded_frames;
    const vt_test::Picture blended =
        Stirred(platform::switches::name::kGlBands, false, &whole, &whole_frames);
    const vt_test::Picture bands =
        Stirred(platform::switches::name::kGlBands, true, &banded, &banded_frames);
    ASSERT_FALSE(blended.argb.empty());
    ASSERT_FALSE(bands.argb.empty());
    EXPECT_TRUE(vt_test::SamePixels(bands, blended));
    ASSERT_EQ(banded_frames.size(), whole_frames.size());
    int wall_banded = 0;
    for (size_t f = 0; f < whole_frames.size(); ++f) {
        EXPECT_GE(banded_frames[f], whole_frames[f] + 2) << "frame " << f;
        wall_banded += banded_frames[f] == whole_frames[f] + 2;
    }
    // Most frames differ by the wall's two bands alone.
    EXPECT_GE(wall_banded, 8);
}

}  // namespace
