// cursorgen: draws the game's pointer cursors and writes them as animated cursor files.
//   cursorgen <folder>   writes <folder>/arrow.ani, hand.ani and wait.ani, and the game's own
//                        pointer cursor_01.ani (a honey arrow with a glint running down it), and
//                        cursor_01.png, the same arrow see-through: the mirrored pointer of the
//                        differences' other half
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "image_write.h"
#include "tool_args.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kSide = 32;

struct Frame {
    std::vector<uint32_t> argb = std::vector<uint32_t>(kSide * kSide, 0);  // top row first
    int hot_x = 0;
    int hot_y = 0;
    void Set(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < kSide && y < kSide) argb[size_t(y * kSide + x)] = c;
    }
    uint32_t Get(int x, int y) const { return argb[size_t(y * kSide + x)]; }
};

void Put16(Bytes& b, unsigned v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

void Chunk(Bytes& b, const char* tag, const Bytes& body) {
    PutTag(b, tag);
    Put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

// One frame as a .cur file: a 32-bit DIB with an all-clear AND mask (alpha decides).
Bytes CursorFile(const Frame& f) {
    Bytes dib;
    Put32(dib, 40);
    Put32(dib, kSide);
    Put32(dib, kSide * 2);
    Put16(dib, 1);
    Put16(dib, 32);
    for (int i = 0; i < 6; ++i) Put32(dib, 0);
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide; ++x)
            Put32(dib, f.Get(x, y));  // little-endian 0xAARRGGBB is B, G, R, A
    dib.insert(dib.end(), size_t(kSide * (kSide / 8)), 0);

    Bytes b;
    Put16(b, 0);
    Put16(b, 2);
    Put16(b, 1);
    b.push_back(kSide);
    b.push_back(kSide);
    b.push_back(0);
    b.push_back(0);
    Put16(b, unsigned(f.hot_x));
    Put16(b, unsigned(f.hot_y));
    Put32(b, uint32_t(dib.size()));
    Put32(b, 22);
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

Bytes AniFile(const std::vector<Frame>& frames, uint32_t jiffies) {
    Bytes anih;
    Put32(anih, 36);
    Put32(anih, uint32_t(frames.size()));
    Put32(anih, uint32_t(frames.size()));
    for (int i = 0; i < 4; ++i) Put32(anih, 0);
    Put32(anih, jiffies);
    Put32(anih, 1);

    Bytes list;
    PutTag(list, "fram");
    for (const Frame& f : frames) Chunk(list, "icon", CursorFile(f));

    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);
    PutTag(b, "ACON");
    Chunk(b, "anih", anih);
    Chunk(b, "LIST", list);
    const uint32_t riff = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + size_t(i)] = uint8_t(riff >> (8 * i));
    return b;
}

// Fills the inside of a shape with `fill` and gives it a one-pixel `edge` outline.
void Outline(Frame& f, uint32_t fill, uint32_t edge, bool (*inside)(int, int)) {
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (!inside(x, y)) continue;
            const bool border =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            f.Set(x, y, border ? edge : fill);
        }
}

bool InArrow(int x, int y) {
    if (x < 0 || y < 0) return false;
    const bool head = y < 20 && x <= y * 2 / 3;
    const bool tail = y >= 14 && y < 28 && x >= 5 + (y - 14) / 3 && x <= 8 + (y - 14) / 3;
    return head || tail;
}

bool InHand(int x, int y) {
    const bool finger = x >= 8 && x <= 12 && y >= 1 && y < 16;
    const bool palm = x >= 6 && x <= 22 && y >= 12 && y <= 28;
    return finger || palm;
}

Frame Arrow() {
    Frame f;
    Outline(f, 0xFFF4EEDC, 0xFF1E1A14, &InArrow);
    return f;
}

Frame Hand(int lift) {
    Frame f;
    f.hot_x = 10;
    f.hot_y = 1;
    Frame base;
    Outline(base, 0xFFF8D8B0, 0xFF3A2414, &InHand);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) f.Set(x, y - lift, base.Get(x, y));
    return f;
}

Frame Wait(int step, int steps) {
    Frame f;
    f.hot_x = 16;
    f.hot_y = 16;
    const double pi = 3.14159265358979;
    for (int dot = 0; dot < 8; ++dot) {
        const double a = 2 * pi * dot / 8;
        const int cx = 16 + int(std::lround(10 * std::sin(a)));
        const int cy = 16 - int(std::lround(10 * std::cos(a)));
        const int age = (step - dot + steps) % steps;
        const uint32_t alpha = uint32_t(255 - age * 28);
        for (int y = -2; y <= 2; ++y)
            for (int x = -2; x <= 2; ++x)
                if (x * x + y * y <= 5) f.Set(cx + x, cy + y, alpha << 24 | 0x00E0A030);
    }
    return f;
}

// The game's pointer: a honey arrow with a dark edge; a cream glint runs from the tip down the
// shaft over the frames and rests at the tip on the first.
Frame GlintArrow(int step, int steps) {
    Frame f;
    Outline(f, 0xFFE8B04A, 0xFF2A1A0C, &InArrow);
    const int glint = step * 28 / steps;  // the row the glint crosses
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (!InArrow(x, y)) continue;
            const bool edge = !InArrow(x - 1, y) || !InArrow(x + 1, y) || !InArrow(x, y - 1) ||
                              !InArrow(x, y + 1);
            const int d = (y - glint) - x / 2;
            if (!edge && d >= -1 && d <= 1) f.Set(x, y, 0xFFFFF3DC);
        }
    return f;
}

bool Write(const std::string& path, const Bytes& data) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    return std::fclose(file) == 0 && ok;
}

// The frame as RGBA rows with its alpha scaled by `opacity`.
std::vector<uint8_t> Rgba(const Frame& f, float opacity) {
    std::vector<uint8_t> rgba;
    for (uint32_t c : f.argb) {
        rgba.push_back(uint8_t(c >> 16));
        rgba.push_back(uint8_t(c >> 8));
        rgba.push_back(uint8_t(c));
        rgba.push_back(uint8_t(float(c >> 24) * opacity + 0.5f));
    }
    return rgba;
}

}  // namespace

const char kUsage[] =
    "usage: cursorgen <folder>\n"
    "Writes the pointer cursors <folder>/arrow.ani, hand.ani and wait.ani and the game's\n"
    "cursor_01.ani and its see-through picture cursor_01.png (the folder is created when\n"
    "missing).\n";

int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    for (int i = 1; i < argc; ++i)
        if (tool::IsOption(argv[i])) return tool::UnknownOption("cursorgen", argv[i], kUsage);
    if (argc != 2) return tool::UsageError("cursorgen", "expected one output folder", kUsage);
    const std::string folder = argv[1];
    if (!tool::MakeFolder("cursorgen", folder)) return 1;
    std::vector<Frame> wait;
    for (int i = 0; i < 8; ++i) wait.push_back(Wait(i, 8));
    std::vector<Frame> glint;
    for (int i = 0; i < 10; ++i) glint.push_back(GlintArrow(i, 10));
    const bool ok = Write(folder + "/cursor_01.ani", AniFile(glint, 5)) &&
                    Write(folder + "/arrow.ani", AniFile({Arrow()}, 60)) &&
                    Write(folder + "/hand.ani", AniFile({Hand(0), Hand(2)}, 20)) &&
                    Write(folder + "/wait.ani", AniFile(wait, 6)) &&
                    tool::WriteImage("cursorgen", folder + "/cursor_01.png", kSide, kSide,
                                     Rgba(GlintArrow(0, 10), 0.7f).data());
    if (!ok) {
        std::fprintf(stderr, "cursorgen: cannot write to %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
