/*
 * Reads the credit lines from a script on entry and scrolls them through a fixed set of text
 * widgets. Enter fills the line list and deals the first lines to the slots; Update moves each
 * slot by its timer and calls GiveNextLine when the timer runs out. next_line_ is the one cursor
 * shared by the slots, so lines go out in list order whichever slot asks.
 */
#include "gameflow/credit_state.h"

#include "core/log.h"
#include "core/script_rows.h"
#include "uikit/ui_widget.h"

namespace gameflow {

CreditState::CreditState(camera::FbCamera* camera)
    : UIState(camera, kScreen, std::string(), std::string()) {}

bool CreditState::Enter() {
    next_line_ = 0;
    UIState::Enter();
    // Slots are emptied before the script is read, so a failed load leaves no widget for Update to
    // move.
    for (Slot& slot : slots_) {
        slot.widget = nullptr;
        slot.line = -1;
        slot.timer.Set(kLineSeconds);
    }
    lines_.clear();
    {
        const script::DataFileScope checked(kScript);
        std::unique_ptr<script::LuaState> state = script::CreateLuaState();
        if (!state || !script::LoadScript(state.get(), kScript)) {
            VT_LOG(MSG_ERROR, "Unable to load Credits !");
            return false;
        }
        bool heading = false;
        script::ForEachRow(
            script::GetGlobal(state.get(), "CREDITS"), "CREDITS",
            [this, &heading](const script::LuaObject& entry, long long at) {
                // Tested before the gaps are filled: a row at position one billion would otherwise
                // add that many empty lines.
                if (at > kMaxLines) {
                    script::DataFileScope::Report(
                        "",
                        "is past the credits' " + std::to_string(kMaxLines) + " lines; dropped");
                    return;
                }
                // A position without a line is an empty line.
                while ((long long)lines_.size() + 1 < at)
                    lines_.push_back(Line{std::string(), heading});
                std::string text;
                // Anything but a string is an empty line that keeps the
                // previous kind.
                if (entry.IsString()) {
                    text = entry.GetString();
                    heading = !text.empty() && (text[0] == '*' || text[0] == '#');
                    if (heading) text.erase(0, 1);
                }
                lines_.push_back(Line{text, heading});
            },
            kMaxLines);
    }
    if (panels_.empty()) return true;
    for (int s = 0; s < kSlots; ++s) {
        Slot& slot = slots_[s];
        slot.widget = ui::GetWidgetByNameF(panels_.front(), "Credits%i", s);
        slot.timer.total = kLineSeconds;
        // Slot 0 starts with 0 s left, slot 1 with about 0.41 s and slot 16 with about 6.59 s, so
        // the timers run out one after another in slot order.
        slot.timer.remaining = float(s) * kLineSeconds / float(kSlots);
        if (slot.widget) {
            slot.widget->SetPosition(math::Vec2(0.0f, 1.0f));
            GiveNextLine(slot);
        }
    }
    return true;
}

bool CreditState::Exit() {
    UIState::Exit();
    next_line_ = 0;
    return true;
}

void CreditState::GiveNextLine(Slot& slot) {
    // With an empty list next_line_ and the size are both 0, so nothing is given and no line is
    // indexed.
    if (!slot.widget || next_line_ >= int(lines_.size())) return;
    slot.line = next_line_;
    ShowLine(slot);
    // With 20 lines, index 19 is followed by 0.
    if (++next_line_ >= int(lines_.size())) next_line_ = 0;
}

void CreditState::ShowLine(const Slot& slot) {
    if (!slot.widget || slot.line < 0 || slot.line >= int(lines_.size())) return;
    const Line& line = lines_[size_t(slot.line)];
    slot.widget->SetText(line.text);
    if (line.heading)
        slot.widget->SetTextColor(1.0f, 1.0f, 0.5f, 1.0f);
    else
        slot.widget->SetTextColor(1.0f, 1.0f, 1.0f, 1.0f);
}

bool CreditState::Update(float dt) {
    UIState::Update(dt);
    for (Slot& slot : slots_) {
        if (!slot.widget) continue;
        slot.timer.Step(dt);
        if (slot.timer.remaining < 0.0f) {
            slot.timer.remaining = slot.timer.total;
            GiveNextLine(slot);
        }
        const float p = slot.timer.GetProgress();
        slot.widget->SetPosition(
            math::Vec2(slot.widget->GetLocalPosition().x, start_y_ + p * (end_y_ - start_y_)));
    }
    return true;
}

void CreditState::OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) {
    // A reloaded screen takes over the lines where the slots are.
    for (Slot& slot : slots_) {
        // Widgets outside the old panel stay as they are. The new one is found by the old one's
        // name, so the old widget must still exist during this call.
        if (!slot.widget || !slot.widget->IsInTree(old_panel)) continue;
        slot.widget = replacement ? replacement->GetWidgetByName(slot.widget->GetName()) : nullptr;
        ShowLine(slot);
    }
    UIState::OnPanelReplaced(old_panel, replacement);
}

}  // namespace gameflow
