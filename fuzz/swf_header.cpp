// Movie header reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/swf/swf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    swf::MemoryFile file(std::vector<uint8_t>(data, data + size));
    swf::MovieHeader header;
    std::string error;
    // Only an accepted header reaches Root, and GotoFrame then gets the frame count as it was
    // read, with no limit applied here.
    if (swf::ReadMovieHeader(file, &header, &error)) {
        swf::Root root(header);
        root.GotoFrame(header.frame_count);
    }
    return 0;
}
