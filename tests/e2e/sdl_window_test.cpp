// The program on the real SDL window (offscreen driver): started, shown, closed through the
// window's close event.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/program.h"
#include "support/shell_harness.h"

// Drives the program from start to finish on a real SDL window, with a pushed close event as the
// only thing that ends its frame loop.
TEST(SdlWindow, CloseEventEndsTheProgram) {
    harness::ShellEnvironment env;
    auto handler = veltrassa::CreateWindowHandler();  // the SDL backend
    // Taken before the move below empties the unique pointer; the window is still reached through
    // it afterwards.
    WindowHandlerWin32* window = handler.get();
    handler->SetSleepFunction([](unsigned) {});
    veltrassa::Program program(std::move(handler), harness::NoSplash());
    ASSERT_TRUE(program.Start()) << program.StartError();
    win32::WindowSystem* system = window->GetWindowSystem();
    ASSERT_EQ(system->GetBackend(), win32::Backend::Sdl);
    ASSERT_NE(system->GetSdlWindow(), nullptr);
    EXPECT_TRUE(system->IsVisible());
    EXPECT_TRUE(program.Tick());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(system->GetSdlWindow());
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    int frames = 0;
    // A Tick that returns false leaves the count alone, while a tenth true one makes it 10 and
    // fails the check below.
    while (program.Tick() && ++frames < 10) {
    }
    EXPECT_LT(frames, 10);
    EXPECT_EQ(program.Finish(), 0);
    Log::GetInstance().Close();
    EXPECT_TRUE(vt_test::FileExists(env.SavePath()));
}
