// The program's VT_* environment switches, read here and nowhere else; docs/switches.md lists
// them with their defaults and who sets them. Each is read when asked (a device reads its own
// when it starts), so a test or a benchmark that sets one before it starts a device sees it.
// Unset, each switch keeps the default written here.
#pragma once

#include <cstddef>

namespace platform {
namespace switches {

// The switches' names, for the code that reads them and for the tests and benchmarks that set
// them.
namespace name {
constexpr const char kGlFramesInFlight[] = "VT_GL_FRAMES_IN_FLIGHT";
constexpr const char kGlTexturePoolBytes[] = "VT_GL_TEXTURE_POOL_BYTES";
constexpr const char kGlTargetPoolBytes[] = "VT_GL_TARGET_POOL_BYTES";
constexpr const char kGlPartOpaque[] = "VT_GL_PART_OPAQUE";
constexpr const char kGlSkipCovered[] = "VT_GL_SKIP_COVERED";
constexpr const char kGlBands[] = "VT_GL_BANDS";
constexpr const char kGlSameFrames[] = "VT_GL_SAME_FRAMES";
constexpr const char kGlUnreadFrames[] = "VT_GL_UNREAD_FRAMES";
constexpr const char kGlStream[] = "VT_GL_STREAM";
constexpr const char kD3D8Faults[] = "VT_D3D8_FAULTS";
constexpr const char kUiAtlas[] = "VT_UI_ATLAS";
}  // namespace name

// The OpenGL device's ways of drawing, read when the device starts.
struct GlDevice {
    static constexpr size_t kMaxFramesInFlight = 4;
    // VT_GL_FRAMES_IN_FLIGHT: frames the CPU may run ahead of the GPU (at most 4; 0: unbounded).
    size_t frames_in_flight = 2;
    // VT_GL_TEXTURE_POOL_BYTES, VT_GL_TARGET_POOL_BYTES: bytes of released textures and render
    // targets kept for reuse.
    size_t texture_pool_bytes = 16u << 20;
    size_t target_pool_bytes = 8u << 20;
    // VT_GL_PART_OPAQUE=0: blending stays on where a draw reads only opaque texels of a texture
    // that is not wholly opaque.
    bool part_opaque = true;
    // VT_GL_SKIP_COVERED=0: a held draw that the next draw wholly covers is drawn all the same.
    bool skip_covered = true;
    // VT_GL_BANDS=0: large pictures drawn whole, not in bands with their opaque rows unblended.
    bool bands = true;
    // VT_GL_SAME_FRAMES=0: frames are not kept until Present and shown again when unchanged;
    // =copy keeps them and copies a window's picture back without a screen too.
    bool keep_frames = true;
    bool copy_shown_again = false;
    // VT_GL_UNREAD_FRAMES=skip: a frame kept whole is left undrawn until something reads the
    // back buffer or draws on it; still one in unread_draw_every such frames is drawn (skip:N
    // sets N, skip:0 none), so a fault only drawing shows (a program that does not compile, an
    // OpenGL error) is seen in the tests.
    static constexpr unsigned kUnreadDrawEvery = 8;
    bool skip_unread = false;
    unsigned unread_draw_every = 0;
    // VT_GL_STREAM=map: the vertex rings mapped for each write instead of kept mapped through
    // buffer storage.
    bool stream_by_mapping = false;
};
GlDevice ReadGlDevice();

// VT_D3D8_FAULTS: the fault plan of the OpenGL device (d3d8::ParseFaultPlan's text), or null.
const char* D3D8Faults();

// VT_UI_ATLAS=0: the skins' pictures each keep a texture of their own instead of sharing
// packed textures.
bool UiAtlas();

}  // namespace switches
}  // namespace platform
