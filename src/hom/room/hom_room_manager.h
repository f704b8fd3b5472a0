// hom::HOMRoomManager hands out rooms, keeps the stack of rooms in use (a minigame's room over
// a base room), tells listeners when a room is given back and keeps given-back rooms for reuse.
// hom::HOMRoomAssetCache remembers the images each managed room loaded and unloads them from
// the resource manager once four other rooms have loaded while it was neither active nor
// loaded again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hom {

class HOMRoom;

class HOMRoomManager {
public:
    // (released room, listener key, context).
    using ReleaseCallback = std::function<void(HOMRoom* room, const void* key, void* context)>;
    using RoomCreator = std::function<std::unique_ptr<HOMRoom>()>;

    static HOMRoomManager& Get();

    HOMRoomManager();
    ~HOMRoomManager();
    HOMRoomManager(const HOMRoomManager&) = delete;
    HOMRoomManager& operator=(const HOMRoomManager&) = delete;

    // The oldest free room, else a new one, pushed on the active stack; not loaded.
    HOMRoom* AcquireRoom();
    // Listeners hear of it; an active room is unloaded and kept for reuse. A room the manager
    // did not hand out is left to its owner (logged).
    void ReleaseRoom(HOMRoom* room);
    void AddListener(const void* key, ReleaseCallback callback, void* context);
    void RemoveListener(const void* key);

    HOMRoom* GetTopRoom() const;
    HOMRoom* FindActiveRoom(const std::string& name) const;
    bool IsRoomActive(const std::string& name) const { return FindActiveRoom(name) != nullptr; }
    bool IsActive(const HOMRoom* room) const;

    const std::vector<HOMRoom*>& GetActiveRooms() const { return active_; }
    int GetFreeCount() const { return int(free_.size()); }
    // Deletes the free rooms; rooms in use stay with their users.
    void ClearFreeRooms() { free_.clear(); }
    void SetRoomCreator(RoomCreator creator) { creator_ = std::move(creator); }

private:
    struct Listener {
        ReleaseCallback callback;
        void* context = nullptr;
    };

    std::vector<std::unique_ptr<HOMRoom>> free_;
    // Rooms handed out; the manager keeps their ownership until they come back.
    std::vector<std::unique_ptr<HOMRoom>> owned_;
    std::vector<HOMRoom*> active_;
    RoomCreator creator_;
    std::map<const void*, Listener> listeners_;
};

class HOMRoomAssetCache {
public:
    static constexpr int kAgeLimit = 4;

    struct Entry {
        std::string room;  // the room record's Name
        int age = 0;
        bool released = false;
        std::vector<std::string> images;  // case ignored, each once, in the order recorded

        bool HasImage(const std::string& image) const;
    };

    static HOMRoomAssetCache& Get();

    void BeginRoomLoad(const HOMRoom* room);
    void AddRoomImage(const std::string& image, const HOMRoom* room);
    // Ages the other rooms' entries and unloads the images of those that reached the limit.
    void EndRoomLoad(const HOMRoom* room);

    const Entry* Find(const std::string& room_name) const;
    void Clear() { entries_.clear(); }

private:
    Entry* FindEntry(const std::string& room_name);
    // The record's entry of a room whose assets are managed, else null.
    Entry* EntryOf(const HOMRoom* room);

    std::vector<std::unique_ptr<Entry>> entries_;
};

// The images a room's file names for its plain picture layers (folder/Image, as the room loads
// them), then those an earlier visit recorded; each once. Empty for a room with no record.
std::vector<std::string> RoomImageFiles(const std::string& room);

}  // namespace hom
