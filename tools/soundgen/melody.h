// The melody synthesiser of soundgen: music-box bells for a tune, a softer second voice under
// it and a warm bass, each note ringing on after its beat. A looping piece wraps the ringing
// tails of its last notes into its beginning, so it repeats without a seam.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

struct Melody {
    std::vector<std::string> tune;     // one note per beat ("C-5", "F#4", "---" rests)
    std::vector<std::string> harmony;  // one note per beat, quieter
    std::vector<std::string> bass;     // one note per `bass_beats` beats
    double beat = 0.25;                // seconds
    int bass_beats = 4;
    double ring = 1.2;  // seconds a bell rings on (to a thousandth)
    double amp = 0.5;
    bool loop = false;
    int rate = 44100;
};

// Frequency of a note "C-4" / "F#3" (octaves 0..8, A-4 = 440 Hz); 0 for a rest ("---"); -1 for
// anything else.
double NoteFrequency(const std::string& note);
// Splits a list on spaces and commas.
std::vector<std::string> SplitNotes(const std::string& list);
// Mono samples of the piece; empty with `why` set when a note cannot be read.
std::vector<float> RenderMelody(const Melody& melody, std::string* why);

}  // namespace soundgen
