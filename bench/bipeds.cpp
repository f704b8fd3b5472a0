// A crowd of bipeds: 100 instances of a ten-bone walk (32 frames, every bone turning every
// frame) each updated and drawn once per frame, spread over the screen at different points of
// the walk and half of them mirrored. On the fake device with its recording off (the engine's
// own work: key sampling, band building and one draw call per bone through the renderer) in
// CPU time per frame and per biped, and as whole frames on the headless OpenGL device.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_renderers.h"
#include "render/abstract_camera.h"
#include "scene/bipeds/biped_anim.h"
#include "scene/bipeds/biped_instance.h"
#include "support/test_files.h"

namespace {

using math::Vec2;

constexpr int kCrowd = 100;

// Ten bones in a chain of joints, each swinging with its own phase over a 32-frame cycle.
const char* const kWalk = R"(
local bones = {}
for b = 1, 10 do
   local frames = {}
   for f = 1, 32 do
      local t = (f - 1) / 32 * 2 * math.pi
      frames[f] = { Pos = { math.sin(t + b) * 6, -8 * b + math.cos(t) * 2 },
                    Rot = 180 + math.sin(t + b * 0.7) * 30 }
   end
   bones[b] = { Name = "bone" .. b, DefaultImg = "img/bone.tga", Height = 24,
                DefaultsortL = b % 4, DefaultsortR = 3 - b % 4, Frames = frames }
end
AnimationData = bones
)";

// The crowd and the files it is made from, in a folder of its own.
class Crowd {
public:
    Crowd() {
        vt_test::WriteFile(folder_ / "anim/walk.sbp", std::string(kWalk));
        const std::vector<uint8_t> sprite = bench::PeerSpriteTga();
        vt_test::WriteFile(folder_ / "img/bone.tga", sprite);
        bones::BipedManager::DestroyInstance();
        for (int i = 0; i < kCrowd; ++i) {
            auto b = std::make_unique<bones::BipedInstance>();
            b->SetAnimation("walk", true);
            b->LoadBoneImages();
            b->position = Vec2(0.05f + 0.09f * float(i % 10), 0.15f + 0.08f * float(i / 10));
            b->SetFlipped(i % 2 == 1);
            b->Update(float(i) / 97.0f);  // each at its own point of the walk
            bipeds_.push_back(std::move(b));
        }
    }
    ~Crowd() {
        bipeds_.clear();
        bones::BipedManager::DestroyInstance();
    }
    bool Ready() const { return bipeds_.front()->GetSlotCount() == 10; }
    void Frame(float dt) {
        for (auto& b : bipeds_) {
            b->Update(dt);
            b->Render(Vec2(0.0f, 0.0f));
        }
    }

private:
    vt_test::TempFolder folder_{"bench_bipeds"};
    vt_test::WorkingFolder cwd_{folder_.Path()};
    std::vector<std::unique_ptr<bones::BipedInstance>> bipeds_;
};

// Runs `body` with the crowd on a renderer of that kind (the crowd goes first).
template <class Body>
void WithCrowd(benchmark::State& state, bench::Renderer::Kind kind, Body body) {
    bench::Renderer renderer(kind);
    Dx8Graphics* g = renderer.Get();
    if (!g) {
        state.SkipWithError(renderer.Error());
        return;
    }
    Crowd crowd;
    if (!crowd.Ready()) {
        state.SkipWithError("the walk did not load");
        return;
    }
    body(renderer, *g, crowd);
}

void BM_BipedCrowdFakeDevice(benchmark::State& state) {
    WithCrowd(state, bench::Renderer::Kind::Fake,
              [&](bench::Renderer& renderer, Dx8Graphics& g, Crowd& crowd) {
                  g.BeginFrame();
                  g.ResetRenderStates();
                  renderer.Fake()->SetRecording(false);
                  for (auto _ : state) crowd.Frame(1.0f / 60.0f);
                  renderer.Fake()->SetRecording(true);
                  g.EndFrame();
                  state.counters["ns_per_biped"] =
                      benchmark::Counter(double(state.iterations()) * kCrowd,
                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
              });
}
BENCHMARK(BM_BipedCrowdFakeDevice)->Unit(benchmark::kMicrosecond);

// Whole frames (clear, the crowd, present) on llvmpipe: a thousand small draws a frame.
void BM_BipedCrowdFrameOffscreenGl(benchmark::State& state) {
    WithCrowd(state, bench::Renderer::Kind::OffscreenGl,
              [&](bench::Renderer&, Dx8Graphics& g, Crowd& crowd) {
                  camera::FbCamera cam(math::Vec3(0, 0, 0), math::Vec3(0, 0, 1),
                                       math::Vec3(0, 1, 0), 60, 1, Vec2(1, 5000));
                  for (auto _ : state) {
                      if (!cam.Begin(1)) continue;
                      g.ResetRenderStates();
                      crowd.Frame(1.0f / 60.0f);
                      cam.End();
                      cam.Present();
                  }
                  state.counters["fps"] =
                      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
              });
}
BENCHMARK(BM_BipedCrowdFrameOffscreenGl)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
