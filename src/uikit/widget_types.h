// The numbered vocabularies of the widget toolkit: widget kinds (by number and .ui type name),
// widget events (by number and .ui key), text alignments, and the native callbacks that code
// attaches to events and movers.
#pragma once

#include <functional>
#include <string>

namespace ui {

class UIWidget;
class UIMover;

// Widget kinds; the numbers are stored in the type field and reported by GetType.
enum WidgetType {
    WIDGET_PLAIN = 0,
    WIDGET_PROGRESS = 1,
    WIDGET_SLIDER = 2,
    WIDGET_VERSLIDER = 3,
    WIDGET_DROPDOWN = 4,
    WIDGET_MULTILINE = 5,
    WIDGET_CHECKBOX = 6,
    WIDGET_FLASH = 7,
    WIDGET_MOVIE = 8,
    WIDGET_PARTSYS = 9,
    WIDGET_PART2D = 10,
    WIDGET_CALENDAR = 11,
    WIDGET_GRAPH = 12,
    WIDGET_POLYLINE = 13,
    WIDGET_FLEXEFFECT = 14,
    WIDGET_LIST = 15,
    WIDGET_BIPED = 16,
    WIDGET_DRAG = 17,
    WIDGET_TYPE_COUNT = 18,
};

// "widget", "progress", ...; "widget" for numbers outside the table.
const char* TypeName(int type);

// Widget events: indices of a widget's event scripts and callbacks, named as the .ui keys
// ("hoover" and "loose_focus" are spelt as the files spell them).
enum WidgetEvent {
    EVENT_ON_LOAD = 0,
    EVENT_GAIN_FOCUS = 1,
    EVENT_LOOSE_FOCUS = 2,
    EVENT_DRAG = 3,
    EVENT_DROP = 4,
    EVENT_MOUSE_OVER = 5,
    EVENT_MOUSE_OFF = 6,
    EVENT_HOOVER = 7,
    EVENT_LMB_CLICK = 8,
    EVENT_LMB_DBL_CLICK = 9,
    EVENT_LMB_REPEAT = 10,
    EVENT_RMB_CLICK = 11,
    EVENT_RMB_DBL_CLICK = 12,
    EVENT_RMB_REPEAT = 13,
    EVENT_LMB_RELEASE = 14,
    EVENT_RMB_RELEASE = 15,
    EVENT_SLIDER_CHANGE = 16,
    EVENT_CLIP_ENDED = 17,
    EVENT_TEXT_ENTER = 18,
    EVENT_TEXT_INPUT = 19,
    EVENT_SELECTED = 20,
    EVENT_UP_KEY = 21,
    EVENT_DOWN_KEY = 22,
    EVENT_LEFT_KEY = 23,
    EVENT_RIGHT_KEY = 24,
    EVENT_TAB_KEY = 25,
    EVENT_GRAPH_RISEN = 26,
    EVENT_GRAPH_DROPPED = 27,
    EVENT_COUNT = 28,
};

// "on_load" .. "graph_dropped"; "unknown" outside 0..27.
const char* EventName(int event);

// Horizontal: 0 "center", 1 "left", 2 "right". Vertical: 0 "center", 1 "top", 2 "bottom".
const char* AlignmentName(int index, bool vertical);
// Case-insensitive; anything that is none of the three names gives 0 (centre).
int ParseAlignment(const std::string& name, bool vertical);

// A native event handler, called with the event index and the widget (an empty function is
// unset). The object it works on is captured by the caller, who keeps it alive while set.
using EventCallback = std::function<void(int event, UIWidget* widget)>;
// Called when a mover finishes.
using MoverCallback = std::function<void(UIMover* mover)>;

}  // namespace ui
