// Cameras: the view data (eye, basis, projection parameters, frustum) and the frame-buffer
// camera that opens, clears, closes and presents a frame on the renderer.
#pragma once

#include <cstdint>
#include <memory>

#include "core/math_types.h"
#include "render/graphics.h"

namespace camera {

// Declared ahead because the listener's signature names the camera before its class is defined.
class AbstractCamera;

class CameraListener {
public:
    // Virtual because the camera deletes its listener through this base type.
    virtual ~CameraListener() = default;
    virtual void Notify(AbstractCamera* camera, void* argument) = 0;
};

struct Frustum {
    math::Plane planes[6];
    void Setup(bool normalise, bool negate);
};

// Base of the cameras: it holds the view data and leaves opening and closing a frame to the
// derived class. It cannot be copied, as it owns its viewport and listener.
class AbstractCamera {
public:
    AbstractCamera(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up,
                   float fieldOfView, float aspect, const math::Vec2& nearFar);
    virtual ~AbstractCamera();
    AbstractCamera(const AbstractCamera&) = delete;
    AbstractCamera& operator=(const AbstractCamera&) = delete;

    virtual bool Begin(uint32_t clearFlags) = 0;
    virtual bool End() = 0;
    virtual void CopyView(const AbstractCamera& other);
    virtual void OnEvent(void*) {}
    virtual void NotifyListener(void* argument);

    void LookAt(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up);
    void SetProjection(const math::Vec2& nearFar, float fieldOfView, float aspect);

    // The vector getters return references into the camera, so they show later LookAt calls and
    // must not outlive it.
    const math::Vec3& GetEye() const { return eye_; }
    const math::Vec3& GetForward() const { return forward_; }
    const math::Vec3& GetUp() const { return up_; }
    const math::Vec3& GetRight() const { return right_; }
    float GetFieldOfView() const { return fov_; }
    float GetAspect() const { return aspect_; }
    math::Vec2 GetNearFar() const { return math::Vec2(near_, far_); }
    const Frustum& GetFrustum() const { return frustum_; }
    uint32_t GetClearColor() const { return clear_color_; }
    void SetClearColor(uint32_t color) { clear_color_ = color; }
    // Takes ownership.
    void SetViewport(GraphicsViewport* viewport) { viewport_.reset(viewport); }
    // Takes ownership as well: the previous listener is deleted, and null leaves the camera
    // without one, which NotifyListener allows for.
    void SetListener(CameraListener* listener) { listener_.reset(listener); }

protected:
    void Update();

    // The matrices have no initialiser here; the constructor sets them to identity before anything
    // reads them.
    float view_[16];
    math::Vec3 eye_, forward_, up_, right_;
    float projection_[16];
    float fov_ = 0, aspect_ = 1, near_ = 1, far_ = 5000;
    Frustum frustum_;
    float aux_[4][16];
    uint32_t clear_color_ = 0xFF000000u;
    uint32_t viewport_width_ = 1;
    uint32_t viewport_height_ = 1;
    // While this is null, FbCamera::Begin leaves the renderer's viewport as it is.
    std::unique_ptr<GraphicsViewport> viewport_;
    std::unique_ptr<CameraListener> listener_;
};

class FbCamera : public AbstractCamera {
public:
    FbCamera(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up,
             float fieldOfView, float aspect, const math::Vec2& nearFar);

    bool Begin(uint32_t clearFlags) override;
    bool End() override;
    // Separate from End, so closing a frame does not show it; returns false when there is no
    // renderer.
    virtual bool Present();
};

}  // namespace camera
