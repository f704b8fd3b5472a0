/*
 * Turns what a backend reports through the On... calls into queued window messages, and keeps the
 * key, pointer, focus, cursor and icon state that goes with them. There are two key tables:
 * async_keys_ changes when an event arrives, sync_keys_ only when its message leaves the queue, so
 * code handling a message sees the keys as they were at that point. PeekMessage drives the flow:
 * it polls the backend, adds the close request of a quit signal, sends leading notifications to
 * the window procedure and hands out the next message. Loaded cursors and icons are kept by
 * handle.
 */
#include "platform/win32/win32_window.h"

#include <algorithm>
#include <vector>

#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_signals.h"
#include "platform/win32/win32_text.h"

namespace win32 {

namespace {

// Bits of a key table entry: a key pressed once and released holds 0x01, and while held down the
// second time 0x80.
constexpr std::uint8_t kDown = 0x80;
constexpr std::uint8_t kToggled = 0x01;

// A local static is built on first use, so even a window system created during static
// initialisation finds the list ready. The pointers are not owned and stand in order of creation.
std::vector<WindowSystem*>& LiveSystems() {
    static std::vector<WindowSystem*> systems;
    return systems;
}

// Refusing 0 lets callers pass a side key of 0 for "none". vk::Count must not exceed the 256
// entries of the key tables, since this is their bounds check.
bool ValidKey(int vk) { return vk > 0 && vk < vk::Count; }

}  // namespace

WindowSystem::WindowSystem() { LiveSystems().push_back(this); }

WindowSystem::~WindowSystem() {
    auto& systems = LiveSystems();
    // Removal is by value, so systems may be destroyed in any order and the last entry is still
    // the newest live one.
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

WindowSystem* CurrentWindowSystem() {
    auto& systems = LiveSystems();
    return systems.empty() ? nullptr : systems.back();
}

bool WindowSystem::ChangeDisplayMode(const DisplayMode& mode) {
    DisplayMode desktop;
    // The colour depth is not compared: a request at the desktop's size succeeds whatever its
    // bits_per_pixel. If the desktop mode cannot be read, every request fails.
    if (GetDesktopMode(desktop) && desktop.width == mode.width && desktop.height == mode.height) {
        return true;
    }
    SetLastError("display-mode changes are not supported: " + std::to_string(mode.width) + " x " +
                 std::to_string(mode.height));
    return false;
}

// --- messages -------------------------------------------------------------------------------

void WindowSystem::Enqueue(const Message& message, int side_key) {
    queue_.push_back(Queued{message, side_key});
}

void WindowSystem::PostMessage(const Message& message) { Enqueue(message); }

bool IsSentMessage(std::uint32_t id) {
    return id == msg::Activate || id == msg::Size || id == msg::Close;
}

bool WindowSystem::PeekMessage(Message& out, bool remove) {
    PollPlatformEvents();
    // SIGINT and SIGTERM ask to close the window, without the question the close button asks.
    if (TakeQuitSignal()) OnCloseRequest(true);
    // Only notifications at the front are sent. One queued behind an input message waits until
    // that message is removed, which keeps the order of arrival. The conditions are tested again
    // each round because the procedure may post messages or uninstall itself.
    while (procedure_ && !queue_.empty() && IsSentMessage(queue_.front().message.id)) {
        // Copied and taken off the queue before the call, so that a procedure which calls
        // PeekMessage itself does not receive the same message again.
        const Queued sent = queue_.front();
        queue_.pop_front();
        ApplyKeyMessage(sync_keys_, sent);
        WindowProcedure procedure = procedure_;  // the procedure may replace itself
        procedure(sent.message);
    }
    if (queue_.empty()) return false;
    out = queue_.front().message;
    // Merely looking at a message leaves sync_keys_ alone; otherwise a message peeked at and then
    // removed would be applied twice.
    if (remove) {
        ApplyKeyMessage(sync_keys_, queue_.front());
        queue_.pop_front();
    }
    return true;
}

LResult WindowSystem::DefWindowProc(const Message& message) {
    const bool alt = (static_cast<std::uint32_t>(message.lparam) & key_flag::AltContext) != 0;
    if (message.id == msg::SysKeyDown && message.wparam == static_cast<WParam>(vk::F4) && alt) {
        const Message close{msg::Close, 0, 0};
        // With a procedure installed the Close runs at once, ahead of whatever is still queued.
        if (procedure_) {
            WindowProcedure procedure = procedure_;
            procedure(close);
        } else {
            Enqueue(close);
        }
    }
    return 0;
}

// Serves both key tables, so that they follow the same rules and differ only in when a message is
// applied.
void WindowSystem::ApplyKeyMessage(std::uint8_t* table, const Queued& q) const {
    auto press = [table](int vk, bool down) {
        if (!ValidKey(vk)) return;
        // The toggle flips only on the change from up to down, so auto-repeat does not flip it.
        // This must come before the next line sets the down bit.
        if (down && !(table[vk] & kDown)) table[vk] ^= kToggled;
        table[vk] = static_cast<std::uint8_t>(down ? (table[vk] | kDown) : (table[vk] & ~kDown));
    };
    const int vk = static_cast<int>(q.message.wparam);
    switch (q.message.id) {
        case msg::KeyDown:
        case msg::SysKeyDown:
            press(q.side_key, true);
            press(vk, true);
            break;
        case msg::KeyUp:
        case msg::SysKeyUp:
            // The side key is released first, because the shared modifier is then worked out from
            // both sides: with both Shift keys down, releasing the right one leaves LShift set and
            // Shift stays down.
            press(q.side_key, false);
            // A side-less modifier stays down while its other side is held.
            if (vk == vk::Shift)
                press(vk, (table[vk::LShift] | table[vk::RShift]) & kDown);
            else if (vk == vk::Control)
                press(vk, (table[vk::LControl] | table[vk::RControl]) & kDown);
            else if (vk == vk::Menu)
                press(vk, (table[vk::LMenu] | table[vk::RMenu]) & kDown);
            else
                press(vk, false);
            break;
        case msg::LButtonDown:
            press(vk::LButton, true);
            break;
        case msg::LButtonUp:
            press(vk::LButton, false);
            break;
        case msg::RButtonDown:
            press(vk::RButton, true);
            break;
        case msg::RButtonUp:
            press(vk::RButton, false);
            break;
        case msg::MButtonDown:
            press(vk::MButton, true);
            break;
        case msg::MButtonUp:
            press(vk::MButton, false);
            break;
        case msg::Activate:
            // Keys held while the focus was away are forgotten.
            if (LowWord(q.message.wparam) == activate::Inactive) {
                // Only the down bit is cleared; the toggles survive a loss of focus.
                for (int i = 0; i < vk::Count; ++i) table[i] &= ~kDown;
            }
            break;
        default:
            break;
    }
}

std::int16_t WindowSystem::GetKeyState(int vk) const {
    if (!ValidKey(vk)) return 0;
    const std::uint8_t s = sync_keys_[vk];
    // The down bit becomes the sign bit: 0x81 gives -32767, 0x80 gives -32768 and 0x01 gives 1.
    return static_cast<std::int16_t>(((s & kDown) ? -32768 : 0) | (s & kToggled));
}

std::int16_t WindowSystem::GetAsyncKeyState(int vk) const {
    if (!ValidKey(vk)) return 0;
    const std::uint8_t s = async_keys_[vk];
    return static_cast<std::int16_t>(((s & kDown) ? -32768 : 0) | (s & kToggled));
}

// Reads the asynchronous table, so that a mouse message carries the buttons and modifiers of the
// moment its event arrived, not of the moment it is taken off the queue.
unsigned WindowSystem::MouseFlags() const {
    unsigned flags = 0;
    if (async_keys_[vk::LButton] & kDown) flags |= mouse_flag::Left;
    if (async_keys_[vk::RButton] & kDown) flags |= mouse_flag::Right;
    if (async_keys_[vk::MButton] & kDown) flags |= mouse_flag::Middle;
    if (async_keys_[vk::Shift] & kDown) flags |= mouse_flag::Shift;
    if (async_keys_[vk::Control] & kDown) flags |= mouse_flag::Control;
    return flags;
}

// Records the size without queuing a Size message; OnRestored later reports the size stored here
// or by OnClientResized.
void WindowSystem::SetTrackedClientSize(int width, int height) {
    client_width_ = width;
    client_height_ = height;
}

// --- platform input -------------------------------------------------------------------------

void WindowSystem::OnCloseRequest(bool forced) {
    Enqueue(Message{msg::Close, forced ? close_reason::Forced : close_reason::User, 0});
}

void WindowSystem::OnFocusChanged(bool gained) {
    // A press in OnButton has already set focus_ and queued the activation, so the display's
    // report of the same gain is swallowed. Any focus report clears the mark, so after a loss the
    // next gain activates the window normally.
    const bool confirms_click = gained && focus_ && click_focus_;
    click_focus_ = false;
    if (confirms_click) return;
    focus_ = gained;
    if (gained) {
        Enqueue(Message{msg::Activate, MakeWParam(activate::Active, 0), 0});
        return;
    }
    Queued q{Message{msg::Activate, MakeWParam(activate::Inactive, 0), 0}, 0};
    // The asynchronous table forgets held keys now; the synchronous one does so when the Activate
    // message leaves the queue.
    ApplyKeyMessage(async_keys_, q);
    Enqueue(q.message);
}

void WindowSystem::OnClientResized(int width, int height) {
    client_width_ = width;
    client_height_ = height;
    Enqueue(Message{msg::Size, size_type::Restored, MakeLParam(client_width_, client_height_)});
}

void WindowSystem::OnMinimized() { Enqueue(Message{msg::Size, size_type::Minimized, 0}); }

void WindowSystem::OnRestored() {
    Enqueue(Message{msg::Size, size_type::Restored, MakeLParam(client_width_, client_height_)});
}

void WindowSystem::OnPointerLeft() { Enqueue(Message{msg::MouseLeave, 0, 0}); }

void WindowSystem::OnKey(int vk, int side, bool down, bool repeat) {
    if (vk == 0) return;
    // Both old states must be read before ApplyKeyMessage changes the table. A modifier is looked
    // up by its side, so pressing the right Shift while the left is held does not count as a
    // repeat.
    const bool was_down = (async_keys_[side ? side : vk] & kDown) != 0;
    // Needed for the release of Alt itself: Alt is already up in the table by then, but its
    // message must still be a SysKeyUp, which goes out without the Alt context bit.
    const bool alt_before = (async_keys_[vk::Menu] & kDown) != 0;

    // The id is provisional, enough to update the table; the final one depends on the modifiers
    // after that update.
    Queued q{Message{down ? msg::KeyDown : msg::KeyUp, static_cast<WParam>(vk), 0}, side};
    ApplyKeyMessage(async_keys_, q);

    const bool alt_now = (async_keys_[vk::Menu] & kDown) != 0;
    const bool ctrl_now = (async_keys_[vk::Control] & kDown) != 0;
    // Alt (without Ctrl, so AltGr typing stays ordinary) and F10 make system key messages.
    const bool system = vk == vk::F10 || ((down ? alt_now : alt_before) && !ctrl_now);

    std::uint32_t flags = 1;  // repeat count
    if (alt_now) flags |= key_flag::AltContext;
    if (down) {
        if (repeat || was_down) flags |= key_flag::WasDown;
        q.message.id = system ? msg::SysKeyDown : msg::KeyDown;
    } else {
        flags |= key_flag::WasDown | key_flag::Released;
        q.message.id = system ? msg::SysKeyUp : msg::KeyUp;
    }
    q.message.lparam = static_cast<LParam>(flags);
    Enqueue(q.message, side);
}

void WindowSystem::OnText(const char* utf8) {
    // A character above U+FFFF arrives as two Char messages, high surrogate first.
    for (char16_t unit : Utf8ToUtf16(utf8))
        Enqueue(Message{msg::Char, static_cast<WParam>(unit), 1});
}

void WindowSystem::OnPointerMoved(int x, int y) {
    pointer_x_ = x;
    pointer_y_ = y;
    Enqueue(Message{msg::MouseMove, MouseFlags(), MakeLParam(pointer_x_, pointer_y_)});
}

void WindowSystem::OnButton(int button, bool down, int x, int y) {
    std::uint32_t id = 0;
    switch (button) {
        case vk::LButton:
            id = down ? msg::LButtonDown : msg::LButtonUp;
            break;
        case vk::RButton:
            id = down ? msg::RButtonDown : msg::RButtonUp;
            break;
        case vk::MButton:
            id = down ? msg::MButtonDown : msg::MButtonUp;
            break;
        default:
            return;
    }
    // The activation is queued ahead of the press, so the program handles the press as the active
    // window.
    if (down && !focus_) {
        // Without a window manager nothing else would give the focus back.
        focus_ = true;
        click_focus_ = true;
        Enqueue(Message{msg::Activate, MakeWParam(activate::ClickActive, 0), 0});
        RequestInputFocus();
    }
    if (down) {
        // The table is updated before MouseFlags is read below, so a press message includes its
        // own button and a release message does not. The switch above has limited the index to the
        // three buttons.
        if (!(async_keys_[button] & kDown)) async_keys_[button] ^= kToggled;
        async_keys_[button] |= kDown;
    } else {
        async_keys_[button] &= ~kDown;
    }
    pointer_x_ = x;
    pointer_y_ = y;
    Enqueue(Message{id, MouseFlags(), MakeLParam(x, y)});
}

void WindowSystem::OnWheel(int notches) {
    if (notches == 0) return;  // horizontal scrolling has no message here
    // Limited to the signed 16-bit range, since the delta is packed into wparam together with the
    // flags. A large count thus saturates instead of changing sign.
    const int delta = std::clamp(notches * kWheelDelta, -32768, 32767);
    Enqueue(Message{msg::MouseWheel, MakeWParam(static_cast<int>(MouseFlags()), delta),
                    MakeLParam(pointer_x_, pointer_y_)});
}

// --- clipboard ------------------------------------------------------------------------------

bool WindowSystem::SetClipboardText(const std::u16string& text) {
    return SetClipboardText(Utf16ToUtf8(text));
}

// --- icons ----------------------------------------------------------------------------------

IconHandle WindowSystem::LoadStockIcon(IconHandle id) const {
    return id == kApplicationIcon || id == kWinLogoIcon ? id : kNoIcon;
}

IconHandle WindowSystem::LoadIconFromFile(const std::string& path) {
    CursorImage image;
    std::string error;
    // A file that is read but holds no picture counts as a failure too, because the choice below
    // starts from the first frame.
    if (!LoadCursorFile(path, image, error) || image.frames.empty()) {
        SetLastError("cannot load icon " + path + ": " + (error.empty() ? "no picture" : error));
        return kNoIcon;
    }
    // The largest picture of the file.
    const CursorFrame* best = &image.frames.front();
    for (const CursorFrame& f : image.frames)
        if (f.width * f.height > best->width * best->height) best = &f;
    // Loaded icons are numbered from 0x10000, above both stock ids, so the two kinds cannot be
    // confused.
    const IconHandle handle = next_icon_++;
    icons_.emplace(handle, *best);
    return handle;
}

const CursorFrame* WindowSystem::GetIconImage(IconHandle icon) const {
    auto it = icons_.find(icon);
    return it == icons_.end() ? nullptr : &it->second;
}

// --- cursors --------------------------------------------------------------------------------

CursorHandle WindowSystem::LoadCursorFromFile(const std::string& path) {
    CursorEntry entry;
    std::string error;
    if (!LoadCursorFile(path, entry.image, error)) {
        SetLastError("cannot load cursor " + path + ": " + error);
        return kNoCursor;
    }
    entry.file = path;
    const CursorHandle handle = next_cursor_++;
    // The entry is stored before the backend is told, so the image passed on is the map's own. A
    // map does not move its elements, so that reference holds until DestroyCursor erases the
    // entry.
    auto it = cursors_.emplace(handle, std::move(entry)).first;
    OnCursorLoaded(handle, it->second.image);
    return handle;
}

CursorHandle WindowSystem::LoadSystemCursor(int id) const {
    switch (id) {
        case kIdcArrow:
        case kIdcWait:
        case kIdcUpArrow:
        case kIdcSizeWE:
        case kIdcSizeNS:
        case kIdcHand:
        case kIdcHelp:
            // The handle is computed and nothing is stored: 32649 gives 0x40007F89. GetCursorImage
            // therefore finds no image for a stock cursor.
            return kSystemCursorBase + CursorHandle(id);
        default:
            return kSystemCursorBase + kIdcArrow;
    }
}

void WindowSystem::SetCursor(CursorHandle cursor) {
    if (cursor != kArrowCursor && !IsSystemCursor(cursor) && !cursors_.count(cursor))
        cursor = kNoCursor;
    // A program may set the same cursor again and again without holding its animation at the
    // start. The call to ApplyCursor below is made either way.
    if (cursor != current_cursor_) {
        current_cursor_ = cursor;
        cursor_time_ = 0.0;
        cursor_frame_ = 0;
        if (const CursorImage* image = GetCursorImage(cursor)) cursor_frame_ = image->FrameAt(0.0);
    }
    ApplyCursor(current_cursor_, cursor_frame_);
}

void WindowSystem::DestroyCursor(CursorHandle cursor) {
    auto it = cursors_.find(cursor);
    // Stock cursors and the arrow are not in the map, so destroying them does nothing.
    if (it == cursors_.end()) return;
    // The pointer is hidden first and the entry erased last, so the backend leaves the cursor
    // while its image still exists.
    if (current_cursor_ == cursor) {
        current_cursor_ = kNoCursor;
        ApplyCursor(kNoCursor, 0);
    }
    OnCursorDestroyed(cursor);
    cursors_.erase(it);
}

void WindowSystem::TickCursor(double seconds) {
    const CursorImage* image = GetCursorImage(current_cursor_);
    // Written as a negation so that a NaN time step is refused along with zero and negative ones.
    if (!image || !image->IsAnimated() || !(seconds > 0)) return;
    cursor_time_ += seconds;
    const int frame = image->FrameAt(cursor_time_);
    // The backend is called only when the frame changes, not on every tick.
    if (frame != cursor_frame_) {
        cursor_frame_ = frame;
        ApplyCursor(current_cursor_, cursor_frame_);
    }
}

const CursorImage* WindowSystem::GetCursorImage(CursorHandle cursor) const {
    auto it = cursors_.find(cursor);
    return it == cursors_.end() ? nullptr : &it->second.image;
}

std::string WindowSystem::GetCursorFile(CursorHandle cursor) const {
    auto it = cursors_.find(cursor);
    return it == cursors_.end() ? std::string() : it->second.file;
}

}  // namespace win32
