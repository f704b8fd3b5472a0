// Lua class "BGScene". It has no constructor: scripts work on the scenes the engine owns.
#include "platform/luaplus/luabind_api.h"

#include "scene/background/bg_scene.h"

namespace background {
namespace lua {

void SetBackground(BGScene& scene, const std::string& image) { scene.SetBackground(image); }
// Through the document interface, as the editors call them.
bool Save(BGScene& scene, const std::string& path) {
    return static_cast<editor::GameBase&>(scene).Save(path);
}
bool Load(BGScene& scene, const std::string& path) {
    return static_cast<editor::GameBase&>(scene).Load(path);
}

}  // namespace lua

void BGScene::RegisterScriptClass(lua_State* L) {
    using namespace luabind;
    module(L)[class_<BGScene>("BGScene")
                  .def("SetBackground", &lua::SetBackground)
                  .def("Save", &lua::Save)
                  .def("Load", &lua::Load)];
}

}  // namespace background
