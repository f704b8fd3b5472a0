// A Direct3D object whose devices draw nothing: they record every call, answer from a script and
// inject faults, so the renderer's start-up, cache, retry and recovery paths can be tested
// without a GPU. Textures, surfaces, locks, copies and clears work on CPU memory as on the real
// device; draws are validated and recorded only.
#pragma once

#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

struct FakeConfig {
    uint32_t adapterCount = 1;
    AdapterIdentifier identifier;  // default: fixed fake strings (see FakeDirect3D::Create)
    Caps caps;                     // default: the OpenGL backend's caps
    bool useDefaultIdentifier = true;
    bool useDefaultCaps = true;
    std::vector<DisplayMode> modes = {
        {640, 480, 60, Format::X8R8G8B8},  {800, 600, 60, Format::X8R8G8B8},
        {1024, 768, 60, Format::X8R8G8B8}, {1280, 720, 60, Format::X8R8G8B8},
        {1280, 768, 60, Format::X8R8G8B8}, {1280, 800, 60, Format::X8R8G8B8}};
    DisplayMode desktop = {1280, 800, 60, Format::X8R8G8B8};
    Result identifierResult = kOk;
    Result displayModeResult = kOk;
    Result checkDeviceTypeResult = kOk;
    std::vector<uint32_t> capsFailAdapters;  // GetDeviceCaps fails for these adapters
    FaultPlan faults;
};

class FakeDirect3D : public Direct3D {
public:
    static FakeDirect3D* Create(const FakeConfig& config = FakeConfig());

    // The script may change at any time; the fault plan is read by devices created afterwards
    // and by the object's own calls.
    virtual FakeConfig& config() = 0;
    // Calls of the object and of its devices, one line each, e.g. "SetRenderState(27,1)".
    virtual const std::vector<std::string>& calls() const = 0;
    virtual void ClearCalls() = 0;
    // Recording on (the default) or off: benchmarks of many small draws measure the engine,
    // not the formatting of the record.
    virtual void SetRecording(bool on) = 0;
    // Number of recorded calls that start with `prefix`.
    virtual int CountCalls(const std::string& prefix) const = 0;
    // The vertices and 16-bit indices (null: none) of the devices' last draw, valid until the
    // next draw or stream lock: written in place in the stream, they are nowhere else.
    virtual const uint8_t* LastDrawVertices() const = 0;
    virtual const uint16_t* LastDrawIndices() const = 0;
    // The next `times` calls of a device or resource method return `result` and do nothing.
    // Methods: TestCooperativeLevel, Reset, Present, GetBackBuffer, CreateTexture,
    // CreateVertexBuffer, CreateIndexBuffer, CreateImageSurface, CopyRects, UpdateTexture,
    // SetRenderTarget, BeginScene, EndScene, Clear, SetTextureStageState, DrawPrimitive,
    // DrawIndexedPrimitive, DrawPrimitiveUP, DrawIndexedPrimitiveUP, LockRect (textures and
    // surfaces), Lock (vertex and index buffers).
    virtual void FailNext(const std::string& method, Result result, int times = 1) = 0;
};

}  // namespace d3d8
