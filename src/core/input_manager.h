// Mouse and keyboard input. The window handler turns window messages into calls on the two
// managers; once per frame the frame loop calls both managers' Update, which derives hover,
// held, drag and held-key events. Consumers derive from MouseListener / KeyboardListener: a
// listener registers itself when constructed, unregisters when destroyed, and is called in
// registration order while its enabled flag is on (buttons, wheel and drags only while it also
// takes clicks; the rest of a click whose press it did not take never reaches it).
#pragma once

#include <string>
#include <vector>

#include "core/math_types.h"

namespace input {

class MouseManager;
class KeyboardManager;

// What the managers ask of the game window: whether it is inactive or has the focus, and
// where the pointer is. The window handler installs itself (SetInputWindow) while it lives.
class InputWindow {
public:
    virtual ~InputWindow() = default;
    virtual bool IsInactive() const = 0;
    virtual bool HasFocus() const = 0;
    // Pointer position in client pixels; false when it cannot be told.
    virtual bool GetCursorClientPos(int& x, int& y) = 0;
    // Client pixels to game-view units (0..1 over the game area).
    virtual math::Vec2 ToViewCoordinates(int x, int y) = 0;
};

// The window the managers ask (null: none, as before the window exists).
void SetInputWindow(InputWindow* window);
InputWindow* GetInputWindow();

struct MouseButton {
    int id = 0;            // 0 left, 1 right, 2 middle
    bool changed = false;  // pressed or released since the last Update
    bool down = false;
};

struct KeyState {
    int code = 0;  // virtual-key code
    bool changed = false;
    bool down = false;
    float time = 0.0f;  // game time of the last press or release
};

class MouseListener {
public:
    MouseListener();
    virtual ~MouseListener();
    MouseListener(const MouseListener&) = delete;
    MouseListener& operator=(const MouseListener&) = delete;

    virtual void OnMouseDown(MouseButton* button, math::Vec2* position);
    virtual void OnMouseDoubleClick(MouseButton* button, math::Vec2* position);
    virtual void OnMouseUp(MouseButton* button, math::Vec2* position);
    virtual void OnMouseHeld(MouseButton* button, math::Vec2* position);
    virtual void OnMouseRepeat(MouseButton* button, math::Vec2* position);
    virtual void OnMouseWheel(int direction, math::Vec2* position);
    virtual void OnMouseHover(math::Vec2* position);
    virtual void OnMouseMove(math::Vec2* from, math::Vec2* to);
    virtual void OnMouseDrag(math::Vec2* start, math::Vec2* position);
    virtual void OnMouseDragEnd(math::Vec2* start, math::Vec2* position);
    virtual void OnMouseEnter(math::Vec2* position);
    virtual void OnMouseLeave(math::Vec2* position);

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // An enabled listener hears the buttons (down, up, held), the wheel and drags only while
    // this holds; moves, hover, enter and leave reach it regardless. A press it did not take
    // keeps the rest of that click from it (held, the release, the drag and its end), even once
    // it takes clicks again: a click refused is ignored whole, not finished later.
    virtual bool TakesClicks() const { return true; }

protected:
    bool enabled_ = true;
    MouseManager* manager_;

private:
    friend class MouseManager;
    unsigned refused_presses_ = 0;  // a bit per button: its last press was not taken
};

class KeyboardListener {
public:
    KeyboardListener();
    virtual ~KeyboardListener();
    KeyboardListener(const KeyboardListener&) = delete;
    KeyboardListener& operator=(const KeyboardListener&) = delete;

    virtual void OnKeyDown(KeyState* key);
    virtual void OnKeyUp(KeyState* key);
    virtual void OnChar(int code);
    virtual void OnKeyHeld(KeyState* key);
    virtual void OnKeyRepeat(KeyState* key);

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

protected:
    bool enabled_ = true;
    KeyboardManager* manager_;
};

class MouseManager {
public:
    static constexpr float kRestThreshold = 0.001f;

    static MouseManager& GetInstance();
    MouseManager();

    // Present listeners are not added twice; a new one takes the first free slot.
    void AddListener(MouseListener* listener);
    // Frees the listener's slot; the other listeners keep their places.
    void RemoveListener(MouseListener* listener);

    void HandleMove(const math::Vec2& position);
    void HandleButtonDown(int index);
    void HandleButtonUp(int index);
    void HandleWheel(int delta);
    void HandleEnter();
    void HandleLeave();

    bool Update(float dt);

    // The pointer from the window when it has focus, else the last position seen.
    math::Vec2 GetCursorPosition() const;
    const math::Vec2& GetPosition() const { return position_; }
    const MouseButton& GetButton(int index) const { return buttons_[index]; }

    bool IsDragging() const { return dragging_; }
    const math::Vec2& GetDragStart() const { return drag_start_; }

    // Forgets buttons, pointer and drag (the listeners stay).
    void ResetState();
    const std::vector<MouseListener*>& GetListeners() const { return listeners_; }

private:
    template <class F>
    void Dispatch(F&& call);
    // Dispatch to the listeners that take clicks now (the wheel).
    template <class F>
    void DispatchClick(F&& call);
    // Dispatch the rest of a click of `button` (held, release, drag) to the listeners that take
    // clicks now and took its press.
    template <class F>
    void DispatchPressed(int button, F&& call);

    std::vector<MouseListener*> listeners_;
    math::Vec2 position_;
    math::Vec2 previous_;
    MouseButton buttons_[3];
    float hover_delay_ = 0.2f;
    float rest_time_ = 0.0f;
    bool pressed_ = false;
    bool dragging_ = false;
    math::Vec2 drag_start_;
    float drag_threshold_ = 0.001f;
};

class KeyboardManager {
public:
    static constexpr int kKeyCount = 512;

    static KeyboardManager& GetInstance();
    KeyboardManager();

    void AddListener(KeyboardListener* listener);
    void RemoveListener(KeyboardListener* listener);

    // Codes outside 0..511 are ignored.
    void HandleKeyDown(int code);
    void HandleKeyUp(int code);
    // Codes below 32 are dropped.
    void HandleChar(int code);

    bool Update();

    // Null for codes outside 0..511.
    KeyState* GetKey(int code);
    bool IsKeyDown(int code) const;

    // Releases every key without events (the listeners stay).
    void ResetState();
    const std::vector<KeyboardListener*>& GetListeners() const { return listeners_; }

private:
    template <class F>
    void Dispatch(F&& call);

    KeyState keys_[kKeyCount];
    std::vector<KeyboardListener*> listeners_;
};

bool IsCtrlDown();
bool IsShiftDown();
bool IsAltDown();

// Clipboard text (UTF-8); false when it is empty or cannot be read.
bool GetClipboardText(std::string& out);
bool SetClipboardText(const std::u16string& text);

}  // namespace input
