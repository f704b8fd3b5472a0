/*
 * Plays music and sound samples through the BASS library. Music uses a single channel, which may
 * be a file stream, a module or a sample's channel, and starting another releases the one before.
 * Samples are stored under an id hashed from their file name; LoadSample fills that store and the
 * play calls look ids up in it. Playback calls do nothing while enabled_ is false, as it is after
 * a failed Init or a Shutdown.
 */
#include "render/audio/bass_audio.h"

#include "core/log.h"
#include "core/vfs.h"
#include "platform/bass/bass.h"
#include "platform/win32/win32_text.h"

namespace audio {

BassAudio& BassAudio::GetInstance() {
    static BassAudio instance;
    return instance;
}

BassAudio::BassAudio() = default;

BassAudio::~BassAudio() = default;

void BassAudio::Init(const std::string& sound_bank_path, bool preload) {
    enabled_ = false;
    if (!bass::init(bass::kDefaultDevice, kOutputRate, 0)) {
        VT_LOG(MSG_WARNING, "Unable to load BASS sound system!");
        return;
    }
    // BASS can load samples only once a device is open, so the bank is handed to the base class
    // after that has succeeded.
    Audio::Init(sound_bank_path, preload);
}

void BassAudio::Shutdown() {
    if (!enabled_) return;
    bass::shutdown();
    enabled_ = false;
    // The old handle means nothing once the library is closed; kept, it would be stopped and freed
    // by the next ReleaseMusic.
    music_channel_ = 0;
    music_is_stream_ = false;
}

void BassAudio::ReleaseMusic() {
    if (music_channel_ == 0) return;
    bass::channel_stop(bass::Handle(music_channel_));
    // A module is freed as well; on a sample channel both frees fail harmlessly.
    if (music_is_stream_)
        bass::stream_free(bass::Handle(music_channel_));
    else
        bass::music_free(bass::Handle(music_channel_));
    music_channel_ = 0;
    music_is_stream_ = false;
}

int BassAudio::PlayMusic(const std::string& name, float volume, bool loop) {
    if (!enabled_) return 0;
    // Asking for the piece that is already playing leaves it running, and the new volume and loop
    // arguments are ignored. The comparison disregards case.
    if (music_channel_ != 0 && IsChannelActive(music_channel_) &&
        win32::EqualsNoCase(name, music_name_))
        return music_channel_;
    if (name.empty()) return 0;
    music_factor_ = volume;
    std::string ext = vfs::GetExtension(name);
    uint32_t loop_flag = loop ? bass::kFlagLoop : 0;
    // The old music goes before the new file is opened, so a file that fails to load leaves
    // silence and a result of 0.
    ReleaseMusic();
    if (stream_music_ && (ext == "ogg" || ext == "mp3" || ext == "wav")) {
        std::string path = vfs::FileSystem::GetInstance().GetFilePath(name);
        bass::Handle stream = bass::stream_create_file(path, kStreamFlags | loop_flag);
        if (stream) {
            music_channel_ = int(stream);
            music_is_stream_ = true;
            // SetMusicVolume acts on music_channel_, so the handle is stored first; playback
            // starts last so that nothing is heard at the default level.
            SetMusicVolume(music_volume_);
            bass::channel_play(stream, false);
        }
    } else {
        vfs::FileData file;
        if (vfs::FileSystem::GetInstance().LoadFile(name, file)) {
            bass::Handle music =
                bass::music_load(file.data, size_t(file.size), kModuleFlags | loop_flag);
            if (music) {
                VT_LOG(MSG_COMMENT, "Playing music " << name);
                music_channel_ = int(music);
                SetMusicVolume(music_volume_);
                bass::channel_play(music, true);
            }
        }
    }
    // Stored even when loading failed. That does not block a retry, since the early return above
    // also needs an active channel.
    music_name_ = name;
    return music_channel_;
}

int BassAudio::PlayMusicSample(uint32_t id, float volume, bool loop) {
    if (!enabled_) return 0;
    music_factor_ = volume;
    // At a music volume of 5 this returns before ReleaseMusic, so current music plays on; 6 is
    // enough to start.
    if (music_volume_ <= kMusicSampleMinVolume) return 0;
    ReleaseMusic();
    // Without this, a later PlayMusic of the previous name would take the sample's channel for
    // that piece and return it.
    music_name_.clear();
    const Sample* sample = samples_.FindKey(id);
    if (!sample || sample->handle == 0) return 0;
    bass::Handle channel = bass::sample_get_channel(sample->handle, false);
    if (!channel) return 0;
    music_channel_ = int(channel);
    SetMusicVolume(music_volume_);
    bass::channel_play(channel, true);
    // Looping is set on this channel alone, so the sample itself may have been loaded without it.
    if (loop) bass::channel_flags(channel, bass::kFlagLoop, bass::kFlagLoop);
    return music_channel_;
}

uint32_t BassAudio::LoadSample(vfs::FileData& file, bool loop) {
    if (!file.data || file.size <= 0) return 0;
    // The new data is loaded before an old handle is freed, so a failed reload keeps the earlier
    // sample playable.
    bass::Handle handle = bass::sample_load(file.data, size_t(file.size), kMaxSampleChannels,
                                            loop ? bass::kFlagLoop : 0);
    if (!handle) return 0;
    // Loading the same file name again gives the same id with a new handle behind it, so ids held
    // by callers stay valid.
    uint32_t id = util::HashString(file.name, true);
    Sample* sample = samples_.FindKey(id);
    if (!sample) {
        sample = new Sample;
        samples_.AddKey(id, std::unique_ptr<Sample>(sample));
    } else if (sample->handle) {
        bass::sample_free(sample->handle);
    }
    sample->size = uint32_t(file.size);
    sample->handle = handle;
    sample->id = id;
    sample->name = file.name;
    return id;
}

int BassAudio::PlaySample(uint32_t id, float volume) {
    // Written as a negated comparison so that a NaN volume is refused along with zero and negative
    // ones.
    if (!enabled_ || !(float(sfx_volume_) * volume > 0.0f)) return 0;
    const Sample* sample = samples_.FindKey(id);
    if (!sample || sample->handle == 0) return 0;
    bass::Handle channel = bass::sample_get_channel(sample->handle, false);
    if (!channel) return 0;
    bass::channel_set_attribute(channel, bass::kAttribVolume, EffectLevel(volume));
    bass::channel_play(channel, true);
    return int(channel);
}

void BassAudio::SetChannelPitch(int channel, float semitones) {
    if (enabled_ && channel)
        bass::channel_set_attribute(bass::Handle(channel), bass::kAttribPitch, semitones);
}

void BassAudio::SetChannelVolume(int channel, float volume) {
    if (enabled_ && channel)
        bass::channel_set_attribute(bass::Handle(channel), bass::kAttribVolume,
                                    EffectLevel(volume));
}

bool BassAudio::IsChannelActive(int channel) {
    if (!enabled_ || channel == 0) return false;
    // Anything but stopped counts, so a paused or stalled channel is still active.
    return bass::channel_is_active(bass::Handle(channel)) != bass::kStopped;
}

void BassAudio::StopSound(int channel) {
    if (enabled_ && channel) bass::channel_stop(bass::Handle(channel));
}

void BassAudio::StopMusic() {
    if (enabled_) ReleaseMusic();
}

void BassAudio::Pause() {
    if (enabled_) bass::pause();
}

void BassAudio::Resume() {
    if (enabled_) bass::start();
}

uint32_t BassAudio::GetSampleLength(uint32_t id) {
    const Sample* sample = samples_.FindKey(id);
    if (!sample || sample->handle == 0) return 0;
    bass::SampleInfo info;
    if (!bass::sample_get_info(sample->handle, &info)) return 0;
    return info.length;
}

void BassAudio::SetMusicVolume(int volume) {
    // Kept even with no music playing, because the play calls pass the stored value back in when
    // they start a channel.
    music_volume_ = volume;
    if (music_channel_ != 0)
        bass::channel_set_attribute(bass::Handle(music_channel_), bass::kAttribVolume,
                                    MusicLevel());
}

}  // namespace audio
