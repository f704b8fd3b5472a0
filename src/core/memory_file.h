// A growable in-memory file: filled like a file, then written out or read back.
#pragma once

#include "core/file_io.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace util {

class MemoryFile : public AbstractFile {
public:
    static constexpr unsigned kInitialCapacity = 65536;

    MemoryFile() = default;
    ~MemoryFile() override = default;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Ignores its arguments: path "memory", flags 16, a 64 KB buffer (kept if already larger).
    bool Open(const std::string& path = std::string(), int flags = 0) override;
    // Frees the buffer; the file must be opened or cached again before use.
    void Close() override;
    // The position, i.e. the number of bytes written to a file that has only been written.
    int Size() override;
    // Grows the buffer to (capacity + count) x 1.5 when the write would reach its end.
    bool Write(const void* data, unsigned count) override;
    // Writes the characters without a terminator.
    bool WriteString(const std::string& text) override;
    // False (position unchanged) when fewer than `count` bytes remain before the capacity.
    bool Read(void* dest, unsigned count) override;
    // A position at or past the capacity is logged and lands on the last byte.
    bool Seek(unsigned position) override;
    virtual bool WriteZeros(unsigned count);

    // Reallocates to `capacity` bytes, keeping the old content; the rest reads as zeros. Only
    // the bytes written are copied, and the new buffer's zeros come from the allocator (fresh
    // pages of a large block are not touched until written).
    bool Resize(unsigned capacity);
    // Grows the buffer to at least `capacity` bytes ahead of writes whose size is known, so
    // that they need no reallocation (open or not; Open keeps a larger buffer).
    bool Reserve(unsigned capacity);
    // Replaces the buffer with the whole content of `source` (read from its start).
    bool Cache(AbstractFile& source);

    bool IsOpen() const { return open_; }
    unsigned GetPosition() const { return position_; }
    unsigned GetCapacity() const { return capacity_; }
    const uint8_t* GetData() const { return buffer_.get(); }
    uint8_t* GetData() { return buffer_.get(); }

private:
    bool open_ = false;
    unsigned position_ = 0;
    unsigned capacity_ = 0;
    unsigned written_ = 0;  // bytes from the start that may not be zero
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t[], Free> buffer_;
};

}  // namespace util
