// What the data check's tests share: the tool run as a child, the lines it prints, a copy of a
// clean data folder for one case to spoil, and pictures drawn from an alpha function.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/image_compare.h"
#include "support/test_files.h"

namespace datacheck_run {

// The small clean folders: the engine's tables, and the game's campaign.
inline const std::string kCleanTables = VT_FIXTURES_DIR "/datacheck/clean";
inline const std::string kCleanGame = VT_FIXTURES_DIR "/datacheck/game";
// The game's own data, whose pictures a cheat is made from.
inline const std::string kGameData = VT_SOURCE_DIR "/data";

// A picture of the game's data (a path under data/); empty when it does not read.
inline vt_test::Picture GamePicture(const std::string& rel) {
    vt_test::Picture p;
    if (!vt_test::ReadPicture(kGameData + "/" + rel, p)) p = vt_test::Picture();
    return p;
}

// `p` mirrored left to right.
inline vt_test::Picture Mirrored(const vt_test::Picture& p) {
    vt_test::Picture out = p;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            out.argb[size_t(y) * size_t(p.width) + size_t(x)] = p.At(p.width - 1 - x, y);
    return out;
}

// `p` turned by `degrees` (clockwise on the screen) about its middle onto a square picture its
// diagonal wide, each pixel taken from the nearest one (none: transparent).
inline vt_test::Picture Turned(const vt_test::Picture& p, float degrees) {
    const int side = int(std::ceil(std::hypot(float(p.width), float(p.height))));
    vt_test::Picture out;
    out.width = out.height = side;
    out.argb.assign(size_t(side) * size_t(side), 0u);
    const float rad = degrees * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = float(x) + 0.5f - float(side) / 2,
                        dy = float(y) + 0.5f - float(side) / 2;
            const int sx = int(std::floor(cs * dx + sn * dy + float(p.width) / 2));
            const int sy = int(std::floor(-sn * dx + cs * dy + float(p.height) / 2));
            if (sx >= 0 && sy >= 0 && sx < p.width && sy < p.height)
                out.argb[size_t(y) * size_t(side) + size_t(x)] = p.At(sx, sy);
        }
    return out;
}

inline harness::ChildResult RunCheck(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {VT_BINARY_DIR "/datacheck"};
    argv.insert(argv.end(), args.begin(), args.end());
    return harness::RunChild(argv);
}

// The check's output without its blank lines.
inline std::vector<std::string> PrintedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// A clean folder copied into a temporary one (`tag` names it), for one case to spoil.
class DataCopy {
public:
    DataCopy(const std::string& clean, const std::string& tag) : temp_(tag) {
        std::filesystem::copy(clean, Path(), std::filesystem::copy_options::recursive);
    }
    std::string Path() const { return temp_.Path() + "/data"; }

    // Replaces `from` by `to` in one file of the copy; false when `from` is not there.
    bool Edit(const std::string& file, const std::string& from, const std::string& to) const {
        const std::string path = Path() + "/" + file;
        std::string text = vt_test::ReadFile(path);
        const size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        return vt_test::WriteFile(path, text);
    }

private:
    vt_test::TempFolder temp_;
};

constexpr uint32_t kPlum = 0x5E2750u;

// A w x h picture of colour `rgb` whose pixel alpha is `alpha(x, y)` at the pixel's centre.
inline vt_test::Picture Draw(int w, int h, const std::function<int(float, float)>& alpha,
                             uint32_t rgb = kPlum) {
    vt_test::Picture p;
    p.width = w;
    p.height = h;
    p.argb.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.argb[size_t(y) * size_t(w) + size_t(x)] =
                (uint32_t(alpha(float(x) + 0.5f, float(y) + 0.5f)) << 24) | rgb;
    return p;
}

// A w x h picture whose pixel is `argb(x, y)` at the pixel's centre (0: nothing there).
inline vt_test::Picture Paint(int w, int h, const std::function<uint32_t(float, float)>& argb) {
    vt_test::Picture p;
    p.width = w;
    p.height = h;
    p.argb.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.argb[size_t(y) * size_t(w) + size_t(x)] = argb(float(x) + 0.5f, float(y) + 0.5f);
    return p;
}

// The clean campaign's things each in a colour of its own (its coins plum), as a room draws
// things of other kinds: one drawn like another (the same disc in the same colour) is a finding.
inline uint32_t OwnColour(const std::string& thing) {
    if (thing == "cup") return kPlum;
    if (thing == "pot") return 0x27408Cu;  // navy
    if (thing == "jug") return 0xB0481Eu;  // rust
    if (thing == "fan") return 0xA87A12u;  // ochre
    return kPlum;
}

// A disc 40 pixels across, opaque, in a 48 x 48 picture with a faint margin round it (the hit
// area a room's thing carries): its seen pixels' foot lies 23 pixels right of the picture's left
// and 43 rows below its top.
inline vt_test::Picture Disc(uint32_t rgb = kPlum) {
    return Draw(
        48, 48,
        [](float x, float y) {
            const float d = std::hypot(x - 24.0f, y - 24.0f);
            return d < 20.0f ? 255 : d < 23.0f ? 12 : 0;
        },
        rgb);
}

}  // namespace datacheck_run
