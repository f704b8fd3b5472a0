// The whole program on the built demo data for the benchmarks, through the tests' harness: its
// real window and renderer (SDL's offscreen driver, OpenGL on Mesa llvmpipe), then the real
// clock and the frame loop's own sleeps, as a player runs it.
#pragma once

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench_renderers.h"
#include "core/frame_timer.h"
#include "core/game_rms.h"
#include "game/data/oxr_save.h"
#include "minigames/room_screen.h"
#include "process_status.h"
#include "render/image_decoder.h"
#include "support/shell_harness.h"

namespace bench {

// A new player of the game made the current one: timed play, the tutorials off, the opening
// story told and the shop's introduction and tutorial behind it, so the shop opens as itself.
// False when no player was made.
inline bool NewGamePlayer() {
    GameRMS* rms = ::GetRMS();
    if (!rms || !rms->AddProfile("Ann", "english", "here")) return false;
    rms->SetProfile(rms->GetProfileC() - 1);
    oxr::SetInt(oxr::save::kPlayMode, 2);
    oxr::SetInt(oxr::save::kTutorials, 0);
    oxr::SetInt(oxr::save::kOpeningStoryShown, 1);
    oxr::SetInt(oxr::save::kShopIntroStarted, 1);
    for (int step = 0; step < 6; ++step) oxr::SetInt(oxr::save::ShopTutorialStep(step), 1);
    return true;
}

// Sets VSync in the config.ini of a data folder.
inline void SetVsync(const std::string& folder, bool on) {
    const std::string path = folder + "/config.ini";
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string s = text.str();
    const std::string from = on ? "VSync = false" : "VSync = true";
    const size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), on ? "VSync = true" : "VSync = false");
    std::ofstream(path, std::ios::trunc) << s;
}

// Starts the program on the harness's fixed clock, then hands it the real clock and real
// sleeps; the log is quiet from then on. False when it did not start.
inline bool StartInRealTime(harness::WindowRun& run) {
    if (!run.Start()) return false;
    // The real clock, going on from where the harness's clock stands.
    const double from = FrameTimer::GetInstance().Now();
    const auto start = std::chrono::steady_clock::now();
    FrameTimer::GetInstance().SetTimeSource([from, start] {
        return from +
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    run.Handler().SetSleepFunction(
        [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
    // Pictures decode on workers as in the game (VT_IMAGE_DECODE_THREADS=0: on the frame loop).
    const char* threads = std::getenv("VT_IMAGE_DECODE_THREADS");
    ImageDecoder::Get().SetThreads(threads ? std::atoi(threads) : 2);
    // Rows of the next room's pictures a frame of the fade writes (VT_PRELOAD_BYTES=0: each
    // picture whole in one frame, as before they were spread).
    if (const char* bytes = std::getenv("VT_PRELOAD_BYTES"))
        hom::RoomState::SetPreloadBytesPerFrame(size_t(std::strtoull(bytes, nullptr, 10)));
    // VT_PUZZLE_PRELOAD=0: a puzzle's pictures load when it opens.
    if (const char* puzzles = std::getenv("VT_PUZZLE_PRELOAD"))
        hom::RoomState::SetPuzzlePreload(std::atoi(puzzles) != 0);
    QuietLog();
    return true;
}

}  // namespace bench
