/*
 * Loads a sound bank into named groups of interchangeable entries and plays a random entry of a
 * group through the back end. Load turns each accepted row into an entry and, with preload,
 * fetches its sample at once; otherwise Play fetches it on first use. The sample id in the entry
 * links the two paths, with 0 meaning that nothing is loaded yet. The progress callback is shared
 * by all sets and has to be set before Load to be of use.
 */
#include "render/audio/audio_set.h"

#include "core/log.h"
#include "core/named_rows.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "core/vfs.h"
#include "render/audio/audio.h"
#include "render/audio/audio_table_file.h"

#include <algorithm>
#include <cstdlib>

namespace audio {
namespace {

// Samples of a bank that fail to load told one by one; the rest are counted.
constexpr int kToldFailures = 3;

// The static is built on the first call, so it can be used whatever the order of static
// initialisation. It starts empty, which is why Load tests it before calling.
AudioSet::ProgressCallback& Progress() {
    static AudioSet::ProgressCallback callback;
    return callback;
}

}  // namespace

void AudioSet::SetProgressCallback(ProgressCallback callback) { Progress() = std::move(callback); }

AudioSet::AudioSet(Audio& back_end) : OwningNamedSet<AudioSubset>(true), back_end_(back_end) {}

AudioSet::~AudioSet() = default;

void AudioSet::Load(const std::string& path, bool preload) {
    int failed = 0;  // samples that did not load; the first few are told
    script::NamedRows names(true);
    bool loaded = ReadTableFile(path, "SoundBank", [&](const TableRecord& element) {
        std::string name = element.GetString("Name", "");
        // Rows of one name are the set's variants; a row of another name of the key is told
        // and left out.
        if (!names.Take(name, "Name", "") && names.OtherHolder(name)) return;
        SoundBankEntry entry;
        entry.file = element.GetString("Filename", "");
        entry.title = vfs::GetFileTitle(entry.file);
        if (element.NotFinite("SoundBias")) {
            // NaN is read as the quietest volume, as a bias below the range is.
            script::DataFileScope::Report("SoundBias",
                                          "is not a finite number; the quietest volume is used");
            entry.volume = kMinVolume;
        } else {
            entry.volume = element.GetFloat("SoundBias", 1.0f);
        }
        entry.pitch_range = element.GetFloat("PitchRand", 0.0f);
        // The first row of a name creates the group and later ones append to it, so three rows of
        // one name end as one group with three entries.
        AudioSubset* group = Find(name);
        if (!group) {
            auto owned = std::make_unique<AudioSubset>();
            group = owned.get();
            group->name = name;
            Add(name, std::move(owned));
        }
        if (preload) {
            // A failure here leaves sample at 0 without setting failed, so Play still makes one
            // attempt of its own.
            entry.sample = back_end_.LoadSound(entry.file, false);
            if (entry.sample == 0 && ++failed <= kToldFailures)
                VT_LOG(MSG_WARNING, "SFX: error loading sample " << Log::Quote(entry.file));
            entry.length = int(back_end_.GetSampleLength(entry.sample));
        }
        // NaN fails both comparisons; it is read as the quietest volume.
        if (!(entry.volume >= kMinVolume)) entry.volume = kMinVolume;
        // With the check above this keeps volumes in range: 0.02 becomes 0.1 and 1.7 becomes 1.0.
        if (entry.volume > kMaxVolume) entry.volume = kMaxVolume;
        group->entries.push_back(std::move(entry));
        if (Progress()) Progress()();
    });
    // ReadTableFile gives false only before it visits a row, so the set is unchanged on this path.
    if (!loaded) {
        VT_LOG(MSG_ERROR, "Unable to load audio-set " << Log::Quote(path) << "!");
        return;
    }
    if (failed > kToldFailures)
        VT_LOG(MSG_WARNING, "SFX: error loading samples of " << Log::Quote(path) << " (" << failed
                                                             << " times in all)");
    int count = 0;
    // Lengths are filled in only by preloading; without it the logged size is 0kb.
    long long bytes = 0;
    ForEachEntry([&](uint32_t, AudioSubset* group) {
        count += int(group->entries.size());
        for (const SoundBankEntry& e : group->entries) bytes += e.length;
    });
    VT_LOG(MSG_WARNING, "Audio files " << count << "(" << (bytes / 1024) << "kb)");
}

int AudioSet::Play(const std::string& name) {
    AudioSubset* group = script::Named(Find(name), name, &AudioSubset::name);
    if (!group || group->entries.empty()) return kNotInBank;
    // The empty group was turned away above, which keeps the modulo from dividing by zero. With
    // three entries, a random 7 picks index 1.
    SoundBankEntry& entry = group->entries[size_t(std::rand()) % group->entries.size()];
    if (entry.sample == 0) {
        if (entry.failed) return kNotInBank;
        entry.sample = back_end_.LoadSound(entry.file, false);
        if (entry.sample == 0) {
            // Marks the entry so that the file is tried and logged once: this call returns 0, and
            // later ones that pick the entry return kNotInBank.
            entry.failed = true;
            VT_LOG(MSG_WARNING, "SFX: error playing sample " << Log::Quote(name)
                                                             << ", couldn't find file "
                                                             << Log::Quote(entry.file));
            return 0;
        }
    }
    group->last_channel = back_end_.PlaySample(entry.sample, entry.volume);
    // The spread is symmetric: a range of 2 asks for a shift between -2 and 2.
    if (entry.pitch_range > 0.0f)
        back_end_.SetChannelPitch(group->last_channel,
                                  util::MersenneTwister::GetInstance().RandomFloat(
                                      -entry.pitch_range, entry.pitch_range));
    return group->last_channel;
}

int AudioSet::GetEntryCount() const {
    int count = 0;
    ForEachEntry([&](uint32_t, AudioSubset* group) { count += int(group->entries.size()); });
    return count;
}

}  // namespace audio
