/*
 * Turns lists of note names into one mono float buffer. RenderMelody sizes the buffer from the
 * longest voice, then sends tune, harmony and bass in turn through AddVoice, which converts names
 * with NoteFrequency and has AddNote mix in a decaying tone at each note's start. The voices add
 * up in the same buffer, so the final level is set only once all are in. An unreadable name ends
 * the rendering with an empty result.
 */
#include "melody.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace soundgen {

double NoteFrequency(const std::string& note) {
    if (note == "---") return 0.0;
    if (note.size() != 3) return -1.0;
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = char(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return -1.0;
    int semitone = kSemitone[letter - 'A'];
    if (note[1] == '#')
        ++semitone;
    else if (note[1] != '-')
        return -1.0;
    if (note[2] < '0' || note[2] > '8') return -1.0;
    const int octave = note[2] - '0';
    // Semitones from A-4, which lies 9 above the C of its octave: C-4 gives 0 + 0 - 9 = -9, so
    // about 261.6 Hz.
    const int from_a4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, double(from_a4) / 12.0);
}

std::vector<std::string> SplitNotes(const std::string& list) {
    std::vector<std::string> out;
    std::string current;
    for (char c : list) {
        if (c == ' ' || c == ',') {
            // Runs of separators add no empty entry: "C-4, E-4" gives two notes.
            if (!current.empty()) out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) out.push_back(current);
    return out;
}

namespace {

enum class Voice { Bell, Soft, Bass };

// One note added into `pcm` from sample `start` on; past the end it wraps (looping pieces) or
// is cut.
void AddNote(std::vector<float>& pcm, size_t start, double freq, double seconds, Voice voice,
             double amp, int rate, bool wrap) {
    const size_t n = size_t(seconds * rate);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0.0;
        switch (voice) {
            case Voice::Bell:
                v = std::exp(-t * 3.2) *
                    (std::sin(2 * M_PI * freq * t) +
                     0.35 * std::sin(2 * M_PI * 2.0 * freq * t) * std::exp(-t * 4.0) +
                     0.12 * std::sin(2 * M_PI * 4.2 * freq * t) * std::exp(-t * 9.0));
                break;
            case Voice::Soft:
                v = std::exp(-t * 4.5) * std::sin(2 * M_PI * freq * t);
                break;
            case Voice::Bass:
                v = std::exp(-t * 1.1) *
                    (std::sin(2 * M_PI * freq * t) + 0.25 * std::sin(2 * M_PI * 2.0 * freq * t));
                break;
        }
        // The last hundredth of a second fades out so no note ends in a click.
        const double release = std::min(1.0, (seconds - t) / 0.01);
        size_t at = start + i;
        if (at >= pcm.size()) {
            if (!wrap) break;
            // A modulo, since a ring longer than the whole piece wraps more than once.
            at %= pcm.size();
        }
        pcm[at] += float(amp * attack * release * v);
    }
}

bool AddVoice(std::vector<float>& pcm, const std::vector<std::string>& notes, double step,
              double ring, Voice voice, double amp, const Melody& m, std::string* why) {
    for (size_t k = 0; k < notes.size(); ++k) {
        const double f = NoteFrequency(notes[k]);
        if (f < 0.0) {
            *why = "bad note \"" + notes[k] + "\" (use C-4, F#3, --- ...)";
            return false;
        }
        // A rest adds no sound but still counts in k, so later notes keep their place. Each start
        // is computed afresh from k, so rounding does not build up.
        if (f > 0.0)
            AddNote(pcm, size_t(double(k) * step * m.rate), f, ring, voice, amp, m.rate, m.loop);
    }
    return true;
}

}  // namespace

std::vector<float> RenderMelody(const Melody& m, std::string* why) {
    const size_t beats = std::max(
        {m.tune.size(), m.harmony.size(), m.bass.size() * size_t(std::max(1, m.bass_beats))});
    const double length = double(beats) * m.beat + (m.loop ? 0.0 : m.ring);
    std::vector<float> pcm(size_t(length * m.rate), 0.0f);
    // Leaves before the notes are read; wrapping in AddNote divides by the buffer size, which must
    // not be zero.
    if (pcm.empty()) return pcm;
    if (!AddVoice(pcm, m.tune, m.beat, m.ring, Voice::Bell, 0.55, m, why) ||
        !AddVoice(pcm, m.harmony, m.beat, m.ring * 0.7, Voice::Soft, 0.22, m, why) ||
        !AddVoice(pcm, m.bass, m.beat * m.bass_beats, m.ring * 2.0, Voice::Bass, 0.4, m, why))
        return {};
    // Scales the loudest sample to m.amp, so the voice levels above set only the balance: a peak
    // of 0.8 with amp 0.5 gives a gain of 0.625. A piece of rests has peak 0 and skips the
    // division.
    float peak = 0.0f;
    for (float v : pcm) peak = std::max(peak, std::fabs(v));
    const float gain = peak > 0.0f ? float(m.amp) / peak : 0.0f;
    for (float& v : pcm) v *= gain;
    return pcm;
}

}  // namespace soundgen
