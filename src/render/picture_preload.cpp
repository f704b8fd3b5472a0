/*
 * Works through a list of picture files with two positions: asked_ counts the files requested from
 * the decoder, next_ those whose upload has ended. Start builds the list, Step moves both
 * positions forward a share at a time, and Forget, reached from Start and Drop, gives the requests
 * back before resetting both.
 */
#include "render/picture_preload.h"

#include "platform/win32/win32_text.h"
#include "platform/win32/win32_time.h"
#include "render/dx8_graphics.h"
#include "render/image_decoder.h"

void PicturePreload::Start(const std::vector<std::string>& paths) {
    Forget();
    for (const std::string& path : paths) {
        const std::string file = ImageFileFor(path);
        if (file.empty()) continue;
        bool known = false;
        // Paths that differ only in case count as one file, so it is requested once.
        for (const std::string& listed : files_) known = known || win32::EqualsNoCase(listed, file);
        if (!known) files_.push_back(file);
    }
}

void PicturePreload::Step(size_t bytes, double seconds) {
    if (IsDone()) return;
    ImageDecoder& decoder = ImageDecoder::Get();
    Dx8Graphics* dx = Dx8Graphics::GetInstance();
    d3d8::Device* device = dx ? dx->GetD3DDevice() : nullptr;
    if (!device) return;
    const double start = win32::GetTimeSeconds();
    size_t budget = bytes > 0 ? bytes : 1;
    while (next_ < files_.size() && budget > 0) {
        // With kDecodeAhead at 4 and next_ at 2, requests go up to index 5.
        while (asked_ < files_.size() && asked_ < next_ + kDecodeAhead)
            decoder.Request(files_[asked_++]);
        // False while rows are left or its worker still decodes it: a later frame goes on.
        if (!decoder.Upload(files_[next_], device, &budget)) break;
        ++next_;
        // Checked only after a finished file, so a call always tries at least one upload.
        if (win32::GetTimeSeconds() - start > seconds) break;
    }
}

bool PicturePreload::IsWritten(const std::string& path) const {
    const std::string file = ImageFileFor(path);
    for (size_t i = 0; i < files_.size(); ++i)
        if (win32::EqualsNoCase(files_[i], file)) return i < next_;
    return true;
}

bool PicturePreload::Continues(int frame) {
    const bool same = frame_ >= 0 && frame - frame_ <= 1;
    frame_ = frame;
    return same;
}

void PicturePreload::Drop() {
    Forget();
    frame_ = -1;
}

void PicturePreload::Forget() {
    ImageDecoder& decoder = ImageDecoder::Get();
    // Only the first asked_ files were ever requested.
    for (size_t i = 0; i < asked_ && i < files_.size(); ++i) decoder.Drop(files_[i]);
    files_.clear();
    next_ = asked_ = 0;
}
