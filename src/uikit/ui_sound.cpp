/*
 * Sends widget sounds to the back end that was set, or to the BassAudio instance while none is
 * set.
 */
#include "uikit/ui_sound.h"

#include "render/audio/bass_audio.h"

namespace ui {

namespace {
audio::Audio* g_back_end = nullptr;
}

void SetSoundBackEnd(audio::Audio* back_end) { g_back_end = back_end; }

audio::Audio* GetSoundBackEnd() {
    return g_back_end ? g_back_end : &audio::BassAudio::GetInstance();
}

void PlayUISound(const std::string& name) { GetSoundBackEnd()->PlaySound(name, 1.0f); }

}  // namespace ui
