// The OpenGL backend's texture storage: how a texture's storage is named.

#include "platform/d3d8/formats.h"
#include "platform/d3d8/gl_internal.h"

namespace d3d8 {
namespace gl {

void DefineTexture(uint32_t width, uint32_t height, Format format, bool renderTarget) {
    NativeUpload native{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    if (!renderTarget) NativeUploadOf(format, &native);
    // One level and no mipmap filter before the storage is named: the driver makes only it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, native.internal, static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, native.format, native.type, nullptr);
    if (format == Format::A8) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ZERO);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ZERO);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ZERO);
    } else if (!FormatHasAlpha(format)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    }
}

}  // namespace gl
}  // namespace d3d8
