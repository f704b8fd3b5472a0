// Records that code above the widget toolkit keeps per widget (transition buttons, popup
// buttons): found by their widget, and dropped with the panel that held it.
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

// Erases the records whose widget lies in the panel's tree (the panel is about to go).
template <class Record>
void DropRecordsIn(std::vector<std::unique_ptr<Record>>& records, const ui::UIWidget* panel) {
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [panel](const std::unique_ptr<Record>& r) {
                                     return r->widget && r->widget->IsInTree(panel);
                                 }),
                  records.end());
}

}  // namespace gameflow
