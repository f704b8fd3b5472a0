// gdi: system-font services over FreeType and fontconfig.
//
// What the engine's system fonts need from the platform, and nothing more:
//  [x] private font registration from a file path or from bytes in memory (TrueType/OpenType,
//      collections too), keyed by the family name read from each face; counted per path or name
//  [x] damaged files refused: the sfnt table directory is checked against the file size first
//  [x] font creation by face name, cell height (> 0) or em height (< 0), average width (0 =
//      natural), weight (0 = 400) and character set; registry first, then fontconfig; substitutions
//      are logged
//  [x] bold by a bold face of the family, else synthetic emboldening
//  [x] character sets 128/129/134/136 steer fontconfig towards Japanese, Korean, Chinese faces
//  [x] metrics: ascent, descent, height = ascent + descent, internal/external leading, widths
//  [x] Unicode ranges of a face (first, count) from its charmap, Basic Multilingual Plane only
//  [x] text extent of UTF-16 text: sum of whole-pixel advances (no kerning), height = cell height
//  [x] drawing UTF-16 text into a 32-bit bitmap (top-down or bottom-up rows), top-left aligned,
//      grey coverage blended from the background towards the text colour, clipped to the bitmap
//  [x] fixed rendering: no hinting, grey anti-aliasing, so pictures are stable across runs
//  [x] test hook: force one font file for every face that is not in the private registry
//  [ ] ClearType (sub-pixel) rendering: all qualities render grey coverage
//  [ ] kerning, ligatures, complex scripts, right-to-left text: one glyph per code point
//  [ ] italic/underline/strike-out synthesis, escapement and orientation
//  [ ] font linking: characters missing from a face draw the face's own missing-glyph box
//  [ ] sizes above kMaxPixelSize pixels: refused
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zeroed_allocator.h"

namespace gdi {

// ---- log -----------------------------------------------------------------------------------

enum class LogLevel { Error, Warning, Info };
using LogHandler = std::function<void(LogLevel, const std::string&)>;

// Messages of this layer go to the handler; without one they are dropped.
void SetLogHandler(LogHandler handler);

// ---- character sets ------------------------------------------------------------------------

constexpr uint8_t kAnsiCharset = 0;
constexpr uint8_t kDefaultCharset = 1;
constexpr uint8_t kShiftJisCharset = 128;
constexpr uint8_t kHangulCharset = 129;
constexpr uint8_t kGb2312Charset = 134;
constexpr uint8_t kBig5Charset = 136;

// Largest cell or em height, and largest average width, in pixels.
constexpr int kMaxPixelSize = 1024;
// Cell height used for a requested height of 0.
constexpr int kDefaultPixelHeight = 16;

// ---- registration --------------------------------------------------------------------------

// Registers every face of the font file. Returns the number of faces added (0: the file could not
// be read or is not a usable font; the reason is logged). Registering a path again only counts up.
int AddFontFile(const std::string& path);
// Counts a registration of the path down; the faces go when it reaches zero. False when the path
// was not registered.
bool RemoveFontFile(const std::string& path);

// Registers the faces of font bytes held in memory (copied) under a name, e.g. the font's path
// inside a data archive. Registering a name again only counts up (the new bytes are not read).
// Returns the number of faces (0 on failure, logged).
int AddFontMemory(const std::string& name, const void* data, size_t size);
// Counts a registration of the name down, as RemoveFontFile does.
bool RemoveFontMemory(const std::string& name);

// Family names of the registered faces, sorted, each once.
std::vector<std::string> RegisteredFamilies();
// Drops every registration (fonts already created keep working).
void ClearRegistry();

// Test hook: every face not found in the private registry resolves to this file instead of asking
// fontconfig. An empty path switches it off.
void ForceFontFile(const std::string& path);

// ---- fonts ---------------------------------------------------------------------------------

struct FontRequest {
    std::string face;  // face (family) name; empty: the system's default sans face
    int height = 0;    // > 0: cell height, < 0: em height, 0: kDefaultPixelHeight cell
    int width = 0;     // average character width; 0 keeps the face's natural proportions
    int weight = 0;    // 100..900; 0 means 400
    bool italic = false;
    uint8_t charset = kDefaultCharset;
};

struct Metrics {
    int height = 0;            // ascent + descent: the cell height
    int ascent = 0;            // pixels above the baseline
    int descent = 0;           // pixels below the baseline
    int internal_leading = 0;  // height - em size
    int external_leading = 0;  // extra line gap the face recommends
    int ave_char_width = 0;
    int max_char_width = 0;
};

struct Size {
    int cx = 0;
    int cy = 0;
};

struct UnicodeRange {
    uint16_t first = 0;
    uint16_t count = 0;  // number of consecutive characters starting at first
};

// A, B, C widths of one character: left bearing, ink width, right bearing (A + B + C = advance).
struct AbcWidths {
    int a = 0;
    int b = 0;
    int c = 0;
};

// 32-bit pixels 0xAARRGGBB. Row y of the picture is row y of the memory when top_down, else row
// height - 1 - y (the bottom row first).
class Bitmap32 {
public:
    Bitmap32() = default;
    // Sizes outside 1..16384 make an empty bitmap.
    Bitmap32(int width, int height, bool top_down = true);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    // Memory in storage order, width() pixels per row.
    uint32_t* bits() { return pixels_.data(); }

    // Picture row y (0 = top); y must be inside.
    uint32_t* row(int y);
    const uint32_t* row(int y) const;
    // The pixel at picture position (x, y); 0 outside.
    uint32_t pixel(int x, int y) const;

    // Fills [left, right) x [top, bottom) clipped to the bitmap.
    void Fill(int left, int top, int right, int bottom, uint32_t colour);

private:
    int width_ = 0;
    int height_ = 0;
    bool top_down_ = true;
    std::vector<uint32_t, platform::ZeroedAllocator<uint32_t>> pixels_;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Family and file that were picked for the request.
    const std::string& family() const { return family_; }
    const std::string& file() const { return file_; }
    // True when the requested face was not found and another face stands in for it.
    bool substituted() const { return substituted_; }

    const Metrics& metrics() const { return metrics_; }

    // Characters of the face's Unicode charmap below 0x10000, as ascending runs.
    const std::vector<UnicodeRange>& unicode_ranges() const;
    // Total number of characters in unicode_ranges().
    uint32_t glyph_count() const;
    // Whether the face maps the code point to a glyph of its own.
    bool HasChar(char32_t ch) const;

    // Width (sum of whole-pixel advances) and height (the cell height) of UTF-16 text.
    Size TextExtent(std::u16string_view text) const;

    AbcWidths CharAbc(char32_t ch) const;

    // Draws text with the top-left of its cell at (x, y). When opaque, the text's cell box
    // (TextExtent wide, cell height high) is first filled with the background colour. Coverage
    // blends each colour channel from the pixel's value towards the text colour; alpha is kept.
    // Everything is clipped to the bitmap. Returns the extent drawn.
    Size DrawText(Bitmap32& target, int x, int y, std::u16string_view text,
                  uint32_t text_colour = 0x00FFFFFF, uint32_t background = 0,
                  bool opaque = true) const;

    struct Impl;

private:
    friend std::unique_ptr<Font> CreateFont(const FontRequest& request);
    Font();

    FontRequest request_;
    std::string family_;
    std::string file_;
    bool substituted_ = false;
    Metrics metrics_;
    std::unique_ptr<Impl> impl_;
};

// Makes a font for the request, or null (logged) when no face can be opened or the size is out of
// range.
std::unique_ptr<Font> CreateFont(const FontRequest& request);

}  // namespace gdi
