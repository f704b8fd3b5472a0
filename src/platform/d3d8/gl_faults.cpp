// Faults only drawing shows: told on standard error and to the hook, kept for the tests.
#include <cstdio>
#include <utility>

#include "platform/d3d8/gl_internal.h"

namespace d3d8 {

namespace {

constexpr size_t kKeptTexts = 8;
DrawingFaultHook g_hook = nullptr;
DrawingFaults g_faults;

const char* ErrorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM:
            return "invalid enum";
        case GL_INVALID_VALUE:
            return "invalid value";
        case GL_INVALID_OPERATION:
            return "invalid operation";
        case GL_OUT_OF_MEMORY:
            return "out of memory";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "invalid framebuffer operation";
        default:
            return "other";
    }
}

}  // namespace

void SetDrawingFaultHook(DrawingFaultHook hook) { g_hook = hook; }

DrawingFaults TakeDrawingFaults() { return std::exchange(g_faults, DrawingFaults()); }

namespace gl {

void TellDrawingFault(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    if (g_hook) g_hook(text);
}

void ReportDrawingFault(const std::string& text) {
    ++g_faults.count;
    if (text.empty()) return;  // a repeat of one told
    if (g_faults.texts.size() < kKeptTexts) g_faults.texts.push_back(text);
    TellDrawingFault(text);
}

void GlDevice::CheckErrors() {
    // Bounded: a context that is gone may answer an error for ever.
    for (int i = 0; i < 16; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) return;
        const uint32_t bit = e >= GL_INVALID_ENUM && e < GL_INVALID_ENUM + 31
                                 ? 1u << (e - GL_INVALID_ENUM)
                                 : 1u << 31;
        if (errorsTold_ & bit) {
            ++errorsUntold_;
            ReportDrawingFault(std::string());
            continue;
        }
        errorsTold_ |= bit;
        char text[96];
        std::snprintf(text, sizeof text, "d3d8: GL error 0x%04X (%s) in a frame's drawing",
                      unsigned(e), ErrorName(e));
        ReportDrawingFault(text);
    }
}

}  // namespace gl
}  // namespace d3d8
