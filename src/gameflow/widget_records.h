// Records that code above the widget toolkit keeps per widget (transition buttons, popup
// buttons): found by their widget, moved to the same-named widget of a reloaded panel, and
// dropped with a deleted panel.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "uikit/ui_widget.h"

namespace gameflow {

// The record of that widget; null when there is none.
template <class Record>
Record* FindRecord(const std::vector<std::unique_ptr<Record>>& records,
                   const ui::UIWidget* widget) {
    for (const auto& r : records)
        if (r->widget == widget) return r.get();
    return nullptr;
}

// The panel is replaced (null: deleted). A record of a widget in its tree follows the widget of
// the same name in the replacement, where `attach` wires it again; the others are dropped.
template <class Record, class Attach>
void MoveRecordsIn(std::vector<std::unique_ptr<Record>>& records, const ui::UIWidget* panel,
                   ui::UIWidget* replacement, Attach attach) {
    for (auto it = records.begin(); it != records.end();) {
        Record& r = **it;
        if (!r.widget || !r.widget->IsInTree(panel)) {
            ++it;
            continue;
        }
        r.widget = replacement ? replacement->GetWidgetByName(r.widget->GetName()) : nullptr;
        if (!r.widget) {
            it = records.erase(it);
            continue;
        }
        attach(r.widget);
        ++it;
    }
}

}  // namespace gameflow
