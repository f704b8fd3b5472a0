// Lua class "Audio": the back end's sound and volume calls for scripts.
#include "render/audio/audio.h"

#include "platform/luaplus/luabind_api.h"

namespace audio {
// Call once the Lua state is open and luabind is set up in it, before scripts use the class.
void Audio::BindLua(lua_State* L) {
    using namespace luabind;
    // PlaySoundEvent and PlaySound are two script names for one method. The virtual methods bound
    // here run the derived back end's override. Giving one of them an overload would make its
    // address ambiguous and need a cast.
    module(L)[class_<Audio>("Audio")
                  .def("PlaySoundEvent", &Audio::PlaySound)
                  .def("PlayMusic", &Audio::PlayMusic)
                  .def("StopSound", &Audio::StopSound)
                  .def("StopAll", &Audio::StopAll)
                  .def("PlaySound", &Audio::PlaySound)
                  .def("SetSFXVolume", &Audio::SetSFXVolume)
                  .def("SetMusicVolume", &Audio::SetMusicVolume)
                  .def("GetSFXVolume", &Audio::GetSFXVolume)
                  .def("GetMusicVolume", &Audio::GetMusicVolume)
                  .def("PlaySegment", &Audio::PlaySegment)];
}

}  // namespace audio
