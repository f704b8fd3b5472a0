// JPEG through libjpeg-turbo. Its default error handler exits the process: ours formats the
// message and jumps back here (setjmp/longjmp). The functions that call setjmp hold only plain
// locals, so a jump skips no destructor. Warnings (damaged data the library would paper over)
// count as errors, and progressive files may not have more scans than kMaxScans.
#include <cstdio>

#include <csetjmp>
#include <cstring>

#include <jpeglib.h>

#include "platform/d3d8/image_file.h"
#include "platform/d3d8/image_readers.h"

namespace d3d8::detail {
namespace {

// Every scan of a progressive file passes over the whole image: a small file with thousands of
// scans would take minutes.
constexpr int kMaxScans = 256;
// Large buffers of the library (whole-image coefficients of progressive files).
constexpr long kMaxLibraryMemory = 512L << 20;

bool JpegFail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 8];
};

[[noreturn]] void JpegOnError(j_common_ptr c) {
    auto* e = reinterpret_cast<JpegError*>(c->err);
    char text[JMSG_LENGTH_MAX];
    (*c->err->format_message)(c, text);
    std::snprintf(e->message, sizeof e->message, "JPEG: %s", text);
    std::longjmp(e->jump, 1);
}

void OnMessage(j_common_ptr c, int level) {
    if (level < 0) JpegOnError(c);  // a warning: the data is damaged
}

void OnProgress(j_common_ptr c) {
    auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->input_scan_number > kMaxScans) {
        auto* e = reinterpret_cast<JpegError*>(c->err);
        std::snprintf(e->message, sizeof e->message, "JPEG: more than %d scans", kMaxScans);
        std::longjmp(e->jump, 1);
    }
}

struct JpegLayout {
    unsigned width, height;
    bool cmyk;
};

// Reads the header and picks the output: B, G, R, A from grey, RGB and YCbCr; CMYK from
// CMYK and YCCK (converted below).
bool StartDecoding(jpeg_decompress_struct* cinfo, JpegError* err, const uint8_t* data, size_t size,
                   JpegLayout* out, std::string* why) {
    if (setjmp(err->jump)) return false;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    out->width = cinfo->image_width;
    out->height = cinfo->image_height;
    switch (cinfo->jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_RGB:
        case JCS_YCbCr:
            cinfo->out_color_space = JCS_EXT_BGRA;
            out->cmyk = false;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            cinfo->out_color_space = JCS_CMYK;
            out->cmyk = true;
            break;
        default:
            std::snprintf(err->message, sizeof err->message, "JPEG: colour space not supported");
            return false;
    }
    // Checked before the library allocates anything of the image's size.
    if (!CheckImageSize(out->width, out->height, why)) return false;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_width != out->width || cinfo->output_height != out->height ||
        cinfo->output_components != 4) {
        std::snprintf(err->message, sizeof err->message, "JPEG: layout not understood");
        return false;
    }
    return true;
}

bool JpegReadRows(jpeg_decompress_struct* cinfo, JpegError* err, uint8_t* pixels, size_t pitch) {
    if (setjmp(err->jump)) return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = pixels + size_t(cinfo->output_scanline) * pitch;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            std::snprintf(err->message, sizeof err->message, "JPEG: data ends early");
            return false;
        }
    }
    return true;
}

// Owns the library's decompressor; the error manager must outlive it.
struct JpegReader {
    jpeg_decompress_struct cinfo;
    JpegError err;
    jpeg_progress_mgr progress;
    JpegReader() {
        std::memset(&cinfo, 0, sizeof cinfo);
        cinfo.err = jpeg_std_error(&err.mgr);
        err.mgr.error_exit = JpegOnError;
        err.mgr.emit_message = OnMessage;
        err.message[0] = 0;
        progress.progress_monitor = OnProgress;
    }
    // Creation can fail too (memory): false then, and nothing to destroy.
    bool Create() {
        if (setjmp(err.jump)) return false;
        jpeg_create_decompress(&cinfo);
        cinfo.progress = &progress;
        cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
        created = true;
        return true;
    }
    ~JpegReader() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
    bool created = false;
};

}  // namespace

bool DecodeJpeg(const uint8_t* d, size_t size, ImageHeader* header, PixelBytes* bgra,
                std::string* why) {
    if (!ReadJpegHeader(d, size, header, why)) return false;
    JpegReader reader;
    if (!reader.Create()) return JpegFail(why, "JPEG decoder unavailable");
    JpegLayout layout{};
    std::string sizeError;
    if (!StartDecoding(&reader.cinfo, &reader.err, d, size, &layout, &sizeError))
        return JpegFail(why, sizeError.empty() ? reader.err.message : sizeError.c_str());
    if (layout.width != header->width || layout.height != header->height)
        return JpegFail(why, "JPEG frame header not understood");
    const size_t pitch = size_t(layout.width) * 4;
    bgra->resize(pitch * layout.height);  // every row is read
    if (!JpegReadRows(&reader.cinfo, &reader.err, bgra->data(), pitch)) {
        bgra->clear();
        return JpegFail(why, reader.err.message);
    }
    if (layout.cmyk) {
        // Stored inverted (as written by the usual encoders): colour = C * K / 255.
        for (size_t i = 0; i < bgra->size(); i += 4) {
            uint8_t* p = bgra->data() + i;
            const unsigned c = p[0], m = p[1], y = p[2], k = p[3];
            p[0] = uint8_t((y * k + 127) / 255);
            p[1] = uint8_t((m * k + 127) / 255);
            p[2] = uint8_t((c * k + 127) / 255);
            p[3] = 255;
        }
    }
    return true;
}

bool ReadJpegHeader(const uint8_t* d, size_t size, ImageHeader* header, std::string* why) {
    // Walks the segments up to the frame header; the decoder checks the rest.
    if (size < 4 || d[0] != 0xFF || d[1] != 0xD8) return JpegFail(why, "not a JPEG file");
    size_t at = 2;
    for (;;) {
        while (at < size && d[at] != 0xFF) ++at;
        while (at < size && d[at] == 0xFF) ++at;
        if (at >= size) return JpegFail(why, "JPEG frame header missing");
        const uint8_t marker = d[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return JpegFail(why, "JPEG frame header missing");
        if (size - at < 2) return JpegFail(why, "JPEG frame header missing");
        const size_t length = size_t(d[at]) << 8 | d[at + 1];
        if (length < 2 || length > size - at) return JpegFail(why, "JPEG segment cut");
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8) return JpegFail(why, "JPEG frame header cut");
            const uint32_t h = uint32_t(d[at + 3]) << 8 | d[at + 4];
            const uint32_t w = uint32_t(d[at + 5]) << 8 | d[at + 6];
            const int components = d[at + 7];
            if (components != 1 && components != 3 && components != 4)
                return JpegFail(why, "JPEG component count not supported");
            if (!CheckImageSize(w, h, why)) return false;
            header->width = w;
            header->height = h;
            header->alpha = false;
            return true;
        }
        at += length;
    }
}

}  // namespace d3d8::detail
