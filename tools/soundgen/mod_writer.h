// Writer of small four-channel tracker modules made from note lists.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

struct Tune {
    std::string title;
    std::string wave = "square";  // sine, square, saw or triangle
    int speed = 6;                // ticks per row
    int rows_per_note = 4;
    std::vector<int> melody;  // periods, 0 = rest
    std::vector<int> bass;    // periods, one per four melody notes, repeated
};

// Period of a note such as "C-2", "F#1" or "---" (0); -1 when the text is not a note.
int note_period(const std::string& note);

bool write_module(const Tune& tune, std::vector<unsigned char>* out, std::string* why);

}  // namespace soundgen
