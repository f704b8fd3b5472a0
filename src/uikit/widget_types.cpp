/*
 * Translates widget kinds, events and alignments between numbers and names by indexing constant
 * tables whose order must match the numbering. The range is tested before a number is used as an
 * index, and the pointers handed out refer to string literals, so callers neither free nor keep
 * them alive.
 */
#include "uikit/widget_types.h"

#include "core/string_util.h"
#include "platform/win32/win32_text.h"

namespace ui {

namespace {

// With fewer names than WIDGET_TYPE_COUNT this still compiles and the tail holds null pointers, so
// a new kind needs its name at its own index.
const char* const kTypeNames[WIDGET_TYPE_COUNT] = {
    "widget",   "progress", "slider",     "verslider", "dropdown", "multiline",
    "checkbox", "flash",    "movie",      "partsys",   "part2d",   "calendar",
    "graph",    "polyline", "flexeffect", "list",      "biped",    "drag"};

const char* const kEventNames[EVENT_COUNT] = {
    "on_load",       "gain_focus", "loose_focus", "drag",          "drop",          "mouse_over",
    "mouse_off",     "hoover",     "lmb_click",   "lmb_dbl_click", "lmb_repeat",    "rmb_click",
    "rmb_dbl_click", "rmb_repeat", "lmb_release", "rmb_release",   "slider_change", "clip_ended",
    "text_enter",    "text_input", "selected",    "up_key",        "down_key",      "left_key",
    "right_key",     "tab_key",    "graph_risen", "graph_dropped"};

const char* const kHorizontal[3] = {"center", "left", "right"};
const char* const kVertical[3] = {"center", "top", "bottom"};

}  // namespace

const char* TypeName(int type) {
    return type >= 0 && type < WIDGET_TYPE_COUNT ? kTypeNames[type] : kTypeNames[0];
}

const char* EventName(int event) {
    return event >= 0 && event < EVENT_COUNT ? kEventNames[event] : "unknown";
}

const char* AlignmentName(int index, bool vertical) {
    if (index < 0 || index > 2) return "";
    return vertical ? kVertical[index] : kHorizontal[index];
}

int ParseAlignment(const std::string& name, bool vertical) {
    const char* const* names = vertical ? kVertical : kHorizontal;
    // Only the chosen axis is searched: "bottom" gives 2 vertically but 0 horizontally, the same
    // result as "center".
    for (int i = 0; i < 3; ++i)
        if (win32::EqualsNoCase(name, names[i])) return i;
    return 0;
}

}  // namespace ui
