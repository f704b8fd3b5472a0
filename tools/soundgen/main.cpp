// soundgen: writes generated sounds for the demo data.
//
//   soundgen tone  OUT [--wave sine|square|saw|triangle] [--freq HZ] [--to HZ] [--seconds S]
//                      [--amp A] [--fade S] [--rate HZ] [--channels 1|2]
//   soundgen noise OUT [--seconds S] [--amp A] [--fade S] [--rate HZ] [--decay PER_S]
//   soundgen mod   OUT [--notes "C-2 E-2 G-2 ..."] [--bass "C-1 ..."] [--wave square|...]
//                      [--speed TICKS] [--rows-per-note N] [--title TEXT]
//   soundgen voice OUT [--syllables N] [--pitch HZ] [--seed N] [--amp A] [--rate HZ]
//   soundgen melody OUT --notes "E-5 --- G-5 ..." [--harmony "C-4 G-4 ..."] [--bass "C-3 ..."]
//                      [--beat S] [--bass-beats N] [--ring S] [--amp A] [--loop 0|1] [--rate HZ]
//
// Tones, noise, voices and melodies are written as WAV (16-bit), OGG (Vorbis) or MP3 by the
// extension of OUT; `mod` writes a four-channel tracker module. `--to` sweeps the tone's
// frequency. A note is a letter, an optional '#', and an octave 1..3 ("---" rests). `voice`
// murmurs a line in no language: a pulse train at a speaking pitch shaped by vowel formants,
// syllable by syllable, with a rising then falling sentence melody (the same seed gives the
// same line). `melody` renders bells, a soft second voice and a bass (melody.h; notes of
// octaves 0..8 there). Files go through OUT.tmp.
#include "melody.h"
#include "mod_writer.h"
#include "tool_args.h"

#include <sndfile.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Options = std::map<std::string, std::string>;

const char kUsage[] =
    "usage: soundgen tone|noise|mod|voice|melody OUT [--option value]...\n"
    "  tone:  --wave sine|square|saw|triangle --freq HZ --to HZ --seconds S --amp A\n"
    "         --fade S --rate HZ --channels 1|2\n"
    "  noise: --seconds S --amp A --fade S --rate HZ --decay PER_S\n"
    "  mod:   --notes \"C-2 E-2 ...\" --bass \"C-1 ...\" --wave W --speed T\n"
    "         --rows-per-note N --title TEXT\n"
    "  voice: --syllables N --pitch HZ --seed N --amp A --rate HZ\n"
    "  melody: --notes \"E-5 --- G-5 ...\" --harmony \"...\" --bass \"...\" --beat S\n"
    "         --bass-beats N --ring S --amp A --loop 0|1 --rate HZ\n";

int usage(const char* why) { return tool::UsageError("soundgen", why, kUsage); }

// Reads one numeric option into *out. A missing option takes def without a range check; a bad one
// prints the allowed range, leaves *out alone and returns false, which the callers turn into exit
// code 2.
bool number(const Options& o, const char* key, double def, double lo, double hi, double* out) {
    auto it = o.find(key);
    if (it == o.end()) {
        *out = def;
        return true;
    }
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // The three tests reject empty text, trailing characters as in "5s", and values out of range.
    // The range test is written as a negation so that NaN, which fails every comparison, is
    // refused as well.
    if (end == it->second.c_str() || *end != '\0' || !(v >= lo && v <= hi)) {
        std::fprintf(stderr, "soundgen: --%s must be a number from %g to %g\n", key, lo, hi);
        return false;
    }
    *out = v;
    return true;
}

std::string text(const Options& o, const char* key, const char* def) {
    auto it = o.find(key);
    return it == o.end() ? def : it->second;
}

// Returns the lower-case text after the last dot, so "a.OGG" gives "ogg". A name without a dot
// gives an empty string, which write_sound refuses.
std::string extension(const std::string& path) {
    auto dot = path.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = path.substr(dot + 1);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can hold in non-ASCII names.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Expects interleaved samples, one per channel for each frame. The format is taken from the final
// path, since the temporary name ends in .tmp.
bool write_sound(const std::string& path, const std::vector<float>& pcm, int channels, int rate) {
    std::string ext = extension(path);
    int format;
    if (ext == "wav")
        format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    else if (ext == "ogg")
        format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    else if (ext == "mp3")
        format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    else {
        std::fprintf(stderr, "soundgen: %s: the name must end in .wav, .ogg or .mp3\n",
                     path.c_str());
        return false;
    }
    std::string tmp = path + ".tmp";
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open(tmp.c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "soundgen: %s: %s\n", tmp.c_str(), sf_strerror(nullptr));
        return false;
    }
    sf_count_t frames = static_cast<sf_count_t>(pcm.size() / channels);
    bool ok = sf_writef_float(f, pcm.data(), frames) == frames;
    // sf_close stands on the left so the handle is closed even after a short write, and its own
    // failure counts too.
    ok = sf_close(f) == 0 && ok;
    // The rename comes only after a clean close, so a half-written sound never appears under the
    // final name. On failure the temporary file is removed.
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
    }
    return ok;
}

// Linear fade in and out over `fade` seconds (never more than half the sound).
void apply_fade(std::vector<float>& pcm, int channels, int rate, double fade) {
    std::size_t frames = pcm.size() / channels;
    // 0.01 s at 44100 Hz is 441 frames. The cap of half the sound keeps the two ramps from
    // overlapping: 44 frames get at most 22 at each end. With n = 0 the loop is skipped, so
    // nothing is divided by zero.
    std::size_t n = std::min(static_cast<std::size_t>(fade * rate), frames / 2);
    for (std::size_t i = 0; i < n; ++i) {
        // The gain starts at 0, so the very first and last frames become silent and the sound
        // begins and ends without a click.
        float g = static_cast<float>(i) / static_cast<float>(n);
        for (int c = 0; c < channels; ++c) {
            pcm[i * channels + c] *= g;
            pcm[(frames - 1 - i) * channels + c] *= g;
        }
    }
}

float wave_at(const std::string& wave, double phase)  // phase in cycles
{
    // Only the fraction of the phase counts, so callers may let it grow without wrapping it.
    double p = phase - std::floor(phase);
    if (wave == "square") return p < 0.5 ? 1.0f : -1.0f;
    if (wave == "saw") return static_cast<float>(2.0 * p - 1.0);
    // The triangle runs from -1 at p = 0 through 0 at p = 0.25 to 1 at p = 0.5, then back down.
    if (wave == "triangle") return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    // Any other name also ends up here as a sine, which is why the callers check --wave
    // themselves.
    return static_cast<float>(std::sin(2.0 * M_PI * p));
}

int make_tone(const std::string& out, const Options& o) {
    double freq, to, seconds, amp, fade, rate, channels;
    // --to takes freq as its default, so --freq has to be read first; without --to the tone holds
    // steady. The chain stops at the first bad option, so only one message is printed.
    if (!number(o, "freq", 440, 1, 20000, &freq) || !number(o, "to", freq, 1, 20000, &to) ||
        !number(o, "seconds", 0.5, 0.001, 600, &seconds) || !number(o, "amp", 0.5, 0, 1, &amp) ||
        !number(o, "fade", 0.01, 0, 60, &fade) || !number(o, "rate", 44100, 8000, 96000, &rate) ||
        !number(o, "channels", 1, 1, 2, &channels))
        return 2;
    std::string wave = text(o, "wave", "sine");
    if (wave != "sine" && wave != "square" && wave != "saw" && wave != "triangle")
        return usage("--wave must be sine, square, saw or triangle");
    // Fractions are cut off, so --channels 1.5 gives one channel.
    int ch = static_cast<int>(channels), r = static_cast<int>(rate);
    std::size_t frames = static_cast<std::size_t>(seconds * r);
    std::vector<float> pcm(frames * ch);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        // The frequency moves in a straight line from freq towards to. The smallest length and
        // rate allowed still give 8 frames, so the division is sound.
        double f = freq + (to - freq) * static_cast<double>(i) / static_cast<double>(frames);
        float v = static_cast<float>(amp) * wave_at(wave, phase);
        for (int c = 0; c < ch; ++c) pcm[i * ch + c] = v;
        // Adding up the phase step by step keeps the wave continuous while the frequency changes;
        // computing it as f times the time would bend the sweep. At 440 Hz and 44100 Hz a step is
        // about 0.01 cycle.
        phase += f / r;
    }
    apply_fade(pcm, ch, r, fade);
    return write_sound(out, pcm, ch, r) ? 0 : 1;
}

int make_noise(const std::string& out, const Options& o) {
    double seconds, amp, fade, rate, decay;
    if (!number(o, "seconds", 0.3, 0.001, 600, &seconds) || !number(o, "amp", 0.3, 0, 1, &amp) ||
        !number(o, "fade", 0.005, 0, 60, &fade) || !number(o, "rate", 44100, 8000, 96000, &rate) ||
        !number(o, "decay", 0, 0, 1000, &decay))
        return 2;
    int r = static_cast<int>(rate);
    std::size_t frames = static_cast<std::size_t>(seconds * r);
    std::vector<float> pcm(frames);
    std::mt19937 gen(12345);  // the same file every time
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        // decay is a rate per second: 0 keeps the level, while 10 brings it down to about 37%
        // after 0.1 s.
        double env = std::exp(-decay * static_cast<double>(i) / r);
        pcm[i] = static_cast<float>(amp * env) * dist(gen);
    }
    apply_fade(pcm, 1, r, fade);
    return write_sound(out, pcm, 1, r) ? 0 : 1;
}

// Appends one period per note, with spaces and commas as separators. An empty list succeeds and
// adds nothing, so a caller that needs notes must check for that. After a bad note the periods
// already added remain.
bool parse_notes(const std::string& list, std::vector<int>* periods) {
    std::size_t i = 0;
    while (i < list.size()) {
        if (list[i] == ' ' || list[i] == ',') {
            ++i;
            continue;
        }
        std::size_t end = list.find_first_of(" ,", i);
        std::string note = list.substr(i, end == std::string::npos ? std::string::npos : end - i);
        // Moving i to the separator or to the end of the list is what makes the loop finish; the
        // separator itself is skipped on the next pass.
        i = end == std::string::npos ? list.size() : end;
        int period = soundgen::note_period(note);
        if (period < 0) {
            std::fprintf(stderr, "soundgen: bad note \"%s\" (use C-2, F#1, --- ...)\n",
                         note.c_str());
            return false;
        }
        periods->push_back(period);
    }
    return true;
}

int make_mod(const std::string& out, const Options& o) {
    soundgen::Tune tune;
    double speed, rows;
    if (!number(o, "speed", 6, 1, 31, &speed) || !number(o, "rows-per-note", 4, 1, 64, &rows))
        return 2;
    tune.speed = static_cast<int>(speed);
    tune.rows_per_note = static_cast<int>(rows);
    tune.title = text(o, "title", "soundgen tune");
    tune.wave = text(o, "wave", "square");
    if (tune.wave != "sine" && tune.wave != "square" && tune.wave != "saw" &&
        tune.wave != "triangle")
        return usage("--wave must be sine, square, saw or triangle");
    if (!parse_notes(text(o, "notes", "C-2 E-2 G-2 C-3 G-2 E-2 C-2 ---"), &tune.melody)) return 2;
    if (!parse_notes(text(o, "bass", ""), &tune.bass)) return 2;
    // The default tune has notes, so this is reached only when --notes was given with nothing but
    // separators or no text. An empty bass is accepted here.
    if (tune.melody.empty()) return usage("--notes is empty");
    std::vector<unsigned char> bytes;
    std::string why;
    // A tune that the module writer refuses counts as bad input and returns 2; a file that cannot
    // be written returns 1 further down.
    if (!soundgen::write_module(tune, &bytes, &why)) {
        std::fprintf(stderr, "soundgen: %s\n", why.c_str());
        return 2;
    }
    std::string tmp = out + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts as much as that of
    // fwrite. It runs even after a failed write, to release the file.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), out.c_str()) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "soundgen: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

int make_melody(const std::string& out, const Options& o) {
    soundgen::Melody m;
    double beat, bass_beats, ring, amp, loop, rate;
    if (!number(o, "beat", 0.25, 0.01, 10, &beat) ||
        !number(o, "bass-beats", 4, 1, 64, &bass_beats) ||
        !number(o, "ring", 1.2, 0.01, 20, &ring) || !number(o, "amp", 0.5, 0, 1, &amp) ||
        !number(o, "loop", 0, 0, 1, &loop) || !number(o, "rate", 44100, 8000, 96000, &rate))
        return 2;
    m.tune = soundgen::SplitNotes(text(o, "notes", ""));
    m.harmony = soundgen::SplitNotes(text(o, "harmony", ""));
    m.bass = soundgen::SplitNotes(text(o, "bass", ""));
    // The tune is the one part that must be given; harmony and bass may stay empty.
    if (m.tune.empty()) return usage("--notes is empty");
    m.beat = beat;
    m.bass_beats = int(bass_beats);
    m.ring = ring;
    m.amp = amp;
    // Any value above 0 turns looping on, so 0.5 does as well.
    m.loop = loop != 0;
    m.rate = int(rate);
    std::string why;
    const std::vector<float> pcm = soundgen::RenderMelody(m, &why);
    // An empty result is the sign of failure. The renderer's reason is printed if it gave one,
    // otherwise a general message.
    if (pcm.empty()) {
        std::fprintf(stderr, "soundgen: %s\n", why.empty() ? "nothing to write" : why.c_str());
        return 2;
    }
    return write_sound(out, pcm, 1, m.rate) ? 0 : 1;
}

// One formant resonator (two poles), unity gain at its centre frequency.
struct Resonator {
    // y1 and y2 are the last two outputs. Tune leaves them alone, so the filter can be retuned
    // between samples without restarting its ringing.
    double a = 0, b = 0, c = 0, y1 = 0, y2 = 0;
    void Tune(double freq, double bandwidth, double rate) {
        // r sets how fast the ringing dies: a bandwidth of 80 Hz at 22050 Hz gives about 0.989 per
        // sample. It stays below 1 for a positive bandwidth, which keeps the filter stable.
        const double r = std::exp(-M_PI * bandwidth / rate);
        b = 2.0 * r * std::cos(2.0 * M_PI * freq / rate);
        c = -r * r;
        // With this scale a, b and c add up to 1, so a steady input settles at its own level.
        a = 1.0 - b - c;
    }
    double Step(double x) {
        const double y = a * x + b * y1 + c * y2;
        // y2 must take the old y1 before y1 is overwritten.
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Plans the syllables first, then renders the line sample by sample: a pulse train with some
// breath passes through three resonators in series, hisses are added, and the whole is scaled to
// amp at the end.
int make_voice(const std::string& out, const Options& o) {
    double syllables, pitch, seed, amp, rate;
    if (!number(o, "syllables", 8, 1, 200, &syllables) ||
        !number(o, "pitch", 190, 60, 600, &pitch) || !number(o, "seed", 1, 0, 1e9, &seed) ||
        !number(o, "amp", 0.6, 0, 1, &amp) || !number(o, "rate", 22050, 8000, 96000, &rate))
        return 2;
    // Vowels: the first three formants in Hz.
    static const double kVowels[][3] = {{730, 1090, 2440}, {530, 1840, 2480}, {390, 1990, 2550},
                                        {570, 840, 2410},  {440, 1020, 2240}, {660, 1700, 2400}};
    const int r = static_cast<int>(rate);
    // The plan and the noise both draw from this one generator, so adding, removing or moving a
    // draw changes the line that a seed gives.
    std::mt19937 gen(static_cast<uint32_t>(seed));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    struct Syllable {
        double start, length;
        int vowel;
        bool fricative;
    };
    std::vector<Syllable> plan;
    // The first syllable starts after 0.12 s of lead-in; t then runs on as the start of the next
    // one.
    double t = 0.12;
    for (int i = 0; i < static_cast<int>(syllables); ++i) {
        const double length = 0.13 + 0.12 * unit(gen);
        // Braces evaluate their items from left to right, which fixes the order of the two draws.
        // The % 6 keeps the index inside the table even if a draw rounds up to 1. About 35% of the
        // syllables get a hiss.
        plan.push_back(Syllable{t, length, static_cast<int>(unit(gen) * 6) % 6, unit(gen) < 0.35});
        // The gap is 0.135 s about one time in five, as a pause between words, and otherwise
        // between 0.015 and 0.035 s.
        t += length + 0.015 + (unit(gen) < 0.2 ? 0.12 : 0.02 * unit(gen));
    }
    const double seconds = t + 0.25;
    const std::size_t frames = static_cast<std::size_t>(seconds * r);
    std::vector<float> pcm(frames);
    Resonator f1, f2, f3, hiss;
    // The hiss filter keeps one tuning for the whole line. It is stepped with zero input outside
    // the consonants, so its tail dies away instead of being held until the next one.
    hiss.Tune(4200, 1800, rate);
    // The tiny starting peak keeps the scaling at the end from dividing by zero.
    double phase = 0, peak = 1e-9;
    double formant[3] = {kVowels[0][0], kVowels[0][1], kVowels[0][2]};
    std::size_t current = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double now = static_cast<double>(i) / r;
        // As soon as a syllable is over, the next one becomes current, even though its start may
        // lie ahead. During the gap s is therefore negative, which lets a hiss begin slightly
        // before its vowel. The last syllable stays current to the end.
        while (current + 1 < plan.size() && now > plan[current].start + plan[current].length)
            ++current;
        const Syllable& syl = plan[current];
        // The sentence melody: a small rise, then a fall towards the end, with a gentle vibrato.
        const double u = now / seconds;
        // With a pitch of 190 Hz and the vibrato left out, the line starts at 190, is near 202 at
        // u = 0.31 and ends near 156. The vibrato adds 1.2% either way, 5.5 times a second.
        const double f0 = pitch *
                          (1.0 + 0.12 * std::sin(M_PI * std::min(u * 1.6, 1.0)) - 0.18 * u) *
                          (1.0 + 0.012 * std::sin(2.0 * M_PI * 5.5 * now));
        // Formants glide towards the syllable's vowel.
        for (int k = 0; k < 3; ++k) formant[k] += (kVowels[syl.vowel][k] - formant[k]) * 0.002;
        // The formants move 0.2% of the remaining way per sample, so the filters are retuned each
        // time. The glide is counted in samples: its time constant of about 500 samples is 23 ms
        // at 22050 Hz and half that at 44100 Hz.
        f1.Tune(formant[0], 80, rate);
        f2.Tune(formant[1], 110, rate);
        f3.Tune(formant[2], 160, rate);
        // Syllable envelope: raised cosine in and out.
        const double s = (now - syl.start) / syl.length;
        // Outside the syllable the envelope stays at 0, so the gaps feed silence into the
        // resonators.
        double env = 0.0;
        if (s > 0.0 && s < 1.0)
            env = std::sin(M_PI * std::min(1.0, s * 1.6)) * (s < 0.8 ? 1.0 : (1.0 - s) * 5.0);
        env = std::max(0.0, env);
        // The pitch changes from sample to sample, so the phase is added up here too, and wrapped
        // to stay below 1 for the pulse test.
        phase += f0 / r;
        phase -= std::floor(phase);
        // The pulse is half a sine over the first 40% of the cycle and flat for the rest. Its mean
        // is about 0.255, so taking off 0.25 removes nearly all of the constant offset, which the
        // resonators would otherwise pass on.
        const double pulse = (phase < 0.4 ? std::sin(M_PI * phase / 0.4) : 0.0) - 0.25;
        const double breath = (unit(gen) * 2.0 - 1.0) * 0.08;
        // The envelope is applied before the filters, not after, so the formants ring out
        // naturally when a syllable stops.
        double v = f3.Step(f2.Step(f1.Step((pulse + breath) * env)));
        // A soft consonant: a hiss at the start of some syllables.
        if (syl.fricative && s > -0.08 && s < 0.1)
            v += 0.25 * hiss.Step((unit(gen) * 2.0 - 1.0) * (1.0 - std::fabs(s - 0.01) * 10.0));
        else
            v += 0.25 * hiss.Step(0.0);
        pcm[i] = static_cast<float>(v);
        peak = std::max(peak, std::fabs(v));
    }
    // The level depends on how the resonators respond, so it can be set only once the whole line
    // is known: the loudest sample ends up at amp.
    for (float& v : pcm) v = static_cast<float>(v / peak * amp);
    apply_fade(pcm, 1, r, 0.02);
    return write_sound(out, pcm, 1, r) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    // One list serves all the commands, so an option that belongs to another command is accepted
    // and has no effect. A new option must be added here as well as read by its command.
    static const char* known[] = {
        "wave",  "freq",    "to",   "seconds",    "amp",           "fade",  "rate",      "channels",
        "decay", "notes",   "bass", "speed",      "rows-per-note", "title", "syllables", "pitch",
        "seed",  "harmony", "beat", "bass-beats", "ring",          "loop"};
    auto is_known = [](const std::string& option) {
        for (const char* k : known)
            if (option == std::string("--") + k) return true;
        return false;
    };
    // The first two arguments are checked before they are counted, so a lone mistyped option is
    // reported as unknown and not as a missing command.
    for (int i = 1; i < argc && i < 3; ++i)
        if (tool::IsOption(argv[i])) return tool::UnknownOption("soundgen", argv[i], kUsage);
    if (argc < 3) return usage("missing command or output file");
    std::string cmd = argv[1], out = argv[2];
    Options opts;
    // Options come in pairs of name and value, hence the step of two.
    for (int i = 3; i < argc; i += 2) {
        const std::string option = argv[i];
        if (!tool::IsOption(option)) return usage(("unexpected argument '" + option + "'").c_str());
        if (!is_known(option)) return tool::UnknownOption("soundgen", option, kUsage);
        if (i + 1 >= argc) return usage(("option '" + option + "' requires a value").c_str());
        // The value is taken as it stands, even if it begins with dashes, so a note list may open
        // with the rest "---". An option given twice keeps its last value.
        opts[option.substr(2)] = argv[i + 1];
    }
    // The folder is made only for a command that exists, so a mistyped one leaves nothing behind
    // on disk.
    if ((cmd == "tone" || cmd == "noise" || cmd == "mod" || cmd == "voice" || cmd == "melody") &&
        !tool::MakeParentFolder("soundgen", out))
        return 1;
    // The makers return the exit code: 0 for success, 1 for a failed write and 2 for a bad option
    // value.
    if (cmd == "tone") return make_tone(out, opts);
    if (cmd == "noise") return make_noise(out, opts);
    if (cmd == "mod") return make_mod(out, opts);
    if (cmd == "voice") return make_voice(out, opts);
    if (cmd == "melody") return make_melody(out, opts);
    return usage("command must be tone, noise, mod, voice or melody");
}
