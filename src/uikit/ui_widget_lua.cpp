// Lua class "Widget".
#include "platform/luaplus/luabind_api.h"
#include "platform/luaplus/track_live_objects.h"

#include "uikit/ui_lua.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_progress.h"
#include "uikit/widgets/ui_slider.h"

namespace ui {
namespace {

// Returned by value, so a script that changes the vector does not move the widget; it has to call
// SetPosition with the result.
math::Vec2 GetPosition(UIWidget& w) { return w.GetPosition(); }
math::Vec2 GetSize(UIWidget& w) { return w.GetSize(); }
// Handed over as a double, which holds every 32-bit whole number exactly, so no bit of a 32-bit
// colour is lost in the conversion.
double GetColor(UIWidget& w) { return double(w.GetColor()); }
double GetTextColor(UIWidget& w) { return double(w.GetTextColor()); }

// Widgets go to scripts as handles: one freed no longer reaches anything.
template <class W>
luaplus::Held<W> Hand(W* widget) {
    // W decides which type the script sees, while Of always gets UIWidget. That is the type
    // RegisterWidgetLua passes to TrackLiveObjects, so sliders, progress bars and check boxes are
    // followed through their base and need no tracking of their own here.
    return luaplus::Held<W>::template Of<UIWidget>(widget);
}
luaplus::Held<UIWidget> GetParent(UIWidget& w) { return Hand(w.GetParent()); }
luaplus::Held<UIWidget> GetWidgetByName(UIWidget& w, const std::string& name) {
    return Hand(w.GetWidgetByName(name));
}
// The handle keeps the derived type, unlike the one from GetKind, which is always a plain UIWidget
// handle.
luaplus::Held<UISlider> GetSliderByName(UIWidget& w, const std::string& name) {
    return Hand(w.GetSliderByName(name));
}
luaplus::Held<UIProgress> GetProgressByName(UIWidget& w, const std::string& name) {
    return Hand(w.GetProgressByName(name));
}
luaplus::Held<UICheckBox> GetCheckBoxByName(UIWidget& w, const std::string& name) {
    return Hand(w.GetCheckBoxByName(name));
}
// Kind is a template argument so that each instance is an ordinary function of widget and name,
// the form def can bind. One body thus serves all the Get...ByName entries that differ only in the
// kind they ask for.
template <int Kind>
luaplus::Held<UIWidget> GetKind(UIWidget& w, const std::string& name) {
    return Hand(w.GetTypedByName(name, Kind));
}
// The registration below ties 0 to the off picture, 1 to over and 2 to click. These are the same
// indexes the pointer handlers put into state_, so the two have to change together.
template <int State>
void SetStateImage(UIWidget& w, const std::string& image) {
    w.SetImage(State, image);
}
void SetAllImage(UIWidget& w, const std::string& image) {
    // Covers the three states that SetStateImage is registered for; a further state would need
    // this bound raised.
    for (int i = 0; i < 3; ++i) w.SetImage(i, image);
}
// A text a script sets is kept on what data keeps, until the widget's text is set again.
void SetTextOfScript(UIWidget& w, const std::string& text) {
    // The text has to be set first: setting a text ends the hold on the one before, so a hold
    // taken earlier would be dropped again by this call.
    w.SetText(text);
    w.HoldText(luaplus::DataMade::Take());
}
// Stores only the script of the event. A C++ callback on the same event stays in place and runs
// before the script, and an empty string takes the script away.
template <int Event>
void SetEvent(UIWidget& w, const std::string& script) {
    w.SetEventScript(Event, script);
}

}  // namespace

// Makes the Widget class known to one Lua state, so it has to run for that state before a script
// there uses a widget.
void RegisterWidgetLua(lua_State* L) {
    using namespace luabind;
    // A widget goes with its panel while scripts may still hold it.
    luaplus::TrackLiveObjects<UIWidget>();
    // With no name given to module, the class lands among the globals. The strings are what
    // scripts call, so even odd spellings such as SetLooseFocusEvent and SetMouseHooverEvent must
    // stay as they are. Free functions take the widget as their first parameter, and a script
    // calls them like methods, as in w:GetParent(). Members are bound directly where their own
    // signature will do; the wrappers above step in where a result has to become a copy, a double
    // or a handle, or where a template argument fixes an index.
    module(L)[class_<UIWidget>("Widget")
                  .def("GetName", &UIWidget::GetName)
                  .def("GetType", &UIWidget::GetType)
                  .def("SetPosition", &UIWidget::SetPosition)
                  .def("GetPosition", &GetPosition)
                  .def("SetPositionRelativeToParent", &UIWidget::SetPositionRelativeToParent)
                  .def("SetSize", &UIWidget::SetSize)
                  .def("GetSize", &GetSize)
                  .def("SetColor", &UIWidget::SetColor)
                  .def("GetColor", &GetColor)
                  .def("SetScale", &UIWidget::SetScale)
                  .def("GetScale", &UIWidget::GetScale)
                  .def("SetRotation", &UIWidget::SetRotation)
                  .def("GetRotation", &UIWidget::GetRotation)
                  .def("SetCanDrag", &UIWidget::SetCanDrag)
                  .def("GetCanDrag", &UIWidget::GetCanDrag)
                  .def("SetIsActive", &UIWidget::SetIsActive)
                  .def("GetIsActive", &UIWidget::GetIsActive)
                  .def("SetIsVisible", &UIWidget::SetIsVisible)
                  .def("GetIsVisible", &UIWidget::GetIsVisible)
                  .def("Tick", &UIWidget::Tick)
                  .def("SetFont", &UIWidget::SetFont)
                  .def("GetFont", &UIWidget::GetFont)
                  .def("SetText", &SetTextOfScript)
                  .def("AppendText", &UIWidget::AppendText)
                  .def("TrimSpaces", &UIWidget::TrimSpaces)
                  .def("GetText", &UIWidget::GetText)
                  .def("SetTextColor", &UIWidget::SetTextColor)
                  .def("GetTextColor", &GetTextColor)
                  .def("SelectAllText", &UIWidget::SelectAllText)
                  .def("SetCanEdit", &UIWidget::SetCanEdit)
                  .def("GetCanEdit", &UIWidget::GetCanEdit)
                  .def("DeleteChild", &UIWidget::DeleteChild)
                  .def("RenameWidget", &UIWidget::RenameWidget)
                  .def("GetParent", &GetParent)
                  .def("GetWidgetByName", &GetWidgetByName)
                  .def("GetSliderByName", &GetSliderByName)
                  .def("GetProgressByName", &GetProgressByName)
                  .def("GetMultiLineByName", &GetKind<WIDGET_MULTILINE>)
                  .def("GetDropDownByName", &GetKind<WIDGET_DROPDOWN>)
                  .def("GetCheckBoxByName", &GetCheckBoxByName)
                  .def("GetFlashWidgetByName", &GetKind<WIDGET_FLASH>)
                  .def("GetPartWidgetByName", &GetKind<WIDGET_PART2D>)
                  .def("GetMovieWidgetByName", &GetKind<WIDGET_MOVIE>)
                  .def("GetListWidgetByName", &GetKind<WIDGET_LIST>)
                  .def("GetBipedWidgetByName", &GetKind<WIDGET_BIPED>)
                  .def("GetDragWidgetByName", &GetKind<WIDGET_DRAG>)
                  .def("SetOffImage", &SetStateImage<0>)
                  .def("SetOverImage", &SetStateImage<1>)
                  .def("SetClickImage", &SetStateImage<2>)
                  .def("SetAllImage", &SetAllImage)
                  .def("SetGainFocusEvent", &SetEvent<EVENT_GAIN_FOCUS>)
                  .def("SetLooseFocusEvent", &SetEvent<EVENT_LOOSE_FOCUS>)
                  .def("SetOnDragEvent", &SetEvent<EVENT_DRAG>)
                  .def("SetOnDropEvent", &SetEvent<EVENT_DROP>)
                  .def("SetMouseOverEvent", &SetEvent<EVENT_MOUSE_OVER>)
                  .def("SetMouseOffEvent", &SetEvent<EVENT_MOUSE_OFF>)
                  .def("SetMouseHooverEvent", &SetEvent<EVENT_HOOVER>)
                  .def("SetClickLMBEvent", &SetEvent<EVENT_LMB_CLICK>)
                  .def("SetClickRMBEvent", &SetEvent<EVENT_RMB_CLICK>)
                  .def("SetRepeatLMBEvent", &SetEvent<EVENT_LMB_REPEAT>)
                  .def("SetRepeatRMBEvent", &SetEvent<EVENT_RMB_REPEAT>)
                  .def("SetDblClickLMBEvent", &SetEvent<EVENT_LMB_DBL_CLICK>)
                  .def("SetDblClickRMBEvent", &SetEvent<EVENT_RMB_DBL_CLICK>)
                  .def("SetReleaseLMBEvent", &SetEvent<EVENT_LMB_RELEASE>)
                  .def("SetReleaseRMBEvent", &SetEvent<EVENT_RMB_RELEASE>)
                  .def("SetClipEndedEvent", &SetEvent<EVENT_CLIP_ENDED>)
                  .def("SetTextEnterEvent", &SetEvent<EVENT_TEXT_ENTER>)
                  .def("SetTextSelectedEvent", &SetEvent<EVENT_SELECTED>)
                  .def("ClearMovers", &UIWidget::ClearMovers)
                  .def("DeleteMovers", &UIWidget::DeleteMovers)
                  .def("FitToRect", &UIWidget::FitToRect)
                  .def("SetOverMode", &UIWidget::SetOverMode)
                  .def("GetOverMode", &UIWidget::GetOverMode)
                  .def("SetBlockAllEvents", &UIWidget::SetBlockAllEvents)
                  .def("HasAnimation", &UIWidget::HasAnimation)];
}

}  // namespace ui
