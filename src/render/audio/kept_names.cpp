/*
 * Remembers names in a set under their lower-case form, so a caller can act on the first sight of
 * a name and skip the rest, within a fixed budget.
 */
#include "render/audio/kept_names.h"

#include "core/data_limits.h"
#include "core/log.h"
#include "platform/win32/win32_text.h"

namespace audio {

bool KeptNames::Has(const std::string& name) const {
    return names_.count(win32::AsciiLower(name)) > 0;
}

bool KeptNames::Keep(const std::string& name) {
    std::string key = win32::AsciiLower(name);
    if (names_.count(key) > 0) return false;
    // The subtraction leaves the bytes still free, so a name that exactly fills them is kept and
    // one byte more is refused.
    if ((long long)names_.size() >= limits::kUnlistedSounds ||
        (long long)key.size() > limits::kUnlistedSoundBytes - bytes_) {
        if (!told_full_) {
            told_full_ = true;
            VT_LOG(MSG_WARNING, what_ << ": " << limits::kUnlistedSounds << " names or "
                                      << limits::kUnlistedSoundBytes
                                      << " bytes of them are kept; later ones are not");
        }
        return false;
    }
    bytes_ += (long long)key.size();
    names_.insert(std::move(key));
    return true;
}

void KeptNames::Clear() {
    names_.clear();
    bytes_ = 0;
    told_full_ = false;
}

}  // namespace audio
