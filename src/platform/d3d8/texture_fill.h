// A picture's texture made a band of rows at a time, so that the upload of a large picture can
// be spread over frames. The texture is a managed one of the picture's own size and format,
// written from the decoded pixels (held until the last row is in) with Texture::WriteRows, and
// handed out only whole. A picture the device wants scaled or converted is made whole at Start,
// as CreateTextureFromDecodedEx makes it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/d3d8/image_file.h"
#include "platform/d3d8/ref.h"

namespace d3d8 {

class TextureFill {
public:
    // Takes the pixels over and makes the texture; a failure is also Finish's answer.
    Result Start(Device* device, DecodedImage image);
    // Writes rows up to `bytes` more (at least one row); true once every row is in.
    bool Step(size_t bytes);
    bool IsWhole() const { return Failed(result_) || next_ >= rows_; }
    bool IsStarted() const { return started_; }
    // Bytes of pixels still to be written.
    size_t GetBytesLeft() const;
    // Writes the rows left and hands the texture over (one reference) with the picture's
    // information; the picture's pixels go.
    Result Finish(Texture** out, ImageInfo* info);

private:
    DecodedImage image_;
    Ref<Texture> texture_;
    Result result_ = kInvalidCall;
    bool started_ = false;
    uint32_t next_ = 0;  // the next row to write
    uint32_t rows_ = 0;  // rows of the picture (none left to write when made whole)
};

}  // namespace d3d8
