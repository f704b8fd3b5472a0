// The state "credits": the lines of scripts/credits.lua scroll up through fifteen text widgets
// ("Credits0".."Credits14"), endlessly, until Esc or the back button returns to the menu. A line
// written "#title" is a heading, "*name" a name; both show without their mark.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/counter.h"
#include "game/states/oxr_menu_state.h"

struct lua_State;

namespace oxr {

class OXRCreditsState : public OXRMenuState {
public:
    static constexpr const char* kName = "credits";
    static constexpr const char* kUIFile = "ui/credits.ui";
    static constexpr const char* kScript = "scripts/credits.lua";
    // The button that leaves the state for the menu.
    static constexpr const char* kBackWidget = "ReturnWidget";
    static constexpr int kSlots = 15;
    // Seconds a line takes from the bottom edge to just above the top.
    static constexpr float kTrip = 7.0f;
    static constexpr float kStartY = 1.0f;
    static constexpr float kEndY = -0.1f;

    enum LineKind { kPlain = 0, kNameLine = 1, kHeading = 2 };
    struct Line {
        std::string text;
        int kind = kPlain;
    };

    OXRCreditsState(camera::FbCamera* camera, const std::string& ui_file,
                    const std::string& enter_script, const std::string& exit_script);

    bool Enter() override;
    bool Exit() override;
    bool Update(float dt) override;
    void OnKeyDown(input::KeyState* key) override;

    // The lines of a credits file; none (logged) when it does not run.
    static std::vector<Line> ReadLines(const std::string& path);
    const std::vector<Line>& GetLines() const { return lines_; }
    // The widget of slot i, or null.
    ui::UIWidget* GetSlotWidget(int i) const { return slots_[size_t(i)].widget; }

private:
    struct Slot {
        ui::UIWidget* widget = nullptr;
        math::Counter counter{kTrip};
    };
    void Fill(Slot& slot);

    std::array<Slot, kSlots> slots_;
    std::vector<Line> lines_;
    size_t next_line_ = 0;
};

OXRCreditsState* GetStateCredits();
// Lua: the class "OXRCreditsState" and the getter "GetStateCredits".
void RegisterOXRCreditsStateLua(lua_State* L);

}  // namespace oxr
