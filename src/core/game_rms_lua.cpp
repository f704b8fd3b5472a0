// Lua class "GameRMS" and the global "GetRMS".
#include "core/game_rms.h"

#include "platform/luaplus/luabind_api.h"

namespace {

// Bound to scripts as GameRMS:Save. luabind takes a free function whose first parameter is the
// object as a method, so a script writes rms:Save() with no arguments and gets no result, whatever
// the C++ Save returns.
void LuaSave(GameRMS& rms) { rms.Save(); }

}  // namespace

// Must run on a Lua state before any script there calls GetRMS, since luabind can hand a GameRMS
// to Lua only once its class is registered in that state. No constructor is bound, so a script
// cannot create a GameRMS and gets hold of one through GetRMS.
void GameRMS::RegisterScriptClass(lua_State* L) {
    using namespace luabind;
    // module(L) without a name puts both entries in the global table. The strings are what scripts
    // call, so renaming a C++ method leaves scripts working while changing a string breaks them.
    // luabind deduces arguments and result from each method pointer, so a method that gains an
    // overload needs a cast here to pick one.
    module(L)[class_<GameRMS>("GameRMS")
                  .def("Load", &GameRMS::Load)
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
                  .def("AddProfile", &GameRMS::AddProfile)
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
                  .def("IsValidProfileName", &GameRMS::IsValidProfileName)
                  .def("ProfileNameExists", &GameRMS::ProfileNameExists),
              def("GetRMS", &GetRMS)];
}
