/*
 * Keeps a file's bytes in one zero-filled heap block that is replaced by a larger one as writes
 * approach its end. Reads, writes and seeks share a single position, while a separate high-water
 * mark tells Resize how much content to carry over. Writing needs Open first; reading needs only a
 * buffer, so cached content can be read without opening.
 */
#include "core/memory_file.h"

#include "core/log.h"

#include <climits>
#include <cstring>

namespace util {

bool MemoryFile::Open(const std::string&, int) {
    AbstractFile::Open("memory", FILE_MEMORY);
    if (!buffer_ || capacity_ < kInitialCapacity) {
        if (!Resize(kInitialCapacity)) return false;
    }
    open_ = true;
    return true;
}

void MemoryFile::Close() {
    buffer_.reset();
    open_ = false;
    position_ = 0;
    capacity_ = 0;
    written_ = 0;
}

int MemoryFile::Size() { return int(position_); }

bool MemoryFile::Write(const void* data, unsigned count) {
    if (!open_ || !buffer_) return false;
    uint64_t end = uint64_t(position_) + count;
    // Growing even when the write would just fit keeps the position below the capacity afterwards.
    // With capacity 65536, position 65000 and count 1000, end is 66000 and the new capacity (65536
    // + 1000) * 3 / 2 = 99804.
    if (end >= capacity_) {
        uint64_t grown = (uint64_t(capacity_) + count) * 3 / 2;
        // Matters for tiny buffers: one byte into capacity 0 gives 1 * 3 / 2 = 1, not above end,
        // so 2 is used.
        if (grown <= end) grown = end + 1;
        if (grown > uint64_t(INT_MAX)) {
            VT_LOG(MSG_ERROR, "Memory file too large: " << (unsigned long long)grown << " bytes");
            return false;
        }
        if (!Resize(unsigned(grown))) return false;
    }
    if (count) std::memcpy(buffer_.get() + position_, data, count);
    position_ += count;
    // Overwriting earlier bytes must not lower the mark: with 100 written, 4 bytes at position 10
    // leave it at 100.
    if (position_ > written_) written_ = position_;
    return true;
}

bool MemoryFile::WriteString(const std::string& text) {
    return Write(text.data(), unsigned(text.size()));
}

bool MemoryFile::Read(void* dest, unsigned count) {
    if (!buffer_) return false;
    if (uint64_t(position_) + count > capacity_) return false;
    if (count) std::memcpy(dest, buffer_.get() + position_, count);
    position_ += count;
    return true;
}

bool MemoryFile::Seek(unsigned position) {
    if (position < capacity_) {
        position_ = position;
        return true;
    }
    VT_LOG(MSG_ERROR, "Seek past the end of memory file: " << position << " >= " << capacity_);
    position_ = capacity_ > 0 ? capacity_ - 1 : 0;
    return false;
}

bool MemoryFile::WriteZeros(unsigned count) {
    static const uint8_t zeros[4096] = {};
    while (count > 0) {
        // 10000 zeros go out as 4096, 4096 and 1808; blocks written before a failure stay.
        unsigned n = count < sizeof(zeros) ? count : unsigned(sizeof(zeros));
        if (!Write(zeros, n)) return false;
        count -= n;
    }
    return true;
}

bool MemoryFile::Resize(unsigned capacity) {
    // The old buffer is untouched until this allocation succeeds, so failure loses nothing. Asking
    // for at least one byte keeps a null result meaning failure.
    std::unique_ptr<uint8_t[], Free> fresh(
        static_cast<uint8_t*>(std::calloc(capacity ? capacity : 1, 1)));
    if (!fresh) {
        VT_LOG(MSG_ERROR, "Unable to allocate " << capacity << " bytes for a memory file");
        return false;
    }
    // Clipped before the copy so that shrinking cannot overrun the new block.
    if (written_ > capacity) written_ = capacity;
    if (buffer_ && written_) std::memcpy(fresh.get(), buffer_.get(), written_);
    buffer_ = std::move(fresh);
    capacity_ = capacity;
    if (position_ >= capacity_) position_ = capacity_ > 0 ? capacity_ - 1 : 0;
    return true;
}

bool MemoryFile::Reserve(unsigned capacity) { return capacity <= capacity_ || Resize(capacity); }

bool MemoryFile::Cache(AbstractFile& source) {
    buffer_.reset();
    capacity_ = 0;
    written_ = 0;
    int size = source.Size();
    bool ok = size >= 0;
    if (ok) {
        buffer_.reset(static_cast<uint8_t*>(std::calloc(size ? size : 1, 1)));
        ok = buffer_ != nullptr;
    }
    if (ok) {
        capacity_ = written_ = unsigned(size);
        ok = source.Read(buffer_.get(), capacity_);
    }
    if (!ok) {
        VT_LOG(MSG_ERROR, "Unable to cache data!");
        buffer_.reset();
        capacity_ = written_ = 0;
        position_ = 0;
        return false;
    }
    // The position survives caching, so the next Read continues from it, not from byte 0.
    if (position_ > capacity_) position_ = capacity_;
    return true;
}

}  // namespace util
