// Renderer start-up, device creation, the frame protocol and lost-device recovery.
#include "render/dx8_graphics.h"

#include <cstdlib>

#include "core/log.h"
#include "platform/d3d8/d3dx8.h"
#include "platform/win32/win32_system_info.h"
#include "platform/win32/win32_time.h"
#include "render/frame_serial.h"
#include "render/graphics_window.h"
#include "render/image_decoder.h"

namespace {

using namespace d3d8;

const char* kCaption = "Unable to create Game Window!";
const char* kNoAdapterText = "There was an error creating the 3D window. Now exiting.";

// Bytes to megabytes, rounded up to a whole multiple of 16.
unsigned long long MegaBytes16(unsigned long long bytes) {
    // Adds 16 MB less one byte, shifts to whole megabytes and clears the low four bits: 16 MB
    // gives 31, then 16; 17 MB gives 32; 0 gives 15, then 0.
    return ((bytes + (16ull << 20) - 1) >> 20) & ~15ull;
}

bool Is32Bit(Format f) {
    return f != Format::R5G6B5 && f != Format::X1R5G5B5 && f != Format::A1R5G5B5;
}

}  // namespace

namespace {
// The same object that Graphics owns, kept under its own type. This pointer owns nothing and is
// cleared by the destructor.
Dx8Graphics* g_dx8 = nullptr;
}  // namespace

// Null while the current renderer is of another kind, so callers can test the result instead of
// casting.
Dx8Graphics* Dx8Graphics::GetInstance() {
    return Graphics::GetInstance() == g_dx8 ? g_dx8 : nullptr;
}

// Does nothing when a renderer exists, whatever its kind. Graphics takes ownership first; g_dx8 is
// set before the image formats are registered, so GetInstance already works during that call.
void Dx8Graphics::CreateInstance() {
    if (Graphics::GetInstance()) return;
    Dx8Graphics* g = new Dx8Graphics();
    SetInstance(std::unique_ptr<Graphics, Deleter>(g));
    g_dx8 = g;
    g->RegisterImageFormats();
}

// The returned function keeps its own copy of `direct3d` and sets it on the renderer, where Init
// looks for it. It returns null when another kind of renderer is already in place.
GraphicsFactory Dx8Graphics::Factory(Direct3DFactory direct3d) {
    return [direct3d]() -> Graphics* {
        CreateInstance();
        Dx8Graphics* g = GetInstance();
        if (g) g->SetDirect3DFactory(direct3d);
        return g;
    };
}

Dx8Graphics::Dx8Graphics() {
    // What only drawing shows (a program that does not compile, a GL error) goes to the log.
    d3d8::SetDrawingFaultHook([](const std::string& text) { VT_LOG(MSG_ERROR, text); });
    ForgetStateCaches();
    // Sleeping and exiting go through these two callables, and each is tested before it is called,
    // so an empty one is skipped.
    sleep_ = [](unsigned ms) { win32::SleepMs(ms); };
    fatal_exit_ = [](int code) { std::exit(code); };
}

Dx8Graphics::~Dx8Graphics() {
    // Clips still listed belong to the renderer (a shut-down renderer has none left).
    DeleteOwnedClips();
    if (g_dx8 == this) g_dx8 = nullptr;
}

// Takes effect at the next Init, where it wins over the factory and over Direct3DCreate8.
void Dx8Graphics::UseDirect3D(Direct3D* d3d) { injected_ = Ref<Direct3D>::Share(d3d); }

void Dx8Graphics::Wait(unsigned ms) {
    if (sleep_) sleep_(ms);
}

std::string Dx8Graphics::GetDXErrorText(Result result) {
    const char* name = ErrorName(result);
    return name ? name : "no error";
}

// An exact table: a version it does not list, such as 5.2 or 10.0, gives "Unknown OS". The suite
// mask matters only for 5.1.
std::string Dx8Graphics::GetOSName(uint32_t major, uint32_t minor, uint32_t suiteMask) {
    switch (major) {
        case 3:
            return "Windows NT 3.51";
        case 4:
            if (minor == 0) return "Windows 95";
            if (minor == 10) return "Windows 98";
            if (minor == 90) return "Windows Me";
            return "Unknown OS";
        case 5:
            if (minor == 0) return "Windows 2000";
            if (minor == 1) {
                if (suiteMask == 2) return "Windows .NET Enterprise Server";
                if (suiteMask == 512) return "Windows XP Home Edition";
                return "Windows XP";
            }
            return "Unknown OS";
        case 6:
            return "Windows Vista";
        default:
            return "Unknown OS";
    }
}

std::string Dx8Graphics::GetOSName(const win32::OsVersion& version) {
    switch (version.platform) {
        case win32::kPlatformWindows:
        case win32::kPlatformWindowsNT:
            return GetOSName(version.major, version.minor, version.suite_mask);
        case win32::kPlatformLinux:
            if (version.major == 0) return "Unknown OS";
            return "Linux " + std::to_string(version.major) + "." + std::to_string(version.minor) +
                   "." + std::to_string(version.build);
        default:
            return "Unknown OS";
    }
}

// Obtains the Direct3D object and lets LogSystemInfo pick the adapter and limits; no device is
// made here. CreateDevice comes after, since it needs d3d_, adapter_, caps_ and back_buffer16_
// from this call.
bool Dx8Graphics::Init() {
    VT_LOG(MSG_INIT, "Initializing D3D8");
    render::AdvanceFrameSerial();  // a new renderer's drawing is a frame of its own
    if (injected_)
        d3d_ = injected_;
    else if (factory_)
        d3d_.Reset(factory_());
    else
        d3d_.Reset(Direct3DCreate8(kSdkVersion));
    if (!d3d_) {
        VT_LOG(MSG_FATAL, "Unable to co-initialise D3D.. ");
        VT_LOG(MSG_FATAL, "Unable to start DX8.. .is it installed ?");
        return false;
    }
    VT_LOG(MSG_INIT, "D3D8 COM Object created");
    LogSystemInfo();
    VT_LOG(MSG_INIT, "D3D8 Initialized successfully");
    return true;
}

// More than logging: these steps fill adapter_, caps_, card_class_, modes_ and the texture limits.
// Their order matters, as the capabilities are read for the chosen adapter, the class comes from
// the capabilities, and ChooseTextureLimits needs to know whether EnumDisplayModes met a 32-bit
// mode.
void Dx8Graphics::LogSystemInfo() {
    ChooseAdapter();
    if (!ReadDeviceCaps()) return;
    ClassifyCard();
    Log& log = Log::GetInstance();
    log.SetVerbose(false);
    VT_LOG(MSG_INIT, "------------------------------------------");
    VT_LOG(MSG_INIT, "SYSTEM INFORMATION");
    VT_LOG(MSG_INIT, "------------------------------------------");
    LogDeviceCaps();
    LogAdapter();
    LogSystemFacts();
    VT_LOG(MSG_INIT, "Viable Display Modes");
    EnumDisplayModes(640, 480, 60);
    ChooseTextureLimits();
    log.SetVerbose(true);
}

// Logs each adapter that can be identified and takes the first that passes the HAL check for a
// windowed X8R8G8B8 device. Later ones that pass are logged only; when none does, adapter 0 stays.
void Dx8Graphics::ChooseAdapter() {
    const uint32_t n = d3d_->GetAdapterCount();
    VT_LOG(MSG_INIT, "System has " << n << " devices");
    bool chosen = false;
    adapter_ = 0;
    for (uint32_t i = 0; i < n; ++i) {
        AdapterIdentifier id;
        if (Failed(d3d_->GetAdapterIdentifier(i, 0, &id))) continue;
        VT_LOG(MSG_INIT, " Adapter : " << i);
        VT_LOG(MSG_INIT, " - Device Name\t\t: " << id.deviceId);
        VT_LOG(MSG_INIT, " - Description\t\t: " << id.description);
        VT_LOG(MSG_INIT, " - Driver\t\t\t: " << id.driver);
        VT_LOG(MSG_INIT, " - Driver Version\t: [" << id.driverVersionHigh << ","
                                                  << id.driverVersionLow << "]");
        VT_LOG(MSG_INIT, " - Vendor Info\t\t: [" << id.vendorId << ", " << id.deviceId);
        if (Succeeded(d3d_->CheckDeviceType(i, DeviceType::Hal, Format::X8R8G8B8, Format::X8R8G8B8,
                                            true))) {
            VT_LOG(MSG_INIT, " - Device supports HAL");
            if (!chosen) {
                chosen = true;
                adapter_ = i;
            }
        }
    }
}

// Tries the chosen adapter, then adapter 1. adapter_ keeps the one tried last, so the mode list
// and CreateDevice use the adapter the capabilities belong to.
bool Dx8Graphics::ReadDeviceCaps() {
    Result r = d3d_->GetDeviceCaps(adapter_, DeviceType::Hal, &caps_);
    if (Succeeded(r)) return true;
    VT_LOG(MSG_ERROR, "Unable to retrieve graphics card capabilities");
    VT_LOG(MSG_ERROR, "DX Error: " << GetDXErrorText(r));
    adapter_ = 1;
    r = d3d_->GetDeviceCaps(adapter_, DeviceType::Hal, &caps_);
    if (Succeeded(r)) return true;
    VT_LOG(MSG_ERROR, "Can't find a valid adaptor!");
    VT_LOG(MSG_ERROR, "DX Error: " << GetDXErrorText(r));
    if (window_) window_->MessageBox(kCaption, kNoAdapterText);
    // A start-up that cannot draw is a failure: never exit with 0 here.
    if (fatal_exit_) fatal_exit_(1);
    return false;
}

// Hardware transform and lighting decides first: without it the class is 0 whatever the pixel
// shader version. LogDeviceCaps uses the class as an index into three names, so it must stay
// within 0 to 2.
void Dx8Graphics::ClassifyCard() {
    if (!(caps_.devCaps & devcaps::HwTransformAndLight))
        card_class_ = 0;  // DX6
    else if (caps_.pixelShaderVersion < PixelShaderVersion(1, 1))
        card_class_ = 1;  // DX7
    else
        card_class_ = 2;  // DX8
}

void Dx8Graphics::LogDeviceCaps() {
    auto line = [](const std::string& text) { VT_LOG(MSG_INIT, text); };
    auto tc = [&](uint32_t bit) { return YesNo((caps_.textureCaps & bit) != 0); };
    static const char* const kClassNames[] = {"DX6", "DX7", "DX8"};
    line("Device info");
    line(std::string(" - supports HW T&L : ") +
         YesNo((caps_.devCaps & devcaps::HwTransformAndLight) != 0));
    line(std::string(" - supports HW Rasterizing : ") +
         YesNo((caps_.devCaps & devcaps::HwRasterization) != 0));
    line(std::string(" - consider graphics card ") + kClassNames[card_class_] + " class.");
    line("Texture info");
    line(" - Max texture size : [" + std::to_string(caps_.maxTextureWidth) + "x" +
         std::to_string(caps_.maxTextureHeight) + "]");
    line(" - Max texture aspect: " + std::to_string(caps_.maxTextureAspectRatio));
    line(std::string(" - supports Alpha : ") + tc(texcaps::Alpha));
    line(std::string(" - supports Cubemaps : ") + tc(texcaps::CubeMap));
    line(std::string(" - supports Cubemaps only Pow2 : ") + tc(texcaps::CubeMapPow2));
    line(std::string(" - supports Mipmaps : ") + tc(texcaps::MipMap));
    line(std::string(" - supports Conditional non-Pow2 : ") + tc(texcaps::NonPow2Conditional));
    line(std::string(" - supports Pow2 textures ONLY : ") + tc(texcaps::Pow2));
    line(std::string(" - supports only square textures : ") + tc(texcaps::SquareOnly));
    line("Texture Adress info");
    line(std::string(" - supports Clamping : ") +
         YesNo((caps_.textureAddressCaps & addrcaps::Clamp) != 0));
    line(std::string(" - supports Wrapping : ") +
         YesNo((caps_.textureAddressCaps & addrcaps::Wrap) != 0));
    line("Vertex & Pixel Shaders");
    const uint32_t vs = caps_.vertexShaderVersion, ps = caps_.pixelShaderVersion;
    if (vs >= VertexShaderVersion(1, 1)) {
        line(" - Vertex Shader 1.1 supported");
        if (vs >= VertexShaderVersion(2, 0)) line(" - Vertex Shader 2.0 supported");
        if (vs >= VertexShaderVersion(3, 0)) line(" - Vertex Shader 3.0 supported");
    } else {
        line(" - No Vertex Shader supported");
    }
    if (ps >= PixelShaderVersion(1, 1)) {
        line(" - Pixel Shader 1.1 supported");
        // Shader versions compare as numbers with the major part above the minor, so a 2.0 card
        // logs 1.1, 1.2, 1.3, 1.4 and 2.0 but not 3.0.
        static const struct {
            uint32_t major, minor;
            const char* text;
        } kPs[] = {{1, 2, " - Pixel Shader 1.2 supported"},
                   {1, 3, " - Pixel Shader 1.3 supported"},
                   {1, 4, " - Pixel Shader 1.4 supported"},
                   {2, 0, " - Pixel Shader 2.0 supported"},
                   {3, 0, " - Pixel Shader 3.0 supported"}};
        for (const auto& p : kPs)
            if (ps >= PixelShaderVersion(p.major, p.minor)) line(p.text);
    } else {
        line(" - No Pixel Shaders supported");
    }
    line("Device info");
    line(std::string(" - supports managed resources : ") +
         YesNo((caps_.caps2 & caps2::CanManageResource) != 0));
    line(std::string(" - supports dynamic textures : ") +
         YesNo((caps_.caps2 & caps2::DynamicTextures) != 0));
}

void Dx8Graphics::LogAdapter() {
    AdapterIdentifier id;
    if (Failed(d3d_->GetAdapterIdentifier(adapter_, 0, &id))) return;
    VT_LOG(MSG_INIT, "Adapter info");
    VT_LOG(MSG_INIT, " - Device\t\t: " << id.description);
    VT_LOG(MSG_INIT, " - Driver\t\t: " << id.driver << " [ " << id.driverVersionHigh << ", "
                                       << id.driverVersionLow << " ]");
    VT_LOG(MSG_INIT, " - Vendor ID\t: " << id.vendorId);
    VT_LOG(MSG_INIT, " - Device ID\t: " << id.deviceId);
}

void Dx8Graphics::LogSystemFacts() {
    const win32::SystemFacts facts = win32::GetSystemFacts();
    VT_LOG(MSG_INIT, "System Info");
    VT_LOG(MSG_INIT, " - CPU Count  : " << facts.processor_count);
    VT_LOG(MSG_INIT, " - CPU Type   : " << facts.processor_type);
    VT_LOG(MSG_INIT, " - OS Version : " << GetOSName(facts.os));
    VT_LOG(MSG_INIT, " - Network Enabled : " << YesNo(facts.network));
    if (!facts.memory_known) return;
    auto mb = [](uint64_t bytes) { return std::to_string(MegaBytes16(bytes)) + " MB"; };
    VT_LOG(MSG_INIT, " - Total Physical RAM\t\t: " << mb(facts.total_ram));
    VT_LOG(MSG_INIT, " - Free Physical RAM\t\t: " << mb(facts.free_ram));
    VT_LOG(MSG_INIT, " - Total Pagefile\t\t\t: " << mb(facts.total_swap));
    VT_LOG(MSG_INIT, " - Available Pagefile\t\t: " << mb(facts.free_swap));
    // The sum is rounded, not its parts: 17 MB of RAM and 17 MB of swap log as 32 and 32 above,
    // and as 48 here.
    VT_LOG(MSG_INIT, " - Total Virtual RAM\t\t: " << mb(facts.total_ram + facts.total_swap));
    VT_LOG(MSG_INIT, " - Available Virtual RAM\t: " << mb(facts.free_ram + facts.free_swap));
}

void Dx8Graphics::ChooseTextureLimits() {
    unsigned dw = 0, dh = 0, bpp = 32;
    const bool desktop16 = window_ && window_->GetDesktopSize(dw, dh, bpp) && bpp == 16;
    // SetupPresentParams turns this into R5G6B5 or X8R8G8B8, so one 32-bit mode and a desktop that
    // is not 16-bit are enough for 32-bit colour.
    back_buffer16_ = !has32BitModes_ || desktop16;
    square_only_ =
        (caps_.textureCaps & texcaps::SquareOnly) != 0 || caps_.maxTextureAspectRatio == 1;
}

// Rebuilds modes_ from the adapter's modes that reach all three minimums. A mode equal in size,
// rate and format to one already listed is left out; the same size at another rate is a separate
// entry. has32BitModes_ is only raised here, not cleared.
void Dx8Graphics::EnumDisplayModes(uint32_t minWidth, uint32_t minHeight, uint32_t minRefresh) {
    modes_.clear();
    const uint32_t n = d3d_->GetAdapterModeCount(adapter_);
    for (uint32_t i = 0; i < n; ++i) {
        DisplayMode m;
        if (Failed(d3d_->EnumAdapterModes(adapter_, i, &m))) continue;
        if (m.width < minWidth || m.height < minHeight || m.refreshRate < minRefresh) continue;
        bool seen = false;
        for (const DisplayMode& o : modes_)
            if (o.width == m.width && o.height == m.height && o.refreshRate == m.refreshRate &&
                o.format == m.format)
                seen = true;
        if (seen) continue;
        modes_.push_back(m);
        const bool bits32 = Is32Bit(m.format);
        if (bits32) has32BitModes_ = true;
        VT_LOG(MSG_INIT, " - [" << m.width << " x " << m.height << " x " << (bits32 ? 32 : 16)
                                << "] @ " << m.refreshRate << "(" << FormatName(m.format) << ")");
    }
}

// Looks for a wide mode no larger than the desktop and no smaller than the game. A mode of exactly
// the game's height is native and ends the search; otherwise the least extra height wins, the
// earlier mode on a tie. For a game of 1024 x 768 on a 1920 x 1080 desktop, 1280 x 800 (32 lines
// extra) beats 1680 x 1050 (282). The window's native flag is cleared first; SetupPresentParams
// and SetupWindow read it later.
void Dx8Graphics::FindDisplayMode(uint32_t& width, uint32_t& height, bool forBackBuffer) {
    VT_LOG(MSG_COMMENT,
           "Detecting Widescreen Res" << (forBackBuffer ? " for backbuffer" : " for display"));
    const uint32_t gw = window_ ? window_->GetGameWidth() : 1024;
    const uint32_t gh = window_ ? window_->GetGameHeight() : 768;
    unsigned dw = 0, dh = 0, bpp = 0;
    if (!window_ || !window_->GetDesktopSize(dw, dh, bpp) || dw == 0 || dh == 0) {
        // No desktop to measure: the game size is the only safe answer.
        dw = gw;
        dh = gh;
    }
    if (window_) window_->SetNativeWideScreen(false);
    uint32_t bestDiff = 0xFFFF;
    bool taken = false;
    for (const DisplayMode& m : modes_) {
        if (m.width > dw || m.height > dh || m.height == 0) continue;
        // 3:2 gives exactly 1.5 and is refused along with 4:3; 16:10 gives 1.6 and passes.
        if (!(float(m.width) / float(m.height) > 1.5f)) continue;
        if (m.width < gw || m.height < gh) continue;
        if (m.height == gh) {
            if (window_) window_->SetNativeWideScreen(true);
            width = m.width;
            height = m.height;
            VT_LOG(MSG_COMMENT, "Found Native Widescreen Res : " << width << "x" << height);
            return;
        }
        // Lower modes were skipped above, so this unsigned difference cannot wrap.
        if (m.height - gh < bestDiff) {
            bestDiff = m.height - gh;
            width = m.width;
            height = m.height;
            taken = true;
            VT_LOG(MSG_COMMENT, "Found possible Widescreen Res : " << width << "x" << height);
        }
    }
    if (forBackBuffer) {
        // A back buffer need not match a display mode, so whatever the search took is replaced:
        // game height, at the desktop's shape, with the width cut to a multiple of 8. On 1920 x
        // 1080 with height 768 that is 1365, then 1360.
        height = gh;
        width = uint32_t(float(dw) / float(dh) * float(gh)) & ~7u;
    } else if (!taken) {
        unsigned pw = dw, ph = dh;
        if (window_) window_->GetPrimaryScreenSize(pw, ph);
        width = pw;
        height = ph;
    }
    VT_LOG(MSG_COMMENT, "Best Widescreen Res : " << width << "x" << height);
}

// Fills pp_ from scratch for CreateDevice and Reset. When the desktop mode cannot be read, pp_
// stays as it was, and so does windowed_, which CreateDevice and ResetDevice set themselves
// beforehand.
void Dx8Graphics::SetupPresentParams(int width, int height, bool fullscreen) {
    DisplayMode mode;
    if (Failed(d3d_->GetAdapterDisplayMode(kDefaultAdapter, &mode))) return;
    desktop_ = mode;
    pp_ = PresentParameters();
    windowed_ = !fullscreen;
    const bool wideNoNative =
        window_ && window_->IsWideScreenDesktop() && !window_->IsNativeWideScreen();
    pp_.backBufferWidth = uint32_t(width);
    pp_.backBufferHeight = uint32_t(height);
    pp_.backBufferFormat = back_buffer16_ ? Format::R5G6B5 : Format::X8R8G8B8;
    pp_.backBufferCount = 1;
    pp_.multiSampleType = 0;
    pp_.swapEffect = swap::Discard;
    pp_.deviceWindow = window_ ? window_->GetSdlWindow() : nullptr;
    pp_.enableAutoDepthStencil = false;
    pp_.flags = 0;
    // A wide desktop without a native wide mode gets a windowed device even for full screen, while
    // windowed_ stays false, so BeginFrame still applies the letterbox.
    if (!fullscreen || wideNoNative) {
        pp_.windowed = true;
        pp_.fullScreenPresentationInterval =
            vsync_ ? present::IntervalDefault : present::IntervalImmediate;
        return;
    }
    pp_.windowed = false;
    pp_.fullScreenRefreshRateHz = 0;
    pp_.fullScreenPresentationInterval = vsync_ ? present::IntervalOne : present::IntervalImmediate;
    const Result r = d3d_->CheckDeviceType(adapter_, DeviceType::Hal, pp_.backBufferFormat,
                                           pp_.backBufferFormat, false);
    // A refused format is only logged; the device creation or reset that follows gives the real
    // answer.
    if (Failed(r)) {
        VT_LOG(MSG_FATAL, "Error testing device format for fullscreen!");
        VT_LOG(MSG_FATAL, "DX Error: " << GetDXErrorText(r));
    }
}

// Moves, sizes and shows the window around a device that already exists, changing the display mode
// when a wide desktop has no native wide mode. `initial` forces activation; later calls activate
// only a window that has the focus, so a reset in the background does not pull it forward.
void Dx8Graphics::SetupWindow(int width, int height, bool fullscreen, bool initial) {
    const bool focus = window_ && window_->HasFocus();
    const bool activate = initial || focus;
    const bool wideNoNative =
        window_ && window_->IsWideScreenDesktop() && !window_->IsNativeWideScreen();
    unsigned w = unsigned(width), h = unsigned(height);
    if (fullscreen) {
        VT_LOG(MSG_COMMENT, "Setting up fullscreen parameters");
        if (wideNoNative) {
            uint32_t mw = w, mh = h;
            FindDisplayMode(mw, mh, false);
            unsigned dw = 0, dh = 0, bpp = 32;
            window_->GetDesktopSize(dw, dh, bpp);
            if (window_->ChangeDisplayMode(mw, mh, bpp)) {
                // Set only when the mode differs from the desktop's; CreateDevice then waits for
                // the display to settle.
                mode_changed_ = mw != dw || mh != dh;
                w = mw;
                h = mh;
            } else {
                window_->GetPrimaryScreenSize(w, h);
            }
        }
        // Where the window was, for the way back to windowed.
        int x = 0, y = 0;
        if (window_ && window_->GetWindowPosition(x, y)) {
            window_x_ = x;
            window_y_ = y;
        }
    } else {
        VT_LOG(MSG_COMMENT, "Setting up windowed parameters");
        if (wideNoNative) {
            VT_LOG(MSG_COMMENT, "Resolution was changed. Restoring...");
            window_->RestoreDesktopMode();
        }
        int x = 0, y = 0;
        if (window_ && window_->GetWindowPosition(x, y)) {
            // Already windowed: it stays where it is (the player may have moved it).
            window_x_ = x;
            window_y_ = y;
        } else if (window_x_ == -1 || window_y_ == -1) {
            // No position is known yet, so centre it: a 1024 x 768 window on a 1920 x 1080 desktop
            // goes to (448, 156).
            unsigned dw = 0, dh = 0, bpp = 0;
            if (window_ && window_->GetDesktopSize(dw, dh, bpp)) {
                window_x_ = (int(dw) - width) / 2;
                window_y_ = (int(dh) - height) / 2;
            } else {
                window_x_ = window_y_ = 0;
            }
        }
    }
    if (window_ && !window_->PlaceWindow(window_x_, window_y_, w, h, fullscreen, activate))
        VT_LOG(MSG_ERROR, "Unable to setup window position :" << 0);
    if (window_ && activate) window_->ShowWindow();
}

// The arguments are ignored: Resize gets the game's size, whatever size the window or back buffer
// took.
void Dx8Graphics::SyncWindowSize(int, int) {
    const int gw = window_ ? int(window_->GetGameWidth()) : 1024;
    const int gh = window_ ? int(window_->GetGameHeight()) : 768;
    Resize(gw, gh);
}

// Makes the device, then places the window and runs one empty frame. On a card with hardware
// transform it tries hardware, mixed and software vertex processing in that order, otherwise
// software alone; the reference rasterizer is used only on request and has no fallback. False
// means that d3d_ is missing because Init has not supplied it, that each attempt failed, or that
// the first frame could not be started.
bool Dx8Graphics::CreateDevice(int width, int height, bool fullscreen, bool referenceRasterizer) {
    if (!d3d_) return false;
    windowed_ = !fullscreen;
    SetupPresentParams(width, height, fullscreen);
    if (device_) {
        // The old device goes before the new one is asked for, as both would use the same window.
        device_.Reset();
    }
    SDL_Window* focus = window_ ? window_->GetSdlWindow() : nullptr;
    // Only logs, despite its name: after the mixed attempt the software one still follows.
    auto fatal = [](Result r) {
        VT_LOG(MSG_FATAL, "Unable to create 3D Device");
        VT_LOG(MSG_FATAL, "Are you trying to create an unsupported mode ?");
        VT_LOG(MSG_FATAL, "DX Error: " << GetDXErrorText(r));
    };
    if (referenceRasterizer) {
        VT_LOG(MSG_COMMENT, "Trying to initialize Reference Rasterizer");
        const Result r = d3d_->CreateDevice(adapter_, DeviceType::Ref, focus,
                                            create::SoftwareVertexProcessing, &pp_, device_.Put());
        if (Failed(r)) {
            device_.Reset();
            fatal(r);
            return false;
        }
        VT_LOG(MSG_INIT, "Initialized Reference Rasterizer!");
    } else {
        if (caps_.devCaps & devcaps::HwTransformAndLight) {
            VT_LOG(MSG_COMMENT, "Trying to initialize full HWTL card");
            // The capabilities were read for the chosen adapter: create on that one.
            Result r = d3d_->CreateDevice(adapter_, DeviceType::Hal, focus,
                                          create::HardwareVertexProcessing, &pp_, device_.Put());
            if (Succeeded(r)) {
                VT_LOG(MSG_INIT, "Initialized D3D HWTL!");
            } else {
                // Leaves device_ empty after a failure, which the test before the software attempt
                // relies on.
                device_.Reset();
                VT_LOG(MSG_COMMENT, "Trying to initialize mixed-mode HWTL card");
                r = d3d_->CreateDevice(adapter_, DeviceType::Hal, focus,
                                       create::MixedVertexProcessing, &pp_, device_.Put());
                if (Succeeded(r)) {
                    VT_LOG(MSG_INIT, "Initialized D3D HWTL!");
                } else {
                    device_.Reset();
                    fatal(r);
                }
            }
        }
        if (!device_) {
            VT_LOG(MSG_COMMENT, "Trying to initialize software T&L card");
            const Result r =
                d3d_->CreateDevice(adapter_, DeviceType::Hal, focus,
                                   create::SoftwareVertexProcessing, &pp_, device_.Put());
            if (Failed(r)) {
                device_.Reset();
                fatal(r);
                return false;
            }
            software_vb_ = true;
            VT_LOG(MSG_INIT, "Initialized D3D Software T&L!");
        }
    }
    VT_LOG(MSG_INIT, "Init successful with size " << width << " x " << height
                                                  << (fullscreen ? " fullscreen!" : " windowed!"));
    VT_LOG(MSG_INIT, "Renderer : " << device_->GetRendererName());
    // Cleared so that the wait further down depends on what this SetupWindow call does.
    mode_changed_ = false;
    SetupWindow(width, height, fullscreen, true);
    SyncWindowSize(width, height);
    if (window_) window_->ShowWindow();
    Resize(window_ ? int(window_->GetGameWidth()) : 1024,
           window_ ? int(window_->GetGameHeight()) : 768);
    // Must be cleared before BeginFirstFrame, because BeginFrame resets a device marked as lost
    // instead of drawing.
    device_lost_ = false;
    // Goes up with each new device and each successful reset, so a stored value that differs shows
    // that the device changed since.
    ++device_generation_;
    VT_LOG(MSG_INIT, "Initialized image loading code!");
    RegisterImageFormats();
    // A changed display mode needs a moment to settle; full screen at the desktop's own mode
    // (what it is on Linux unless the desktop is wide and the game is not) starts at once.
    if (fullscreen && mode_changed_) Wait(100);
    return BeginFirstFrame();
}

// Checks that the device can start a scene by clearing one frame, ended here without bars,
// screenshot or Present. If it cannot, up to 11 resets follow, each after 100 ms. The first reset
// that succeeds gives true even when its own BeginFrame fails, which leaves recovery to later
// BeginFrame calls.
bool Dx8Graphics::BeginFirstFrame() {
    if (BeginFrame()) {
        Clear(0, 0.0f, 0, d3d8::clear::Target);
        device_->EndScene();
        in_frame_ = false;
        return true;
    }
    SetupPresentParams(int(pp_.backBufferWidth), int(pp_.backBufferHeight), !windowed_);
    for (int i = 0; i < 11; ++i) {
        Wait(100);
        VT_LOG(MSG_INIT, "First BeginScene failed, try Resetting...");
        if (Succeeded(device_->Reset(&pp_))) {
            // BeginFrame marks the device lost when BeginScene fails, and would reset again if the
            // mark stayed.
            device_lost_ = false;
            ++device_generation_;
            if (BeginFrame()) {
                Clear(0, 0.0f, 0, d3d8::clear::Target);
                device_->EndScene();
                in_frame_ = false;
            }
            return true;
        }
    }
    VT_LOG(MSG_FATAL, "Failed to init after resetting device!");
    return false;
}

// Lets go of textures before the device that made them, and marks the device lost. d3d_ stays, so
// CreateDevice can follow.
bool Dx8Graphics::ReleaseDevice() {
    bound_[0] = bound_[1] = nullptr;
    ImageDecoder::Get().Clear();  // textures begun ahead go before their device
    clear_texture_.Reset();
    device_.Reset();
    in_frame_ = false;
    device_lost_ = true;
    return true;
}

// True only inside a scene whose render target is some surface other than the back buffer. The Ref
// holders give back the references that both getters add.
bool Dx8Graphics::IsDrawingToTarget() const {
    if (!device_ || !device_->IsInScene()) return false;
    d3d8::Ref<d3d8::Surface> target, back;
    if (d3d8::Failed(device_->GetRenderTarget(target.Put())) ||
        d3d8::Failed(device_->GetBackBuffer(0, 0, back.Put())))
        return false;
    return target.Get() != back.Get();
}

// Makes a 1 x 1 texture of transparent black on first use and keeps it until ReleaseDevice. Being
// in the managed pool, it survives a device Reset. The pointer is borrowed; it is null without a
// device or when creation fails, and then a later call tries again.
d3d8::Texture* Dx8Graphics::GetClearTexture() {
    if (clear_texture_ || !device_) return clear_texture_.Get();
    d3d8::Ref<d3d8::Texture> texture;
    if (d3d8::Failed(device_->CreateTexture(1, 1, 1, 0, d3d8::Format::A8R8G8B8, d3d8::Pool::Managed,
                                            texture.Put())) ||
        !texture)
        return nullptr;
    d3d8::LockedRect rect;
    if (d3d8::Succeeded(texture->LockRect(0, &rect, nullptr, 0))) {
        *static_cast<uint32_t*>(rect.bits) = 0;
        texture->UnlockRect(0);
    }
    clear_texture_ = std::move(texture);
    return clear_texture_.Get();
}

bool Dx8Graphics::Shutdown() {
    // The clips nobody destroyed go with the renderer, their textures before the device.
    DeleteOwnedClips();
    ReleaseDevice();
    d3d_.Reset();
    return true;
}

// ---- frame protocol --------------------------------------------------------------------------

namespace {
// Counts Init calls and BeginFrame attempts, failed ones included, so it is not a count of frames
// drawn.
uint64_t g_frame_serial = 0;
}  // namespace

uint64_t render::GetFrameSerial() { return g_frame_serial; }
void render::AdvanceFrameSerial() { ++g_frame_serial; }

// True means that a scene is open and EndFrame must close it. A lost device is reset here, but
// even a successful reset returns false, so drawing resumes at the next call.
bool Dx8Graphics::BeginFrame() {
    render::AdvanceFrameSerial();
    draws_ = 0;
    primitives_ = 0;
    if (!device_) return false;
    submitted_at_begin_ = device_->GetSubmittedDraws();
    if (device_lost_) {
        // Reset at the back buffer's size, which keeps a wide full-screen letterbox.
        const int w = pp_.backBufferWidth ? int(pp_.backBufferWidth) : int(width_);
        const int h = pp_.backBufferHeight ? int(pp_.backBufferHeight) : int(height_);
        ResetDevice(w, h, !windowed_);
        return false;
    }
    const Result coop = device_->TestCooperativeLevel();
    if (Failed(coop)) {
        VT_LOG(MSG_WARNING, "Failed D3D device TestCooperativeLevel!");
        if (coop == kDeviceLost)
            VT_LOG(MSG_WARNING, "Device Lost!");
        else if (coop == kDeviceNotReset)
            VT_LOG(MSG_WARNING, "Device not Reset!");
        else if (coop == kDriverInternalError)
            VT_LOG(MSG_WARNING, "Driver Internal Error!");
        else
            VT_LOG(MSG_WARNING, "Unknown!");
        return false;
    }
    if (windowed_) {
        LetterboxX = 0;
        LetterboxY = 0;
    } else {
        LetterboxX = letterbox_x_;
        LetterboxY = letterbox_y_;
    }
    GraphicsViewport vp;
    // Covers the picture and the bars on both sides, so EndFrame can draw the bars: 1024 wide with
    // an offset of 128 gives 1280.
    vp.width = uint32_t(int(width_) + 2 * LetterboxX);
    vp.height = uint32_t(int(height_) + 2 * LetterboxY);
    SetViewport(vp);
    if (Failed(device_->BeginScene())) {
        VT_LOG(MSG_WARNING, "Failed D3D device BeginScene!");
        // Makes the next BeginFrame reset the device.
        device_lost_ = true;
        return false;
    }
    in_frame_ = true;
    return true;
}

// Only the target flag (1) has an effect; a request for depth or stencil alone does nothing, in
// line with pp_, which asks for no depth buffer.
void Dx8Graphics::Clear(uint32_t color, float z, uint32_t stencil, uint32_t flags) {
    if (device_ && (flags & 1)) device_->Clear(0, nullptr, clear::Target, color, z, stencil);
}

// The order matters: the bars are drawn while the scene is open, and the screenshot is taken after
// EndScene but before Present, since the Discard swap effect leaves the back buffer undefined
// afterwards.
void Dx8Graphics::EndFrame() {
    in_frame_ = false;
    if (!device_) return;
    DrawLetterboxBars();
    device_->EndScene();
    ++frames_ended_;
    TakePendingScreenshot();
}

// Returns true in each case. A lost device gets one Reset with the same parameters after 100 ms,
// and the frame then counts as not presented: NotifyPresented is not called.
bool Dx8Graphics::Present() {
    if (!device_) return true;
    if (device_->Present(nullptr, nullptr, nullptr, nullptr) == kDeviceLost) {
        Wait(100);
        if (Succeeded(device_->Reset(&pp_))) ++device_generation_;
        return true;
    }
    NotifyPresented();
    return true;
}

bool Dx8Graphics::PresentWaitsForDisplay() const {
    return device_ && device_->PresentWaitsForDisplay();
}

void Dx8Graphics::TrimKeptTextures(size_t bytes) {
    if (device_) device_->TrimKeptTextures(bytes);
}

// Does nothing until a path is set. The path is cleared only at the end, so when the back buffer
// cannot be had the request stays for the next frame.
void Dx8Graphics::TakePendingScreenshot() {
    if (screenshot_path_.empty() || !device_) return;
    Ref<Surface> back;
    const Result r = device_->GetBackBuffer(0, kBackBufferMono, back.Put());
    if (Failed(r) || !back) {
        VT_LOG(MSG_WARNING, "Unable to take screenshot");
        VT_LOG(MSG_WARNING, "DX Error: " << GetDXErrorText(r));
        return;
    }
    const std::string file = screenshot_path_ + ".bmp";
    VT_LOG(MSG_COMMENT, "Saving screenshot at " << file);
    // The game's picture only: the letterbox bars stay out.
    Rect game;
    // With an offset of 128 and a width of 1024, columns 128 up to but not including 1152 are
    // saved.
    game.left = LetterboxX;
    game.top = LetterboxY;
    game.right = LetterboxX + int(width_);
    game.bottom = LetterboxY + int(height_);
    if (screenshot_half_) {
        SurfaceDesc desc;
        back->GetDesc(&desc);
        Ref<Surface> half;
        if (Succeeded(
                device_->CreateImageSurface(width_ / 2, height_ / 2, desc.format, half.Put())) &&
            half) {
            // No colour key: white pixels stay white.
            LoadSurfaceFromSurface(half.Get(), nullptr, nullptr, back.Get(), nullptr, &game,
                                   filter::Box, 0);
            SaveSurfaceToFile(file, ImageFileFormat::Bmp, half.Get(), nullptr, nullptr);
        }
    } else {
        SaveSurfaceToFile(file, ImageFileFormat::Bmp, back.Get(), nullptr, &game);
    }
    screenshot_path_.clear();
}

// Tries a reset after 100 ms, then polls up to 20 times, 50 ms apart, so the call can block for a
// little over a second. True means that the device took the parameters and the window has been set
// up again; false with a device leaves device_lost_ set, and the next BeginFrame comes back here.
bool Dx8Graphics::ResetDevice(int width, int height, bool fullscreen) {
    if (!device_) return false;
    windowed_ = !fullscreen;
    SetupPresentParams(width, height, fullscreen);
    Wait(100);
    Result r = device_->Reset(&pp_);
    if (Succeeded(r)) {
        device_lost_ = false;
    } else {
        VT_LOG(MSG_WARNING,
               "Unable to reset 3D Device.. try with delay [" << GetDXErrorText(r) << "]");
        device_lost_ = true;
        for (int i = 0; i < 20 && device_lost_; ++i) {
            Wait(50);
            const Result coop = device_->TestCooperativeLevel();
            // This code means that the loss is over and a Reset is allowed; while the answer is
            // still kDeviceLost a Reset would fail.
            if (coop == kDeviceNotReset) {
                VT_LOG(MSG_WARNING, "Trying to re-initialize driver");
                if (Failed(device_->Reset(&pp_))) {
                    VT_LOG(MSG_WARNING, "\t\tFailed to reinialize driver!");
                } else {
                    device_lost_ = false;
                    VT_LOG(MSG_WARNING, "\t\tDriver successfully initalized!");
                }
            } else if (Succeeded(coop)) {
                // The device can render but has not taken the new parameters yet.
                if (Succeeded(device_->Reset(&pp_))) {
                    VT_LOG(MSG_WARNING, "\t\tDevice reset!");
                    device_lost_ = false;
                } else {
                    VT_LOG(MSG_WARNING, "\t\tFailed to reinialize driver!");
                }
            } else {
                // Still lost: the reset has not happened, so it is not reported as done.
                VT_LOG(MSG_WARNING, "\t\tDevice still lost!");
            }
        }
    }
    if (!device_lost_) {
        ++device_generation_;
        SyncWindowSize(width, height);
        SetupWindow(width, height, fullscreen, false);
        Resize(window_ ? int(window_->GetGameWidth()) : 1024,
               window_ ? int(window_->GetGameHeight()) : 768);
    }
    return !device_lost_;
}

void Dx8Graphics::OnDeviceLost() {
    if (device_) {
        // The device holds a reference to each bound texture, so both stages are emptied before
        // the base class goes on; a texture left bound would stay alive.
        device_->SetTexture(0, nullptr);
        device_->SetTexture(1, nullptr);
    }
    bound_[0] = bound_[1] = nullptr;
    Graphics::OnDeviceLost();
}

void Dx8Graphics::OnDeviceRestored() { Graphics::OnDeviceRestored(); }
