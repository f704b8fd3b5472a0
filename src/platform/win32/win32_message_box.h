// Modal message boxes. Without a display (no X11/Wayland, or SDL's offscreen or dummy video
// driver) a box is not shown: its title and text go to the message-box logger and the
// non-committal answer is returned (Ok for an OK box, otherwise Cancel or No).
#pragma once

#include <functional>
#include <string>

struct SDL_Window;

namespace win32 {

// Box types (buttons in the low bits, icon above); values kept from the platform.
namespace box {
constexpr unsigned Ok = 0x00;
constexpr unsigned OkCancel = 0x01;
constexpr unsigned YesNoCancel = 0x03;
constexpr unsigned YesNo = 0x04;
constexpr unsigned ButtonMask = 0x0F;
constexpr unsigned IconError = 0x10;
constexpr unsigned IconQuestion = 0x20;
constexpr unsigned IconWarning = 0x30;
constexpr unsigned IconInformation = 0x40;
constexpr unsigned IconMask = 0xF0;
}  // namespace box

// Answers.
namespace answer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace answer

using MessageBoxLogger = std::function<void(const std::string& title, const std::string& text)>;

// Receives boxes that are not shown. The default writes them to standard error. An empty
// function restores the default.
void SetMessageBoxLogger(MessageBoxLogger logger);

// The answer a box of this type gets when it cannot be shown.
int DefaultAnswer(unsigned type);

// True when boxes cannot be shown here and go to the logger instead.
bool MessageBoxesAreHeadless();

// Shows a box on the SDL message-box path (owned by `owner` when given), UTF-8 texts. Used by
// the SDL window system; code outside the layer calls ShowMessageBox or WindowSystem::MessageBox.
int ShowSdlMessageBox(const std::string& title, const std::string& text, unsigned type,
                      SDL_Window* owner);

// Logs a box through the message-box logger.
void LogMessageBox(const std::string& title, const std::string& text);

// A box without owner window: through the current window system when one exists (so a fake
// records it), else straight through SDL.
int ShowMessageBox(const std::string& title, const std::string& text, unsigned type);
int ShowMessageBox(const std::u16string& title, const std::u16string& text, unsigned type);

}  // namespace win32
