// Lua class "AudioManager" and the global "GetAudioMan".
#include "render/audio/audio_manager.h"

#include "platform/luaplus/luabind_api.h"

namespace audio {
namespace {

AudioManager* LuaGetAudioMan() { return &AudioManager::GetInstance(); }

}  // namespace

void AudioManager::BindLua(lua_State* L) {
    using namespace luabind;
    // No constructor is registered, so a script cannot create a manager and gets one only through
    // GetAudioMan. The bound operations take names, or nothing in the case of ResumeCurrent; the
    // index-based ones, such as PlayTheme, stay on the C++ side, so scripts never hold catalogue
    // indices that could go out of range.
    module(L)[class_<AudioManager>("AudioManager")
                  .def("SetTheme", &AudioManager::SetTheme)
                  .def("SetSting", &AudioManager::SetSting)
                  .def("PlaySound", &AudioManager::PlaySound)
                  .def("PlaySoundWithBias", &AudioManager::PlaySoundWithBias)
                  .def("ChangeEventVolume", &AudioManager::ChangeEventVolume)
                  .def("PlayLoop", &AudioManager::PlayLoop)
                  .def("StopLoop", &AudioManager::StopLoop)
                  .def("ResumeCurrent", &AudioManager::ResumeCurrent)
                  .def("IsEventPlaying", &AudioManager::IsEventPlaying)
                  .def("IsLoopActive", &AudioManager::IsLoopActive),
              def("GetAudioMan", &LuaGetAudioMan)];
}

}  // namespace audio
