// Clipboard text pasted into the open developer console (Shift+Insert), edited and drawn with
// the demo font; the same text also reaches the console's history, as log lines do. Nothing
// pasted is run: Return is never pressed, and the console has no Lua state.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/win32/win32_fake_window.h"
#include "platform/win32/win32_keys.h"
#include "render/graphics.h"
#include "render/image.h"
#include "shell/console.h"

namespace {

void Press(console::Console& c, int code) {
    input::KeyState key;
    key.code = code;
    key.down = key.changed = true;
    c.OnKeyDown(&key);
}

void Drain(win32::FakeWindowSystem& window) {
    win32::Message message;
    while (window.PeekMessage(message, true)) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::Renderer& renderer = fuzz::Renderer::Get();
    // Held for the whole process, so the font's surface stays loaded (and in use at exit).
    static Image* fontImage = Graphics::GetInstance()->LoadImage("fonts/small.png");
    (void)fontImage;
    static win32::FakeWindowSystem window;
    static const bool ready = [] {
        fuzz::UseSmallFont();
        window.InjectKey(SDL_SCANCODE_LSHIFT, true);
        Drain(window);
        return true;
    }();
    (void)ready;

    // A console of its own for each input (its history would otherwise fill up); no Lua state:
    // nothing typed is run.
    console::Console console;
    console.SetOpen(true);
    // The clipboard hands over text up to its first zero byte.
    const char* text = reinterpret_cast<const char*>(data);
    window.clipboard.assign(text, strnlen(text, size));
    Press(console, win32::vk::Insert);
    if (console.GetInputLine().size() < window.clipboard.size()) __builtin_trap();
    console.Render();
    Press(console, win32::vk::Back);
    Press(console, win32::vk::Up);
    Press(console, win32::vk::Down);
    console.AddLine(window.clipboard);
    console.Render();
    // Backspace empties the line, one character at a time.
    for (size_t left = console.GetInputLine().size(); left > 0;) {
        Press(console, win32::vk::Back);
        const size_t now = console.GetInputLine().size();
        if (now >= left) __builtin_trap();
        left = now;
    }
    renderer.Clear();
    return 0;
}
