// d3d8: the 3D device layer of the renderer, backed by OpenGL 3.3 core through SDL2 + libepoxy,
// with a recording fake for tests. Numeric codes (states, formats, pools, results) are those
// the renderer and stored data hard-code.
//
// [x] one adapter; identifier, caps and display modes answered with fixed, stable values (display
//     modes from SDL when video is up, refresh 0 reported as 60 Hz)
// [x] device on a given SDL_Window* (created with SDL_WINDOW_OPENGL) or on its own hidden window
// [x] presentation interval: DEFAULT and ONE present with vsync (adaptive where the driver has
//     it), IMMEDIATE without; PresentWaitsForDisplay tells whether presents are really paced
//     (not on the offscreen driver)
// [x] back buffer stored top row first: drawn straight into the window when the window shows it 1:1
//     (Present only swaps), else off-screen (FBO) and blitted, stretched, at Present
// [x] one fragment program per texture-stage and alpha-test combination, generated and compiled on
//     first use; exact shortcuts: one diffuse colour per draw read as a constant, linear filtering
//     of texels laid 1:1 on pixel centres sampled as nearest, the alpha test under source-alpha
//     blending done by zeroing alpha
// [x] a frame's clears and draws into the back buffer kept until Present: a frame that is the
//     last one's (from a clear of the whole back buffer, the same states, vertices and texels)
//     shows the last picture again without being drawn (GetFramesShownAgain)
// [x] Clear (target only, limited to the viewport), BeginScene/EndScene, viewport as a scissor
// [x] DrawPrimitive/DrawIndexedPrimitive from vertex/index buffers,
//     DrawPrimitiveUP/DrawIndexedPrimitiveUP
// [x] vertex formats XYZ or XYZRHW, NORMAL and SPECULAR (skipped), DIFFUSE, up to 8 UV sets (the
//     first two are used)
// [x] XYZRHW vertices are pixels of the current target, pixel centres on integers
// [x] XYZ vertices through world * view * projection (row vectors), z in 0..w
// [x] two texture stages: ops DISABLE, SELECTARG1/2, MODULATE(2X/4X), ADD, ADDSIGNED, SUBTRACT,
//     BLEND{DIFFUSE,TEXTURE,FACTOR,CURRENT}ALPHA; args DIFFUSE, CURRENT, TEXTURE, TFACTOR, SPECULAR
//     (white), with COMPLEMENT / ALPHAREPLICATE
// [x] a stage with no texture bound samples white
// [x] alpha test (all compare functions), blending with every factor and blend op, culling, fill
//     mode
// [x] WRAP / CLAMP / MIRROR addressing; POINT / LINEAR min and mag filters
// [x] textures in the default, managed and system-memory pools; LockRect/UnlockRect through a CPU
//     copy; WriteRows (ours): rows written from outside memory, straight to the GPU's copy of a
//     managed texture, so a picture can go up a band at a time without a CPU copy
// [x] released textures' storage kept for new ones of the same size and format
// [x] formats A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4, A8, L8, A8L8, DXT1..DXT5;
//     formats without alpha sample alpha = 1
// [x] render targets (SetRenderTarget, render-to-surface), CopyRects, UpdateTexture, back-buffer
//     read
// [x] Reset (refused while default-pool resources live, as the original platform does)
// [x] lost-device simulation: FaultPlan for the fake and for the GL backend (VT_D3D8_FAULTS); the
//     fake also answers any listed call with a scripted failure (fake.h)
// [x] a reference holder for the device's objects (ref.h)
// [ ] mip chains: every texture has one level; mip filter states are stored and ignored
// [ ] cube and volume textures
// [ ] depth and stencil buffers: none exist; z and stencil states are stored and ignored
// [ ] lighting, fog, vertex blending, user clip planes, texture transforms: stored, no effect
// [x] VT_GL_UNREAD_FRAMES=skip (tests, no screen): a frame kept whole is drawn only when
//     something reads or draws over its picture, and one in 8 all the same ("skip:N": one in N)
// [x] faults only drawing shows (a program that does not compile or link, a GL error after a
//     frame) told on standard error and to a hook, and kept for the tests (TakeDrawingFaults)
// [x] the renderer's name (GetRendererName: GL_RENDERER and GL_VERSION), for the log
// [ ] exclusive full screen: the device only presents; the window layer sizes the window
// [ ] R8G8B8 textures: the device refuses them; the d3dx helpers substitute X8R8G8B8
// [ ] textures larger than 4096 x 4096: refused (the d3dx helpers scale image files down)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace d3d8 {

using WindowHandle = SDL_Window*;

// ---- results -------------------------------------------------------------------------------
using Result = int32_t;
constexpr Result kOk = 0;
constexpr Result kFail = static_cast<Result>(0x80004005u);
constexpr Result kOutOfMemory = static_cast<Result>(0x8007000Eu);
constexpr Result kInvalidArg = static_cast<Result>(0x80070057u);
constexpr Result kNotImplemented = static_cast<Result>(0x80004001u);
constexpr Result kWrongTextureFormat = static_cast<Result>(0x88760818u);
constexpr Result kDriverInternalError = static_cast<Result>(0x88760827u);
constexpr Result kNotFound = static_cast<Result>(0x88760866u);
constexpr Result kDeviceLost = static_cast<Result>(0x88760868u);
constexpr Result kDeviceNotReset = static_cast<Result>(0x88760869u);
constexpr Result kNotAvailable = static_cast<Result>(0x8876086Au);
constexpr Result kOutOfVideoMemory = static_cast<Result>(0x8876017Cu);
constexpr Result kInvalidDevice = static_cast<Result>(0x8876086Bu);
constexpr Result kInvalidCall = static_cast<Result>(0x8876086Cu);
constexpr Result kInvalidData =
    static_cast<Result>(0x88760B59u);  // image helpers: undecodable data

inline bool Failed(Result r) { return r < 0; }
inline bool Succeeded(Result r) { return r >= 0; }
// The platform name of a result code ("D3DERR_DEVICELOST", ...), or nullptr for an unknown code.
const char* ErrorName(Result r);

constexpr uint32_t kSdkVersion = 220;
constexpr uint32_t kDefaultAdapter = 0;

// ---- enumerations --------------------------------------------------------------------------
enum class Format : uint32_t {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    A8 = 28,
    A8P8 = 40,
    P8 = 41,
    L8 = 50,
    A8L8 = 51,
    DXT1 = 0x31545844,  // 'DXT1'
    DXT2 = 0x32545844,
    DXT3 = 0x33545844,
    DXT4 = 0x34545844,
    DXT5 = 0x35545844,
    D16 = 80,
    VertexData = 100,
    Index16 = 101,
    Index32 = 102,
};
const char* FormatName(Format f);  // "D3DFMT_A8R8G8B8", ...; "" for formats without a name here

enum class Pool : uint32_t { Default = 0, Managed = 1, SystemMem = 2 };

enum class DeviceType : uint32_t { Hal = 1, Ref = 2, Sw = 3 };

enum class ResourceType : uint32_t {
    Surface = 1,
    Volume = 2,
    Texture = 3,
    VolumeTexture = 4,
    CubeTexture = 5,
    VertexBuffer = 6,
    IndexBuffer = 7,
};

enum class PrimitiveType : uint32_t {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

enum class TransformState : uint32_t {
    View = 2,
    Projection = 3,
    Texture0 = 16,
    Texture1,
    Texture2,
    Texture3,
    Texture4,
    Texture5,
    Texture6,
    Texture7,
    World = 256,
};

enum class RenderState : uint32_t {
    ZEnable = 7,
    FillMode = 8,
    ShadeMode = 9,
    ZWriteEnable = 14,
    AlphaTestEnable = 15,
    LastPixel = 16,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    ZFunc = 23,
    AlphaRef = 24,
    AlphaFunc = 25,
    DitherEnable = 26,
    AlphaBlendEnable = 27,
    FogEnable = 28,
    SpecularEnable = 29,
    ZVisible = 30,
    StencilEnable = 52,
    StencilFail = 53,
    StencilZFail = 54,
    StencilPass = 55,
    StencilFunc = 56,
    StencilRef = 57,
    StencilMask = 58,
    StencilWriteMask = 59,
    TextureFactor = 60,
    Wrap0 = 128,
    Wrap1 = 129,
    Wrap2 = 130,
    Wrap3 = 131,
    Wrap4 = 132,
    Wrap5 = 133,
    Wrap6 = 134,
    Wrap7 = 135,
    Clipping = 136,
    Lighting = 137,
    Ambient = 139,
    ColorVertex = 141,
    VertexBlend = 151,
    ClipPlaneEnable = 152,
    IndexedVertexBlendEnable = 167,
    ColorWriteEnable = 168,
    BlendOp = 171,
};
constexpr uint32_t kRenderStateCount = 256;  // states are kept in a table indexed by code

enum class StageState : uint32_t {
    ColorOp = 1,
    ColorArg1 = 2,
    ColorArg2 = 3,
    AlphaOp = 4,
    AlphaArg1 = 5,
    AlphaArg2 = 6,
    TexCoordIndex = 11,
    AddressU = 13,
    AddressV = 14,
    BorderColor = 15,
    MagFilter = 16,
    MinFilter = 17,
    MipFilter = 18,
    MipMapLodBias = 19,
    MaxMipLevel = 20,
    MaxAnisotropy = 21,
    TextureTransformFlags = 24,
    AddressW = 25,
    ColorArg0 = 26,
    AlphaArg0 = 27,
    ResultArg = 28,
};
constexpr uint32_t kStageStateCount = 29;
constexpr uint32_t kMaxStages = 8;

// Values of render states and stage states.
namespace blend {
constexpr uint32_t Zero = 1, One = 2, SrcColor = 3, InvSrcColor = 4, SrcAlpha = 5, InvSrcAlpha = 6,
                   DestAlpha = 7, InvDestAlpha = 8, DestColor = 9, InvDestColor = 10,
                   SrcAlphaSat = 11, BothSrcAlpha = 12, BothInvSrcAlpha = 13;
}
namespace blendop {
constexpr uint32_t Add = 1, Subtract = 2, RevSubtract = 3, Min = 4, Max = 5;
}
namespace cmp {
constexpr uint32_t Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6,
                   GreaterEqual = 7, Always = 8;
}
namespace cull {
constexpr uint32_t None = 1, CW = 2, CCW = 3;
}
namespace fill {
constexpr uint32_t Point = 1, Wireframe = 2, Solid = 3;
}
namespace top {  // texture stage operations
constexpr uint32_t Disable = 1, SelectArg1 = 2, SelectArg2 = 3, Modulate = 4, Modulate2x = 5,
                   Modulate4x = 6, Add = 7, AddSigned = 8, AddSigned2x = 9, Subtract = 10,
                   AddSmooth = 11, BlendDiffuseAlpha = 12, BlendTextureAlpha = 13,
                   BlendFactorAlpha = 14, BlendTextureAlphaPM = 15, BlendCurrentAlpha = 16;
}
namespace ta {  // texture stage arguments
constexpr uint32_t Diffuse = 0, Current = 1, Texture = 2, TFactor = 3, Specular = 4,
                   Complement = 0x10, AlphaReplicate = 0x20;
}
namespace texf {
constexpr uint32_t None = 0, Point = 1, Linear = 2, Anisotropic = 3;
}
namespace taddr {
constexpr uint32_t Wrap = 1, Mirror = 2, Clamp = 3, Border = 4, MirrorOnce = 5;
}
namespace usage {
constexpr uint32_t RenderTarget = 0x1, DepthStencil = 0x2, WriteOnly = 0x8,
                   SoftwareProcessing = 0x10, Dynamic = 0x200;
}
namespace lock {
constexpr uint32_t ReadOnly = 0x10, NoSysLock = 0x800, NoOverwrite = 0x1000, Discard = 0x2000,
                   NoDirtyUpdate = 0x8000;
}
// What the caller of DrawStream knows of its vertices (an addition of this layer). Without the
// Known bit of a pair the device finds out for itself.
namespace hint {
constexpr uint32_t ColorKnown = 0x1,  // OneColor below says whether every vertex has one colour
    OneColor = 0x2,                   // every vertex has the first vertex's diffuse colour
    TexelsKnown = 0x4,                // TexelsOnPixels below says whether stage 0's texels ...
    TexelsOnPixels = 0x8,             // ... lie 1:1 on pixel centres (pre-transformed vertices)
    Quads = 0x10;  // four corners per quad, drawn as 0 1 2, 3 2 1 through the device's own indices
}
namespace clear {
constexpr uint32_t Target = 1, ZBuffer = 2, Stencil = 4;
}
namespace create {
constexpr uint32_t FpuPreserve = 0x2, Multithreaded = 0x4, PureDevice = 0x10,
                   SoftwareVertexProcessing = 0x20, HardwareVertexProcessing = 0x40,
                   MixedVertexProcessing = 0x80;
}
namespace fvf {
constexpr uint32_t Xyz = 0x002, XyzRhw = 0x004, Normal = 0x010, PSize = 0x020, Diffuse = 0x040,
                   Specular = 0x080, Tex0 = 0x000, Tex1 = 0x100, Tex2 = 0x200, PositionMask = 0x00E,
                   TexCountMask = 0xF00, TexCountShift = 8;
}
namespace swap {
constexpr uint32_t Discard = 1, Flip = 2, Copy = 3, CopyVSync = 4;
}
namespace present {
constexpr uint32_t IntervalDefault = 0, IntervalOne = 1, IntervalImmediate = 0x80000000u;
}
constexpr uint32_t kBackBufferMono = 0;

// Capability bits.
namespace devcaps {
constexpr uint32_t HwTransformAndLight = 0x10000, HwRasterization = 0x80000;
}
namespace texcaps {
constexpr uint32_t Perspective = 0x1, Pow2 = 0x2, Alpha = 0x4, SquareOnly = 0x20,
                   NonPow2Conditional = 0x100, Projected = 0x400, CubeMap = 0x800, MipMap = 0x4000,
                   CubeMapPow2 = 0x20000;
}
namespace addrcaps {
constexpr uint32_t Wrap = 0x1, Mirror = 0x2, Clamp = 0x4, Border = 0x8, IndependentUV = 0x10;
}
namespace caps2 {
constexpr uint32_t CanRenderWindowed = 0x80000, CanManageResource = 0x10000000,
                   DynamicTextures = 0x20000000;
}
constexpr uint32_t VertexShaderVersion(uint32_t major, uint32_t minor) {
    return 0xFFFE0000u | (major << 8) | minor;
}
constexpr uint32_t PixelShaderVersion(uint32_t major, uint32_t minor) {
    return 0xFFFF0000u | (major << 8) | minor;
}

// ---- records -------------------------------------------------------------------------------
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct Point {
    int32_t x = 0, y = 0;
};

struct AdapterIdentifier {
    char driver[512] = {};
    char description[512] = {};
    uint32_t driverVersionHigh = 0, driverVersionLow = 0;
    uint32_t vendorId = 0, deviceId = 0, subSysId = 0, revision = 0;
};

struct DisplayMode {
    uint32_t width = 0, height = 0, refreshRate = 0;
    Format format = Format::Unknown;
};

struct Caps {
    DeviceType deviceType = DeviceType::Hal;
    uint32_t adapterOrdinal = 0;
    uint32_t caps2 = 0;
    uint32_t devCaps = 0;
    uint32_t textureCaps = 0;
    uint32_t textureAddressCaps = 0;
    uint32_t maxTextureWidth = 0, maxTextureHeight = 0;
    uint32_t maxTextureAspectRatio = 0;
    uint32_t maxSimultaneousTextures = 0;
    uint32_t vertexShaderVersion = 0;
    uint32_t pixelShaderVersion = 0;
};

struct PresentParameters {
    uint32_t backBufferWidth = 0, backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    uint32_t backBufferCount = 0;
    uint32_t multiSampleType = 0;
    uint32_t swapEffect = 0;
    WindowHandle deviceWindow = nullptr;
    bool windowed = true;
    bool enableAutoDepthStencil = false;
    Format autoDepthStencilFormat = Format::Unknown;
    uint32_t flags = 0;
    uint32_t fullScreenRefreshRateHz = 0;
    uint32_t fullScreenPresentationInterval = 0;
};

struct CreationParameters {
    uint32_t adapter = 0;
    DeviceType deviceType = DeviceType::Hal;
    WindowHandle focusWindow = nullptr;
    uint32_t behaviorFlags = 0;
};

struct Viewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

// 16 floats, row-major, row vectors (v * M).
struct Matrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

struct LockedRect {
    int32_t pitch = 0;
    void* bits = nullptr;
};

struct SurfaceDesc {
    Format format = Format::Unknown;
    ResourceType type = ResourceType::Surface;
    uint32_t usage = 0;
    Pool pool = Pool::Default;
    uint32_t size = 0;  // bytes of the level
    uint32_t multiSampleType = 0;
    uint32_t width = 0, height = 0;
};

struct BufferDesc {
    Format format = Format::VertexData;
    ResourceType type = ResourceType::VertexBuffer;
    uint32_t usage = 0;
    Pool pool = Pool::Default;
    uint32_t size = 0;
    uint32_t fvf = 0;  // vertex buffers
};

// ---- interfaces ----------------------------------------------------------------------------
// Objects are reference counted: a creator hands out one reference; Release drops one and
// deletes the object at zero. Resources keep their device alive.
class Unknown {
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~Unknown() = default;
};

class Device;
class Direct3D;

class Resource : public Unknown {
public:
    virtual Result GetDevice(Device** out) = 0;
    virtual ResourceType GetType() const = 0;
    // Moves a managed resource into the device's memory now rather than at its first use.
    virtual void PreLoad() {}
};

class Surface : public Unknown {
public:
    virtual Result GetDevice(Device** out) = 0;
    virtual Result GetDesc(SurfaceDesc* out) = 0;
    virtual Result LockRect(LockedRect* out, const Rect* rect, uint32_t flags) = 0;
    virtual Result UnlockRect() = 0;
};

class BaseTexture : public Resource {
public:
    virtual uint32_t GetLevelCount() const = 0;
};

// What the writer of texels knows of their alpha.
enum class RowsAlpha { Unknown, Opaque, Varies };

class Texture : public BaseTexture {
public:
    virtual Result GetLevelDesc(uint32_t level, SurfaceDesc* out) = 0;
    virtual Result GetSurfaceLevel(uint32_t level, Surface** out) = 0;
    virtual Result LockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags) = 0;
    virtual Result UnlockRect(uint32_t level) = 0;
    virtual Result AddDirtyRect(const Rect* rect) = 0;
    // Writes `count` whole rows of level 0 from `top` on (rows of texels in the texture's own
    // layout, `pitch` bytes apart; for DXT both multiples of 4 or reaching the bottom), as a
    // lock of those rows and a copy would. A managed texture's rows go straight to the device's
    // copy where the backend keeps one; rows of a texture just made that no write has reached
    // yet are then undefined until written. `alpha`: what the caller knows of the rows.
    virtual Result WriteRows(uint32_t top, uint32_t count, const void* rows, uint32_t pitch,
                             RowsAlpha alpha) = 0;
};

class VertexBuffer : public Resource {
public:
    virtual Result Lock(uint32_t offset, uint32_t size, uint8_t** out, uint32_t flags) = 0;
    virtual Result Unlock() = 0;
    virtual Result GetDesc(BufferDesc* out) = 0;
};

class IndexBuffer : public Resource {
public:
    virtual Result Lock(uint32_t offset, uint32_t size, uint8_t** out, uint32_t flags) = 0;
    virtual Result Unlock() = 0;
    virtual Result GetDesc(BufferDesc* out) = 0;
};

class Device : public Unknown {
public:
    virtual Result TestCooperativeLevel() = 0;
    virtual Result Reset(PresentParameters* pp) = 0;
    virtual Result Present(const Rect* src, const Rect* dst, WindowHandle override,
                           const void* dirtyRegion) = 0;
    virtual Result GetBackBuffer(uint32_t index, uint32_t type, Surface** out) = 0;
    virtual Result GetDirect3D(Direct3D** out) = 0;
    virtual Result GetDeviceCaps(Caps* out) = 0;
    virtual Result GetDisplayMode(DisplayMode* out) = 0;
    virtual Result GetCreationParameters(CreationParameters* out) = 0;
    // What draws for this device, for the log ("llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5
    // (Core Profile) Mesa 22.3.6"); an addition of this layer, not a platform call.
    virtual std::string GetRendererName() = 0;

    virtual Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 Format format, Pool pool, Texture** out) = 0;
    virtual Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                      VertexBuffer** out) = 0;
    virtual Result CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                     IndexBuffer** out) = 0;
    virtual Result CreateImageSurface(uint32_t width, uint32_t height, Format format,
                                      Surface** out) = 0;
    // Copies rectangles between surfaces of one format (no stretching). Null rects: whole source
    // to (0, 0).
    virtual Result CopyRects(Surface* src, const Rect* srcRects, uint32_t count, Surface* dst,
                             const Point* dstPoints) = 0;
    // Copies a system-memory texture into a default-pool texture of the same size and format.
    virtual Result UpdateTexture(BaseTexture* src, BaseTexture* dst) = 0;

    virtual Result SetRenderTarget(Surface* target, Surface* depthStencil) = 0;
    virtual Result GetRenderTarget(Surface** out) = 0;

    virtual Result BeginScene() = 0;
    virtual Result EndScene() = 0;
    // Clears the rectangles (or, with none, the viewport) of the current target.
    virtual Result Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t color, float z,
                         uint32_t stencil) = 0;

    virtual Result SetTransform(TransformState state, const Matrix* m) = 0;
    virtual Result SetViewport(const Viewport* vp) = 0;
    virtual Result GetViewport(Viewport* out) = 0;
    virtual Result SetRenderState(RenderState state, uint32_t value) = 0;
    virtual Result GetRenderState(RenderState state, uint32_t* out) = 0;
    virtual Result SetTexture(uint32_t stage, BaseTexture* texture) = 0;
    virtual Result GetTexture(uint32_t stage, BaseTexture** out) = 0;
    virtual Result SetTextureStageState(uint32_t stage, StageState state, uint32_t value) = 0;
    virtual Result GetTextureStageState(uint32_t stage, StageState state, uint32_t* out) = 0;
    // The vertex "shader" of this platform generation is the vertex format code.
    virtual Result SetVertexShader(uint32_t fvf) = 0;
    virtual Result SetPixelShader(uint32_t handle) = 0;  // only 0 (fixed function) is accepted

    virtual Result SetStreamSource(uint32_t stream, VertexBuffer* vb, uint32_t stride) = 0;
    virtual Result SetIndices(IndexBuffer* ib, uint32_t baseVertexIndex) = 0;
    virtual Result DrawPrimitive(PrimitiveType type, uint32_t startVertex,
                                 uint32_t primitiveCount) = 0;
    virtual Result DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t numVertices,
                                        uint32_t startIndex, uint32_t primitiveCount) = 0;
    virtual Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* data,
                                   uint32_t stride) = 0;
    virtual Result DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex,
                                          uint32_t numVertices, uint32_t primitiveCount,
                                          const void* indices, Format indexFormat, const void* data,
                                          uint32_t stride) = 0;

    // Not of the original platform: the vertex stream. LockStream gives room for `count`
    // vertices of `stride` bytes (the current vertex format's) in the device's own memory, to
    // be written in place; DrawStream draws the first vertices written there, as `hints`
    // describe them (hint::Quads: `primitiveCount` triangles of quads, no indices), with
    // optional 16-bit `indices`. The room is valid until the next LockStream or DrawStream.
    // Recorded as the DrawPrimitive or DrawIndexedPrimitive it stands for.
    virtual Result LockStream(uint32_t count, uint32_t stride, void** out) = 0;
    virtual Result DrawStream(PrimitiveType type, uint32_t primitiveCount, uint32_t vertexCount,
                              const uint16_t* indices, uint32_t hints) = 0;

    // Not of the original platform: true between BeginScene and EndScene.
    virtual bool IsInScene() const = 0;
    // Not of the original platform: the draws handed to the driver so far (stream quads drawn
    // one after another in one state may join one draw).
    virtual uint32_t GetSubmittedDraws() const = 0;
    // Not of the original platform: the frames presented so far whose clears and draws were
    // the last frame's, shown again without being drawn.
    virtual uint32_t GetFramesShownAgain() const = 0;
    // Not of the original platform: true when Present waits for the display's refresh (the
    // frame loop then needs no pacing of its own).
    virtual bool PresentWaitsForDisplay() const = 0;
    // Not of the original platform: lets go of the storage the device keeps of released
    // textures for new ones (not render targets'), the oldest first, until at most `bytes` of
    // it are kept.
    virtual void TrimKeptTextures(size_t bytes) = 0;
};

class Direct3D : public Unknown {
public:
    virtual uint32_t GetAdapterCount() = 0;
    virtual Result GetAdapterIdentifier(uint32_t adapter, uint32_t flags,
                                        AdapterIdentifier* out) = 0;
    virtual uint32_t GetAdapterModeCount(uint32_t adapter) = 0;
    virtual Result EnumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* out) = 0;
    virtual Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* out) = 0;
    virtual Result CheckDeviceType(uint32_t adapter, DeviceType type, Format displayFormat,
                                   Format backBufferFormat, bool windowed) = 0;
    virtual Result CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat,
                                     uint32_t usage, ResourceType rtype, Format format) = 0;
    virtual Result GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* out) = 0;
    virtual Result CreateDevice(uint32_t adapter, DeviceType type, WindowHandle focusWindow,
                                uint32_t behaviorFlags, PresentParameters* pp, Device** out) = 0;
};

// ---- fault injection -----------------------------------------------------------------------
// Makes a device behave as if the platform lost it, refused a reset or refused creation.
// Counts start at 1; 0 or a negative value switches an item off.
struct FaultPlan {
    int loseAtPresent = 0;     // the Nth Present returns kDeviceLost and the device is lost
    int loseAtBeginScene = 0;  // the Nth BeginScene fails with kInvalidCall and the device is lost
    int lostChecks = 0;        // while lost: this many TestCooperativeLevel answer lostAnswer,
                               // later ones kDeviceNotReset
    Result lostAnswer = kDeviceLost;
    int resetFailures = 0;  // this many Reset calls fail (with resetFailure) before one works
    Result resetFailure = kDeviceLost;
    int createFailures = 0;  // this many CreateDevice calls fail (with createFailure)
    Result createFailure = kNotAvailable;
    uint32_t rejectBehaviorFlags = 0;  // CreateDevice fails when its flags contain any of these
    bool capsFail = false;             // GetDeviceCaps fails with kInvalidCall
    // Faults only drawing shows (the OpenGL backend), for the checks that must catch them: a
    // fragment program whose source holds `breakProgram` does not compile; each draw with one
    // whose source holds `errorProgram` raises an OpenGL error.
    std::string breakProgram;
    std::string errorProgram;
};

// Parses "lose_at_present=5,lost_checks=2,lost_answer=0x88760827,reset_failures=3,
// reset_failure=0x8876086C,create_failures=1,create_failure=0x8876017C,reject_flags=0x40,
// lose_at_begin_scene=4,caps_fail=1,break_program=uTFactor,error_program=discard". Unknown
// keys are ignored; returns false when a value cannot be read (the plan keeps what was read
// before).
bool ParseFaultPlan(const std::string& text, FaultPlan* out);

// ---- faults of the drawing -----------------------------------------------------------------
// What only drawing shows, a fragment program that does not compile or link and an OpenGL
// error, is written to standard error, handed to the hook (the renderer's log) and kept until
// taken: the tests fail on any.
using DrawingFaultHook = void (*)(const std::string& text);
void SetDrawingFaultHook(DrawingFaultHook hook);
struct DrawingFaults {
    uint64_t count = 0;              // reported since the last take
    std::vector<std::string> texts;  // the first few of them
};
DrawingFaults TakeDrawingFaults();

// ---- entry points --------------------------------------------------------------------------
// The OpenGL backend. Null when sdkVersion is not kSdkVersion or SDL video cannot start. The
// fault plan is read from the environment variable VT_D3D8_FAULTS, or set by SetGlFaultPlan
// (which wins over the variable for objects created afterwards).
Direct3D* Direct3DCreate8(uint32_t sdkVersion);
void SetGlFaultPlan(const FaultPlan& plan);
void ClearGlFaultPlan();

}  // namespace d3d8
