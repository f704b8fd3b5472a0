/*
 * Turns file names into loaded objects and limits the bytes those objects hold. Create picks a
 * creator by extension and calls Open, which records the name and runs Load; Load reads the bytes
 * and calls CreateFromData. A success is stamped by MarkUsed and filed, a failure is deleted. Trim
 * and ReleaseUnused later unload filed resources, oldest use first, going by those stamps.
 */
#include "core/res_man.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "core/frame_timer.h"
#include "core/log.h"
#include "platform/win32/win32_text.h"

namespace res {

namespace {

// Without a dot the whole text comes back, so "tga" and ".tga" both give the key "tga".
std::string AfterLastDot(const std::string& text) {
    const size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
}

}  // namespace

int Tracked::RemoveUser() {
    // With no users left the hook is not called again; it runs only when the count drops from 1 to
    // 0.
    if (users_ <= 0) return 0;
    // Kept in a local because the object may no longer exist when the count is returned.
    const int left = --users_;
    if (left == 0) OnLastUserGone();  // may delete this
    return left;
}

ResourceFile::~ResourceFile() { data_.Free(); }

// The use number orders resources by recency, while the frame number tells how long ago the use
// was. Both are needed to choose what to release.
void ResourceFile::MarkUsed() {
    last_use_ = ResMan::GetInstance().NextUse();
    last_use_frame_ = FrameTimer::GetInstance().GetTotalFrames();
}

bool ResourceFile::Reload() {
    Unload();
    return Load();
}

bool ResourceFile::Load() {
    state_ = STATE_LOADING;
    data_.Free();
    if (vfs::FileSystem::GetInstance().LoadFile(path_, data_) && data_.size > 0) {
        // Set before CreateFromData so that an override can replace it with STATE_FAILED, which
        // the return value then reports. An empty file never gets here and counts as a failed
        // load.
        state_ = STATE_LOADED;
        CreateFromData();
        return state_ != STATE_FAILED;
    }
    data_.Free();
    VT_LOG(MSG_ERROR, "Unable to load surface " << name_);
    state_ = STATE_FAILED;
    return false;
}

bool ResourceFile::Open(const std::string& name) {
    name_ = win32::AsciiLower(name);
    path_ = name;
    // The dot is checked here because AfterLastDot would return the whole name as the extension of
    // a name without one.
    extension_ = win32::AsciiLower(name.rfind('.') == std::string::npos ? std::string()
                                                                        : AfterLastDot(name));
    if (path_.empty()) {
        VT_LOG(MSG_WARNING, "Unable to find resource " << name);
        return false;
    }
    name_hash_ = util::HashString(name, true);
    Load();
    return state_ != STATE_FAILED;
}

void ResourceFile::LoadFromMemory(const void* bytes, int count) {
    name_ = "FROM_MEMORY";
    path_ = "MEMORY";
    extension_.clear();
    name_hash_ = 0;
    data_.Free();
    if (count > 0 && bytes) {
        // The resource keeps its own copy, so the caller may free or reuse its buffer after the
        // call.
        uint8_t* copy = new uint8_t[size_t(count)];
        std::memcpy(copy, bytes, size_t(count));
        data_.SetData(copy, count, true);
    }
    data_.position = 0;
    data_.name = name_;
    state_ = STATE_LOADED;
}

ResMan& ResMan::GetInstance() {
    static ResMan instance;
    return instance;
}

ResMan::ResMan() : creators_(true), resources_(false, true) {}

ResMan::~ResMan() {
    creators_.DeleteAll();
    resources_.Clear();
}

std::string ResMan::KeyOf(const std::string& extension) { return AfterLastDot(extension); }

void ResMan::RegisterExtension(Creator creator, const std::string& extension) {
    const std::string key = KeyOf(extension);
    if (CreatorRecord* existing = creators_.Find(key)) {
        VT_LOG(MSG_WARNING, "Double register extension " << extension << " in resource manager");
        // The later creator replaces the earlier one inside the existing record, so each key keeps
        // a single record.
        existing->create = creator;
        return;
    }
    auto record = std::make_unique<CreatorRecord>();
    record->create = creator;
    creators_.Add(key, std::move(record));
    VT_LOG(MSG_INIT, "Register extension " << extension << " in resource manager");
}

bool ResMan::HasCreator(const std::string& extension) const {
    const CreatorRecord* r = creators_.Find(KeyOf(extension));
    return r && r->create;
}

ResourceFile* ResMan::Create(const std::string& name) {
    if (IsRefused(name)) return nullptr;
    const CreatorRecord* record = creators_.Find(AfterLastDot(name));
    if (!record || !record->create) {
        VT_LOG(MSG_ERROR, "Unable to find loader function for resource " << name);
        return nullptr;
    }
    ResourceFile* resource = record->create();
    if (!resource) {
        VT_LOG(MSG_ERROR, "Unable to find create resource " << name);
        return nullptr;
    }
    if (resource->Open(name)) {
        // Stamped before filing: last_use_frame_ starts at 0, so late in a run an unstamped
        // resource would look long unused and the next Trim could release it.
        resource->MarkUsed();
        resources_.Add(name, resource);
        return resource;
    }
    delete resource;
    VT_LOG(MSG_ERROR, "Error loading resource " << name);
    // Only a file that exists is remembered as refused. A missing one is tried again at the next
    // Create, as it may have appeared by then.
    if (vfs::FileSystem::GetInstance().FileExists(name))
        refused_.insert(util::HashString(name, true));
    return nullptr;
}

bool ResMan::IsRefused(const std::string& name) const {
    return refused_.count(util::HashString(name, true)) != 0;
}

void ResMan::Unload(const std::string& name) {
    if (ResourceFile* r = resources_.Find(name)) r->Unload();
}

bool ResMan::Forget(ResourceFile* resource) {
    bool removed = false;
    // Keys are collected first and removed afterwards, so the set does not change while it is
    // being walked. A resource filed under several names loses all of them.
    std::vector<uint32_t> keys;
    resources_.ForEachEntry([&](uint32_t key, ResourceFile* value) {
        if (value == resource) keys.push_back(key);
    });
    for (uint32_t k : keys) removed = resources_.RemoveKey(k) || removed;
    return removed;
}

size_t ResMan::GetHeldBytes() const {
    size_t held = 0;
    resources_.ForEachEntry([&](uint32_t, ResourceFile* r) { held += r->GetHeldBytes(); });
    return held;
}

size_t ResMan::ReleaseUnused(size_t bytes, int frames) {
    const int frame = FrameTimer::GetInstance().GetTotalFrames();
    std::vector<ResourceFile*> old;
    resources_.ForEachEntry([&](uint32_t, ResourceFile* r) {
        // The comparison is strict: with frames = 10, a resource last used in frame 90 becomes
        // eligible in frame 101, not 100.
        if (r->CanRelease() && frame - r->GetLastUseFrame() > frames) old.push_back(r);
    });
    std::sort(old.begin(), old.end(), [](const ResourceFile* a, const ResourceFile* b) {
        return a->GetLastUse() < b->GetLastUse();
    });
    // MarkUsed gives every stamp a new number, so repeated entries of one stamped resource sort
    // side by side and unique can drop them.
    old.erase(std::unique(old.begin(), old.end()), old.end());
    size_t freed = 0;
    for (ResourceFile* r : old) {
        // Checked before each release, so the total may overshoot: asked for 100 bytes with
        // resources of 60 each, it unloads two and returns 120.
        if (freed >= bytes) break;
        const size_t held = r->GetHeldBytes();
        r->Unload();
        const size_t left = r->GetHeldBytes();
        // The sizes are unsigned, so the difference is taken only when Unload really lowered the
        // count.
        if (left < held) freed += held - left;
    }
    return freed;
}

int ResMan::Trim() {
    // One resource may be filed under several names: each counts once.
    std::vector<ResourceFile*> filed;
    size_t held = 0;
    resources_.ForEachEntry([&](uint32_t, ResourceFile* r) {
        if (r->GetHeldBytes() == 0) return;
        filed.push_back(r);
    });
    // Sorting by address brings repeats together for unique; the order by last use comes later,
    // for the candidates only.
    std::sort(filed.begin(), filed.end());
    filed.erase(std::unique(filed.begin(), filed.end()), filed.end());
    for (const ResourceFile* r : filed) held += r->GetHeldBytes();
    // Stored before the early return so that GetCacheRoom is up to date even when nothing has to
    // be released.
    held_ = held;
    if (held <= cache_limit_) return 0;
    const int frame = FrameTimer::GetInstance().GetTotalFrames();
    std::vector<ResourceFile*> old;
    for (ResourceFile* r : filed)
        if (r->CanRelease() && frame - r->GetLastUseFrame() > kKeepFrames) old.push_back(r);
    std::sort(old.begin(), old.end(), [](const ResourceFile* a, const ResourceFile* b) {
        return a->GetLastUse() < b->GetLastUse();
    });
    int released = 0;
    size_t freed = 0;
    // With a limit of 24 MiB, 30 held and old resources of 4, 5 and 3, held goes 30, 26, 21; the
    // third stays and the result is 2.
    for (ResourceFile* r : old) {
        if (held <= cache_limit_) break;
        const size_t bytes = r->GetHeldBytes();
        r->Unload();
        const size_t left = r->GetHeldBytes();
        // A resource whose Unload freed nothing is not counted as released, and the loop goes on
        // to the next oldest.
        if (left >= bytes) continue;
        held -= bytes - left;
        freed += bytes - left;
        ++released;
    }
    // May still exceed the limit when too few resources were old enough to release; GetCacheRoom
    // then returns 0.
    held_ = held;
    if (released)
        VT_LOG(MSG_COMMENT, "Released " << released << " resources not used lately ("
                                        << freed / 1024 << " KiB)");
    return released;
}

}  // namespace res
