// The game's mouse pointer: the animated cursor file of its state (cursors/cursor_NN.ani, NN =
// state + 1), or a stock cursor by state when the player chose system cursors in the settings,
// set again each frame it is updated; and the click effect, burst at the pointer on each press.
#pragma once

#include <memory>
#include <string>

#include "core/input_manager.h"
#include "core/math_types.h"

namespace part2d {
class Part2D;
}
class WindowHandler;

namespace oxr {

class OXRCursor;

// Hears the presses of the mouse buttons for the cursor.
class OXRMouseListener : public input::MouseListener {
public:
    explicit OXRMouseListener(OXRCursor& cursor) : cursor_(cursor) {}
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override;

private:
    OXRCursor& cursor_;
};

class OXRCursor {
public:
    static constexpr const char* kTrailEffect = "effects/cursor.p2d";
    static constexpr const char* kClickEffect = "effects/click.p2d";
    static constexpr int kClickBursts = 4;

    // Built on first use. DestroyInstance ends it (the application does at shut-down, while
    // the renderer that holds the effects' images is still there); the next use builds it anew.
    static OXRCursor& GetInstance();
    static void DestroyInstance();
    // The instance when one is built, without building one (for code that also runs during
    // the shut-down, after DestroyInstance).
    static OXRCursor* FindInstance();

    OXRCursor();
    virtual ~OXRCursor();
    OXRCursor(const OXRCursor&) = delete;
    OXRCursor& operator=(const OXRCursor&) = delete;

    // Takes effect at the next update.
    void SetState(int state) { state_ = state; }
    // The pointer's position from the mouse manager, the cursor set again, the effects run.
    void Update(float dt);
    // Sets the cursor of the current state on the application's window (ApplyTo another).
    void Apply();
    void ApplyTo(WindowHandler* window);
    void OnClick();

    // The cursor file of a state: "cursors/cursor_%.2d.ani" of state + 1.
    static std::string CursorFile(int state);
    // The stock cursor (win32::SystemCursorId) of a state; 0 above 11, where the cursor stays.
    static int SystemCursorOf(int state);

private:
    int state_ = 0;
    std::unique_ptr<part2d::Part2D> click_;
    std::unique_ptr<part2d::Part2D> trail_[2];
    math::Vec2 position_;
    bool enabled_ = true;
    OXRMouseListener listener_{*this};
};

}  // namespace oxr
