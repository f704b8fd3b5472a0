// Cameras: basis, copies, frustum planes, frames on the renderer.
#include "render/abstract_camera.h"
#include "support/render_fixture.h"

using namespace rendertest;
using math::Vec2;
using math::Vec3;

namespace {

// The fixture adds no set-up of its own, so a test that needs a device calls Start() itself. The
// first test does without one and checks only the camera's numbers.
class CameraTest : public FakeRenderer {};

void ExpectVec(const Vec3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-6f);
    EXPECT_NEAR(v.y, y, 1e-6f);
    EXPECT_NEAR(v.z, z, 1e-6f);
}

TEST_F(CameraTest, LookAtCopyViewAndFrustum) {
    camera::FbCamera cam(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0), 60, 1, Vec2(1, 5000));
    EXPECT_TRUE(LogCapture::Has("Camera created"));
    ExpectVec(cam.GetForward(), 0, 0, 1);
    ExpectVec(cam.GetRight(), 1, 0, 0);
    ExpectVec(cam.GetUp(), 0, 1, 0);
    EXPECT_EQ(cam.GetClearColor(), 0xFF000000u);
    EXPECT_FLOAT_EQ(cam.GetAspect(), float(ScreenWidth) / float(ScreenHeight));

    camera::FbCamera other(Vec3(1, 2, 3), Vec3(1, 2, 4), Vec3(0, 1, 0), 45, 2, Vec2(2, 100));
    // Both cameras look along +z, since (1,2,4) - (1,2,3) is (0,0,1). The eye, the 45 degree field
    // and the far distance of 100 are what show that the view was taken over.
    cam.CopyView(other);
    ExpectVec(cam.GetEye(), 1, 2, 3);
    ExpectVec(cam.GetForward(), 0, 0, 1);
    EXPECT_FLOAT_EQ(cam.GetFieldOfView(), 45);
    EXPECT_FLOAT_EQ(cam.GetNearFar().y, 100);

    // The rows are a, b, c, d of planes whose normals point out of the box x and y in -1..1, z in
    // 0..1. A point inside gives a*x + b*y + c*z + d <= 0: for (0,0,0.5) the first row gives -1
    // and the fifth -0.5.
    const float expected[6][4] = {{-1, 0, 0, -1}, {1, 0, 0, -1}, {0, 1, 0, -1},
                                  {0, -1, 0, -1}, {0, 0, -1, 0}, {0, 0, 1, -1}};
    for (int i = 0; i < 6; ++i) {
        const math::Plane& p = cam.GetFrustum().planes[i];
        EXPECT_FLOAT_EQ(p.a, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(p.b, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(p.c, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(p.d, expected[i][3]) << i;
    }
    // A zero target direction leaves the basis finite.
    cam.LookAt(Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3(0, 1, 0));
    // Eye and target coincide here, so plain normalising would divide zero by zero, and the NaN
    // would spread through the basis.
    EXPECT_FALSE(std::isnan(cam.GetUp().x));
}

TEST_F(CameraTest, FrameBracketsAndLostDevice) {
    ASSERT_TRUE(Start());
    camera::FbCamera cam(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0), 60, 1, Vec2(1, 5000));
    cam.SetClearColor(0xFF123456);
    fake_->ClearCalls();
    ASSERT_TRUE(cam.Begin(1));
    EXPECT_EQ(Calls("SetTransform(2)"), 1);
    EXPECT_EQ(Calls("SetTransform(3)"), 1);
    EXPECT_EQ(Calls("Clear(0,0x1,0xFF123456)"), 1);
    EXPECT_TRUE(cam.End());
    EXPECT_TRUE(cam.Present());
    EXPECT_EQ(Calls("Present() = S_OK"), 1);

    g_->ReleaseDevice();  // no device: no frame, no transforms
    fake_->ClearCalls();
    // Begin() has to report the missing device through its result, so a caller can skip the frame.
    EXPECT_FALSE(cam.Begin(1));
    EXPECT_EQ(Calls("SetTransform"), 0);
}

}  // namespace
