// FFmpeg backend: libavformat demuxes, libavcodec decodes, libswscale converts to 32-bit rows.
// Built as a module of its own (vt_vfw_ffmpeg.so) that vfw.cpp loads when clips are first used:
// FFmpeg's libraries (about a hundred with their dependencies) then cost a run nothing until
// it plays video.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/vfw/backend.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace vfw {

namespace {

// Upper bound on demux/decode steps in one frame request; files are finite, this only guards
// against a demuxer or decoder that stops making progress.
constexpr int kMaxSteps = 1 << 22;

struct Input {
    AVFormatContext* fmt = nullptr;
    int index = -1;

    ~Input() { avformat_close_input(&fmt); }
    AVStream* stream() const { return fmt->streams[index]; }
};

bool IsFile(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Opens a local file only: no network or other protocols, whatever the path looks like.
int OpenInput(const std::string& path, Input* in) {
    if (!IsFile(path.c_str())) return kErrFileNotFound;
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    const std::string url = "file:" + path;
    int r = avformat_open_input(&in->fmt, url.c_str(), nullptr, &opts);
    av_dict_free(&opts);
    if (r < 0) return r == AVERROR(ENOENT) ? kErrFileNotFound : kErrBadFile;
    if (avformat_find_stream_info(in->fmt, nullptr) < 0) return kErrBadFile;
    for (unsigned i = 0; i < in->fmt->nb_streams; ++i) {
        const AVStream* st = in->fmt->streams[i];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            !(st->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            in->index = static_cast<int>(i);
            return kOk;
        }
    }
    return kErrNoVideo;
}

bool Positive(AVRational q) { return q.num > 0 && q.den > 0; }

int64_t StartPts(const AVStream* st) {
    return st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
}

// Packets of the video stream from the current read position to the end of the file.
int64_t CountPackets(const Input& in) {
    AVPacket* pkt = av_packet_alloc();
    if (!pkt) return 0;
    int64_t count = 0;
    for (int steps = 0; steps < kMaxSteps && av_read_frame(in.fmt, pkt) >= 0; ++steps) {
        if (pkt->stream_index == in.index && pkt->size > 0) ++count;
        av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
    return count;
}

StreamInfo ReadInfo(const Input& in) {
    const AVStream* st = in.stream();
    StreamInfo info;
    info.frame.right = st->codecpar->width;
    info.frame.bottom = st->codecpar->height;

    // Frame period: the container's stated rate first; AVI's time base is one frame.
    AVRational fps{0, 0};
    if (Positive(st->avg_frame_rate))
        fps = st->avg_frame_rate;
    else if (Positive(st->r_frame_rate))
        fps = st->r_frame_rate;
    else if (Positive(st->time_base))
        fps = av_inv_q(st->time_base);
    if (Positive(fps)) {
        info.rate = static_cast<uint32_t>(fps.num);
        info.scale = static_cast<uint32_t>(fps.den);
    }

    // Length: the header's count, never more than the frames the file holds. When the index
    // does not confirm the header (missing, cut or lying), the packets are counted.
    int64_t frames = st->nb_frames;
    if (frames <= 0 && st->duration != AV_NOPTS_VALUE && st->duration > 0 && Positive(fps))
        frames = av_rescale_q(st->duration, st->time_base, av_inv_q(fps));
    if (frames <= 0 || avformat_index_get_entries_count(st) != frames) {
        const int64_t counted = CountPackets(in);
        if (frames <= 0 || counted < frames) frames = counted;
    }
    if (frames > 0 && frames <= 0x7FFFFFFF) info.length = static_cast<uint32_t>(frames);

    if (const AVCodecDescriptor* d = avcodec_descriptor_get(st->codecpar->codec_id))
        info.codec = d->name;
    return info;
}

class FfmpegReader : public FrameReader {
public:
    FfmpegReader(std::string path, const StreamInfo& info) : path_(std::move(path)), info_(info) {}

    ~FfmpegReader() override {
        CloseDecoder();
        sws_freeContext(sws_);
        av_freep(&tmp_);
    }

    bool Open() {
        width_ = info_.frame.right - info_.frame.left;
        height_ = info_.frame.bottom - info_.frame.top;
        tmp_pitch_ = FFALIGN(width_ * 4, 32);
        tmp_ = static_cast<uint8_t*>(av_malloc(size_t(tmp_pitch_) * height_));
        const size_t bits = size_t(width_) * height_ * 4;
        out_.assign(sizeof(BitmapHeader) + bits, 0);
        BitmapHeader header;
        header.width = width_;
        header.height = height_;
        header.size_image = static_cast<uint32_t>(bits);
        std::memcpy(out_.data(), &header, sizeof header);
        return tmp_ && OpenDecoder();
    }

    const BitmapHeader* Get(int32_t n) override {
        if (static_cast<uint32_t>(n) >= info_.length) return nullptr;
        if (n == last_) return Header();
        if (!ready_ && !Reopen()) return nullptr;
        bool reopened = false;
        bool seeked = false;
        // Frames before the decoder's position need a seek (a backward jump or a wrap).
        if (n < last_ || n < next_guess_) {
            if (!Seek(n)) return nullptr;
            seeked = true;
        }
        for (int steps = 0; steps < kMaxSteps; ++steps) {
            const int r = DecodeNext(n);
            if (r <= 0) return nullptr;
            int64_t idx = FrameIndex();
            // A frame without a time stamp after a seek, or a seek that landed past the frame:
            // decode again from the start.
            if (idx < 0 || (seeked && idx > n)) {
                if (reopened || !Reopen()) return nullptr;
                reopened = true;
                seeked = false;
                continue;
            }
            seeked = false;
            next_guess_ = idx + 1;
            if (idx < n) continue;
            if (!Convert()) return nullptr;
            last_ = idx;
            return Header();
        }
        return nullptr;
    }

private:
    const BitmapHeader* Header() const {
        return reinterpret_cast<const BitmapHeader*>(out_.data());
    }

    bool OpenDecoder() {
        if (OpenInput(path_, &in_) != kOk) return false;
        const AVCodecParameters* par = in_.stream()->codecpar;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        if (!codec) return false;
        dec_ = avcodec_alloc_context3(codec);
        if (!dec_ || avcodec_parameters_to_context(dec_, par) < 0) return false;
        dec_->thread_count = 1;
        if (avcodec_open2(dec_, codec, nullptr) < 0) return false;
        pkt_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        if (!pkt_ || !frame_) return false;
        tb_ = in_.stream()->time_base;
        start_ = StartPts(in_.stream());
        eof_sent_ = false;
        next_guess_ = 0;
        last_ = -1;
        ready_ = true;
        return true;
    }

    void CloseDecoder() {
        ready_ = false;
        av_frame_free(&frame_);
        av_packet_free(&pkt_);
        avcodec_free_context(&dec_);
        avformat_close_input(&in_.fmt);
        in_.index = -1;
    }

    bool Reopen() {
        CloseDecoder();
        return OpenDecoder();
    }

    bool Seek(int32_t n) {
        const int64_t ts =
            start_ + av_rescale_q(n, AVRational{int(info_.scale), int(info_.rate)}, tb_);
        if (n == 0 || av_seek_frame(in_.fmt, in_.index, ts, AVSEEK_FLAG_BACKWARD) < 0) {
            return Reopen();
        }
        avcodec_flush_buffers(dec_);
        eof_sent_ = false;
        next_guess_ = -1;
        last_ = -1;
        return true;
    }

    int64_t ToIndex(int64_t ts) const {
        if (ts == AV_NOPTS_VALUE || !Positive(tb_)) return -1;
        return av_rescale_q_rnd(ts - start_, tb_, AVRational{int(info_.scale), int(info_.rate)},
                                AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    }

    int64_t FrameIndex() const {
        const int64_t idx = ToIndex(frame_->best_effort_timestamp);
        return idx >= 0 ? idx : next_guess_;
    }

    // 1: a frame is in frame_; 0: end of stream; -1: error, or the frame for `target` (or a
    // later one) is damaged.
    int DecodeNext(int32_t target) {
        for (int steps = 0; steps < kMaxSteps; ++steps) {
            int r = avcodec_receive_frame(dec_, frame_);
            if (r == 0) return 1;
            if (r == AVERROR_EOF) return 0;
            if (r != AVERROR(EAGAIN)) return -1;
            if (eof_sent_) return 0;
            r = av_read_frame(in_.fmt, pkt_);
            if (r < 0) {
                avcodec_send_packet(dec_, nullptr);
                eof_sent_ = true;
                continue;
            }
            // An empty packet would read as end of stream to the decoder.
            if (pkt_->stream_index != in_.index || pkt_->size == 0) {
                av_packet_unref(pkt_);
                continue;
            }
            const int64_t pkt_idx = ToIndex(pkt_->pts != AV_NOPTS_VALUE ? pkt_->pts : pkt_->dts);
            r = avcodec_send_packet(dec_, pkt_);
            av_packet_unref(pkt_);
            if (r < 0 && r != AVERROR(EAGAIN) && (pkt_idx < 0 || pkt_idx >= target)) return -1;
        }
        return -1;
    }

    bool Convert() {
        if (frame_->width < 1 || frame_->height < 1 || frame_->format < 0) return false;
        sws_ = sws_getCachedContext(
            sws_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format), width_,
            height_, AV_PIX_FMT_BGR0, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        if (!sws_) return false;
        uint8_t* dst[4] = {tmp_, nullptr, nullptr, nullptr};
        int dst_pitch[4] = {tmp_pitch_, 0, 0, 0};
        if (sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, dst, dst_pitch) !=
            height_)
            return false;
        // Bottom-up rows, alpha byte 0.
        const size_t pitch = size_t(width_) * 4;
        uint8_t* bits = out_.data() + sizeof(BitmapHeader);
        for (int y = 0; y < height_; ++y) {
            uint8_t* row = bits + size_t(height_ - 1 - y) * pitch;
            std::memcpy(row, tmp_ + size_t(y) * tmp_pitch_, pitch);
            for (size_t x = 3; x < pitch; x += 4) row[x] = 0;
        }
        return true;
    }

    std::string path_;
    StreamInfo info_;
    Input in_;
    AVCodecContext* dec_ = nullptr;
    AVPacket* pkt_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* sws_ = nullptr;
    AVRational tb_{0, 1};
    int64_t start_ = 0;
    bool ready_ = false;
    bool eof_sent_ = false;
    int64_t next_guess_ = 0;
    int64_t last_ = -1;
    int width_ = 0, height_ = 0;
    int tmp_pitch_ = 0;
    uint8_t* tmp_ = nullptr;
    std::vector<uint8_t> out_;
};

class FfmpegStream : public Stream {
public:
    FfmpegStream(std::string path, StreamInfo info)
        : path_(std::move(path)), info_(std::move(info)) {}
    const StreamInfo& Info() const override { return info_; }
    std::unique_ptr<FrameReader> OpenReader() override {
        auto reader = std::make_unique<FfmpegReader>(path_, info_);
        if (!reader->Open()) return nullptr;
        return reader;
    }

private:
    std::string path_;
    StreamInfo info_;
};

class Ffmpeg : public Backend {
public:
    void Init() override { av_log_set_level(AV_LOG_ERROR); }

    int Open(const char* path, std::unique_ptr<Stream>* out) override {
        Input in;
        const int r = OpenInput(path, &in);
        if (r != kOk) return r;
        if (!avcodec_find_decoder(in.stream()->codecpar->codec_id)) return kErrNoDecoder;
        *out = std::make_unique<FfmpegStream>(path, ReadInfo(in));
        return kOk;
    }
};

}  // namespace

}  // namespace vfw

// The module's one entry point, looked up by name when the module is loaded.
extern "C" __attribute__((visibility("default"))) vfw::Backend* vt_vfw_ffmpeg_backend() {
    static vfw::Ffmpeg backend;
    return &backend;
}
