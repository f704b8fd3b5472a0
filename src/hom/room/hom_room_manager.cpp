/*
 * Moves rooms between a free list and a stack of active ones, and tracks the images each room
 * loaded so they can be dropped later. Acquiring takes a free room or creates one; releasing
 * notifies listeners, sends the room events, unloads the room and puts it back on the free list.
 * Around a room's load the image cache expects BeginRoomLoad, then AddRoomImage for each picture,
 * then EndRoomLoad, which asks the manager which rooms are active before it ages the rest. The
 * last function combines a room script's layer pictures with those the cache has recorded.
 */
#include "hom/room/hom_room_manager.h"

#include <algorithm>

#include "core/log.h"
#include "core/res_man.h"
#include "core/script_rows.h"
#include "hom/audio/hom_event_manager.h"
#include "hom/data/hom_data_table.h"
#include "hom/data/hom_room_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/room/hom_room.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"

namespace hom {

// ---- HOMRoomManager ----------------------------------------------------------------------------

HOMRoomManager& HOMRoomManager::Get() {
    static HOMRoomManager manager;
    return manager;
}

HOMRoomManager::HOMRoomManager()
    : creator_([] { return std::unique_ptr<HOMRoom>(new HOMRoom()); }) {
    // Built first, gone last: the free rooms this manager deletes at exit reach both.
    HOMEventManager::Get();
    HOMRoomAssetCache::Get();
}

HOMRoomManager::~HOMRoomManager() {
    // Rooms still handed out belong to their users in all but name: they are not deleted here.
    for (auto& room : owned_) (void)room.release();
}

HOMRoom* HOMRoomManager::AcquireRoom() {
    std::unique_ptr<HOMRoom> room;
    if (!free_.empty()) {
        room = std::move(free_.front());
        free_.erase(free_.begin());
    } else if (creator_) {
        room = creator_();
    }
    if (!room) return nullptr;
    HOMRoom* r = room.get();
    // Ownership goes to owned_ while active_ keeps plain pointers in stacking order; both must
    // list the same rooms. The raw pointer stays valid because moving a unique_ptr does not move
    // the room.
    owned_.push_back(std::move(room));
    active_.push_back(r);
    return r;
}

void HOMRoomManager::ReleaseRoom(HOMRoom* room) {
    if (!room) return;
    // Copied: a listener may add or remove listeners.
    const std::map<const void*, Listener> listeners = listeners_;
    // Listeners are called before the room is looked up, so they also hear of rooms this manager
    // never handed out.
    for (const auto& l : listeners)
        if (l.second.callback) l.second.callback(room, l.first, l.second.context);
    auto on_stack = std::find(active_.begin(), active_.end(), room);
    if (on_stack == active_.end()) {
        VT_LOG(MSG_WARNING, "ReleaseRoom: room " << room->GetName()
                                                 << " was not handed out by the room manager");
        return;
    }
    HOMEventManager& events = HOMEventManager::Get();
    events.OnRoomEvent(room, EVENT_ON_DEACTIVATE);
    // Only releasing the top room wakes the one beneath: with a base room and a minigame on the
    // stack, giving back the minigame activates the base, while giving back the base activates
    // nothing.
    if (active_.size() >= 2 && active_.back() == room)
        events.OnRoomEvent(active_[active_.size() - 2], EVENT_ON_ACTIVATE);
    room->Unload();
    // Searched for again because the events and Unload may have changed the stack, which would
    // leave the earlier iterator invalid.
    active_.erase(std::find(active_.begin(), active_.end(), room));
    auto owned =
        std::find_if(owned_.begin(), owned_.end(),
                     [room](const std::unique_ptr<HOMRoom>& r) { return r.get() == room; });
    if (owned != owned_.end()) {
        free_.push_back(std::move(*owned));
        owned_.erase(owned);
    }
}

void HOMRoomManager::AddListener(const void* key, ReleaseCallback callback, void* context) {
    // A key holds one listener, so adding with a known key replaces its callback and context.
    listeners_[key] = Listener{std::move(callback), context};
}

void HOMRoomManager::RemoveListener(const void* key) { listeners_.erase(key); }

HOMRoom* HOMRoomManager::GetTopRoom() const { return active_.empty() ? nullptr : active_.back(); }

HOMRoom* HOMRoomManager::FindActiveRoom(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (HOMRoom* room : active_)
        if (room->GetRecord() && SameName(room->GetRecord()->Name, name)) return room;
    return nullptr;
}

bool HOMRoomManager::IsActive(const HOMRoom* room) const {
    return std::find(active_.begin(), active_.end(), room) != active_.end();
}

// ---- HOMRoomAssetCache -------------------------------------------------------------------------

bool HOMRoomAssetCache::Entry::HasImage(const std::string& image) const {
    for (const std::string& known : images)
        if (SameName(known, image)) return true;
    return false;
}

HOMRoomAssetCache& HOMRoomAssetCache::Get() {
    static HOMRoomAssetCache cache;
    return cache;
}

const HOMRoomAssetCache::Entry* HOMRoomAssetCache::Find(const std::string& room_name) const {
    for (const auto& e : entries_)
        if (SameName(e->room, room_name)) return e.get();
    return nullptr;
}

HOMRoomAssetCache::Entry* HOMRoomAssetCache::FindEntry(const std::string& room_name) {
    // The cast only removes the const that Find adds; the entries themselves are not const.
    return const_cast<Entry*>(Find(room_name));
}

HOMRoomAssetCache::Entry* HOMRoomAssetCache::EntryOf(const HOMRoom* room) {
    if (!room || !room->GetRecord() || !room->HasManagedAssets()) return nullptr;
    return FindEntry(room->GetRecord()->Name);
}

void HOMRoomAssetCache::BeginRoomLoad(const HOMRoom* room) {
    if (!room || !room->GetRecord() || !room->HasManagedAssets()) return;
    Entry* entry = FindEntry(room->GetRecord()->Name);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->room = room->GetRecord()->Name;
    }
    // Loading a room again restarts its age but keeps the images recorded on earlier visits.
    entry->age = 0;
}

void HOMRoomAssetCache::AddRoomImage(const std::string& image, const HOMRoom* room) {
    if (image.empty()) return;
    Entry* entry = EntryOf(room);
    if (entry && !entry->HasImage(image)) entry->images.push_back(image);
}

void HOMRoomAssetCache::EndRoomLoad(const HOMRoom* room) {
    if (!room || !room->GetRecord()) return;
    // Unbinds the first texture stage, so it does not go on referring to an image unloaded below.
    if (Graphics* g = Graphics::GetInstance()) g->SetTexture(0, nullptr);
    const Entry* own = EntryOf(room);
    HOMRoomManager& manager = HOMRoomManager::Get();
    for (const auto& e : entries_) {
        // An active room's entry does not age, but its count is not reset either; only loading
        // that room again does that.
        if (e.get() == own || manager.IsRoomActive(e->room)) continue;
        // Ages 1, 2 and 3 keep the images; the fourth load reaches the limit and unloads them.
        if (++e->age < kAgeLimit) continue;
        // Images the newly loaded room also recorded stay loaded. With no entry of its own,
        // nothing is held back.
        for (const std::string& image : e->images)
            if (!own || !own->HasImage(image)) res::ResMan::GetInstance().Unload(image);
        e->released = true;
        VT_LOG(MSG_COMMENT, "Room " << e->room << " images unloaded (" << e->images.size() << ")");
    }
    // Entries are only marked in the loop and erased here, since erasing inside it would
    // invalidate its iterators.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->released; }),
                   entries_.end());
}

// ---- a room's images --------------------------------------------------------------------------

std::vector<std::string> RoomImageFiles(const std::string& room) {
    std::vector<std::string> images;
    auto add = [&images](const std::string& image) {
        for (const std::string& known : images)
            if (win32::EqualsNoCase(known, image)) return;
        images.push_back(image);
    };
    const HOM_ROOM_DATA* record = GetRoomTable().Find(room);
    if (!record) return images;
    // The folder is the part before the first slash: "attic/room.lua" gives "attic", so a layer
    // image "wall" is listed as "attic/wall".
    const size_t slash = record->File.find('/');
    const std::string folder =
        slash != std::string::npos && slash > 0 ? record->File.substr(0, slash) : "";
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    // A script that fails to load does not end the function; the images recorded by the cache are
    // still added below.
    if (state && script::LoadScript(state.get(), record->File)) {
        script::ForEachRow(
            script::GetGlobal(state.get(), "Layers"), Log::Quote(record->File) + ": Layers",
            [&add, &folder](const script::LuaObject& entry, long long) {
                if (!entry.IsTable()) return;
                const std::string image = script::GetString(entry, "Image", "");
                HOMLayerName name;
                if (image.empty() || !ParseLayerName(script::GetString(entry, "Name", ""), name) ||
                    !name.parameter.empty())
                    return;
                add(folder + "/" + image);
            },
            HOMRoom::kMaxLayers, script::RowNaming::kKeepRow);
    }
    if (const HOMRoomAssetCache::Entry* seen = HOMRoomAssetCache::Get().Find(room))
        for (const std::string& image : seen->images) add(image);
    return images;
}

}  // namespace hom
