/*
 * Turns environment variables into settings; ReadGlDevice starts from the defaults in GlDevice and
 * overwrites a field when its variable is set. Nothing is cached, and a numeric text without
 * digits reads as 0.
 */
#include "platform/switches.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace switches {

namespace {

// An on/off switch: any number but 0 is on.
void ReadFlag(const char* name, bool& value) {
    if (const char* text = std::getenv(name)) value = std::atoi(text) != 0;
}

void ReadBytes(const char* name, size_t& value) {
    if (const char* text = std::getenv(name)) value = std::strtoull(text, nullptr, 10);
}

bool Is(const char* name, const char* wanted) {
    const char* text = std::getenv(name);
    return text && std::strcmp(text, wanted) == 0;
}

}  // namespace

GlDevice ReadGlDevice() {
    GlDevice gl;
    if (const char* ahead = std::getenv(name::kGlFramesInFlight))
        gl.frames_in_flight =
            std::min<size_t>(std::strtoul(ahead, nullptr, 10), GlDevice::kMaxFramesInFlight);
    ReadBytes(name::kGlTexturePoolBytes, gl.texture_pool_bytes);
    ReadBytes(name::kGlTargetPoolBytes, gl.target_pool_bytes);
    ReadFlag(name::kGlPartOpaque, gl.part_opaque);
    ReadFlag(name::kGlSkipCovered, gl.skip_covered);
    ReadFlag(name::kGlBands, gl.bands);
    if (const char* same = std::getenv(name::kGlSameFrames)) {
        gl.copy_shown_again = std::strcmp(same, "copy") == 0;
        // atoi gives 0 for "copy", so keep_frames needs the second test.
        gl.keep_frames = std::atoi(same) != 0 || gl.copy_shown_again;
    }
    if (const char* unread = std::getenv(name::kGlUnreadFrames)) {
        // The fifth character must end the word or be a colon, so "skipped" does not count.
        gl.skip_unread =
            std::strncmp(unread, "skip", 4) == 0 && (unread[4] == '\0' || unread[4] == ':');
        // Plain skip draws one in 8, skip:3 one in 3; skip: with no number gives 0, like skip:0.
        if (gl.skip_unread)
            gl.unread_draw_every = unread[4] == ':'
                                       ? unsigned(std::strtoul(unread + 5, nullptr, 10))
                                       : GlDevice::kUnreadDrawEvery;
    }
    gl.stream_by_mapping = Is(name::kGlStream, "map");
    return gl;
}

const char* D3D8Faults() { return std::getenv(name::kD3D8Faults); }

// The text is compared whole: exactly 0 turns it off, while 00 leaves it on.
bool UiAtlas() { return !Is(name::kUiAtlas, "0"); }

}  // namespace switches
}  // namespace platform
