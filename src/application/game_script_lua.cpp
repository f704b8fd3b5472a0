// Lua class "Script" (the file dialogs) and the global functions of the script glue.
#include "application/game_script.h"

#include "platform/luaplus/luabind_api.h"

// Binds the dialog object. No constructor is registered, so scripts reach it through GetScript,
// which hands out the application's own object. The hook and the last request are not bound and
// stay on the C++ side.
void RegisterScriptGlueLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<GameScript>("Script")
                  .def("GetSaveFileEx", &GameScript::GetSaveFileEx)
                  .def("GetOpenFileEx", &GameScript::GetOpenFileEx)
                  .def("GetSaveFile", &GameScript::GetSaveFile)
                  .def("GetOpenFile", &GameScript::GetOpenFile),
              def("GetScript", &script::GetScript)];
}

// Binds the free functions of the script namespace as globals, since module gets no name. Each
// keeps its C++ parameter list, so a change to a signature in the header also changes what scripts
// have to pass. GetFontLanguage, GetFontCharset and GetFontLineOffset are left unbound.
void RegisterScriptFunctionsLua(lua_State* L) {
    using namespace luabind;
    module(L)
        [def("FormatCommaNumber", &script::FormatCommaNumber),
         def("ResetFonts", &script::ResetFonts), def("SetLocale", &script::SetLocale),
         def("ForceRedraw", &script::ForceRedraw),
         def("StartPlayTestSound", &script::StartPlayTestSound),
         def("ForceSave", &script::ForceSave), def("ReloadImages", &script::ReloadImages),
         def("ToggleFilter", &script::ToggleFilter), def("TakeScreenshot", &script::TakeScreenshot),
         def("SetFontColorMask", &script::SetFontColorMask),
         def("SetFontBorder", &script::SetFontBorder), def("ResizeFont", &script::ResizeFont),
         def("CreateFont", &script::CreateFont), def("IsFullscreenMode", &script::IsFullscreenMode),
         def("WindowedMode", &script::WindowedMode), def("FullScreenMode", &script::FullScreenMode),
         def("HardQuitGame", &script::HardQuitGame),
         def("LoadDefaultLanguage", &script::LoadDefaultLanguage),
         def("LoadLanguage", &script::LoadLanguage)];
}
