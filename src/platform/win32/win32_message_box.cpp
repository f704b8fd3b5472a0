/*
 * Shows message boxes through SDL, or logs them and picks an answer when no display can show them.
 * ShowMessageBox prefers the current window system and falls back to ShowSdlMessageBox, which
 * checks for a display before it builds the box. One logger is shared by the whole program.
 */
#include "platform/win32/win32_message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"

namespace win32 {

namespace {

// A local static is built on first use, so the logger also works for calls made during static
// initialisation.
MessageBoxLogger& Logger() {
    static MessageBoxLogger logger;
    return logger;
}

}  // namespace

void SetMessageBoxLogger(MessageBoxLogger logger) { Logger() = std::move(logger); }

void LogMessageBox(const std::string& title, const std::string& text) {
    if (Logger()) {
        Logger()(title, text);
    } else {
        std::fprintf(stderr, "[message box] %s: %s\n", title.c_str(), text.c_str());
    }
}

// Button values without a case of their own, OkCancel and YesNoCancel among them, answer Cancel.
int DefaultAnswer(unsigned type) {
    switch (type & box::ButtonMask) {
        case box::Ok:
            return answer::Ok;
        case box::YesNo:
            return answer::No;
        default:
            return answer::Cancel;
    }
}

bool MessageBoxesAreHeadless() {
    // A running video driver decides alone. Before SDL video has started, the environment is the
    // only hint: first the requested driver, then whether a display is named.
    if (const char* current = SDL_GetCurrentVideoDriver()) return IsHeadlessVideoDriver(current);
    if (IsHeadlessVideoDriver(std::getenv("SDL_VIDEODRIVER"))) return true;
    return !DisplayIsNamed();
}

int ShowSdlMessageBox(const std::string& title, const std::string& text, unsigned type,
                      SDL_Window* owner) {
    if (MessageBoxesAreHeadless()) {
        LogMessageBox(title, text);
        return DefaultAnswer(type);
    }
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    switch (type & box::IconMask) {
        case box::IconError:
            flags = SDL_MESSAGEBOX_ERROR;
            break;
        case box::IconWarning:
            flags = SDL_MESSAGEBOX_WARNING;
            break;
        // Question, information and icon-less boxes keep the information flag.
        default:
            break;
    }
    std::vector<SDL_MessageBoxButtonData> buttons;
    const Uint32 enter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    const Uint32 escape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    // The button ids are the answer values themselves, so SDL's result can be returned without
    // mapping.
    switch (type & box::ButtonMask) {
        case box::OkCancel:
            buttons = {{enter, answer::Ok, "OK"}, {escape, answer::Cancel, "Cancel"}};
            break;
        case box::YesNoCancel:
            buttons = {{enter, answer::Yes, "Yes"},
                       {0, answer::No, "No"},
                       {escape, answer::Cancel, "Cancel"}};
            break;
        case box::YesNo:
            buttons = {{enter, answer::Yes, "Yes"}, {escape, answer::No, "No"}};
            break;
        default:
            // The single button takes both Enter and Escape.
            buttons = {{enter | escape, answer::Ok, "OK"}};
            break;
    }
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.window = owner;
    data.title = title.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = -1;
    // If SDL cannot show the box, it is handled like one without a display, so its text still
    // reaches the log.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        LogMessageBox(title, text);
        return DefaultAnswer(type);
    }
    // `pressed` stays negative when the box was closed without a button, and the type's default
    // then applies.
    return pressed < 0 ? DefaultAnswer(type) : pressed;
}

int ShowMessageBox(const std::string& title, const std::string& text, unsigned type) {
    if (WindowSystem* system = CurrentWindowSystem())
        return system->MessageBox(title, text, type, false);
    return ShowSdlMessageBox(title, text, type, nullptr);
}

int ShowMessageBox(const std::u16string& title, const std::u16string& text, unsigned type) {
    return ShowMessageBox(Utf16ToUtf8(title), Utf16ToUtf8(text), type);
}

}  // namespace win32
