// Clip reader on arbitrary file contents: open, then fetch frames forwards, backwards and wrapped.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "platform/vfw/vfw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::ScratchPath("clip.avi");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    vfw::FileInit();
    vfw::Stream* stream = nullptr;
    if (vfw::OpenVideoStream(&stream, path.c_str()) == vfw::kOk) {
        vfw::FrameReader* reader = vfw::OpenFrameReader(stream);
        const int32_t length = vfw::StreamLength(stream);
        // At most the eighth frame: a length of 100 gives 7, 3 gives 2, and 0 gives -1, which the
        // range check below skips.
        const int32_t last = length < 8 ? length - 1 : 7;
        for (int32_t n : {0, 1, last, 2, 0}) {
            if (n >= 0 && n < length) vfw::GetFrame(reader, n);
        }
        // The reader was opened on the stream, so it is closed first.
        vfw::CloseFrameReader(reader);
        vfw::ReleaseStream(stream);
    }
    // Pairs with FileInit, also when the clip was refused.
    vfw::FileExit();
    std::remove(path.c_str());
    return 0;
}
