// The renderer on the recording fake device at 1024 x 768, inside a frame with the engine's
// render states, for benchmarks that measure the engine's own work. Made and freed with the
// object.
#pragma once

#include "platform/d3d8/fake.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"

namespace benchutil {

struct FakeDevice {
    FakeDevice() {
        fake = d3d8::FakeDirect3D::Create();
        Dx8Graphics::CreateInstance();
        g = Dx8Graphics::GetInstance();
        g->SetWindow(&window);
        g->UseDirect3D(fake);
        g->SetSleepFunction([](unsigned) {});
        g->Init();
        g->CreateDevice(1024, 768, false, false);
        g->BeginFrame();
        g->ResetRenderStates();
    }
    ~FakeDevice() {
        g->EndFrame();
        g->Shutdown();
        Graphics::DestroyInstance();
        fake->Release();
    }
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    HeadlessGraphicsWindow window;
    d3d8::FakeDirect3D* fake = nullptr;
    Dx8Graphics* g = nullptr;
};

}  // namespace benchutil
