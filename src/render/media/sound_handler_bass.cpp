/*
 * Keeps a list of sample handles and hands out positions in it as sound ids. Creation appends a
 * zero handle, and playback reaches the library only for a nonzero one. Slots are not erased, so
 * an id keeps its meaning for the handler's life.
 */
#include "render/media/sound_handler_bass.h"

#include <cstdio>

#include "platform/bass/bass.h"
#include "platform/swf/swf.h"

namespace gameswf {

int sound_handler_bass::CreateSound(const void*, size_t, int, swf::SoundFormat, int, bool) {
    if (!enabled) return 0;
    swf::Log(true, "Unable to load sound\n");
    char line[64];
    std::snprintf(line, sizeof line, "BASS Error Code %i\n", bass::error_code());
    swf::Log(true, line);
    samples_.push_back(0);
    return int(samples_.size()) - 1;
}

void sound_handler_bass::PlaySound(int index, int) {
    if (!Valid(index) || samples_[size_t(index)] == 0) return;
    const bass::Handle channel = bass::sample_get_channel(samples_[size_t(index)], false);
    bass::channel_play(channel, true);
}

void sound_handler_bass::StopSound(int index) {
    if (!Valid(index)) return;
    bass::sample_stop(samples_[size_t(index)]);
    // With the handle cleared, a later PlaySound on this index returns early.
    samples_[size_t(index)] = 0;
}

void sound_handler_bass::DeleteSound(int index) {
    if (Valid(index)) bass::sample_free(samples_[size_t(index)]);
}

sound_handler* create_sound_handler_bass() { return new sound_handler_bass(); }

}  // namespace gameswf
