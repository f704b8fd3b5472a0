// The renderer on the d3d8 device layer: start-up with the capability log, display modes,
// present parameters, window set-up and device creation with fall-backs; the frame protocol
// with lost-device recovery and screenshots; cached render and stage states, the dynamic
// vertex/index buffer sets 2D drawing streams through; and the factories.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/ref.h"
#include "platform/win32/win32_system_info.h"
#include "render/graphics.h"

class GraphicsWindow;

class Dx8Graphics : public Graphics {
public:
    // Makes the renderer when none exists and registers the image formats.
    static void CreateInstance();
    static Dx8Graphics* GetInstance();
    using Direct3DFactory = std::function<d3d8::Direct3D*()>;
    // A factory of this renderer whose Init makes its Direct3D object with `direct3d` (null:
    // the OpenGL one).
    static GraphicsFactory Factory(Direct3DFactory direct3d = nullptr);

    // Uses this Direct3D object instead of creating the OpenGL one (a reference is taken).
    void UseDirect3D(d3d8::Direct3D* d3d);
    // Makes the Direct3D object at Init instead of the OpenGL one; the factory hands over its
    // reference, null meaning that no object could be made. An object given to UseDirect3D wins.
    void SetDirect3DFactory(Direct3DFactory factory) { factory_ = std::move(factory); }
    // Called when no usable adapter exists, after the message box (default: exit(1)).
    void SetFatalExit(std::function<void(int)> fatal) { fatal_exit_ = std::move(fatal); }

    // Graphics
    bool Init() override;
    bool CreateDevice(int width, int height, bool fullscreen, bool referenceRasterizer) override;
    void RegisterImageFormats() override;
    void* GetDevice() override { return device_.Get(); }
    gameswf::render_handler* CreateFlashRenderHandler() override;
    void FindDisplayMode(uint32_t& width, uint32_t& height, bool forBackBuffer) override;
    bool Shutdown() override;
    bool ReleaseDevice() override;
    bool ResetDevice(int width, int height, bool fullscreen) override;
    bool BeginFrame() override;
    void EndFrame() override;
    bool IsInFrame() const override { return in_frame_ && device_ && device_->IsInScene(); }
    bool IsDrawingToTarget() const override;
    void Clear(uint32_t color, float z, uint32_t stencil, uint32_t flags) override;
    bool Present() override;
    bool PresentWaitsForDisplay() const override;
    void TrimKeptTextures(size_t bytes) override;
    void ResetRenderStates() override;
    void ResetTextureStages() override;
    void SetTextureStageState(uint32_t stage, int kind, int value) override;
    void SetRenderState(int kind, uint32_t value) override;
    bool SetTexture(uint32_t stage, Image* image) override;
    void SetTransform(int kind, const float* matrix) override;
    void SetViewport(const GraphicsViewport& viewport) override;
    void DrawVertices(const ScreenVertex* vertices, int count, int type) override;
    void DrawIndexedVertices(const ScreenVertex* vertices, int vertexCount, const uint16_t* indices,
                             int indexCount, int type) override;
    void DrawIndexedTwoTextures(const TwoTextureVertex* vertices, int vertexCount,
                                const uint16_t* indices, int indexCount, int type) override;
    ScreenVertex* BeginQuads(int quads) override;
    void DrawQuads(int quads, uint32_t hints) override;
    void DrawVertices3D(const WorldVertex* vertices, int count, int type) override;
    void DrawIndexedVertices3D(const WorldVertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount, int type) override;
    bool IsDeviceReady() override { return !device_lost_; }
    Image* LoadImage(const std::string& path) override;
    Image* CreateImage(const void* bytes, unsigned count) override;
    DynamicImage* CreateDynamicImage(int width, int height, int format) override;
    Font* CreateFont(const std::string& name) override;
    AVI* CreateAVI(const std::string& path) override;
    void DestroyAVI(AVI* clip) override;
    ImageCache* CreateImageCache(int width, int height, int bits) override;
    void SetFiltering(bool linear) override;
    Image* CreateImageFromParts(int width, int height,
                                const std::vector<ImageFromPartsEntry>& parts) override;
    void OnDeviceLost() override;
    void OnDeviceRestored() override;

    // Parts of the start-up and frame protocol. LogSystemInfo chooses the adapter, reads and
    // logs its capabilities and the machine's, and lists the display modes.
    void LogSystemInfo();
    void EnumDisplayModes(uint32_t minWidth, uint32_t minHeight, uint32_t minRefresh);
    void SetupPresentParams(int width, int height, bool fullscreen);
    void SetupWindow(int width, int height, bool fullscreen, bool initial);
    void SyncWindowSize(int width, int height);
    void TakePendingScreenshot();
    // Direct3D primitive type and count for n vertices (plain) or indices (indexed draws).
    static void CountPrimitives(int type, uint32_t n, d3d8::PrimitiveType& out, uint32_t& prims);

    static std::string GetOSName(uint32_t major, uint32_t minor, uint32_t suiteMask);
    // The name of the system a version record describes: the table above for the original
    // system's platforms, "Linux" and the kernel's numbers for Linux.
    static std::string GetOSName(const win32::OsVersion& version);
    static const char* YesNo(bool flag) { return flag ? "Yes" : "No"; }
    static std::string GetDXErrorText(d3d8::Result result);

    d3d8::Device* GetD3DDevice() const { return device_.Get(); }
    // A texture of one clear texel, made on first use: what a picture left out for now shows.
    d3d8::Texture* GetClearTexture();
    d3d8::Direct3D* GetDirect3D() const { return d3d_.Get(); }
    const d3d8::PresentParameters& GetPresentParameters() const { return pp_; }
    const std::vector<d3d8::DisplayMode>& GetDisplayModes() const { return modes_; }
    bool IsSquareTexturesOnly() const { return square_only_; }
    bool IsBackBuffer16() const { return back_buffer16_; }
    bool UsesSoftwareVertexBuffers() const { return software_vb_; }
    bool IsDeviceLost() const override { return device_lost_; }
    Image* GetBoundImage(int stage) const { return bound_[stage & 1]; }
    // Per-frame statistics (zeroed by BeginFrame).
    uint32_t GetDrawCount() const { return draws_; }
    // Draws the device handed to its driver since BeginFrame, all callers' (consecutive quads
    // of one texture and state join one draw).
    uint32_t GetSubmittedDrawCount() const {
        return device_ ? device_->GetSubmittedDraws() - submitted_at_begin_ : 0;
    }
    uint32_t GetPrimitiveCount() const { return primitives_; }
    uint32_t GetFramesEnded() const { return frames_ended_; }
    void Wait(unsigned ms);

protected:
    Dx8Graphics();
    ~Dx8Graphics() override;

private:
    // The steps of LogSystemInfo.
    void ChooseAdapter();
    // False (after the box and the fatal exit) when no adapter answers.
    bool ReadDeviceCaps();
    void ClassifyCard();
    void LogDeviceCaps();
    void LogAdapter();
    void LogSystemFacts();
    void ChooseTextureLimits();
    bool BeginFirstFrame();
    // Forgets every cached render and stage state: the next set of each reaches the device.
    void ForgetStateCaches();
    // Counts one draw call and its primitives; logs a failed call.
    void CountDraw(d3d8::Result r, uint32_t primitives);

    d3d8::Ref<d3d8::Direct3D> d3d_;
    d3d8::Ref<d3d8::Device> device_;
    d3d8::Ref<d3d8::Texture> clear_texture_;
    d3d8::Ref<d3d8::Direct3D> injected_;
    d3d8::DisplayMode desktop_;
    d3d8::Caps caps_;
    d3d8::PresentParameters pp_;
    bool device_lost_ = true;
    std::vector<d3d8::DisplayMode> modes_;
    bool has32BitModes_ = false;
    bool square_only_ = false;
    bool back_buffer16_ = false;
    bool mode_changed_ = false;  // the last SetupWindow switched the display mode
    bool software_vb_ = false;
    uint32_t adapter_ = 0;
    Image* bound_[2] = {nullptr, nullptr};
    uint32_t rs_cache_[kRenderStateKinds];
    uint32_t ts_cache_[2][kTextureStageKinds];
    uint32_t draws_ = 0;
    uint32_t submitted_at_begin_ = 0;
    uint32_t primitives_ = 0;
    uint32_t frames_ended_ = 0;
    bool in_frame_ = false;
    std::function<void(int)> fatal_exit_;
    Direct3DFactory factory_;
};
