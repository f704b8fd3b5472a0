/*
 * Loads an archive's directory into memory, hands out entry data on demand, and builds, saves and
 * unpacks archives. Loading checks the header and the whole directory before any entry is added;
 * the entries then share one open file and read their bytes from it later. Reads by hash or name
 * meet in ReadInto, which either fills the entry's cache or inflates straight into the caller's
 * buffer. Saving first pulls every entry into memory, lays out data, directory and header in one
 * buffer, writes it, and only then points the entries at the new layout. An entry without a source
 * file lives on its cache alone, so that cache must not be dropped.
 */
#include "core/archive.h"

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "platform/win32/win32_text.h"

#include <sys/stat.h>
#include <zlib.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

namespace vfs {
namespace {

// zlib never expands data by more than this factor when inflating.
constexpr uint64_t kMaxInflateRatio = 1032;

// Each byte is widened to uint32_t before it is shifted, because a plain int would overflow on
// p[3] << 24. The bytes 14 01 00 00 give 0x114, which is 276.
uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Appends, so the order of calls in BuildDirectory is the field order of the record.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 24));
}

// Overwrites four bytes that must already exist: at + 4 may not exceed out.size(). WriteHeader
// uses it on space reserved earlier.
void SetU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
    out[at + 2] = uint8_t(v >> 16);
    out[at + 3] = uint8_t(v >> 24);
}

// Inflates a zlib stream in pieces of the caller's size; the stream must end right after the
// last piece.
class DirectoryInflater {
public:
    // The stream keeps a pointer to `src`, so the packed bytes must outlive this object. The
    // const_cast only satisfies zlib's field type; inflate reads the input and does not write to
    // it.
    DirectoryInflater(const uint8_t* src, size_t size) {
        stream_.next_in = const_cast<Bytef*>(src);
        stream_.avail_in = uInt(size);
        started_ = ok_ = inflateInit(&stream_) == Z_OK;
    }
    ~DirectoryInflater() {
        // Tests started_ and not ok_: damage found later clears ok_, but zlib's internal state
        // still has to be released.
        if (started_) inflateEnd(&stream_);
    }
    // A copy would share zlib's internal state, and both destructors would then call inflateEnd on
    // it.
    DirectoryInflater(const DirectoryInflater&) = delete;
    DirectoryInflater& operator=(const DirectoryInflater&) = delete;

    // Fills `dest` whole; false when the stream is damaged or ends before.
    bool Next(uint8_t* dest, size_t bytes) {
        // A failure is sticky: once ok_ is false, later calls and Ended() fail too. Asking for
        // more after the stream's end counts as damage.
        if (!ok_ || ended_) return ok_ = false;
        stream_.next_out = dest;
        stream_.avail_out = uInt(bytes);
        // One inflate call may fill only part of the piece, so it is repeated until the piece is
        // full. Input that runs out early makes zlib return Z_BUF_ERROR, which ends the loop as a
        // failure.
        while (stream_.avail_out > 0) {
            const int rc = inflate(&stream_, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                ended_ = true;
                break;
            }
            if (rc != Z_OK) return ok_ = false;
        }
        // The stream may end on exactly the last byte of the piece. It is a failure only when room
        // is left over, for example 100 bytes delivered of 276.
        return ok_ = stream_.avail_out == 0;
    }
    // The stream ended with the last piece: nothing more comes out of it.
    bool Ended() {
        if (!ok_) return false;
        if (ended_) return true;
        // Next can stop with its piece full before zlib has reported the end of the stream.
        // Offering one spare byte lets zlib finish its checksum; if that byte gets used, the
        // stream holds more than the directory should.
        uint8_t extra = 0;
        stream_.next_out = &extra;
        stream_.avail_out = 1;
        return inflate(&stream_, Z_FINISH) == Z_STREAM_END && stream_.avail_out == 1;
    }

private:
    z_stream stream_{};
    bool started_ = false;  // inflateInit succeeded
    bool ok_ = false;
    bool ended_ = false;
};

// Inflates exactly `expected` bytes; anything else is damage.
bool Inflate(const uint8_t* src, size_t src_size, uint8_t* dest, size_t expected) {
    // uncompress takes the room in dest_len and returns the length produced. With 100 expected, a
    // stream of 120 bytes fails with Z_BUF_ERROR, while one of 90 returns Z_OK and is caught by
    // the length comparison.
    uLongf dest_len = uLongf(expected);
    int rc = uncompress(dest, &dest_len, src, uLong(src_size));
    return rc == Z_OK && dest_len == expected;
}

// The entry name as a relative path under the unpack folder, or "" when it would leave it.
std::string SafeRelativePath(const std::string& name) {
    // Backslashes become slashes first, so the checks below see one separator. "a//./b" comes out
    // as "a/b"; "/a", "c:a" and "a/../b" give "". A name such as "." has no usable part and also
    // gives "".
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || path[0] == '/') return "";
    if (path.size() >= 2 && path[1] == ':') return "";  // drive letter
    std::string out;
    size_t i = 0;
    // The bound includes path.size() so that the last part, which no slash follows, is handled
    // too. After a trailing slash that part is empty and skipped, and i = end + 1 then ends the
    // loop.
    while (i <= path.size()) {
        size_t end = path.find('/', i);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(i, end - i);
        i = end + 1;
        if (part.empty() || part == ".") continue;
        // Any ".." is refused, even one that would stay inside the folder, so no part has to be
        // taken back out of `out`.
        if (part == "..") return "";
        if (!out.empty()) out += '/';
        out += part;
    }
    return out;
}

// Creates one prefix after the other, since mkdir makes a single level: "a/b/c" leads to "a",
// "a/b" and "a/b/c". Only '/' separates levels. An absolute path yields an empty first prefix,
// which is skipped.
bool MakeDirectories(const std::string& path) {
    std::string built;
    size_t i = 0;
    while (i <= path.size()) {
        size_t end = path.find('/', i);
        if (end == std::string::npos) end = path.size();
        built = path.substr(0, end);
        i = end + 1;
        if (built.empty()) continue;
        if (::mkdir(built.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also reported when a plain file has that name, so the final stat confirms that the
    // path is a directory. An empty path fails here.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The directory as the header places it: every record in order, each entry as written (null: a
// name without terminator).
struct Directory {
    uint32_t offset = 0;  // where the directory starts: the data area ends there
    std::vector<std::unique_ptr<Archive::FileEntry>> records;
};

// Reads the header and the directory of `file`; null when both are sound, else what is wrong.
const char* ReadDirectory(util::FileIO& file, Directory* out) {
    const int file_size = file.Size();
    uint8_t header[Archive::kHeaderSize];
    // The size is tested before the read, and the version before the magic number, so a file wrong
    // in both is reported as an illegal version.
    if (file_size < int(Archive::kHeaderSize) || !file.Read(header, Archive::kHeaderSize))
        return "file too short for a header";
    if (GetU32(header + 4) != Archive::kVersion) return "illegal version number";
    if (GetU32(header) != Archive::kMagic) return "illegal magic number";

    const uint32_t count = GetU32(header + 8);
    const uint32_t dir_offset = GetU32(header + 12);
    const uint32_t packed_size = GetU32(header + 16);
    const uint32_t unpacked_size = GetU32(header + 20);
    // The product is taken in 64 bits. In 32 bits, 15561476 records of 276 bytes would wrap to 80,
    // and a header claiming 80 bytes would pass with that huge count.
    if (uint64_t(count) * Archive::kRecordSize != unpacked_size)
        return "directory size does not match the entry count";
    if (dir_offset < Archive::kHeaderSize ||
        uint64_t(dir_offset) + packed_size > uint64_t(file_size))
        return "directory lies outside the file";
    // Bounds the count before memory is reserved for it: 10 packed bytes allow 10 * 1032 + 64 =
    // 10384 bytes, so at most 37 records.
    if (uint64_t(unpacked_size) > uint64_t(packed_size) * kMaxInflateRatio + 64)
        return "directory size is implausible";
    out->offset = dir_offset;
    // With no records the packed bytes are not looked at, and the result is a valid empty
    // directory.
    if (count == 0) return nullptr;

    // The directory is inflated a few records at a time (a whole one is about 1 MiB of memory
    // touched once); its entries are taken only when it ends exactly where its header says.
    std::vector<uint8_t> packed(packed_size);
    if (!file.Seek(dir_offset) || !file.Read(packed.data(), packed_size))
        return "unable to read the directory";
    DirectoryInflater inflater(packed.data(), packed.size());
    out->records.reserve(count);
    // 32 records take 8832 bytes of stack. A directory of 100 records is inflated in batches of
    // 32, 32, 32 and 4.
    constexpr uint32_t kBatch = 32;
    uint8_t chunk[Archive::kRecordSize * kBatch];
    for (uint32_t done = 0; done < count;) {
        const uint32_t n = std::min<uint32_t>(kBatch, count - done);
        if (!inflater.Next(chunk, size_t(n) * Archive::kRecordSize)) return "damaged directory";
        for (uint32_t k = 0; k < n; ++k) {
            const uint8_t* rec = chunk + size_t(k) * Archive::kRecordSize;
            // The slot is added before the name is checked, so a record without terminator stays
            // as null and the index of each slot equals its record number, which LoadArchive uses
            // in its messages.
            std::unique_ptr<Archive::FileEntry>& entry = out->records.emplace_back();
            // The search covers the 256-byte name field only. Without the limit it could run into
            // the numbers behind the name and find a zero there.
            const void* nul = std::memchr(rec, 0, Archive::kMaxNameLength + 1);
            if (!nul) continue;
            entry = std::make_unique<Archive::FileEntry>();
            entry->name.assign(reinterpret_cast<const char*>(rec),
                               size_t(static_cast<const uint8_t*>(nul) - rec));
            // The numbers follow the name field at 256. The four bytes at 264 are passed over;
            // BuildDirectory writes them as zero.
            entry->offset = GetU32(rec + 256);
            entry->stored_size = GetU32(rec + 260);
            entry->unpacked_size = GetU32(rec + 268);
            entry->storage = GetU32(rec + 272);
        }
        done += n;
    }
    // Catches a stream that goes on after the last record. The checksum at the end of the stream
    // is verified no later than here.
    if (!inflater.Ended()) return "damaged directory";
    return nullptr;
}

// A damaged directory is told in a few lines with counts, never a line per record: each kind of
// fault names its first record and how many records it hit.
class DirectoryFaults {
public:
    // In the order they are told; the first four keep an entry out, the last two are warnings.
    enum Kind { kNoTerminator, kEmpty, kOutside, kImplausible, kSameHash, kDuplicate, kNone };

    // `kind` must not be kNone, which serves as the array size and so lies one past the last
    // fault. Only the first description is kept, however many records follow.
    void Note(Kind kind, const std::string& first) {
        Fault& fault = faults_[kind];
        if (fault.count++ == 0) fault.first = first;
    }
    // One line for each kind of fault found among the `count` records of the archive at `path`.
    void Tell(const std::string& path, uint32_t count) const {
        // Indexed by Kind, so the texts must stay in the order of the enum; a new kind needs its
        // text at the same position.
        static const char* const kWhat[kNone] = {"names without terminator",
                                                 "empty names",
                                                 "data outside the data area",
                                                 "implausible unpacked sizes",
                                                 "names with the same hash as another (ignored)",
                                                 "duplicate names (the first record counts)"};
        for (int kind = 0; kind < kNone; ++kind) {
            const Fault& fault = faults_[kind];
            if (fault.count == 0) continue;
            const bool skipped = kind != kSameHash && kind != kDuplicate;
            VT_LOG(skipped ? MSG_ERROR : MSG_WARNING,
                   "Archive " << Log::Quote(path) << " : " << fault.count << " of " << count
                              << " entries have " << kWhat[kind]
                              << (skipped ? " and are skipped" : "")
                              << "; the first: " << fault.first);
        }
    }

private:
    struct Fault {
        uint32_t count = 0;
        std::string first;
    };
    Fault faults_[kNone];
};

// What keeps an entry out of the archive whose data area ends at `data_end`; kNone: nothing.
DirectoryFaults::Kind FaultOf(const Archive::FileEntry& entry, uint32_t data_end) {
    // Held in 64 bits so that the sums below cannot wrap: offset 0xFFFFFFF0 plus 0x20 bytes is
    // 0x100000010 and fails, where 32 bits would give 0x10.
    const uint64_t begin = entry.offset;
    const bool zlib = entry.storage == Archive::STORAGE_ZLIB;
    if (entry.name.empty()) return DirectoryFaults::kEmpty;
    if (zlib && (begin < Archive::kHeaderSize || begin + entry.stored_size > data_end))
        return DirectoryFaults::kOutside;
    if (zlib && uint64_t(entry.unpacked_size) > uint64_t(entry.stored_size) * kMaxInflateRatio + 64)
        return DirectoryFaults::kImplausible;
    // Uncompressed data is measured by unpacked_size because that is the length ReadStored takes
    // from the file; stored_size plays no part for it.
    if (!zlib && (begin < Archive::kHeaderSize || begin + entry.unpacked_size > data_end))
        return DirectoryFaults::kOutside;
    return DirectoryFaults::kNone;
}

}  // namespace

Archive* CreateArchive() { return new Archive(); }

Archive::Archive() : entries_(true, true) {}

Archive::~Archive() = default;

// The set holds a plain pointer and storage_ owns the entry. Growing storage_ moves only the
// unique_ptrs, so the pointers in the set stay valid. When the set refuses the name, the entry is
// destroyed on return.
bool Archive::AddEntry(std::unique_ptr<FileEntry> entry) {
    if (!entries_.Add(entry->name, entry.get())) return false;
    storage_.push_back(std::move(entry));
    return true;
}

bool Archive::FileExists(const std::string& name) const { return entries_.Has(name); }

bool Archive::LoadArchive(const std::string& path) {
    // Shared by all entries of this load: the file stays open after this method returns, for as
    // long as an entry still refers to it.
    auto file = std::make_shared<util::FileIO>();
    if (!file->TryOpen(path, util::FILE_READ | util::FILE_BINARY)) {
        VT_LOG(MSG_ERROR, "Unable to load archive " << path);
        return false;
    }
    Directory directory;
    // Records go into a local Directory first, so a refused file leaves the entries already in
    // this archive untouched. A later load adds to those entries and does not replace them.
    if (const char* reason = ReadDirectory(*file, &directory)) {
        VT_LOG(MSG_ERROR, "Unable to load archive " << path << " : " << reason);
        return false;
    }
    const uint32_t count = uint32_t(directory.records.size());
    DirectoryFaults faults;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<FileEntry> entry = std::move(directory.records[i]);
        if (!entry) {
            faults.Note(DirectoryFaults::kNoTerminator, "entry " + std::to_string(i));
            continue;
        }
        entry->source = file;
        entry->source_path = path;
        if (const DirectoryFaults::Kind bad = FaultOf(*entry, directory.offset);
            bad != DirectoryFaults::kNone) {
            faults.Note(bad, "entry " + std::to_string(i) + " " + Log::Quote(entry->name));
            continue;
        }
        // Looked up before AddEntry, which takes the entry away. The set can return an entry with
        // a different name but the same hash; comparing the names tells such a clash from a true
        // duplicate.
        const FileEntry* present = entries_.Find(entry->name);
        if (present && !win32::EqualsNoCase(present->name, entry->name))
            faults.Note(DirectoryFaults::kSameHash,
                        Log::Quote(entry->name) + " (as " + Log::Quote(present->name) + ")");
        else if (present)
            faults.Note(DirectoryFaults::kDuplicate, Log::Quote(entry->name));
        AddEntry(std::move(entry));  // a name already present keeps its first record
    }
    faults.Tell(path, count);
    path_ = path;
    return true;
}

// `dest` must have room for unpacked_size bytes. Every path that returns false sets *reason, which
// the callers put in their log lines.
bool Archive::ReadStored(FileEntry& entry, uint8_t* dest, const char** reason) {
    if (!entry.source || !entry.source->IsOpen()) {
        *reason = "the archive file is not open";
        return false;
    }
    // Returns before `dest` is used, since the cache of an empty entry may have a null data
    // pointer.
    if (entry.unpacked_size == 0) return true;
    if (entry.storage != STORAGE_ZLIB) {
        if (entry.source->ReadAt(dest, entry.unpacked_size, entry.offset)) return true;
        *reason = "file too short";
        return false;
    }
    // The buffer only grows. After a 5000-byte entry, a 300-byte one uses its first 300 bytes and
    // stale data follows, so the calls below pass stored_size and not packed_.size().
    if (packed_.size() < entry.stored_size) {
        try {
            packed_.resize(entry.stored_size);
        } catch (const std::bad_alloc&) {
            *reason = "out of memory";
            return false;
        }
    }
    if (!entry.source->ReadAt(packed_.data(), entry.stored_size, entry.offset)) {
        *reason = "file too short";
        return false;
    }
    if (!Inflate(packed_.data(), entry.stored_size, dest, entry.unpacked_size)) {
        *reason = "damaged data";
        return false;
    }
    return true;
}

// Fills the cache whatever the entry's size; kCacheLimit is applied in ReadInto. An entry already
// cached succeeds without touching its source.
bool Archive::LoadEntryData(FileEntry& entry) {
    if (entry.cached) return true;
    const char* reason = nullptr;
    try {
        entry.cache.resize(entry.unpacked_size);
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
    }
    // Skipped when the resize failed, because the cache would then be too small for the data.
    if (!reason && ReadStored(entry, entry.cache.data(), &reason)) {
        entry.cached = true;
        return true;
    }
    VT_LOG(MSG_ERROR, "Unable to read " << Log::Quote(entry.name) << " from archive "
                                        << Log::Quote(entry.source_path) << " : " << reason);
    // Gives the memory back, so a failed entry looks as if it had never been loaded and can be
    // tried again.
    entry.cache.clear();
    entry.cache.shrink_to_fit();
    return false;
}

bool Archive::ReadInto(FileEntry& entry, FileData& record) {
    // The record is emptied first, so its previous contents are gone even when the read fails.
    record.Free();
    const size_t size = entry.unpacked_size;
    // Small entries stay in memory; large ones are read from the file each time, straight into
    // the record's buffer.
    const bool direct = !entry.cached && size > kCacheLimit && entry.source;
    if (!direct && !LoadEntryData(entry)) return false;
    // One byte more than the data, for the terminator written below; the size given to the record
    // does not count it.
    uint8_t* bytes = new (std::nothrow) uint8_t[size + 1];
    if (!bytes) {
        VT_LOG(MSG_ERROR, "Unable to read " << Log::Quote(entry.name) << " : out of memory");
        return false;
    }
    if (direct) {
        const char* reason = nullptr;
        if (!ReadStored(entry, bytes, &reason)) {
            VT_LOG(MSG_ERROR, "Unable to read " << Log::Quote(entry.name) << " from archive "
                                                << Log::Quote(entry.source_path) << " : "
                                                << reason);
            // The record has not been given the buffer yet, so it must be freed here.
            delete[] bytes;
            return false;
        }
    } else if (size) {
        std::memcpy(bytes, entry.cache.data(), size);
    }
    bytes[size] = 0;  // text parsers may rely on a terminator
    record.SetData(bytes, int(size), true);
    record.name = entry.name;
    // Reached when something else, such as the loading step of a save, has cached a large entry.
    // Its bytes are dropped now that they can be read again from the source; without a source they
    // would be lost.
    if (!direct && size > kCacheLimit && entry.source) {
        entry.cache.clear();
        entry.cache.shrink_to_fit();
        entry.cached = false;
    }
    return true;
}

bool Archive::ReadEntry(uint32_t hash, FileData& record) {
    // A bare hash offers no name to compare, so the entry registered under it is returned as it
    // is.
    FileEntry* entry = entries_.FindKey(hash);
    return entry && ReadInto(*entry, record);
}

bool Archive::ReadEntry(const std::string& key, FileData& record) {
    FileEntry* entry = entries_.Find(key);
    return entry && win32::EqualsNoCase(entry->name, key) && ReadInto(*entry, record);
}

bool Archive::AddFile(const std::string& path) { return AddFile(path, path); }

bool Archive::AddFile(const std::string& disk_path, const std::string& name) {
    // The limit of 255 leaves room for a terminator in the 256-byte name field that BuildDirectory
    // writes.
    if (name.empty() || name.size() > kMaxNameLength) {
        VT_LOG(MSG_ERROR, "Unable to add " << disk_path << " to archive : the name must have 1 to "
                                           << kMaxNameLength << " characters");
        return false;
    }
    // A name already present returns false without a log line, before the disk file is opened.
    if (entries_.Has(name)) return false;
    util::FileIO file;
    // Stays -1 when the file cannot be opened, so that case and a failed size query share the
    // error path below.
    int size = -1;
    if (file.TryOpen(disk_path, util::FILE_READ | util::FILE_BINARY)) size = file.Size();
    auto entry = std::make_unique<FileEntry>();
    bool ok = size >= 0;
    if (ok) {
        entry->cache.resize(size_t(size));
        ok = file.Read(entry->cache.data(), unsigned(size));
    }
    if (!ok) {
        VT_LOG(MSG_ERROR, "Unable to load file " << disk_path);
        return false;
    }
    entry->name = name;
    entry->unpacked_size = uint32_t(size);
    entry->storage = STORAGE_NEW;
    // The entry has no source, so ReadInto and SaveArchive depend on this flag to take the bytes
    // from the cache.
    entry->cached = true;
    return AddEntry(std::move(entry));
}

namespace {

// Compresses `bytes` at zlib's strongest level into `packed`; false when zlib fails.
bool Deflate(const uint8_t* bytes, size_t size, std::vector<uint8_t>& packed) {
    // compressBound gives the worst-case length, so compress2 cannot run out of room. The second
    // resize cuts the buffer to the real length, which callers use as the stored size.
    uLongf packed_len = compressBound(uLong(size));
    packed.resize(packed_len);
    if (compress2(packed.data(), &packed_len, bytes, uLong(size), 9) != Z_OK) return false;
    packed.resize(packed_len);
    return true;
}

// `out` must already hold the header's 36 bytes, which are overwritten. The last three fields give
// the start and length of the data area and the total unpacked size: with dir_offset 1036 the data
// area is 1000 bytes long. ReadDirectory does not use these three.
void WriteHeader(std::vector<uint8_t>& out, uint32_t count, uint32_t dir_offset,
                 uint32_t dir_packed, uint32_t dir_size, uint32_t total_unpacked) {
    SetU32(out, 0, Archive::kMagic);
    SetU32(out, 4, Archive::kVersion);
    SetU32(out, 8, count);
    SetU32(out, 12, dir_offset);
    SetU32(out, 16, dir_packed);
    SetU32(out, 20, dir_size);
    SetU32(out, 24, Archive::kHeaderSize);
    SetU32(out, 28, dir_offset - Archive::kHeaderSize);
    SetU32(out, 32, total_unpacked);
}

}  // namespace

bool Archive::SaveArchive(const std::string& path) {
    const int count = entries_.Count();
    // The later steps work on the caches alone, so every entry must be in memory before they run.
    if (!LoadAllEntries(path)) return false;
    if (count == 0) {
        VT_LOG(MSG_ERROR, "Can't save an empty archive to file " << path);
        return false;
    }
    // Reserves the header as zeros; it is filled in at the end, once the sizes it records are
    // known. Offsets taken from out.size() therefore count from the start of the file.
    std::vector<uint8_t> out(kHeaderSize, 0);
    std::vector<Placement> placed;
    if (!AppendEntryData(path, out, placed)) return false;
    // Fits in 32 bits because AppendEntryData fails when the buffer grows beyond that.
    const uint32_t dir_offset = uint32_t(out.size());
    const std::vector<uint8_t> directory = BuildDirectory(placed);
    std::vector<uint8_t> packed;
    if (!Deflate(directory.data(), directory.size(), packed)) {
        VT_LOG(MSG_ERROR, "Unable to save archive " << path << " : compression failed");
        return false;
    }
    out.insert(out.end(), packed.begin(), packed.end());
    uint64_t total_unpacked = 0;
    for (int i = 0; i < count; ++i) total_unpacked += entries_.GetAt(i)->cache.size();
    WriteHeader(out, uint32_t(count), dir_offset, uint32_t(packed.size()),
                uint32_t(directory.size()), uint32_t(total_unpacked));
    if (!util::WriteFileAtomic(path, out.data(), out.size())) {
        VT_LOG(MSG_ERROR, "Unable to save archive " << path);
        return false;
    }
    // Runs only after the write succeeded; a failed save leaves the entries with their old offsets
    // and source.
    AdoptSavedLayout(path, placed);
    return true;
}

bool Archive::LoadAllEntries(const std::string& path) {
    for (int i = 0; i < entries_.Count(); ++i) {
        if (!LoadEntryData(*entries_.GetAt(i))) {
            VT_LOG(MSG_ERROR, "Unable to save archive " << path << " : an entry cannot be read");
            return false;
        }
    }
    return true;
}

// placed[i] belongs to the entry at index i, and the steps after this one rely on that, so the set
// must not change before the save is finished.
bool Archive::AppendEntryData(const std::string& path, std::vector<uint8_t>& out,
                              std::vector<Placement>& placed) const {
    placed.reserve(size_t(entries_.Count()));
    uint64_t total_unpacked = 0;
    std::vector<uint8_t> packed;
    for (int i = 0; i < entries_.Count(); ++i) {
        const FileEntry& e = *entries_.GetAt(i);
        if (!Deflate(e.cache.data(), e.cache.size(), packed)) {
            VT_LOG(MSG_ERROR, "Unable to save archive " << path << " : compression of "
                                                        << Log::Quote(e.name) << " failed");
            return false;
        }
        // The offset is taken before the data is appended, so the first entry starts at 36.
        Placement p{uint32_t(out.size()), 0, 0};
        // Data that zlib shrinks by less than 5 % is stored as it is.
        if (double(packed.size()) >= 0.95 * double(e.cache.size())) {
            p.storage = STORAGE_RAW;
            p.stored = uint32_t(e.cache.size());
            out.insert(out.end(), e.cache.begin(), e.cache.end());
        } else {
            p.storage = STORAGE_ZLIB;
            p.stored = uint32_t(packed.size());
            out.insert(out.end(), packed.begin(), packed.end());
        }
        total_unpacked += e.cache.size();
        // Checked after each entry, so the next offset fits its 32-bit field, as does the total in
        // the header.
        if (out.size() > 0xFFFFFFFFull || total_unpacked > 0xFFFFFFFFull) {
            VT_LOG(MSG_ERROR, "Unable to save archive " << path << " : more than 4 GB of data");
            return false;
        }
        placed.push_back(p);
    }
    return true;
}

std::vector<uint8_t> Archive::BuildDirectory(const std::vector<Placement>& placed) const {
    std::vector<uint8_t> directory;
    directory.reserve(placed.size() * kRecordSize);
    for (size_t i = 0; i < placed.size(); ++i) {
        const FileEntry& e = *entries_.GetAt(int(i));
        const size_t at = directory.size();
        // The resize fills the name field with zeros. A name has at most 255 characters, so at
        // least one zero remains as the terminator that ReadDirectory looks for; five numbers then
        // bring the record to 276 bytes.
        directory.resize(at + kMaxNameLength + 1, 0);
        std::memcpy(directory.data() + at, e.name.data(), e.name.size());
        PutU32(directory, placed[i].offset);
        PutU32(directory, placed[i].stored);
        PutU32(directory, 0);  // not significant
        PutU32(directory, e.unpacked_size);
        PutU32(directory, placed[i].storage);
    }
    return directory;
}

void Archive::AdoptSavedLayout(const std::string& path, const std::vector<Placement>& placed) {
    // The entries now describe the saved file; their bytes stay in memory.
    for (size_t i = 0; i < placed.size(); ++i) {
        FileEntry& e = *entries_.GetAt(int(i));
        e.offset = placed[i].offset;
        e.stored_size = placed[i].stored;
        e.storage = placed[i].storage;
        // Lets go of the old archive file. From here the caches are the only copy the entries can
        // read, and ReadInto keeps them because source is null.
        e.source.reset();
        e.source_path = path;
    }
}

// A failed entry does not stop the others: the loop goes on, and the result is false if any entry
// could not be written.
bool Archive::Unpack(const std::string& folder) {
    if (!MakeDirectories(folder)) {
        VT_LOG(MSG_ERROR, "Unable to unpack archive " << path_ << " : cannot create " << folder);
        return false;
    }
    bool ok = true;
    const int count = entries_.Count();
    for (int i = 0; i < count; ++i) {
        FileEntry* entry = entries_.GetAt(i);
        if (!entry) return false;
        const std::string rel = SafeRelativePath(entry->name);
        if (rel.empty()) {
            VT_LOG(MSG_ERROR, "Unable to unpack " << Log::Quote(entry->name)
                                                  << " : the name leaves the target folder");
            ok = false;
            continue;
        }
        FileData data;
        if (!ReadInto(*entry, data)) {
            ok = false;
            continue;
        }
        const std::string target = folder + "/" + rel;
        // A slash is always found, because one was just put between folder and rel. Names with
        // subfolders need their own directories before the file is written.
        const size_t sep = target.rfind('/');
        if (!MakeDirectories(target.substr(0, sep)) ||
            !util::WriteFileAtomic(target, data.data, size_t(data.size))) {
            VT_LOG(MSG_ERROR,
                   "Unable to unpack " << Log::Quote(entry->name) << " to " << Log::Quote(target));
            ok = false;
        }
    }
    return ok;
}

// Appends to `out` without clearing it and returns the number added by this call. Subfolders are
// not searched: "ui" with "lua" finds "ui/menu.lua" but not "ui/x/menu.lua". The extension is
// given without its dot, and an empty one accepts all files.
int Archive::FindFiles(std::vector<std::string>& out, const std::string& directory,
                       const std::string& extension) const {
    int found = 0;
    entries_.ForEachEntry([&](uint32_t, const FileEntry* e) {
        if (!e) return;
        const std::string& name = e->name;
        if (name.size() <= directory.size()) return;
        size_t sep = name.find_last_of("/\\");
        // A name without a folder part is never reported, so an empty `directory` finds nothing.
        if (sep == std::string::npos || sep == 0) return;
        if (!win32::EqualsNoCase(name.substr(0, sep), directory)) return;
        if (!extension.empty()) {
            size_t dot = name.rfind('.');
            if (dot == std::string::npos || !win32::EqualsNoCase(name.substr(dot + 1), extension))
                return;
        }
        out.push_back(name);
        ++found;
    });
    return found;
}

}  // namespace vfs
