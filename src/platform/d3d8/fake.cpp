/*
 * Answers adapter queries from a configuration and creates devices whose clears are done in CPU
 * memory. Queries that are recorded add their line before they check arguments, so rejected calls
 * appear in the log too. CreateDevice copies the fault plan into the Shared state, lets
 * CreateFault decide whether to fail, fills in a missing back buffer size, then constructs and
 * starts a FakeDevice. The same Shared state is handed to each device, so one object holds the
 * call log, the scripted results and the pointers to the last draw.
 */
#include "platform/d3d8/fake.h"

#include <algorithm>
#include <memory>

#include "platform/d3d8/device_base.h"
#include "platform/d3d8/formats.h"

namespace d3d8 {
namespace {

using detail::DeviceBase;
using detail::Shared;
using detail::TextureImpl;

class FakeDevice final : public DeviceBase {
public:
    using DeviceBase::DeviceBase;
    // SyncCpu has to come first, so that the fill lands on top of the synchronised pixels and is
    // not followed by a sync.
    void BackendClear(const Rect& r, uint32_t color) override {
        TextureImpl* t = target();
        t->SyncCpu();
        detail::FillCpu(t, r, color);
    }
};

class FakeD3D final : public FakeDirect3D {
public:
    // Works on its own copy of the configuration; later changes go through config(). While the two
    // default flags are set, an identifier or caps supplied by the caller is overwritten here. The
    // flags are read only now, so changing them afterwards has no effect.
    explicit FakeD3D(const FakeConfig& c) : config_(c), shared_(std::make_shared<Shared>()) {
        shared_->recording = true;
        if (config_.useDefaultIdentifier) {
            config_.identifier = detail::StandardIdentifier();
            std::snprintf(config_.identifier.description, sizeof config_.identifier.description,
                          "%s", "Fake renderer");
            std::snprintf(config_.identifier.driver, sizeof config_.identifier.driver, "%s",
                          "fake");
        }
        if (config_.useDefaultCaps) config_.caps = detail::StandardCaps(0, DeviceType::Hal);
    }

    uint32_t AddRef() override { return ++refs_; }
    // The count is kept in a local because refs_ no longer exists after the delete.
    uint32_t Release() override {
        uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    FakeConfig& config() override { return config_; }
    const std::vector<std::string>& calls() const override { return shared_->calls; }
    void ClearCalls() override { shared_->calls.clear(); }
    void SetRecording(bool on) override { shared_->recording = on; }
    const uint8_t* LastDrawVertices() const override { return shared_->lastVertices; }
    const uint16_t* LastDrawIndices() const override {
        return static_cast<const uint16_t*>(shared_->lastIndices);
    }
    // An empty prefix counts every line. "SetRenderState(2" also matches "SetRenderState(27,1)",
    // so end the prefix with the comma to pin down one state.
    int CountCalls(const std::string& prefix) const override {
        return static_cast<int>(std::count_if(
            shared_->calls.begin(), shared_->calls.end(),
            [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }));
    }

    // Results queue up per method name, behind those already waiting. A count of zero or less adds
    // nothing, and the name is not checked against the known methods.
    void FailNext(const std::string& method, Result result, int times) override {
        for (int i = 0; i < times; ++i) shared_->scripted[method].push_back(result);
    }

    uint32_t GetAdapterCount() override {
        Record("GetAdapterCount()");
        return config_.adapterCount;
    }
    Result GetAdapterIdentifier(uint32_t adapter, uint32_t, AdapterIdentifier* out) override {
        Record("GetAdapterIdentifier(" + std::to_string(adapter) + ")");
        // Bad arguments win over a scripted failure, and either way the output is left untouched.
        if (!out || adapter >= config_.adapterCount) return kInvalidCall;
        if (Failed(config_.identifierResult)) return config_.identifierResult;
        *out = config_.identifier;
        return kOk;
    }
    uint32_t GetAdapterModeCount(uint32_t adapter) override {
        Record("GetAdapterModeCount(" + std::to_string(adapter) + ")");
        return adapter < config_.adapterCount ? static_cast<uint32_t>(config_.modes.size()) : 0;
    }
    // Not recorded, unlike the mode count, so CountCalls finds no trace of it. All adapters share
    // one mode list.
    Result EnumAdapterModes(uint32_t adapter, uint32_t mode, DisplayMode* out) override {
        if (!out || adapter >= config_.adapterCount || mode >= config_.modes.size())
            return kInvalidCall;
        *out = config_.modes[mode];
        return kOk;
    }
    Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* out) override {
        Record("GetAdapterDisplayMode(" + std::to_string(adapter) + ")");
        if (!out || adapter >= config_.adapterCount) return kInvalidCall;
        if (Failed(config_.displayModeResult)) return config_.displayModeResult;
        *out = config_.desktop;
        return kOk;
    }
    Result CheckDeviceType(uint32_t adapter, DeviceType type, Format, Format,
                           bool windowed) override {
        Record("CheckDeviceType(" + std::to_string(adapter) + "," +
               std::to_string(static_cast<uint32_t>(type)) + "," + (windowed ? "1" : "0") + ")");
        if (adapter >= config_.adapterCount) return kInvalidCall;
        return config_.checkDeviceTypeResult;
    }
    // Device type, display format and resource type are ignored. A DXT1 texture passes, but DXT1
    // as a render target does not, nor does D16 for any use.
    Result CheckDeviceFormat(uint32_t adapter, DeviceType, Format, uint32_t use, ResourceType,
                             Format format) override {
        if (adapter >= config_.adapterCount) return kInvalidCall;
        if (!IsTextureFormat(format)) return kNotAvailable;
        if ((use & usage::RenderTarget) && IsCompressed(format)) return kNotAvailable;
        return kOk;
    }
    Result GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* out) override {
        Record("GetDeviceCaps(" + std::to_string(adapter) + ")");
        if (!out || adapter >= config_.adapterCount) return kInvalidCall;
        if (config_.faults.capsFail ||
            std::find(config_.capsFailAdapters.begin(), config_.capsFailAdapters.end(), adapter) !=
                config_.capsFailAdapters.end())
            return kInvalidCall;
        *out = config_.caps;
        // One set of caps serves all adapters, so these two fields are set to match the request.
        out->adapterOrdinal = adapter;
        out->deviceType = type;
        return kOk;
    }
    Result CreateDevice(uint32_t adapter, DeviceType type, WindowHandle focus, uint32_t flags,
                        PresentParameters* pp, Device** out) override {
        Record("CreateDevice(" + std::to_string(adapter) + "," +
               std::to_string(static_cast<uint32_t>(type)) + ",0x" + Hex(flags) + ")");
        if (!out || !pp || adapter >= config_.adapterCount) return kInvalidCall;
        *out = nullptr;
        // Copied before CreateFault runs, so that the shared state it receives holds the faults as
        // configured now.
        shared_->plan = config_.faults;
        Result r = detail::CreateFault(*shared_, flags);
        if (Failed(r)) return r;
        CreationParameters cp{adapter, type, focus, flags};
        // Zero sizes are replaced in a copy, not in the caller's struct. With the default desktop,
        // a request for 0x600 becomes 1280x600.
        PresentParameters p = *pp;
        if (p.backBufferWidth == 0) p.backBufferWidth = config_.desktop.width;
        if (p.backBufferHeight == 0) p.backBufferHeight = config_.desktop.height;
        auto* dev = new FakeDevice(this, shared_, cp, p);
        r = dev->Start();
        if (Failed(r)) {
            // Drops the reference from construction; the caller's pointer is still null from
            // above.
            dev->Release();
            return r;
        }
        *out = dev;
        return kOk;
    }

private:
    ~FakeD3D() override = default;
    static std::string Hex(uint32_t v) {
        // Eight digits and the terminator are the most a 32-bit value needs.
        char b[16];
        std::snprintf(b, sizeof b, "%x", v);
        return b;
    }
    void Record(const std::string& s) {
        if (shared_->recording) shared_->calls.push_back(s);
    }

    FakeConfig config_;
    std::shared_ptr<Shared> shared_;
    uint32_t refs_ = 1;
};

}  // namespace

// The caller owns the first reference and gives it up with Release.
FakeDirect3D* FakeDirect3D::Create(const FakeConfig& config) { return new FakeD3D(config); }

}  // namespace d3d8
