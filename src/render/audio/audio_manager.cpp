/*
 * Keeps music, sound events and loops going, using a catalogue that names what to play and a back
 * end that plays it. Init takes the catalogue, starts the back end and plays the first theme;
 * without a catalogue the playing calls do nothing. Update, called regularly, follows up ended
 * music, restarts loops and sends queued events. Requests wait in slots: an event slot counts
 * pending requests, a loop slot counts its users. Channel 0 means nothing is playing.
 */
#include "render/audio/audio_manager.h"

#include "core/log.h"
#include "render/audio/audio.h"
#include "render/audio/audio_data.h"
#include "render/audio/bass_audio.h"

#include <algorithm>

namespace audio {

namespace {

// A saved volume (0..100) as the back end takes it; NaN reads as silence.
int ToVolume(float volume) { return volume >= 0.0f ? int(std::min(volume, 100.0f)) : 0; }

}  // namespace

AudioManager& AudioManager::GetInstance() {
    static AudioManager instance(BassAudio::GetInstance());
    return instance;
}

AudioManager::AudioManager(Audio& back_end) : back_end_(back_end) {}

AudioManager::~AudioManager() {
    // A catalogue passed without ownership stays the caller's and must live as long as the manager
    // uses it.
    if (owns_catalogue_) delete catalogue_;
    catalogue_ = nullptr;
}

void AudioManager::Shutdown() {
    back_end_.Shutdown();
    if (owns_catalogue_) delete catalogue_;
    // Null turns the playing calls into no-ops and lets a later Init accept a new catalogue.
    catalogue_ = nullptr;
    theme_samples_.clear();
    sting_samples_.clear();
    events_.clear();
    loops_.clear();
    music_channel_ = 0;
    current_theme_ = -1;
    theme_starts_ = 0;
    start_delay_ = kStartDelay;
    sting_playing_ = false;
    unlisted_.Clear();
    // The counts go to zero together with the slot vectors, because loops over slots run to the
    // counts, not to the vector sizes.
    theme_count_ = sting_count_ = event_count_ = loop_count_ = 0;
}

// Accepts 0 to count - 1 and logs anything else: with a count of 3, index 3 fails and the message
// shows 0..2.
bool AudioManager::CheckIndex(int index, int count, const char* what) const {
    if (index >= 0 && index < count) return true;
    VT_LOG(MSG_WARNING, "Audio: " << what << " index " << index << " is out of range (0.."
                                  << (count - 1) << ")");
    return false;
}

// Needs a catalogue. With the base catalogue's folder and extension, the name "intro" becomes
// "sounds/intro.ogg".
std::string AudioManager::MusicPath(const std::string& name) const {
    return catalogue_->GetMusicFolder() + name + catalogue_->GetMusicExtension();
}

void AudioManager::Init(AudioData* catalogue, bool owns) {
    if (!catalogue) return;
    if (catalogue_) {
        VT_LOG(MSG_WARNING, "Audio Manager already initialised; the new catalogue is ignored");
        // A refused catalogue that came with ownership is deleted here, unless it is the very one
        // in use.
        if (owns && catalogue != catalogue_) delete catalogue;
        return;
    }
    catalogue_ = catalogue;
    owns_catalogue_ = owns;
    use_sample_cache_ = catalogue->UseSampleCache();
    preload_sound_bank_ = catalogue->PreloadSoundBank();
    // A negative count is taken as 0, since the cast to size_t below would turn it into a huge
    // size.
    theme_count_ = std::max(0, catalogue->GetThemeCount());
    sting_count_ = std::max(0, catalogue->GetStingCount());
    event_count_ = std::max(0, catalogue->GetSoundEventCount());
    loop_count_ = std::max(0, catalogue->GetLoopCount());

    // Must come before the samples are loaded: the base Init enables the back end and empties its
    // sample set, and LoadSound returns 0 while it is disabled.
    back_end_.Init(catalogue->GetSoundFolder() + catalogue->GetSoundBankFile(),
                   preload_sound_bank_);

    float music = 0.0f, sfx = 0.0f;
    if (host_ && host_->GetSavedVolumes(music, sfx)) {
        back_end_.SetMusicVolume(ToVolume(music));
        back_end_.SetSFXVolume(ToVolume(sfx));
        VT_LOG(MSG_INIT, "Audio Manager Init");
    }

    if (use_sample_cache_) {
        // The slots follow the catalogue's indices, and a file that fails to load leaves 0 in its
        // slot.
        theme_samples_.assign(size_t(theme_count_), 0);
        for (int i = 0; i < theme_count_; ++i)
            theme_samples_[size_t(i)] = back_end_.LoadSound(MusicPath(catalogue->GetThemeName(i)),
                                                            catalogue->IsThemeLooped(i));
        sting_samples_.assign(size_t(sting_count_), 0);
        for (int i = 0; i < sting_count_; ++i)
            sting_samples_[size_t(i)] =
                back_end_.LoadSound(MusicPath(catalogue->GetStingName(i)), false);
    }
    events_.assign(size_t(event_count_), EventSlot());
    loops_.assign(size_t(loop_count_), LoopSlot());

    if (theme_count_ > 0) {
        int start = catalogue->GetStartTheme();
        if (!ValidTheme(start)) {
            VT_LOG(MSG_WARNING, "Audio: start theme " << start << " is out of range; using 0");
            start = 0;
        }
        PlayTheme(start);
        // PlayTheme does not record the theme, so the current one is set here.
        current_theme_ = start;
        theme_starts_ = 1;
    }
    VT_LOG(MSG_INIT, "Audio Manager Cache Complete");
}

// Plays the cached sample when the cache is on, else the file by its path. It leaves
// current_theme_ and theme_starts_ to the caller.
void AudioManager::PlayTheme(int index) {
    if (!catalogue_ || !CheckIndex(index, theme_count_, "theme")) return;
    bool looped = catalogue_->IsThemeLooped(index);
    if (use_sample_cache_ && !theme_samples_.empty())
        music_channel_ = back_end_.PlayMusicSample(theme_samples_[size_t(index)], 1.0f, looped);
    else
        music_channel_ =
            back_end_.PlayMusic(MusicPath(catalogue_->GetThemeName(index)), 1.0f, looped);
    // Update does not ask whether the music has ended until this delay has run down, which gives
    // the new channel time to start.
    start_delay_ = kStartDelay;
}

// Choosing the current theme again does nothing. Without start, or with music below the minimum
// volume, just the choice is stored: music already playing goes on, and Update hands the new index
// to PickNextTheme when it ends.
void AudioManager::SelectTheme(int index, bool start) {
    if (!catalogue_ || index == current_theme_ || !CheckIndex(index, theme_count_, "theme")) return;
    current_theme_ = index;
    theme_starts_ = 0;
    if (start && back_end_.GetMusicVolume() >= minimum_volume_) {
        theme_starts_ = 1;
        sting_playing_ = false;
        PlayTheme(index);
    }
}

void AudioManager::PlaySting(int index) {
    if (!catalogue_ || !CheckIndex(index, sting_count_, "sting")) return;
    // 0 when the cache is off or the file did not load; the sting is then played by its path.
    uint32_t sample = sting_samples_.empty() ? 0 : sting_samples_[size_t(index)];
    if (sample)
        music_channel_ = back_end_.PlayMusicSample(sample, 1.0f, false);
    else
        music_channel_ =
            back_end_.PlayMusic(MusicPath(catalogue_->GetStingName(index)), 1.0f, false);
    // Marked as a sting only if it started, so that Update does not report the end of one that
    // never played.
    if (music_channel_) {
        theme_starts_ = 0;
        sting_playing_ = true;
    }
    start_delay_ = kStartDelay;
}

void AudioManager::ResumeCurrent() {
    if (catalogue_ && ValidTheme(current_theme_)) PlayTheme(current_theme_);
}

// Queues the event. Requests made before the next flush merge into one play at the last volume:
// 0.5 and then 0.8 give a single sound at 0.8. With flush, the other waiting events are sent too.
void AudioManager::PlayEvent(int index, bool flush, float volume) {
    if (!catalogue_ || events_.empty() || !CheckIndex(index, event_count_, "sound event")) return;
    EventSlot& slot = events_[size_t(index)];
    slot.pending += 1;
    slot.volume = volume;
    if (flush) FlushEvents();
}

void AudioManager::FlushEvents() {
    if (!catalogue_) return;
    for (int i = 0; i < event_count_; ++i) {
        EventSlot& slot = events_[size_t(i)];
        if (slot.pending > 0) {
            // The slot remembers the newest channel; an earlier one of the same event may play on
            // but is no longer tracked. A play that fails is not retried, as pending is cleared
            // either way.
            slot.channel = back_end_.PlaySound(catalogue_->GetSoundEventName(i), slot.volume);
            slot.pending = 0;
        }
    }
}

void AudioManager::StartLoop(int index, float volume) {
    if (!catalogue_ || loops_.empty() || !CheckIndex(index, loop_count_, "loop")) return;
    LoopSlot& slot = loops_[size_t(index)];
    // Counts the users even when the sound cannot start; Update tries again while refs is above 0.
    // A further user of a running loop does not change its volume.
    slot.refs += 1;
    if (slot.channel == 0) {
        slot.volume = volume;
        slot.channel = back_end_.PlaySound(catalogue_->GetLoopName(index), volume);
    }
}

void AudioManager::ReleaseLoop(int index, bool now) {
    if (!catalogue_ || loops_.empty() || !CheckIndex(index, loop_count_, "loop")) return;
    LoopSlot& slot = loops_[size_t(index)];
    // With two users, one release leaves refs at 1 and the loop goes on; now drops them all at
    // once.
    if (now)
        slot.refs = 0;
    else if (slot.refs > 0)
        slot.refs -= 1;
    if (slot.refs == 0) slot.channel = 0;  // the playback runs to its end and is not restarted
}

void AudioManager::Update(float dt) {
    // Without window or focus nothing moves on: the delay stands still, and queued events wait
    // until focus returns or a caller flushes them.
    if (!catalogue_ || !host_ || !host_->HasWindow() || !host_->HasFocus() || host_->IsQuitting())
        return;
    bool sound_on = back_end_.GetSFXVolume() >= minimum_volume_;
    bool music_on = back_end_.GetMusicVolume() >= minimum_volume_;

    if (start_delay_ > 0.0f) start_delay_ -= dt;
    if (start_delay_ <= 0.0f) {
        if (music_channel_ != 0 && back_end_.IsChannelActive(music_channel_)) {
            // still playing
        } else if (sting_playing_) {
            // The catalogue may change the theme here. The music that follows is chosen in a later
            // call, after sting_playing_ has been cleared.
            catalogue_->OnStingEnd(current_theme_);
            sting_playing_ = false;
        } else if (music_on && theme_count_ > 0) {
            theme_starts_ += 1;
            catalogue_->PickNextTheme(current_theme_);
            // PickNextTheme and OnStingEnd can write any number into the index, so it is checked
            // before use.
            if (!ValidTheme(current_theme_)) {
                VT_LOG(MSG_WARNING,
                       "Audio: next theme " << current_theme_ << " is out of range; using 0");
                current_theme_ = 0;
            }
            PlayTheme(current_theme_);
        } else {
            music_channel_ = 0;
        }
    }

    for (int i = 0; i < loop_count_; ++i) {
        LoopSlot& slot = loops_[size_t(i)];
        // A channel other than 0 means the loop still has users, because ReleaseLoop clears it
        // with the last one. A finished playback is therefore started again at the stored volume.
        if (slot.channel != 0) {
            if (back_end_.IsChannelActive(slot.channel)) continue;
            // With effects too quiet the channel becomes 0, and the branch below restarts the loop
            // once the volume is back up.
            slot.channel =
                sound_on ? back_end_.PlaySound(catalogue_->GetLoopName(i), slot.volume) : 0;
        } else if (slot.refs > 0 && sound_on) {
            slot.channel = back_end_.PlaySound(catalogue_->GetLoopName(i), slot.volume);
        }
    }

    FlushEvents();

    // Finished channels are forgotten, so a later volume change is not sent to a channel that has
    // ended.
    for (EventSlot& slot : events_)
        if (slot.channel != 0 && !back_end_.IsChannelActive(slot.channel)) slot.channel = 0;
}

void AudioManager::SetTheme(const std::string& name, bool start) {
    if (catalogue_) SelectTheme(catalogue_->FindTheme(name), start);
}

void AudioManager::SetSting(const std::string& name) {
    if (catalogue_) PlaySting(catalogue_->FindSting(name));
}

void AudioManager::PlaySound(const std::string& name, bool flush) {
    PlaySoundWithBias(name, 1.0f, flush);
}

void AudioManager::PlaySoundWithBias(const std::string& name, float volume, bool flush) {
    // A volume of zero or less is dropped before the lookup, so it neither queues an event nor
    // notes an unlisted name.
    if (!catalogue_ || volume <= 0.0f) return;
    const int index = catalogue_->FindSoundEvent(name);
    if (index < 0)
        PlayUnlisted(name, volume);
    else
        PlayEvent(index, flush, volume);
}

void AudioManager::PlayUnlisted(const std::string& name, float volume) {
    // Once per name: a wrong click may ask for the same sound many times a minute. A note, not
    // a warning: the bank's entry of the name plays, and the back end warns when there is none.
    if (unlisted_.Keep(name))
        VT_LOG(MSG_COMMENT, "Audio: sound " << name
                                            << " is no event of the catalogue; the sound bank's "
                                               "entry of that name plays, if any");
    if (back_end_.GetSFXVolume() >= minimum_volume_) back_end_.PlaySound(name, volume);
}

void AudioManager::ChangeEventVolume(const std::string& name, float factor) {
    if (!catalogue_ || events_.empty()) return;
    int index = catalogue_->FindSoundEvent(name);
    if (!CheckIndex(index, event_count_, "sound event")) return;
    const EventSlot& slot = events_[size_t(index)];
    // The factor applies to the volume the event was asked for, not to the last change: at 0.8, a
    // factor of 0.5 gives 0.4 however often it is repeated.
    if (slot.channel) back_end_.SetChannelVolume(slot.channel, factor * slot.volume);
}

void AudioManager::PlayLoop(const std::string& name) {
    if (catalogue_) StartLoop(catalogue_->FindLoop(name), 1.0f);
}

void AudioManager::StopLoop(const std::string& name, bool now) {
    if (catalogue_) ReleaseLoop(catalogue_->FindLoop(name), now);
}

bool AudioManager::IsEventPlaying(const std::string& name) {
    if (!catalogue_ || events_.empty()) return false;
    int index = catalogue_->FindSoundEvent(name);
    if (index < 0 || index >= event_count_) return false;
    const EventSlot& slot = events_[size_t(index)];
    // An event still waiting for a flush counts as playing.
    return slot.pending > 0 || back_end_.IsChannelActive(slot.channel);
}

bool AudioManager::IsLoopActive(const std::string& name) {
    if (!catalogue_ || loops_.empty()) return false;
    int index = catalogue_->FindLoop(name);
    if (index < 0 || index >= loop_count_) return false;
    // Tells whether the loop has users, not whether it can be heard: it stays true while effects
    // are too quiet to play.
    return loops_[size_t(index)].refs > 0;
}

const AudioManager::EventSlot* AudioManager::GetEvent(int index) const {
    // The pointer is into the vector, so do not keep it past Init or Shutdown.
    return index >= 0 && size_t(index) < events_.size() ? &events_[size_t(index)] : nullptr;
}

const AudioManager::LoopSlot* AudioManager::GetLoop(int index) const {
    return index >= 0 && size_t(index) < loops_.size() ? &loops_[size_t(index)] : nullptr;
}

uint32_t AudioManager::GetThemeSample(int index) const {
    // 0 covers a bad index, a file that did not load and a cache that is off, since the vector is
    // then empty.
    return index >= 0 && size_t(index) < theme_samples_.size() ? theme_samples_[size_t(index)] : 0;
}

uint32_t AudioManager::GetStingSample(int index) const {
    return index >= 0 && size_t(index) < sting_samples_.size() ? sting_samples_[size_t(index)] : 0;
}

}  // namespace audio
