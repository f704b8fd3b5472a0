// Pixel formats of the d3d8 layer: sizes, pitches and conversion to and from 32-bit ARGB words
// (0xAARRGGBB, one per pixel, rows top first).
#pragma once

#include <cstdint>

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

bool IsCompressed(Format f);                   // DXT1..DXT5
bool IsTextureFormat(Format f);                // formats textures and surfaces can hold
bool FormatHasAlpha(Format f);                 // false: sampling gives alpha = 1
uint32_t BytesPerPixel(Format f);              // 0 for compressed or unknown formats
uint32_t RowPitch(Format f, uint32_t width);   // bytes per row (per row of 4x4 blocks)
uint32_t RowCount(Format f, uint32_t height);  // rows (rows of blocks)
uint32_t LevelSize(Format f, uint32_t width, uint32_t height);
// True when every texel of the rows (`w` x `h` texels of `format`, `pitch` bytes apart) has
// alpha 255; false for formats not looked into.
bool TexelsOpaque(Format format, const uint8_t* rows, uint32_t pitch, uint32_t w, uint32_t h);

// Where one row of a texture is opaque: its longest runs of texels with alpha 255, texels
// [from, to), longest first (empty runs where there are fewer). A draw that samples only part
// of a texture with transparent texels elsewhere is opaque when every texel it reads lies in
// these (a picture in a larger texture, a piece of a sheet).
struct OpaqueRuns {
    static constexpr int kRuns = 4;
    uint16_t from[kRuns] = {};
    uint16_t to[kRuns] = {};
};
// The runs of a row of `w` texels of `format`: the whole row for a format without alpha, none
// for formats not looked into (compressed, A8) or rows wider than the runs can hold.
OpaqueRuns RowOpaqueRuns(Format format, const uint8_t* row, uint32_t w);
// True when texels x0..x1 of each row y0..y1 (inclusive, y1 < rows.size()) lie in one run.
bool RunsCover(const OpaqueRuns* rows, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1);

// Decodes one 4x4 block of a DXT format into 16 ARGB words, row by row.
void DecodeDxtBlock(Format f, const uint8_t* block, uint32_t out[16]);

// A whole level, `pitch` bytes per row, into width * height ARGB words. False for formats
// without a conversion.
bool ToArgb(Format f, const uint8_t* src, uint32_t pitch, uint32_t width, uint32_t height,
            uint32_t* out);
// Width * height ARGB words into a level of an uncompressed format. False otherwise.
bool FromArgb(Format f, const uint32_t* src, uint32_t width, uint32_t height, uint8_t* dst,
              uint32_t pitch);

}  // namespace d3d8
