/*
 * Keeps the state of the mouse buttons, pointer and keys, and passes input on to registered
 * listeners. The Handle methods record a change as it arrives and dispatch it at once; Update then
 * works from the recorded state, sending the events that depend on time or on a lasting press and
 * clearing the changed flags. Listeners are borrowed pointers, which their constructors and
 * destructors add and remove. The modifier and clipboard functions bypass the managers and ask the
 * window system directly.
 */
#include "core/input_manager.h"

#include <algorithm>

#include "core/frame_timer.h"
#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_window.h"

namespace input {

namespace {
// Not owned: whoever installs a window must replace or clear it before the window is destroyed.
InputWindow* g_input_window = nullptr;
}

void SetInputWindow(InputWindow* window) { g_input_window = window; }

InputWindow* GetInputWindow() { return g_input_window; }

// --- listeners ----------------------------------------------------------------------------------

MouseListener::MouseListener() : manager_(&MouseManager::GetInstance()) {
    // Fetching the manager first means a listener with static storage is destroyed before the
    // manager it unregisters from.
    manager_->AddListener(this);
}

MouseListener::~MouseListener() { manager_->RemoveListener(this); }

void MouseListener::OnMouseDown(MouseButton*, math::Vec2*) {}
void MouseListener::OnMouseDoubleClick(MouseButton*, math::Vec2*) {}
void MouseListener::OnMouseUp(MouseButton*, math::Vec2*) {}
void MouseListener::OnMouseHeld(MouseButton*, math::Vec2*) {}
void MouseListener::OnMouseRepeat(MouseButton*, math::Vec2*) {}
void MouseListener::OnMouseWheel(int, math::Vec2*) {}
void MouseListener::OnMouseHover(math::Vec2*) {}
void MouseListener::OnMouseMove(math::Vec2*, math::Vec2*) {}
void MouseListener::OnMouseDrag(math::Vec2*, math::Vec2*) {}
void MouseListener::OnMouseDragEnd(math::Vec2*, math::Vec2*) {}
void MouseListener::OnMouseEnter(math::Vec2*) {}
void MouseListener::OnMouseLeave(math::Vec2*) {}

KeyboardListener::KeyboardListener() : manager_(&KeyboardManager::GetInstance()) {
    manager_->AddListener(this);
}

KeyboardListener::~KeyboardListener() { manager_->RemoveListener(this); }

void KeyboardListener::OnKeyDown(KeyState*) {}
void KeyboardListener::OnKeyUp(KeyState*) {}
void KeyboardListener::OnChar(int) {}
void KeyboardListener::OnKeyHeld(KeyState*) {}
void KeyboardListener::OnKeyRepeat(KeyState*) {}

// --- mouse --------------------------------------------------------------------------------------

MouseManager& MouseManager::GetInstance() {
    static MouseManager instance;
    return instance;
}

MouseManager::MouseManager() {
    // The id must equal the index, as Update passes it on as the button's bit number.
    for (int i = 0; i < 3; ++i) buttons_[i].id = i;
}

void MouseManager::AddListener(MouseListener* listener) {
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        return;
    // A reused slot also sets the calling order: adding D to A, null, C gives A, D, C, so D is
    // called before C.
    auto slot = std::find(listeners_.begin(), listeners_.end(), nullptr);
    if (slot != listeners_.end())
        *slot = listener;
    else
        listeners_.push_back(listener);
}

void MouseManager::RemoveListener(MouseListener* listener) {
    if (!listener) return;
    // The slot is nulled, not erased, so that a removal inside a handler does not shift the
    // listeners Dispatch has yet to reach.
    std::replace(listeners_.begin(), listeners_.end(), listener,
                 static_cast<MouseListener*>(nullptr));
}

// Listeners may be added, removed, enabled or disabled by a call: the vector is walked by index.
template <class F>
void MouseManager::Dispatch(F&& call) {
    // The size is read again on each pass, so a listener appended by a handler still gets the
    // current event. The pointer is not used after the call, so a handler may destroy its own
    // listener.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        MouseListener* listener = listeners_[i];
        if (listener && listener->IsEnabled()) call(listener);
    }
}

template <class F>
void MouseManager::DispatchClick(F&& call) {
    Dispatch([&](MouseListener* l) {
        if (l->TakesClicks()) call(l);
    });
}

template <class F>
void MouseManager::DispatchPressed(int button, F&& call) {
    // Button 2 has the bit 1 << 2 = 4, the same one HandleButtonDown sets or clears.
    const unsigned bit = 1u << unsigned(button);
    Dispatch([&](MouseListener* l) {
        if (l->TakesClicks() && !(l->refused_presses_ & bit)) call(l);
    });
}

void MouseManager::HandleMove(const math::Vec2& position) {
    // A copy, because handlers get a pointer they can write through. position_ is stored after the
    // dispatch, so GetPosition still gives the old place inside OnMouseMove.
    math::Vec2 to = position;
    Dispatch([&](MouseListener* l) { l->OnMouseMove(&position_, &to); });
    position_ = position;
}

void MouseManager::HandleButtonDown(int index) {
    if (index < 0 || index > 2) return;
    MouseButton& b = buttons_[index];
    // A second press without a release is dispatched as well; the changed flag tells the two
    // apart.
    if (b.down) {
        b.changed = false;
    } else {
        b.changed = true;
        b.down = true;
    }
    const unsigned bit = 1u << unsigned(index);
    Dispatch([&](MouseListener* l) {
        if (!l->TakesClicks()) {
            l->refused_presses_ |= bit;
            return;
        }
        // Cleared before the handler runs, so the bit describes this press and not an earlier
        // refused one.
        l->refused_presses_ &= ~bit;
        l->OnMouseDown(&b, &position_);
    });
}

void MouseManager::HandleButtonUp(int index) {
    if (index < 0 || index > 2) return;
    MouseButton& b = buttons_[index];
    if (b.down) {
        b.changed = true;
        b.down = false;
    } else {
        b.changed = false;
    }
    // OnMouseUp goes out at once, while the end of a drag waits for the next Update and so comes
    // after it.
    DispatchPressed(index, [&](MouseListener* l) { l->OnMouseUp(&b, &position_); });
}

void MouseManager::HandleWheel(int delta) {
    // Only the sign is kept: 240 becomes 1 and -120 becomes -1.
    const int direction = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
    DispatchClick([&](MouseListener* l) { l->OnMouseWheel(direction, &position_); });
}

void MouseManager::HandleEnter() {
    Dispatch([&](MouseListener* l) { l->OnMouseEnter(&position_); });
}

void MouseManager::HandleLeave() {
    Dispatch([&](MouseListener* l) { l->OnMouseLeave(&position_); });
}

bool MouseManager::Update(float dt) {
    // Compares with the previous Update, so moves between two Updates count as one, and a move out
    // and back counts as rest.
    const math::Vec2 move = position_ - previous_;
    if (move.Magnitude() < kRestThreshold) {
        rest_time_ += dt;
        // Hover repeats on each resting Update past the delay. With dt 0.06 the sums are 0.06,
        // 0.12, 0.18 and 0.24, so the fourth is the first to send it.
        if (rest_time_ > hover_delay_)
            Dispatch([&](MouseListener* l) { l->OnMouseHover(&position_); });
    } else {
        rest_time_ = 0.0f;
        // dragging_ is raised further down, so the Update that starts a drag sends no OnMouseDrag;
        // the next one with movement does.
        if (dragging_)
            DispatchPressed(0, [&](MouseListener* l) { l->OnMouseDrag(&drag_start_, &position_); });
    }

    for (MouseButton& b : buttons_) {
        // Cleared before OnMouseHeld, so changed lasts from the button event to this point.
        b.changed = false;
        if (b.down)
            DispatchPressed(b.id, [&](MouseListener* l) { l->OnMouseHeld(&b, &position_); });
    }

    // pressed_ is Update's own memory of the left button. A press and release between two Updates
    // never sets it, and drag_start_ is the pointer's place at the first Update that sees the
    // button down.
    if (buttons_[0].down) {
        if (!pressed_) {
            pressed_ = true;
            dragging_ = false;
            drag_start_ = position_;
        } else if (!dragging_) {
            // From (0.5, 0.5) to (0.503, 0.504) is 0.005, past the 0.001 threshold. Once set, the
            // drag lasts until release, even if the pointer returns to its start.
            dragging_ = (position_ - drag_start_).Magnitude() >= drag_threshold_;
        }
    } else if (pressed_) {
        // A click that never became a drag ends without OnMouseDragEnd. The flag is cleared after
        // the dispatch, so IsDragging still holds inside the handler.
        if (dragging_)
            DispatchPressed(0,
                            [&](MouseListener* l) { l->OnMouseDragEnd(&drag_start_, &position_); });
        dragging_ = false;
        pressed_ = false;
    }

    previous_ = position_;
    return true;
}

math::Vec2 MouseManager::GetCursorPosition() const {
    InputWindow* window = GetInputWindow();
    int x = 0, y = 0;
    if (window && window->HasFocus() && window->GetCursorClientPos(x, y)) {
        math::Vec2 p = window->ToViewCoordinates(x, y);
        // A pointer outside the game area is reported at its edge: 1.2 becomes 1.0. The fallback
        // below is returned as stored.
        p.x = std::clamp(p.x, 0.0f, 1.0f);
        p.y = std::clamp(p.y, 0.0f, 1.0f);
        return p;
    }
    return position_;
}

// Sends no events: a drag under way ends without OnMouseDragEnd.
void MouseManager::ResetState() {
    for (int i = 0; i < 3; ++i) buttons_[i] = MouseButton{i, false, false};
    position_ = previous_ = drag_start_ = math::Vec2();
    rest_time_ = 0.0f;
    pressed_ = dragging_ = false;
}

// --- keyboard -----------------------------------------------------------------------------------

KeyboardManager& KeyboardManager::GetInstance() {
    static KeyboardManager instance;
    return instance;
}

KeyboardManager::KeyboardManager() {
    for (int i = 0; i < kKeyCount; ++i) keys_[i].code = i;
}

void KeyboardManager::AddListener(KeyboardListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void KeyboardManager::RemoveListener(KeyboardListener* listener) {
    // Leaves no null behind, which Dispatch relies on, as it calls through each entry untested. A
    // null or unknown listener removes nothing.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

template <class F>
void KeyboardManager::Dispatch(F&& call) {
    for (size_t i = 0; i < listeners_.size(); ++i) {
        KeyboardListener* listener = listeners_[i];
        if (listener->IsEnabled()) call(listener);
    }
}

KeyState* KeyboardManager::GetKey(int code) {
    // Points into the fixed array, so it stays valid as long as the manager.
    return code >= 0 && code < kKeyCount ? &keys_[code] : nullptr;
}

bool KeyboardManager::IsKeyDown(int code) const {
    return code >= 0 && code < kKeyCount && keys_[code].down;
}

void KeyboardManager::HandleKeyDown(int code) {
    KeyState* key = GetKey(code);
    if (!key) return;
    const bool was_down = key->down;
    // The first press sets changed and sends OnKeyDown; a repeat before the release sets it back
    // to false and sends nothing.
    key->changed = !was_down;
    key->down = true;
    if (was_down) return;  // auto-repeat
    // Stamped before the dispatch, so a handler can already read the time of this press.
    key->time = static_cast<float>(FrameTimer::GetInstance().GetTotalTime());
    Dispatch([&](KeyboardListener* l) { l->OnKeyDown(key); });
}

void KeyboardManager::HandleKeyUp(int code) {
    KeyState* key = GetKey(code);
    if (!key) return;
    const bool was_down = key->down;
    key->changed = was_down;
    key->down = false;
    // Also covers a release that arrives after Update or ResetState has already let the key go.
    if (!was_down) return;
    key->time = static_cast<float>(FrameTimer::GetInstance().GetTotalTime());
    Dispatch([&](KeyboardListener* l) { l->OnKeyUp(key); });
}

void KeyboardManager::HandleChar(int code) {
    // Control characters such as backspace (8), tab (9) and enter (13) are left to the key events.
    if (code < 32) return;
    Dispatch([&](KeyboardListener* l) { l->OnChar(code); });
}

bool KeyboardManager::Update() {
    const InputWindow* window = GetInputWindow();
    // An inactive window may never be told of a release, so held keys are dropped here lest they
    // stick. No OnKeyUp is sent, and the false result tells the caller that input was skipped.
    if (window && window->IsInactive()) {
        for (KeyState& key : keys_) key.changed = key.down = false;
        return false;
    }
    for (KeyState& key : keys_) {
        key.changed = false;
        if (key.down) Dispatch([&](KeyboardListener* l) { l->OnKeyHeld(&key); });
    }
    return true;
}

void KeyboardManager::ResetState() {
    for (int i = 0; i < kKeyCount; ++i) keys_[i] = KeyState{i, false, false, 0.0f};
}

// --- modifiers and clipboard --------------------------------------------------------------------

namespace {

bool EitherDown(int left, int right) {
    const win32::WindowSystem* system = win32::CurrentWindowSystem();
    // The sign bit means the key is down. A toggled but released key gives 1, which is not
    // negative. Without a window system no modifier counts as down.
    return system && (system->GetKeyState(left) < 0 || system->GetKeyState(right) < 0);
}

}  // namespace

bool IsCtrlDown() { return EitherDown(win32::vk::LControl, win32::vk::RControl); }

bool IsShiftDown() { return EitherDown(win32::vk::LShift, win32::vk::RShift); }

bool IsAltDown() { return EitherDown(win32::vk::LMenu, win32::vk::RMenu); }

bool GetClipboardText(std::string& out) {
    out.clear();
    win32::WindowSystem* system = win32::CurrentWindowSystem();
    if (!system) return false;
    system->GetClipboardText(out);
    // Judged by the text alone, so an empty clipboard and a failed read look the same to the
    // caller.
    return !out.empty();
}

bool SetClipboardText(const std::u16string& text) {
    win32::WindowSystem* system = win32::CurrentWindowSystem();
    return system && system->SetClipboardText(text);
}

}  // namespace input
