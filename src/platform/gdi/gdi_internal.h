// Shared between the files of the gdi layer; not for callers.
#pragma once

#include "platform/gdi/gdi.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

namespace gdi::detail {

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

// The one FreeType library of the process (created on first use); null when it cannot start.
FT_Library Library();

void Log(LogLevel level, const std::string& text);

// Where a face's data comes from: bytes held in memory (registered fonts) or a file on disk
// (installed fonts found by fontconfig, the forced file).
struct FaceSource {
    Bytes bytes;
    std::string path;  // file path, or a description of where the bytes came from
    long index = 0;    // face index inside a collection
    std::string family;
    int weight = 400;
    bool italic = false;
};

// Opens the face; null (logged) on failure. The caller owns the face.
FT_Face OpenFace(const FaceSource& source);

// Checks that the sfnt header and table directory (of each face of a collection) lie inside the
// data. On failure *reason says why.
bool ValidateSfnt(const uint8_t* data, size_t size, std::string* reason);

// Reads the face's legacy family name (name ID 1, Windows platform preferred); falls back to
// FreeType's family name.
std::string FamilyName(FT_Face face);
int WeightClass(FT_Face face);

// Resolves the request to a face: the private registry first, then the forced file or
// fontconfig. *substituted tells whether the family differs from the one asked for.
bool Resolve(const FontRequest& request, FaceSource* out, bool* substituted);

}  // namespace gdi::detail
