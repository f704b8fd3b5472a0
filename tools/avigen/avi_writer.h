// Small AVI writers for test clips and demo data: uncompressed RIFF AVI with one 'vids' stream
// (24- or 32-bit BI_RGB frames, bottom-up), and encoded clips (MJPEG, MS Video 1, Cinepak, ...)
// through libavcodec and libavformat's AVI muxer. Header-only so tests can include it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace avigen {

// Colour 0xRRGGBB of pixel (x, y) of a frame; y counts from the top.
using PixelFn = std::function<uint32_t(int frame, int x, int y)>;

// Produces AVI clips from a callback that gives the colour of each pixel, in two independent ways.
// The raw path builds the whole file in a byte vector, with nested chunks whose sizes are filled
// in when they close, and leaves writing it to a separate call. The encoded path converts each
// picture to the encoder's pixel format, drains the encoder after each frame and lets the muxer
// write to disk. The two ask for rows in opposite order, so a callback should depend only on its
// arguments.
struct RawOptions {
    int width = 16;
    int height = 16;
    int frames = 10;
    int bits = 24;       // 24 or 32
    uint32_t scale = 1;  // frames per second = rate / scale
    uint32_t rate = 25;
    bool index = true;           // write the idx1 chunk
    int64_t header_frames = -1;  // frame count stored in the headers; -1: the real count
};

namespace detail {

// Little-endian, low byte first: through Put32, 0x11223344 is stored as 44 33 22 11.
inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters without the terminator, so the tag must have at least four.
inline void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
// Overwrites four bytes that are already in the buffer; it does not grow it.
inline void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// Starts a chunk (or a LIST/RIFF with its type); returns the size field's offset.
inline size_t Begin(std::vector<uint8_t>& b, const char* tag, const char* type = nullptr) {
    PutTag(b, tag);
    const size_t at = b.size();
    // A placeholder until End knows the size. The list type follows the size field and so counts
    // as part of the contents.
    Put32(b, 0);
    if (type) PutTag(b, type);
    return at;
}
// Close chunks innermost first, so that a parent's size covers its children. The size leaves out
// the tag and the size field: with at = 4 and 11 bytes in the buffer it is 3. RIFF chunks start on
// even offsets, so an odd one gets a pad byte, which its own size does not count but its parent's
// does.
inline void End(std::vector<uint8_t>& b, size_t at) {
    Set32(b, at, uint32_t(b.size() - at - 4));
    if (b.size() & 1) b.push_back(0);
}

}  // namespace detail

// The whole file as bytes.
inline std::vector<uint8_t> BuildRawAvi(const RawOptions& o, const PixelFn& pixel) {
    using namespace detail;
    const int bpp = o.bits == 32 ? 4 : 3;
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, so the
    // pitch is 16.
    const uint32_t pitch = (uint32_t(o.width) * bpp + 3) & ~3u;
    const uint32_t frame_bytes = pitch * uint32_t(o.height);
    // Lets the headers claim a different count from the frames written, for example 100 for a clip
    // that holds 10.
    const uint32_t header_frames =
        o.header_frames >= 0 ? uint32_t(o.header_frames) : uint32_t(o.frames);
    // Microseconds per frame: scale 1 and rate 25 give 40000. The product is taken in 64 bits so
    // that a large scale does not overflow, and a rate of 0 gives 0 instead of a division by zero.
    const uint32_t usec = o.rate ? uint32_t(uint64_t(o.scale) * 1000000 / o.rate) : 0;

    std::vector<uint8_t> b;
    // Begin returns offsets and not pointers because the vector may move its bytes as it grows.
    const size_t riff = Begin(b, "RIFF", "AVI ");
    const size_t hdrl = Begin(b, "LIST", "hdrl");
    const size_t avih = Begin(b, "avih");
    Put32(b, usec);
    Put32(b, 0);                   // max bytes per second
    Put32(b, 0);                   // padding granularity
    Put32(b, o.index ? 0x10 : 0);  // has index
    Put32(b, header_frames);
    Put32(b, 0);            // initial frames
    Put32(b, 1);            // streams
    Put32(b, frame_bytes);  // suggested buffer size
    Put32(b, uint32_t(o.width));
    Put32(b, uint32_t(o.height));
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    End(b, avih);
    const size_t strl = Begin(b, "LIST", "strl");
    const size_t strh = Begin(b, "strh");
    PutTag(b, "vids");
    Put32(b, 0);  // handler: uncompressed
    Put32(b, 0);  // flags
    Put16(b, 0);  // priority
    Put16(b, 0);  // language
    Put32(b, 0);  // initial frames
    Put32(b, o.scale);
    Put32(b, o.rate);
    Put32(b, 0);              // start
    Put32(b, header_frames);  // length
    Put32(b, frame_bytes);
    Put32(b, 0xFFFFFFFFu);  // quality
    Put32(b, 0);            // sample size
    // The frame rectangle as 16-bit left, top, right and bottom.
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, uint32_t(o.width));
    Put16(b, uint32_t(o.height));
    End(b, strh);
    const size_t strf = Begin(b, "strf");
    // The size of the bitmap header including this field: the eleven fields up to End add up to 40
    // bytes.
    Put32(b, 40);
    Put32(b, uint32_t(o.width));
    Put32(b, uint32_t(o.height));  // positive: bottom-up
    Put16(b, 1);
    Put16(b, uint32_t(o.bits));
    Put32(b, 0);  // BI_RGB
    Put32(b, frame_bytes);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    End(b, strf);
    End(b, strl);
    End(b, hdrl);

    const size_t movi = Begin(b, "LIST", "movi");
    // The first frame therefore has offset 4. With 16 x 16 pixels of 24 bits a frame is 768 bytes,
    // and the second starts at 4 + 8 + 768 = 780.
    const size_t movi_type = movi + 4;  // offsets in idx1 count from the 'movi' type
    std::vector<uint32_t> offsets;
    for (int f = 0; f < o.frames; ++f) {
        // Taken before Begin, so that it points at the chunk's tag.
        offsets.push_back(uint32_t(b.size() - movi_type));
        const size_t chunk = Begin(b, "00db");
        // The file stores the bottom row first, while the callback counts from the top, so it is
        // asked for the last row first.
        for (int row = o.height - 1; row >= 0; --row) {
            for (int x = 0; x < o.width; ++x) {
                const uint32_t c = pixel(f, x, row);
                // Stored as blue, green, red; 32-bit frames get a zero fourth byte.
                b.push_back(uint8_t(c));
                b.push_back(uint8_t(c >> 8));
                b.push_back(uint8_t(c >> 16));
                if (bpp == 4) b.push_back(0);
            }
            for (uint32_t p = uint32_t(o.width) * bpp; p < pitch; ++p) b.push_back(0);
        }
        End(b, chunk);
    }
    End(b, movi);
    // Goes with the flag in the main header: both appear or neither does.
    if (o.index) {
        const size_t idx = Begin(b, "idx1");
        for (uint32_t off : offsets) {
            PutTag(b, "00db");
            Put32(b, 0x10);  // key frame
            Put32(b, off);
            Put32(b, frame_bytes);
        }
        End(b, idx);
    }
    End(b, riff);
    return b;
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

struct EncodedOptions {
    std::string codec = "mjpeg";  // any libavcodec video encoder: mjpeg, msvideo1, cinepak, ...
    int width = 32;
    int height = 32;
    int frames = 10;
    int fps = 25;
    // Used only when the encoder's pixel format is one of the two full-range JPEG ones tested
    // below.
    int qscale = 2;  // JPEG-based codecs: 2 (best) .. 31 (smallest)
};

// Encodes the frames into an AVI file. Empty string on success, else what failed.
inline std::string WriteEncodedAvi(const std::string& path, const EncodedOptions& o,
                                   const PixelFn& pixel) {
    const AVCodec* codec = avcodec_find_encoder_by_name(o.codec.c_str());
    if (!codec) return "no encoder " + o.codec;
    AVPixelFormat pix = AV_PIX_FMT_NONE;
    // Takes the first format the encoder lists; the converter below then targets it.
    if (codec->pix_fmts) pix = codec->pix_fmts[0];
    if (pix == AV_PIX_FMT_NONE) return "encoder has no pixel format";

    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "avi", path.c_str()) < 0 || !fmt)
        return "no avi muxer";
    std::string error;
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    AVStream* st = avformat_new_stream(fmt, nullptr);
    AVFrame* rgb = av_frame_alloc();
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    SwsContext* sws = nullptr;
    // Sends one frame, or null to start the flush, then writes packets until the encoder wants
    // more input (EAGAIN) or is empty (EOF). One frame may yield no packet or several, hence the
    // loop.
    auto drain = [&](bool flush) {
        if (avcodec_send_frame(enc, flush ? nullptr : frame) < 0) return false;
        for (;;) {
            const int r = avcodec_receive_packet(enc, pkt);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            // The muxer may change the stream's time base when it writes the header, so timestamps
            // are converted from the encoder's ticks.
            av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
            pkt->stream_index = st->index;
            if (av_interleaved_write_frame(fmt, pkt) < 0) return false;
        }
    };
    // Runs once; each break leads to the shared clean-up below with error already set.
    do {
        if (!enc || !st || !rgb || !frame || !pkt) {
            error = "out of memory";
            break;
        }
        enc->width = o.width;
        enc->height = o.height;
        enc->pix_fmt = pix;
        // One tick is one frame, which is why the frame number can serve as pts.
        enc->time_base = AVRational{1, o.fps};
        enc->framerate = AVRational{o.fps, 1};
        // Makes every frame a key frame.
        enc->gop_size = 1;
        enc->thread_count = 1;
        enc->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
        if (pix == AV_PIX_FMT_YUVJ420P || pix == AV_PIX_FMT_YUVJ422P) {
            enc->color_range = AVCOL_RANGE_JPEG;
            enc->qmin = enc->qmax = o.qscale;
            enc->flags |= AV_CODEC_FLAG_QSCALE;
            // FFmpeg expects this in lambda units, so the 2..31 scale is multiplied by
            // FF_QP2LAMBDA.
            enc->global_quality = FF_QP2LAMBDA * o.qscale;
        }
        // Has to be set before the encoder is opened, as it decides where the codec headers go.
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(enc, codec, nullptr) < 0) {
            error = "cannot open encoder";
            break;
        }
        // Comes after opening, when the encoder has filled in its final parameters and extra data.
        if (avcodec_parameters_from_context(st->codecpar, enc) < 0) {
            error = "parameters";
            break;
        }
        st->time_base = enc->time_base;
        if (avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
            error = "cannot write";
            break;
        }
        if (avformat_write_header(fmt, nullptr) < 0) {
            error = "header";
            break;
        }

        rgb->format = AV_PIX_FMT_RGB24;
        rgb->width = o.width;
        rgb->height = o.height;
        frame->format = pix;
        frame->width = o.width;
        frame->height = o.height;
        // av_frame_get_buffer sizes the planes from the format, width and height set just above.
        if (av_frame_get_buffer(rgb, 0) < 0 || av_frame_get_buffer(frame, 0) < 0) {
            error = "frame buffers";
            break;
        }
        sws = sws_getContext(o.width, o.height, AV_PIX_FMT_RGB24, o.width, o.height, pix,
                             SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        if (!sws) {
            error = "no converter";
            break;
        }
        for (int f = 0; f < o.frames && error.empty(); ++f) {
            for (int y = 0; y < o.height; ++y) {
                // Steps by linesize, since a row may be padded beyond width * 3 bytes.
                uint8_t* row = rgb->data[0] + size_t(y) * rgb->linesize[0];
                for (int x = 0; x < o.width; ++x) {
                    const uint32_t c = pixel(f, x, y);
                    row[x * 3] = uint8_t(c >> 16);
                    row[x * 3 + 1] = uint8_t(c >> 8);
                    row[x * 3 + 2] = uint8_t(c);
                }
            }
            // The encoder may still hold a reference to the last picture; this gives the frame its
            // own buffer before new pixels go in.
            av_frame_make_writable(frame);
            sws_scale(sws, rgb->data, rgb->linesize, 0, o.height, frame->data, frame->linesize);
            frame->pts = f;
            if (!drain(false)) error = "encoding failed";
        }
        // Delayed packets must be written before the trailer, which finishes the file.
        if (error.empty() && !drain(true)) error = "flush failed";
        if (error.empty() && av_write_trailer(fmt) < 0) error = "trailer";
    } while (false);
    // Also runs after an early break: these calls accept pointers that are still null. The output
    // is closed before fmt is freed because pb is reached through it. After a failure a partial
    // file may remain at path.
    sws_freeContext(sws);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    av_frame_free(&rgb);
    avcodec_free_context(&enc);
    if (fmt->pb) avio_closep(&fmt->pb);
    avformat_free_context(fmt);
    return error;
}

}  // namespace avigen
