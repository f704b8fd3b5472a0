/*
 * Keeps each player's chapter progress in memory and mirrors it to one file. Load fills the shared
 * HOMProfiles store and the keywords_ map; after that Update, called once a frame, follows the
 * current player, notes the room shown and hands over to Flush. The keyword store holds live
 * values for one player at a time, so KeepKeywords and RestoreKeywords move them to and from
 * keywords_ around a change of player. Flush serialises everything through Build and writes only
 * when the bytes differ from written_. Load has to come before the first Update, which would
 * otherwise write the still empty progress over the file.
 */
#include "showcase/chapter_save.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/file_io.h"
#include "core/game_rms.h"
#include "core/log.h"
#include "core/memory_file.h"
#include "core/vfs.h"
#include "gameflow/game_flow_manager.h"
#include "hom/data/hom_extra_data.h"
#include "hom/keywords/hom_keywords.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_chunk.h"
#include "hom/state/hom_profiles.h"
#include "minigames/room_screen.h"
#include "platform/win32/win32_text.h"

namespace showcase {

namespace {

// The chapter's keywords of the current player, as the keyword store holds them.
template <class F>
void ForEachKeyword(F f) {
    // Without a keyword store the callback is not run at all, so callers see an empty list.
    hom::HOMKeywordStore* store = hom::GetKeywordStore();
    if (!store) return;
    for (const auto* node : store->GetTable().GetRecords()) {
        const auto* record = static_cast<const hom::HOM_KEYWORD_DATA*>(node);
        // The last argument says whether the value belongs to the profile: a record marked Global
        // is read and written with false.
        f(*store, record->Name, !record->Global);
    }
}

// Null when there is no flow manager, no state under that name, or a state of another type.
hom::RoomState* RoomScreen() {
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    return flow ? dynamic_cast<hom::RoomState*>(flow->GetState(hom::RoomState::kName)) : nullptr;
}

}  // namespace

// Parses into a local map and moves it into keywords_ only at the end, so a file that breaks off
// halfway leaves keywords_ and written_ untouched. Every read is chained through ok, and the first
// failure ends both loops.
void ChapterSave::Load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // no progress yet
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    vfs::FileData data;
    data.SetData(bytes.data(), int(bytes.size()), false);
    hom::HOMProfiles& profiles = hom::HOMProfiles::Get();
    std::map<std::string, Keywords> keywords;
    // The reads follow the order in which Build writes: magic, profiles, number of lists, then the
    // lists. A change to one needs the same change in the other.
    bool ok = hom::ReadChunkTag(data, kMagic) && profiles.Load(data);
    uint32_t lists = 0;
    ok = ok && hom::ReadChunkU32(data, &lists) && lists <= uint32_t(hom::HOMProfiles::kMaxProfiles);
    for (uint32_t i = 0; ok && i < lists; ++i) {
        std::string player;
        uint32_t n = 0;
        // The bound stops a damaged count from driving the loop below through a huge number of
        // reads.
        ok = hom::ReadChunkText(data, &player) && hom::ReadChunkU32(data, &n) && n <= 1024;
        Keywords& list = keywords[player];
        for (uint32_t k = 0; ok && k < n; ++k) {
            std::string name;
            int32_t value = 0;
            ok = hom::ReadChunkText(data, &name) && hom::ReadChunkI32(data, &value);
            list.emplace_back(name, value);
        }
    }
    if (!ok) {
        const std::string aside = path_ + ".bad";
        std::rename(path_.c_str(), aside.c_str());
        VT_LOG(MSG_ERROR, "The chapter's save " << path_ << " is damaged (kept as " << aside
                                                << "): the chapter starts afresh");
        // profiles.Load may already have filled the shared store before a later read failed, so it
        // is emptied here. The default profile put in its place is the one Follow can take over
        // for the next player.
        profiles.Clear();
        auto fresh = std::make_unique<hom::HOMProfile>(hom::HOMProfiles::kDefaultName);
        profiles.Add(fresh, 0);
        return;
    }
    keywords_ = std::move(keywords);
    // The raw bytes count as the last write, so the first Flush after loading writes nothing if
    // Build gives the same bytes.
    written_ = std::move(bytes);
    // With no player followed, the next Update with a named player runs Follow, and KeepKeywords
    // returns early instead of storing live values over the loaded ones.
    player_.clear();
    VT_LOG(MSG_COMMENT,
           "Chapter progress of " << profiles.Count() << " player(s) read from " << path_);
}

void ChapterSave::Follow(const std::string& player) {
    hom::HOMProfiles& profiles = hom::HOMProfiles::Get();
    GameRMS* rms = GetRMS();
    // Players the store no longer has lose their progress.
    for (int i = profiles.Count() - 1; i >= 0; --i) {
        // The loop runs from the end because Remove shifts the profiles behind the removed one,
        // which have been visited by then.
        const std::string& name = profiles.GetAt(i)->name;
        if (name == hom::HOMProfiles::kDefaultName || !rms) continue;
        bool known = false;
        for (int p = 0; p < rms->GetProfileC(); ++p)
            known = known || win32::EqualsNoCase(rms->GetNameFromID(p), name);
        if (!known) {
            // name refers into the profile itself, so the keyword list is erased while that
            // profile is still in the store.
            keywords_.erase(name);
            profiles.Remove(i);
        }
    }
    // A profile with the player's own name comes first. Only without one is the default profile
    // taken over by renaming it, and only without either is a new one added.
    int index = profiles.Find(player);
    if (index < 0) index = profiles.Find(hom::HOMProfiles::kDefaultName);
    if (index >= 0) {
        profiles.GetAt(index)->name = player;
    } else {
        auto fresh = std::make_unique<hom::HOMProfile>(player);
        profiles.Add(fresh, -1);
        index = profiles.Find(player);
    }
    profiles.SetCurrent(index);
    // RestoreKeywords looks up keywords_ by player_, so the name has to be set before the call.
    player_ = player;
    RestoreKeywords();
}

// Rebuilds the player's list from the live store, so keywords that have left the table leave the
// list as well. The check for an empty name avoids creating a list that belongs to nobody.
void ChapterSave::KeepKeywords() {
    if (player_.empty()) return;
    Keywords& list = keywords_[player_];
    list.clear();
    ForEachKeyword([&](hom::HOMKeywordStore& store, const std::string& name, bool in_profile) {
        int32_t value = 0;
        if (store.GetValue(name, in_profile, value)) list.emplace_back(name, value);
    });
}

// Sets every keyword in the table, not only the kept ones: a keyword without a kept value becomes
// 0. If the last player had one at 1 and the new player's list lacks it, it goes back to 0 instead
// of carrying over.
void ChapterSave::RestoreKeywords() {
    const auto found = keywords_.find(player_);
    ForEachKeyword([&](hom::HOMKeywordStore& store, const std::string& name, bool in_profile) {
        int32_t value = 0;
        if (found != keywords_.end())
            for (const auto& kept : found->second)
                if (kept.first == name) value = kept.second;
        store.SetValue(name, in_profile, value, false);
    });
}

void ChapterSave::Update() {
    GameRMS* rms = GetRMS();
    if (!rms || !rms->ProfileValid()) return;
    const std::string player = rms->GetName();
    // The leaving player's live values are stored first, because Follow ends by overwriting them
    // with those of the new player.
    if (!win32::EqualsNoCase(player, player_)) {
        KeepKeywords();
        Follow(player);
    }
    hom::RoomState* screen = RoomScreen();
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    hom::HOMProfile* profile = hom::HOMProfiles::Get().GetCurrent();
    // A non-null screen implies a flow manager, since RoomScreen found the screen through it; that
    // is why flow is not tested itself. On other screens text2 keeps the last room noted.
    if (screen && profile && flow->GetCurrentState() == screen && screen->GetRoom()) {
        // A step in play (a thing flying, a fade) is kept when it is over.
        if (screen->GetRoom()->IsBusy(1) || flow->GetTransitions().IsRunning()) return;
        profile->text2 = screen->GetRoomName();
    }
    Flush();
}

bool ChapterSave::Flush() {
    if (player_.empty()) return true;
    KeepKeywords();
    std::vector<uint8_t> bytes;
    if (!Build(bytes) || bytes == written_) return true;
    if (!util::WriteFileAtomic(path_, bytes.data(), bytes.size())) return false;
    // Updated only after a successful write, so a failed one is tried again at the next call.
    written_ = std::move(bytes);
    return true;
}

std::string ChapterSave::GetRoom() const {
    hom::HOMProfile* profile = hom::HOMProfiles::Get().GetCurrent();
    return profile ? profile->text2 : std::string();
}

// The map iterates in key order, so equal progress gives equal bytes, on which the comparison in
// Flush depends.
bool ChapterSave::Build(std::vector<uint8_t>& bytes) {
    util::MemoryFile mem;
    if (!mem.Open() || !hom::WriteChunkU32(mem, kMagic) || !hom::HOMProfiles::Get().Save(mem) ||
        !hom::WriteChunkU32(mem, uint32_t(keywords_.size())))
        return false;
    for (const auto& [player, list] : keywords_) {
        if (!hom::WriteChunkText(mem, player) || !hom::WriteChunkU32(mem, uint32_t(list.size())))
            return false;
        // The cast keeps the bit pattern: -1 is stored as 0xFFFFFFFF and comes back as -1 through
        // ReadChunkI32.
        for (const auto& [name, value] : list)
            if (!hom::WriteChunkText(mem, name) || !hom::WriteChunkU32(mem, uint32_t(value)))
                return false;
    }
    bytes.assign(mem.GetData(), mem.GetData() + mem.Size());
    return true;
}

}  // namespace showcase
