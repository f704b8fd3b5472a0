// The whole program run in-process by a benchmark as the tests run it: no display, no sound
// device, signals left to the program; its times on the steady clock.
#pragma once

#include <chrono>
#include <cstdlib>

namespace bench {

inline double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

inline void Headless() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
}

}  // namespace bench
