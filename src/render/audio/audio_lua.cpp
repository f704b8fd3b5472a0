// Lua class "Audio": the back end's sound and volume calls for scripts.
#include "render/audio/audio.h"

#include "platform/luaplus/luabind_api.h"

namespace audio {
namespace {

int LuaPlaySoundEvent(Audio& audio, const std::string& name, float volume) {
    return audio.PlaySound(name, volume);
}

int LuaPlaySound(Audio& audio, const std::string& name, float volume) {
    return audio.PlaySound(name, volume);
}

int LuaPlayMusic(Audio& audio, const std::string& name, float volume, bool loop) {
    return audio.PlayMusic(name, volume, loop);
}

void LuaStopSound(Audio& audio, int channel) { audio.StopSound(channel); }

void LuaStopAll(Audio& audio) { audio.StopAll(); }

void LuaSetSFXVolume(Audio& audio, int volume) { audio.SetSFXVolume(volume); }

void LuaSetMusicVolume(Audio& audio, int volume) { audio.SetMusicVolume(volume); }

}  // namespace

void Audio::BindLua(lua_State* L) {
    using namespace luabind;
    module(L)[class_<Audio>("Audio")
                  .def("PlaySoundEvent", &LuaPlaySoundEvent)
                  .def("PlayMusic", &LuaPlayMusic)
                  .def("StopSound", &LuaStopSound)
                  .def("StopAll", &LuaStopAll)
                  .def("PlaySound", &LuaPlaySound)
                  .def("SetSFXVolume", &LuaSetSFXVolume)
                  .def("SetMusicVolume", &LuaSetMusicVolume)
                  .def("GetSFXVolume", &Audio::GetSFXVolume)
                  .def("GetMusicVolume", &Audio::GetMusicVolume)
                  .def("PlaySegment", &Audio::PlaySegment)];
}

}  // namespace audio
