/*
 * Builds a four-channel module in memory, front to back: title, sample headers, order table,
 * patterns, then wave data. The layout has fixed offsets, so the order and width of each write
 * matter. Melody notes go to the first channel, bass to the second and playback commands to the
 * fourth. The periods in a Tune are in the units note_period returns, and the output is replaced
 * only on success.
 */
#include "mod_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace soundgen {
namespace {

constexpr int kRowsPerPattern = 64;
constexpr int kMaxPatterns = 64;
constexpr int kWaveBytes = 32;

void put_be16(std::vector<unsigned char>& m, unsigned v) {
    m.push_back(static_cast<unsigned char>(v >> 8));
    m.push_back(static_cast<unsigned char>(v));
}

// Cuts longer text and pads shorter text with zeros, so the field always takes `width` bytes.
void put_text(std::vector<unsigned char>& m, const std::string& s, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        m.push_back(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
}

// One cycle spans the 32 bytes, so looping the sample sustains the tone. Scaling by 100 stays
// within a signed byte: saw at i = 24 gives 0.5, stored as 50. Any unknown name gives a sine.
signed char wave_byte(const std::string& wave, int i) {
    double p = static_cast<double>(i) / kWaveBytes;
    double v;
    if (wave == "square")
        v = p < 0.5 ? 1.0 : -1.0;
    else if (wave == "saw")
        v = 2.0 * p - 1.0;
    else if (wave == "triangle")
        v = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    else
        v = std::sin(2.0 * M_PI * p);
    return static_cast<signed char>(std::lround(v * 100.0));
}

// The sample number is split between bytes 0 and 2, around the 12-bit period: sample 1 with period
// 428 (0x1AC) gives 01 AC 10 00.
void cell(unsigned char* c, int sample, int period, int effect, int param) {
    c[0] = static_cast<unsigned char>((sample & 0xF0) | ((period >> 8) & 0x0F));
    c[1] = static_cast<unsigned char>(period & 0xFF);
    c[2] = static_cast<unsigned char>(((sample & 0x0F) << 4) | (effect & 0x0F));
    c[3] = static_cast<unsigned char>(param);
}

}  // namespace

int note_period(const std::string& note) {
    if (note == "---") return 0;
    if (note.size() != 3) return -1;
    static const char* names = "C-C#D-D#E-F-F#G-G#A-A#B-";
    int semis = -1;
    for (int i = 0; i < 12; ++i)
        if (std::toupper(static_cast<unsigned char>(note[0])) == names[i * 2] &&
            note[1] == names[i * 2 + 1])
            semis = i;
    if (semis < 0 || note[2] < '1' || note[2] > '3') return -1;
    int from_c2 = (note[2] - '2') * 12 + semis;
    // Each octave up halves the period: C-1 is 856, C-2 428 and C-3 214.
    return static_cast<int>(std::lround(428.0 * std::pow(2.0, -from_c2 / 12.0)));
}

bool write_module(const Tune& tune, std::vector<unsigned char>* out, std::string* why) {
    const int rows = static_cast<int>(tune.melody.size()) * tune.rows_per_note;
    // Rounds up, so 80 rows take 2 patterns. The check below also refuses rows_per_note of 0, by
    // which the row loop divides.
    const int patterns = (rows + kRowsPerPattern - 1) / kRowsPerPattern;
    if (rows == 0 || patterns > kMaxPatterns) {
        *why =
            "the tune must have 1 to " + std::to_string(kMaxPatterns * kRowsPerPattern) + " rows";
        return false;
    }
    std::vector<unsigned char> m;
    put_text(m, tune.title, 20);
    for (int s = 0; s < 31; ++s) {
        put_text(m, s == 0 ? "lead" : s == 1 ? "bass" : "", 22);
        bool used = s < 2;
        put_be16(m, used ? kWaveBytes / 2 : 0);  // length in words
        m.push_back(0);                          // finetune
        m.push_back(used ? (s == 0 ? 48 : 40) : 0);
        put_be16(m, 0);                          // loop start
        put_be16(m, used ? kWaveBytes / 2 : 1);  // loop length
    }
    m.push_back(static_cast<unsigned char>(patterns));
    m.push_back(127);
    for (int i = 0; i < 128; ++i) m.push_back(static_cast<unsigned char>(i < patterns ? i : 0));
    // The signature must land at offset 1080: 20 title bytes, 31 headers of 30, and 130 for the
    // song length, the byte after it and the order table.
    m.insert(m.end(), {'M', '.', 'K', '.'});
    for (int p = 0; p < patterns; ++p) {
        for (int r = 0; r < kRowsPerPattern; ++r) {
            int row = p * kRowsPerPattern + r;
            // Zeroed for each row: an empty cell leaves the channel's note sounding, and also
            // fills the rows after the tune's end.
            unsigned char cells[4][4] = {};
            if (row < rows && row % tune.rows_per_note == 0) {
                int period = tune.melody[static_cast<std::size_t>(row / tune.rows_per_note)];
                // A rest needs an explicit volume of 0, because the looped wave would otherwise
                // sound on.
                if (period > 0)
                    cell(cells[0], 1, period, 0, 0);
                else
                    cell(cells[0], 0, 0, 0xC, 0);  // rest: volume 0
            }
            int bass_every = tune.rows_per_note * 4;
            if (!tune.bass.empty() && row < rows && row % bass_every == 0) {
                int period =
                    tune.bass[static_cast<std::size_t>(row / bass_every) % tune.bass.size()];
                if (period > 0)
                    cell(cells[1], 2, period, 0, 0);
                else
                    cell(cells[1], 0, 0, 0xC, 0);
            }
            if (row == 0) cell(cells[3], 0, 0, 0xF, tune.speed);
            // Leaves the pattern early when the tune ends inside it, skipping the padding: with 80
            // rows the break sits on row 15 of the second pattern.
            if (row == rows - 1 && r != kRowsPerPattern - 1) cell(cells[3], 0, 0, 0xD, 0);
            for (auto& c : cells) m.insert(m.end(), c, c + 4);
        }
    }
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < kWaveBytes; ++i)
            m.push_back(static_cast<unsigned char>(wave_byte(tune.wave, i)));
    *out = std::move(m);
    return true;
}

}  // namespace soundgen
