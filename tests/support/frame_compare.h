// Pictures of whole frames compared with a tolerance against reference images kept in tests/.
// A reference is only written when VT_UPDATE_REFERENCES=1 is set, after a person looked at it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace harness {

// 0xAARRGGBB pixels, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

bool LoadPng(const std::string& path, Picture& out);
bool SavePng(const std::string& path, const Picture& picture);

struct CompareResult {
    bool sameSize = false;
    long differing = 0;   // pixels with a channel off by more than the tolerance
    int worst = 0;        // largest channel difference seen
};

// Colour channels only (alpha is ignored).
CompareResult ComparePictures(const Picture& a, const Picture& b, int tolerance);

// Compares `actual` with the reference (a path under tests/fixtures); with VT_UPDATE_REFERENCES=1
// writes it instead. On a mismatch the actual picture is written into `outputDir` for a look.
// Returns an empty string when it matches, else what differs.
std::string MatchReference(const Picture& actual, const std::string& reference,
                           const std::string& outputDir, int tolerance, double allowedFraction);

} // namespace harness
