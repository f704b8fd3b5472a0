#include "render/audio/audio.h"

#include "core/log.h"
#include "core/named_rows.h"
#include "core/vfs.h"
#include "platform/win32/win32_text.h"
#include "render/audio/audio_set.h"
#include "render/audio/audio_table_file.h"

namespace audio {

const char* const Audio::kSegmentFile = "sounds/segments.lua";

Audio::Audio() = default;

// The sound bank holds a reference to this back end: it goes first.
Audio::~Audio() {
    sound_bank_.reset();
    samples_.DeleteAll();
    segments_.DeleteAll();
}

void Audio::Init(const std::string& sound_bank_path, bool preload) {
    enabled_ = true;
    // Handles of an earlier session of the library mean nothing in this one, nor its names.
    samples_.DeleteAll();
    broken_.Clear();
    shared_told_.Clear();
    unknown_events_.Clear();
    if (!sound_bank_path.empty()) {
        sound_bank_ = std::make_unique<AudioSet>(*this);
        sound_bank_->Load(sound_bank_path, preload);
    }
    LoadSegments(kSegmentFile);
}

void Audio::LoadSegments(const std::string& path) {
    script::NamedRows names(true);
    bool loaded = ReadTableFile(path, "AudioSegments", [this, &names](const TableRecord& entry) {
        auto segment = std::make_unique<MusicSegments>();
        segment->Name = entry.GetString("Name", "");
        segment->File = entry.GetString("File", "");
        segment->Bias = entry.GetFloat("Bias", 1.0f);
        segment->Order = entry.GetInt("Order", 0);
        segment->Row = entry.GetInt("Row", 0);
        // The first entry of a name stays; one of another name of its key is told.
        if (!names.Take(segment->Name, "Name", "")) return;
        const std::string name = segment->Name;
        segments_.Add(name, std::move(segment));
    });
    if (!loaded) VT_LOG(MSG_ERROR, "Unable to load audio segment file " << Log::Quote(path) << "!");
}

void Audio::Update(float) {}

uint32_t Audio::LoadSound(const std::string& name, bool loop) {
    if (!enabled_) return 0;
    uint32_t id = util::HashString(name, true);
    if (const Sample* cached = samples_.FindKey(id)) {
        if (win32::EqualsNoCase(cached->name, name)) return cached->id;
        // Another file's name of the same key: its sample is not this one.
        if (shared_told_.Keep(name))
            VT_LOG(MSG_WARNING, "Sample " << script::NamedRows::SharedKeyText(
                                    Log::Quote(name), Log::Quote(cached->name)));
        return 0;
    }
    if (broken_.Has(name)) return 0;
    vfs::FileData file;
    id = 0;
    if (vfs::FileSystem::GetInstance().LoadFile(name, file)) {
        // The sample is kept under the name it was asked for, so the next request finds it
        // whatever key the file system used.
        file.name = name;
        id = LoadSample(file, loop);
    }
    file.Free();
    if (id == 0) broken_.Keep(name);
    return id;
}

void Audio::StopAll() {
    if (enabled_) StopMusic();
}

int Audio::PlayMusicSample(uint32_t, float, bool) { return 0; }

int Audio::PlaySound(const std::string& name, float volume) {
    const int channel = PlayByName(name, volume);
    if (observer_) observer_(name, channel);
    return channel;
}

int Audio::PlayByName(const std::string& name, float volume) {
    if (!enabled_) return 0;
    int bank_channel = AudioSet::kNotInBank;
    if (sound_bank_) {
        bank_channel = sound_bank_->Play(name);
        if (bank_channel != 0 && bank_channel != AudioSet::kNotInBank) return bank_channel;
    }
    const size_t dot = name.find_last_of('.');
    const size_t slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        // A bank's event that could not start now (effects muted, no channel free) is known.
        if (bank_channel == 0) return 0;
        if (unknown_events_.Keep(name))
            VT_LOG(MSG_WARNING, "SFX: unknown sound event " << Log::Quote(name));
        return 0;
    }
    uint32_t id = LoadSound(name, false);
    return id ? PlaySample(id, volume) : 0;
}

void Audio::SetSFXVolume(int volume) { sfx_volume_ = volume; }

void Audio::SetMusicVolume(int volume) { music_volume_ = volume; }

void Audio::PlaySegment(const std::string& name) {
    if (!enabled_ || win32::EqualsNoCase(name, segment_name_)) return;
    const MusicSegments* segment = script::Named(segments_.Find(name), name, &MusicSegments::Name);
    if (!segment) return;
    if (PlayMusic(segment->File, segment->Bias, true)) segment_name_ = name;
}

}  // namespace audio
