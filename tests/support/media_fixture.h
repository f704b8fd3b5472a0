// Media tests: a renderer on the recording fake device, the log captured, and pixel reads of
// textures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/d3d8/fake.h"
#include "platform/d3d8/formats.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "support/log_capture.h"

namespace mediatest {

// The log's messages alone, without prefixes and level tags.
struct Logged : vt_test::LogCapture {
    Logged() : LogCapture(Form::MessageOnly) {}
};

// Owns the renderer singleton on the fake device for one test.
class FakeDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_ = d3d8::FakeDirect3D::Create();
        Dx8Graphics::CreateInstance();
        g_ = Dx8Graphics::GetInstance();
        g_->SetWindow(&window_);
        g_->UseDirect3D(fake_);
        g_->SetSleepFunction([](unsigned) {});
        ASSERT_TRUE(g_->Init());
        ASSERT_TRUE(g_->CreateDevice(1024, 768, false, false));
        Logged::Lines().clear();
    }
    void TearDown() override {
        if (g_) {
            g_->Shutdown();
            Graphics::DestroyInstance();
            g_ = nullptr;
        }
        if (fake_) fake_->Release();
        fake_ = nullptr;
    }

    // Whether the device itself accepts a reset now (it refuses while default-pool resources
    // live).
    bool DeviceResets() {
        d3d8::PresentParameters pp = g_->GetPresentParameters();
        return d3d8::Succeeded(g_->GetD3DDevice()->Reset(&pp));
    }

    // What the window handler does around a reset: release, reset, restore after success.
    bool WindowReset() {
        g_->OnDeviceLost();
        const bool ok = g_->ResetDevice(1024, 768, false);
        if (ok) g_->OnDeviceRestored();
        return ok;
    }

    Logged log_;
    HeadlessGraphicsWindow window_;
    d3d8::FakeDirect3D* fake_ = nullptr;
    Dx8Graphics* g_ = nullptr;
};

// Pixel (x, y) of level 0 of a texture as 0xRRGGBB (alpha dropped).
inline uint32_t TexturePixel(d3d8::Texture* texture, int x, int y) {
    d3d8::SurfaceDesc desc;
    texture->GetLevelDesc(0, &desc);
    std::vector<uint32_t> px(size_t(desc.width) * desc.height);
    d3d8::LockedRect lr;
    if (d3d8::Failed(texture->LockRect(0, &lr, nullptr, d3d8::lock::ReadOnly))) return 0xDEADBEEF;
    d3d8::ToArgb(desc.format, static_cast<const uint8_t*>(lr.bits), uint32_t(lr.pitch), desc.width,
                 desc.height, px.data());
    texture->UnlockRect(0);
    return px[size_t(y) * desc.width + size_t(x)] & 0xFFFFFF;
}

}  // namespace mediatest
