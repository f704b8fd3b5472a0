// Resource manager: file-backed resources made by file extension. A part of the program
// registers a creator for an extension; Create picks it, makes the object, loads the file's
// bytes through the virtual file system and files the resource under its name.
//
// The objects made from the files (textures) are a cache bounded in bytes: once a frame, Trim
// releases the least recently used of them until what they hold fits the limit. A resource used
// in the last frames (what the screen draws, and what it loaded ahead for the next one) is
// kept; a released one stays filed and is made again from its file when next used. What the
// limit leaves after a Trim (GetCacheRoom) bounds the storage the renderer keeps of released
// textures for new ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "core/hash.h"
#include "core/named_set.h"
#include "core/vfs.h"

namespace res {

// Root of the tracked resources. Counts the users of a resource (images sharing a texture);
// what happens when the last user goes is up to the derived class.
class Tracked {
public:
    Tracked() = default;
    virtual ~Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    virtual void OnTrack() {}

    void AddUser() { ++users_; }
    // Returns the number of users left.
    int RemoveUser();
    int GetUsers() const { return users_; }

protected:
    virtual void OnLastUserGone() {}

private:
    int users_ = 0;
};

class ResourceFile : public Tracked {
public:
    enum State {
        STATE_NEW = 0,
        STATE_LOADING = 1,
        STATE_LOADED = 2,
        STATE_CREATED = 3,
        STATE_UNLOADED = 4,
        STATE_FAILED = 5,
    };

    ResourceFile() = default;
    ~ResourceFile() override;

    // Unloads, then loads again from the same path.
    virtual bool Reload();
    // Builds the derived object (a texture, ...) from the loaded bytes.
    virtual void CreateFromData() {}
    // Frees the derived object and the bytes.
    virtual void Unload() {}
    // Loads the bytes through the virtual file system and calls CreateFromData.
    virtual bool Load();

    bool Open(const std::string& name);
    // Takes a copy of an image of a file held in memory; does not call CreateFromData.
    void LoadFromMemory(const void* bytes, int count);

    // Noted as used now: the cache keeps it while it is recent.
    void MarkUsed();
    uint64_t GetLastUse() const { return last_use_; }
    int GetLastUseFrame() const { return last_use_frame_; }
    // Bytes the object made from the file holds (0 when none is made).
    virtual size_t GetHeldBytes() const { return 0; }
    // True when Unload frees the made object and the next use makes it again from the file.
    virtual bool CanRelease() const { return false; }

    const std::string& GetName() const { return name_; }
    const std::string& GetPath() const { return path_; }
    const std::string& GetExtension() const { return extension_; }
    int GetState() const { return state_; }
    vfs::FileData& GetData() { return data_; }

protected:
    std::string name_;
    std::string path_;
    std::string extension_;
    uint32_t name_hash_ = 0;
    int state_ = STATE_NEW;
    vfs::FileData data_;

private:
    uint64_t last_use_ = 0;
    int last_use_frame_ = 0;
};

class ResMan {
public:
    using Creator = ResourceFile* (*)();

    static ResMan& GetInstance();

    ResMan();
    ~ResMan();
    ResMan(const ResMan&) = delete;
    ResMan& operator=(const ResMan&) = delete;

    void RegisterExtension(Creator creator, const std::string& extension);
    // Null when the file failed before: a file that is there but cannot be loaded (damaged) is
    // refused once and remembered until ForgetRefusals.
    ResourceFile* Create(const std::string& name);
    bool IsRefused(const std::string& name) const;
    void ForgetRefusals() { refused_.clear(); }
    // Unloads the resource filed under the name; it stays filed.
    void Unload(const std::string& name);

    num::NamedSet<ResourceFile>& GetResources() { return resources_; }
    ResourceFile* Find(const std::string& name) const { return resources_.Find(name); }
    // Takes a resource off the set without deleting it (true when it was filed there).
    bool Forget(ResourceFile* resource);
    bool HasCreator(const std::string& extension) const;

    // The bytes the made objects of filed resources may hold before Trim releases some.
    static constexpr size_t kDefaultCacheBytes = size_t(24) << 20;
    // Frames after its last use during which a resource is never released.
    static constexpr int kKeepFrames = 240;
    void SetCacheLimit(size_t bytes) { cache_limit_ = bytes; }
    // What the made objects of filed resources hold now.
    size_t GetHeldBytes() const;
    // Releases the least recently used resources not used in the last kKeepFrames frames
    // until the held bytes fit the limit; the number released.
    int Trim();
    // Releases the least recently used resources not used in the last `frames` frames, until
    // `bytes` are freed (what is held reached a bound); the bytes freed.
    size_t ReleaseUnused(size_t bytes, int frames);
    // What the limit leaves beyond the bytes held after the last Trim (0 when they passed it).
    size_t GetCacheRoom() const { return held_ < cache_limit_ ? cache_limit_ - held_ : 0; }
    // A use counter for the recency order (ResourceFile::MarkUsed).
    uint64_t NextUse() { return ++use_clock_; }

private:
    struct CreatorRecord {
        Creator create = nullptr;
    };
    static std::string KeyOf(const std::string& extension);

    num::OwningNamedSet<CreatorRecord> creators_;
    num::NamedSet<ResourceFile> resources_;
    std::unordered_set<uint32_t, util::KeyedHasher> refused_;  // name hashes of damaged files
    size_t cache_limit_ = kDefaultCacheBytes;
    size_t held_ = 0;  // after the last Trim
    uint64_t use_clock_ = 0;
};

}  // namespace res
