// Resource manager: file-backed resources made by file extension. A part of the program
// registers a creator for an extension; Create picks it, makes the object, loads the file's
// bytes through the virtual file system and files the resource under its name.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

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

    const std::string& GetName() const { return name_; }
    const std::string& GetPath() const { return path_; }
    const std::string& GetExtension() const { return extension_; }
    uint32_t GetNameHash() const { return name_hash_; }
    int GetState() const { return state_; }
    void SetState(int state) { state_ = state; }
    vfs::FileData& GetData() { return data_; }

protected:
    std::string name_;
    std::string path_;
    std::string extension_;
    uint32_t name_hash_ = 0;
    int state_ = STATE_NEW;
    vfs::FileData data_;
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

private:
    struct CreatorRecord {
        Creator create = nullptr;
    };
    static std::string KeyOf(const std::string& extension);

    num::OwningNamedSet<CreatorRecord> creators_;
    num::NamedSet<ResourceFile> resources_;
    std::unordered_set<uint32_t> refused_;  // name hashes of damaged files
};

}  // namespace res
