/*
 * Keeps a camera's eye, axes, projection parameters and frustum planes, and opens and closes
 * frames on the renderer. The base constructor sets the matrices to identity, then LookAt and
 * SetProjection store their values and both end in Update, which resets aux_ and the planes. A
 * frame of FbCamera runs Begin, drawing, End, Present, and drawing belongs to it only when Begin
 * returned true.
 */
#include "render/abstract_camera.h"

#include <cmath>

#include "core/log.h"

namespace camera {

namespace {
math::Vec3 Sub(const math::Vec3& a, const math::Vec3& b) {
    return math::Vec3(a.x - b.x, a.y - b.y, a.z - b.z);
}
math::Vec3 Add(const math::Vec3& a, const math::Vec3& b) {
    return math::Vec3(a.x + b.x, a.y + b.y, a.z + b.z);
}
math::Vec3 Cross(const math::Vec3& a, const math::Vec3& b) {
    return math::Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
}  // namespace

// Writes the planes of a box with x and y from -1 to 1 and z from 0 to 1, read as a*x + b*y + c*z
// + d. A point inside gives positive values, or negative ones with negate: for x = 0 the first row
// gives 1, negated -1.
void Frustum::Setup(bool normalise, bool negate) {
    static const float kPlanes[6][4] = {{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, -1, 0, 1},
                                        {0, 1, 0, 1}, {0, 0, 1, 0},  {0, 0, -1, 1}};
    for (int i = 0; i < 6; ++i) {
        float a = kPlanes[i][0], b = kPlanes[i][1], c = kPlanes[i][2], d = kPlanes[i][3];
        if (normalise) {
            const float len = std::sqrt(a * a + b * b + c * c);
            if (len > 0) {
                a /= len;
                b /= len;
                c /= len;
                d /= len;
            }
        }
        if (negate) {
            a = -a;
            b = -b;
            c = -c;
            d = -d;
        }
        planes[i].a = a;
        planes[i].b = b;
        planes[i].c = c;
        planes[i].d = d;
    }
}

AbstractCamera::AbstractCamera(const math::Vec3& eye, const math::Vec3& target,
                               const math::Vec3& up, float fieldOfView, float aspect,
                               const math::Vec2& nearFar) {
    math::MatrixIdentity(view_);
    math::MatrixIdentity(projection_);
    for (auto& m : aux_) math::MatrixIdentity(m);
    frustum_.Setup(false, true);
    fov_ = fieldOfView;
    aspect_ = aspect;
    near_ = nearFar.x;
    far_ = nearFar.y;
    VT_LOG(MSG_INIT, "Camera created");
    LookAt(eye, target, up);
    SetProjection(nearFar, fieldOfView, aspect);
    clear_color_ = 0xFF000000u;
}

AbstractCamera::~AbstractCamera() { VT_LOG(MSG_COMMENT, "Camera Destroyed"); }

void AbstractCamera::LookAt(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up) {
    eye_ = eye;
    // The eye and target must differ and up must not be parallel to the view direction, or a
    // vector of length zero reaches Normalize.
    forward_ = Sub(target, eye);
    forward_.Normalize();
    up_ = up;
    up_.Normalize();
    // The order of the operands sets the handedness: up (0,1,0) and forward (0,0,1) give right
    // (1,0,0).
    right_ = Cross(up_, forward_);
    right_.Normalize();
    // The up passed in may lean towards forward, so it is rebuilt at right angles to the other two
    // axes.
    up_ = Cross(forward_, right_);
    up_.Normalize();
    Update();
}

void AbstractCamera::SetProjection(const math::Vec2& nearFar, float fieldOfView, float aspect) {
    math::MatrixIdentity(projection_);
    aspect_ = aspect;
    fov_ = fieldOfView;
    near_ = nearFar.x;
    far_ = nearFar.y;
    Update();
}

void AbstractCamera::Update() {
    for (auto& m : aux_) math::MatrixIdentity(m);
    frustum_.Setup(false, true);
}

void AbstractCamera::CopyView(const AbstractCamera& other) {
    // forward_ has length 1, so eye plus forward is a target that gives the same direction again.
    // Clear colour, viewport and listener are not copied.
    LookAt(other.eye_, Add(other.eye_, other.forward_), other.up_);
    SetProjection(math::Vec2(other.near_, other.far_), other.fov_, other.aspect_);
}

void AbstractCamera::NotifyListener(void* argument) {
    if (listener_) listener_->Notify(this, argument);
}

FbCamera::FbCamera(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up,
                   float fieldOfView, float aspect, const math::Vec2& nearFar)
    : AbstractCamera(eye, target, up, fieldOfView, aspect, nearFar) {
    viewport_width_ = ScreenWidth;
    viewport_height_ = ScreenHeight;
    // Replaces the aspect given by the caller with the screen's. The casts keep the fraction: 1024
    // by 768 gives 1.33, where integers would give 1.
    SetProjection(nearFar, fieldOfView, float(ScreenWidth) / float(ScreenHeight));
}

bool FbCamera::Begin(uint32_t clearFlags) {
    Graphics* g = Graphics::GetInstance();
    if (!g || !g->BeginFrame()) return false;
    g->SetTransform(TRANSFORM_VIEW, view_);
    g->SetTransform(TRANSFORM_PROJECTION, projection_);
    if (viewport_) g->SetViewport(*viewport_);
    g->Clear(clear_color_, 1.0f, 0, clearFlags);
    return true;
}

bool FbCamera::End() {
    if (Graphics* g = Graphics::GetInstance()) g->EndFrame();
    return true;
}

bool FbCamera::Present() {
    Graphics* g = Graphics::GetInstance();
    return g ? g->Present() : false;
}

}  // namespace camera
