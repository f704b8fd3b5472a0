// The sounds of the widget toolkit ("button_press", "BUTTON_OVER", "textbox_new_text") go to
// one sound back end: the program's audio back end unless another one is set.
#pragma once

#include <string>

namespace audio {
class Audio;
}

namespace ui {

// Null restores the program's back end.
void SetSoundBackEnd(audio::Audio* back_end);
audio::Audio* GetSoundBackEnd();
// Plays a named sound at volume 1.
void PlayUISound(const std::string& name);

}  // namespace ui
