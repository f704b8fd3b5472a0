// The credits screen: ui/credits.ui, whose 17 text widgets Credits0..Credits16 scroll the lines
// of scripts/credits.lua from the bottom of the screen to the top, endlessly. Each line takes
// 7 s to cross; the slots are staggered by 7/17 s, and a slot leaving the top comes back at the
// bottom with the next line. scripts/credits.lua defines CREDITS, an array of strings; a
// string starting with '*' or '#' is a heading, shown without the mark in a warm tint.
#pragma once

#include <string>
#include <vector>

#include "core/counter.h"
#include "core/data_limits.h"
#include "gameflow/game_state.h"

namespace gameflow {

class CreditState : public UIState {
public:
    static constexpr int kSlots = 17;
    static constexpr float kLineSeconds = 7.0f;
    static constexpr const char* kScreen = "ui/credits.ui";
    static constexpr const char* kScript = "scripts/credits.lua";
    // Positions of the credits file read (core/data_limits.h); later ones are dropped.
    static constexpr long long kMaxLines = limits::kCreditLines;

    struct Slot {
        ui::UIWidget* widget = nullptr;
        math::Counter timer;
        int line = -1;  // shown in the widget; -1 before the first
    };
    struct Line {
        std::string text;
        bool heading = false;
    };

    explicit CreditState(camera::FbCamera* camera);

    // Reads the credits and starts the slots; false (logged) when the script does not run.
    bool Enter() override;
    bool Exit() override;
    bool Update(float dt) override;

    const Slot& GetSlot(int index) const { return slots_[index]; }
    const std::vector<Line>& GetLines() const { return lines_; }
    int GetNextLine() const { return next_line_; }

    void OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) override;

private:
    // The next line of the list into the slot's widget (the list repeats).
    void GiveNextLine(Slot& slot);
    void ShowLine(const Slot& slot);

    Slot slots_[kSlots];
    std::vector<Line> lines_;
    int next_line_ = 0;
    float end_y_ = 0.0f;
    float start_y_ = 1.0f;
};

}  // namespace gameflow
