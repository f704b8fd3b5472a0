// Lua classes of the movie and Flash widgets, both named "SliderWidget" as the other small
// kinds are: each object keeps its own class's methods.
#include "platform/luaplus/luabind_api.h"

#include "uikit/ui_lua.h"
#include "uikit/widgets/ui_moviewidget.h"

namespace ui {

void RegisterMovieLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<UIMovieWidget, UIWidget>("SliderWidget")
                  .def("SetClip", &UIMovieWidget::SetClip)
                  .def("Reset", &UIMovieWidget::Reset)
                  .def("SetLoop", &UIMovieWidget::SetLoop)
                  .def("IsLooping", &UIMovieWidget::IsLooping)
                  .def("IsPaused", &UIMovieWidget::IsPaused)
                  .def("PauseClip", &UIMovieWidget::PauseClip)];
    module(L)[class_<UIFlashWidget, UIWidget>("SliderWidget")
                  .def("SetFlashClip", &UIFlashWidget::SetFlashClip)
                  .def("Reset", &UIFlashWidget::Reset)
                  .def("SetLoop", &UIFlashWidget::SetLoop)
                  .def("IsLooping", &UIFlashWidget::IsLooping)
                  .def("IsPaused", &UIFlashWidget::IsPaused)
                  .def("PauseClip", &UIFlashWidget::PauseClip)];
}

}  // namespace ui
