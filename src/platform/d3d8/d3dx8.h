// d3dx8: the texture and surface helpers of the renderer, written over the d3d8 device
// interface, so they work alike on the OpenGL device and on the fake.
//
// [x] image files from memory: PNG (libpng), JPEG (libjpeg-turbo), TGA, BMP and DDS (DXT1..DXT5
//     and uncompressed RGB/RGBA/luminance/alpha bit masks) by our own readers; damaged files
//     and files of more than kMaxImagePixels pixels give kInvalidData, never a crash
// [x] image information (width, height, format) without creating a texture
// [x] reported format: the DDS file's own; else A8R8G8B8 when the file has alpha, X8R8G8B8
//     otherwise
// [x] sizes kept as in the file (the device takes any size); explicit sizes are resampled (point
//     filter, or box average for D3DX_FILTER_BOX)
// [x] colour key: matching opaque pixels become transparent black
// [x] CreateTexture / CheckTextureRequirements with the platform's format substitution
// [x] render-to-surface object (BeginScene on a target surface, EndScene restores)
// [x] surface to surface and memory to surface copies with format conversion and scaling
// [x] saving a surface as a 24-bit BMP (written through a temporary file and a rename)
// [ ] cube textures: refused with kNotAvailable
// [ ] mip chains: a single level whatever is asked
// [ ] DXT encoding: a resized DXT image is stored as A8R8G8B8
// [ ] saving in other file formats than BMP
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

constexpr uint32_t kDefault = 0xFFFFFFFFu;  // "take it from the file / let the helper choose"

namespace filter {
constexpr uint32_t None = 1, Point = 2, Linear = 3, Triangle = 4, Box = 5;
}

enum class ImageFileFormat : uint32_t { Bmp = 0, Jpg = 1, Tga = 2, Png = 3, Dds = 4 };

struct ImageInfo {
    uint32_t width = 0, height = 0, depth = 1, mipLevels = 1;
    Format format = Format::Unknown;
    ResourceType resourceType = ResourceType::Texture;
    ImageFileFormat fileFormat = ImageFileFormat::Bmp;
};

struct PaletteEntry {
    uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

struct DecodedImage;  // image_file.h

// Image information of a file held in memory; kInvalidData when it cannot be read.
Result GetImageInfoFromFileInMemory(const void* data, size_t size, ImageInfo* info);

Result CreateTextureFromFileInMemoryEx(Device* device, const void* data, size_t size,
                                       uint32_t width, uint32_t height, uint32_t mipLevels,
                                       uint32_t usage, Format format, Pool pool, uint32_t filter,
                                       uint32_t mipFilter, uint32_t colorKey, ImageInfo* info,
                                       PaletteEntry* palette, Texture** out);
// The same from pixels decoded already (DecodeImage): the texture is made and filled.
Result CreateTextureFromDecodedEx(Device* device, const DecodedImage& img, uint32_t width,
                                  uint32_t height, uint32_t usage, Format format, Pool pool,
                                  uint32_t filter, uint32_t colorKey, ImageInfo* info,
                                  Texture** out);
// Keeps the reason a decoded image was refused, as a file decoded here would.
void SetLastImageError(const std::string& why);
// Why the last image file of this thread was refused with kInvalidData (empty after a success).
const std::string& GetLastImageError();
// Cube maps are not supported: always kNotAvailable.
Result CreateCubeTextureFromFileInMemory(Device* device, const void* data, size_t size,
                                         BaseTexture** out);

// Adjusts size and format to what the device can create (kDefault or 0 sizes become 256).
Result CheckTextureRequirements(Device* device, uint32_t* width, uint32_t* height, uint32_t* levels,
                                uint32_t usage, Format* format, Pool pool);
Result CreateTexture(Device* device, uint32_t width, uint32_t height, uint32_t levels,
                     uint32_t usage, Format format, Pool pool, Texture** out);

// Copies (converting and scaling) a rectangle of one surface into a rectangle of another.
Result LoadSurfaceFromSurface(Surface* dst, const PaletteEntry* dstPalette, const Rect* dstRect,
                              Surface* src, const PaletteEntry* srcPalette, const Rect* srcRect,
                              uint32_t filter, uint32_t colorKey);
Result LoadSurfaceFromMemory(Surface* dst, const PaletteEntry* dstPalette, const Rect* dstRect,
                             const void* src, Format srcFormat, uint32_t srcPitch,
                             const PaletteEntry* srcPalette, const Rect* srcRect, uint32_t filter,
                             uint32_t colorKey);

// Only ImageFileFormat::Bmp is written; other formats give kInvalidCall.
Result SaveSurfaceToFile(const std::string& path, ImageFileFormat format, Surface* surface,
                         const PaletteEntry* palette, const Rect* srcRect);

class RenderToSurface : public Unknown {
public:
    virtual Result GetDevice(Device** out) = 0;
    // Makes `surface` the render target (viewport: `vp`, or the whole surface) and opens a scene
    // unless one is already open.
    virtual Result BeginScene(Surface* surface, const Viewport* vp) = 0;
    // Closes the scene it opened and puts back the previous target and viewport.
    virtual Result EndScene() = 0;
};

Result CreateRenderToSurface(Device* device, uint32_t width, uint32_t height, Format format,
                             bool depthStencil, Format depthStencilFormat, RenderToSurface** out);

}  // namespace d3d8
