/*
 * Rolls a list of text lines upwards without end. The lines are read once, at construction, from a
 * Lua table; Enter hands the first of them to a fixed set of widgets with staggered countdowns.
 * Update places each widget by its own countdown and, when that runs out, sends it back to the
 * bottom with the next line. All slots draw from one shared index, next_line_, so the text keeps
 * its order only while slots are refilled in the order they arrive.
 */
#include "game/states/oxr_credits_state.h"

#include <algorithm>

#include "core/log.h"
#include "core/script_rows.h"
#include "core/state_holder.h"
#include "gameflow/credit_state.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "shell/console.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace oxr {

namespace {

constexpr int kCreditsKeyEsc = 27;

void BackToMenu() { GetConsole().Do("GoToState('menu');", "the credits, back to the menu"); }

}  // namespace

OXRCreditsState::OXRCreditsState(camera::FbCamera* camera, const std::string& ui_file,
                                 const std::string& enter_script, const std::string& exit_script)
    : OXRMenuState(camera, ui_file, enter_script, exit_script), lines_(ReadLines(kScript)) {
    asks_for_player_ = false;
}

std::vector<OXRCreditsState::Line> OXRCreditsState::ReadLines(const std::string& path) {
    std::vector<Line> lines;
    const script::DataFileScope checked(path);
    script::StateHolder holder;
    if (!holder.Load(path)) {
        VT_LOG(MSG_ERROR, "Unable to load Credits !");
        return lines;
    }
    script::ForEachRow(
        holder.GetObject("CREDITS"), "CREDITS",
        [&lines](const script::LuaObject& entry, long long at) {
            // Positions count from 1. The limit also bounds the resize below, which would
            // otherwise allocate as many lines as a stray large position asks for.
            if (at > gameflow::CreditState::kMaxLines) {
                script::DataFileScope::Report(
                    "", "is past the credits' " + std::to_string(gameflow::CreditState::kMaxLines) +
                            " lines; dropped");
                return;
            }
            // A position without a line is an empty line.
            lines.resize(size_t(at) - 1);
            // With one line read and the next at position 4, the resize pads the list to 3 entries
            // and this line becomes index 3. Positions must come in ascending order, since a
            // resize to a smaller size would cut off lines already read.
            Line line;
            line.text = entry.IsString() ? entry.GetString() : std::string();
            if (!line.text.empty() && (line.text[0] == '#' || line.text[0] == '*')) {
                line.kind = line.text[0] == '#' ? kHeading : kNameLine;
                line.text.erase(0, 1);
            }
            lines.push_back(std::move(line));
        },
        gameflow::CreditState::kMaxLines);
    holder.CloseState();
    return lines;
}

void OXRCreditsState::Fill(Slot& slot) {
    // The empty check also guards the modulo below against a size of zero.
    if (!slot.widget || lines_.empty()) return;
    const Line& line = lines_[next_line_];
    slot.widget->SetText(line.text);
    slot.widget->SetFont(line.kind == kHeading ? "BigFont" : "StoryText2");
    next_line_ = (next_line_ + 1) % lines_.size();
}

bool OXRCreditsState::Enter() {
    next_line_ = 0;
    GetBackground().SetEditorKey(0);
    const bool entered = OXRMenuState::Enter();
    SetWidgetCallback(kBackWidget, ui::EVENT_LMB_RELEASE, [](int, ui::UIWidget*) { BackToMenu(); });
    if (GetPanels().empty()) return entered;
    ui::UIWidget* panel = GetPanels().front();
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots_[size_t(i)];
        slot.widget = panel->GetWidgetByName("Credits" + std::to_string(i));
        // The lines rise from the bottom one after another, the first line first: slot i waits
        // i fifteenths of a trip below the edge before it starts.
        slot.counter.total = kTrip;
        // Slot 3 begins with 7 + 7 * 3 / 15 = 8.4 seconds left and so rests for 1.4 seconds.
        slot.counter.remaining = kTrip + kTrip * float(i) / float(kSlots);
        if (!slot.widget) continue;
        slot.widget->SetPosition({slot.widget->GetLocalPosition().x, kStartY});
        Fill(slot);
    }
    return entered;
}

bool OXRCreditsState::Update(float dt) {
    const bool updated = OXRMenuState::Update(dt);
    for (Slot& slot : slots_) {
        if (!slot.widget) continue;
        slot.counter.Step(dt);
        if (slot.counter.remaining < 0.0f) {
            // Adding a trip instead of setting it keeps the overshoot, so the gaps between lines
            // do not drift: -0.02 becomes 6.98.
            slot.counter.remaining += kTrip;
            Fill(slot);
        }
        // More than a trip left gives a negative t, clamped to 0, which holds the line at the
        // bottom. With 3.5 seconds left t is 0.5 and y is 1 - 0.55 = 0.45.
        const float t = std::clamp(1.0f - slot.counter.remaining / kTrip, 0.0f, 1.0f);
        slot.widget->SetPosition(
            {slot.widget->GetLocalPosition().x, kStartY + t * (kEndY - kStartY)});
    }
    return updated;
}

bool OXRCreditsState::Exit() {
    const bool left = OXRMenuState::Exit();
    gameflow::UIPopupManager::GetInstance()->HideAllPopups(true);
    next_line_ = 0;
    return left;
}

void OXRCreditsState::OnKeyDown(input::KeyState* key) {
    if (key && key->code == kCreditsKeyEsc) BackToMenu();
}

OXRCreditsState* GetStateCredits() {
    return gameflow::FindState<OXRCreditsState>(OXRCreditsState::kName);
}

}  // namespace oxr
