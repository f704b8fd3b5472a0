// Lua class "GameRMS" and the global "GetRMS".
#include "core/game_rms.h"

#include "platform/luaplus/luabind_api.h"

namespace {

void LuaLoad(GameRMS& rms) { rms.Load(); }
void LuaSave(GameRMS& rms) { rms.Save(); }
bool LuaAddProfile(GameRMS& rms, const std::string& name, const std::string& language,
                   const std::string& location) {
    return rms.AddProfile(name, language, location);
}
bool LuaIsValidProfileName(GameRMS& rms, const std::string& name) {
    return rms.IsValidProfileName(name);
}

}  // namespace

void GameRMS::RegisterScriptClass(lua_State* L) {
    using namespace luabind;
    module(L)[class_<GameRMS>("GameRMS")
                  .def("Load", &LuaLoad)
                  .def("Save", &LuaSave)
                  .def("Reset", &GameRMS::Reset)
                  .def("IsUseFullscreenEnabled", &GameRMS::IsUseFullscreenEnabled)
                  .def("SetUseFullscreenEnabled", &GameRMS::SetUseFullscreenEnabled)
                  .def("GetSoundVolume", &GameRMS::GetSoundVolume)
                  .def("SetSoundVolume", &GameRMS::SetSoundVolume)
                  .def("GetMusicVolume", &GameRMS::GetMusicVolume)
                  .def("SetMusicVolume", &GameRMS::SetMusicVolume)
                  .def("IsOpen", &GameRMS::IsOpen)
                  .def("SetOpen", &GameRMS::SetOpen)
                  .def("IsCleared", &GameRMS::IsCleared)
                  .def("GetScore", &GameRMS::GetScore)
                  .def("SetScore", &GameRMS::SetScore)
                  .def("GetRank", &GameRMS::GetRank)
                  .def("SetRank", &GameRMS::SetRank)
                  .def("GetInt", &GameRMS::GetInt)
                  .def("SetInt", &GameRMS::SetInt)
                  .def("GetTrophyValue", &GameRMS::GetTrophyValue)
                  .def("SetTrophyValue", &GameRMS::SetTrophyValue)
                  .def("IsCheating", &GameRMS::IsCheating)
                  .def("AddProfile", &LuaAddProfile)
                  .def("SetProfile", &GameRMS::SetProfile)
                  .def("DeleteProfile", &GameRMS::DeleteProfile)
                  .def("GetName", &GameRMS::GetName)
                  .def("GetNameFromID", &GameRMS::GetNameFromID)
                  .def("GetLocation", &GameRMS::GetLocation)
                  .def("GetLocationFromID", &GameRMS::GetLocationFromID)
                  .def("GetLanguage", &GameRMS::GetLanguage)
                  .def("GetLanguageFromID", &GameRMS::GetLanguageFromID)
                  .def("SetLanguage", &GameRMS::SetLanguage)
                  .def("GetProfileC", &GameRMS::GetProfileC)
                  .def("GetMaxProfileC", &GameRMS::GetMaxProfileC)
                  .def("GetCurrentProfile", &GameRMS::GetCurrentProfile)
                  .def("ProfileValid", &GameRMS::ProfileValid)
                  .def("IsValidProfileName", &LuaIsValidProfileName)
                  .def("ProfileNameExists", &GameRMS::ProfileNameExists),
              def("GetRMS", &GetRMS)];
}
