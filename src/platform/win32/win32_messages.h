// Window messages of the win32 layer: ids, the message record and the packing of its two
// parameters. Ids and parameter layouts keep the numeric values the window handler reads.
#pragma once

#include <cstdint>

namespace win32 {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;

struct Message {
    std::uint32_t id = 0;
    WParam wparam = 0;
    LParam lparam = 0;
};

// Message ids.
namespace msg {
constexpr std::uint32_t Null = 0x0000;
constexpr std::uint32_t Size = 0x0005;      // wparam: size type; lparam: (width, height)
constexpr std::uint32_t Activate = 0x0006;  // wparam: (activation, minimised)
constexpr std::uint32_t Close = 0x0010;     // close request (close button, window manager)
constexpr std::uint32_t KeyDown = 0x0100;   // wparam: virtual key; lparam: key flags
constexpr std::uint32_t KeyUp = 0x0101;
constexpr std::uint32_t Char = 0x0102;        // wparam: one UTF-16 unit
constexpr std::uint32_t SysKeyDown = 0x0104;  // Alt held (without Ctrl), Alt itself, F10
constexpr std::uint32_t SysKeyUp = 0x0105;
constexpr std::uint32_t MouseMove = 0x0200;  // wparam: button/modifier flags; lparam: (x, y)
constexpr std::uint32_t LButtonDown = 0x0201;
constexpr std::uint32_t LButtonUp = 0x0202;
constexpr std::uint32_t RButtonDown = 0x0204;
constexpr std::uint32_t RButtonUp = 0x0205;
constexpr std::uint32_t MButtonDown = 0x0207;
constexpr std::uint32_t MButtonUp = 0x0208;
constexpr std::uint32_t MouseWheel = 0x020A;  // wparam: (flags, signed delta); lparam: (x, y)
constexpr std::uint32_t MouseLeave = 0x02A3;
}  // namespace msg

// Close: wparam says who asks. A player's request may be answered with a question; a forced
// one (a quit signal) ends the program without asking.
namespace close_reason {
constexpr unsigned User = 0;
constexpr unsigned Forced = 1;
}  // namespace close_reason

// Activate: low word of wparam.
namespace activate {
constexpr unsigned Inactive = 0;
constexpr unsigned Active = 1;
constexpr unsigned ClickActive = 2;
}  // namespace activate

// Size: wparam.
namespace size_type {
constexpr unsigned Restored = 0;
constexpr unsigned Minimized = 1;
constexpr unsigned Maximized = 2;
constexpr unsigned MaxShow = 3;
constexpr unsigned MaxHide = 4;
}  // namespace size_type

// Button and modifier flags of mouse messages (wparam, low word).
namespace mouse_flag {
constexpr unsigned Left = 0x0001;
constexpr unsigned Right = 0x0002;
constexpr unsigned Shift = 0x0004;
constexpr unsigned Control = 0x0008;
constexpr unsigned Middle = 0x0010;
}  // namespace mouse_flag

// One wheel notch.
constexpr int kWheelDelta = 120;

// Key message lparam bits.
namespace key_flag {
constexpr std::uint32_t RepeatCountMask = 0x0000FFFF;
constexpr std::uint32_t AltContext = 1u << 29;  // Alt was held
constexpr std::uint32_t WasDown = 1u << 30;     // key was already down (repeat, or release)
constexpr std::uint32_t Released = 1u << 31;
}  // namespace key_flag

inline constexpr std::uint16_t LowWord(std::uintptr_t v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}
inline constexpr std::uint16_t HighWord(std::uintptr_t v) {
    return static_cast<std::uint16_t>((v >> 16) & 0xFFFF);
}
inline constexpr std::uint16_t LowWord(std::intptr_t v) {
    return LowWord(static_cast<std::uintptr_t>(v));
}
inline constexpr std::uint16_t HighWord(std::intptr_t v) {
    return HighWord(static_cast<std::uintptr_t>(v));
}

// Two 16-bit halves packed into a parameter (low first). Signed values keep their low 16 bits.
inline constexpr LParam MakeLParam(int low, int high) {
    return static_cast<LParam>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                               ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16));
}
inline constexpr WParam MakeWParam(int low, int high) {
    return static_cast<WParam>(static_cast<std::uint32_t>(MakeLParam(low, high)));
}

// Signed client coordinates of a mouse message.
inline constexpr int PointerX(LParam lp) { return static_cast<std::int16_t>(LowWord(lp)); }
inline constexpr int PointerY(LParam lp) { return static_cast<std::int16_t>(HighWord(lp)); }

// Signed wheel delta of a MouseWheel message (multiples of kWheelDelta).
inline constexpr int WheelDelta(WParam wp) { return static_cast<std::int16_t>(HighWord(wp)); }

}  // namespace win32
