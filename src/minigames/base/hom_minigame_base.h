// hom::HOMMinigame: the base of every minigame played on the items of a hidden-object room
// inside a popup. The holder makes a minigame by its type name through the type registry,
// gives it its record, UI and itself, then drives it every frame and polls IsSolved. Every
// live minigame sits on the open-minigame stack (newest last), which lets one minigame find
// another of its family. The saved-state registry keeps per-minigame saved states; nothing in
// the game registers a state kind, so every look-up yields none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/hash.h"
#include "core/math_types.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_room_data.h"

namespace hom {

class HOMItem;
class HOMLayout;
class HOMRoom;
class HOMMinigameUI;
class HOMMinigameHolder;
class HOMItemListStyle;
struct HOM_ITEM_DATA;

// One line of the UI's list.
struct HOMListEntry {
    std::wstring text;
    std::string name;
    uint32_t colour = 0xFFFFFFFFu;  // 0xFFFFFFFF (-1): the UI's default colour
    bool found = false;
    bool always_listed = false;
};

// The item a click, use or hover is about; made by the holder for one call.
class HOMItemEvent {
public:
    explicit HOMItemEvent(HOMItem* item) : item_(item) {}
    virtual ~HOMItemEvent() = default;
    HOMItem* GetItem() const { return item_; }

private:
    int reserved_ = 0;
    HOMItem* item_;
};

// The family numbers of the type registry.
enum HOMMinigameKind {
    KIND_NONE = 0,
    KIND_HIDDEN_OBJECT = 1,
    KIND_CLOSEUP = 2,
};

class HOMMinigame {
public:
    explicit HOMMinigame(HOMRoom* room);
    virtual ~HOMMinigame();
    HOMMinigame(const HOMMinigame&) = delete;
    HOMMinigame& operator=(const HOMMinigame&) = delete;

    virtual bool BlocksItemInput() const { return false; }
    virtual bool IsFullScreen() const { return full_screen_; }
    virtual bool PassesInputToRoom() const { return true; }
    virtual void SetData(const HOM_MINIGAME_DATA* record) { record_ = record; }
    // Shows the UI and fills its list, then shows the record's hint.
    virtual void Setup();
    // Stops the list style (it stays allocated) and hides the UI.
    virtual void Close();
    virtual void Update(float seconds);
    virtual bool IsSolved() = 0;
    virtual void RefreshList() = 0;
    virtual void Skip() = 0;
    virtual void RenderUnder(const math::Vec2& position, int flag);
    virtual void RenderOver(const math::Vec2& position, int flag);
    // The next round started (round: the number of rounds finished).
    virtual bool NextRound(int round);
    virtual bool IsRoundInRange(int first, int last) const;
    virtual void Start();
    virtual bool Win();
    virtual void Quit();
    virtual bool RestoreState(const HOM_MINIGAME_DATA* record);
    virtual bool StoreState(const HOM_MINIGAME_DATA* record);
    // Full screen, or within the bounds, edges included.
    virtual bool Contains(const math::Vec2& point) const;
    virtual int OnItemClick(HOMItemEvent& /*event*/) { return 0; }
    virtual int OnItemUse(HOMItemEvent& /*event*/, const HOM_ITEM_DATA* /*held*/) { return 0; }
    virtual int OnItemHover(HOMItemEvent& /*event*/, const HOM_ITEM_DATA* /*held*/) { return 0; }
    virtual int ShowHint(int /*arg*/) { return 0; }
    virtual int ShowSparkle(int /*arg*/) { return 0; }
    virtual void OnEmptyClick() {}
    virtual void OnClickOutside() {}
    virtual void OnRightClick(const math::Vec2& /*point*/) {}
    // True while the list style is busy.
    virtual bool IsBusy() const;
    // The layout's editor deleted waypoints or placed items: pointers to them must go.
    virtual void OnLayoutEdited() {}

    // The value of the record's parameter of that name (case ignored), else -1.
    float GetParam(const std::string& name) const;
    // Replaces the layout with layouts/<name>.lua; logged when it does not load.
    void LoadLayout(const std::string& name);
    // Replaces the list style ("name" or "name[parameter]"); an empty name keeps it.
    void SetItemListStyle(const std::string& name);
    void ComputeBounds();

    HOMRoom* GetRoom() const { return room_; }
    HOMLayout* GetLayout() const { return layout_.get(); }
    HOMMinigameUI* GetUI() const { return ui_; }
    void SetUI(HOMMinigameUI* ui) { ui_ = ui; }
    HOMMinigameHolder* GetHolder() const { return holder_; }
    void SetHolder(HOMMinigameHolder* holder) { holder_ = holder; }
    const HOM_MINIGAME_DATA* GetRecord() const { return record_; }
    int GetKind() const { return kind_; }
    const math::Vec2& GetRenderOffset() const { return render_offset_; }
    const math::Vec2& GetBoundsMin() const { return bounds_min_; }
    const math::Vec2& GetBoundsMax() const { return bounds_max_; }
    bool IsCompleted() const { return completed_; }
    bool IsWon() const { return won_; }
    bool HasCloseRequest() const { return close_request_; }
    void RequestClose() { close_request_ = true; }
    bool HasSetupFailed() const { return setup_failed_; }
    // Completed, close request or setup failed: the minigame takes no more input.
    bool IsOver() const { return completed_ || close_request_ || setup_failed_; }

protected:
    HOMRoom* room_;
    std::unique_ptr<HOMLayout> layout_;
    HOMMinigameUI* ui_ = nullptr;
    HOMMinigameHolder* holder_ = nullptr;
    std::unique_ptr<HOMItemListStyle> style_;
    const HOM_MINIGAME_DATA* record_ = nullptr;
    const HOM_ITEMLIST_DATA* item_list_ = nullptr;
    std::vector<HOMListEntry> list_entries_;
    bool has_list_entries_ = false;
    int kind_ = KIND_NONE;
    math::Vec2 render_offset_;
    math::Vec2 bounds_min_;
    math::Vec2 bounds_max_;
    bool fresh_ = true;
    bool full_screen_ = true;
    bool completed_ = false;
    bool won_ = false;
    bool close_request_ = false;
    bool setup_failed_ = false;
};

// Every live minigame in creation order; the last is the top.
class HOMMinigameStack {
public:
    static std::vector<HOMMinigame*>& Get();
    static void Push(HOMMinigame* minigame);
    // Removing the top plays the activate event for the one below it.
    static void Remove(HOMMinigame* minigame);
    static bool ContainsRecord(const HOM_MINIGAME_DATA* record);
    static HOMMinigame* Top();
    // From the top down for a negative direction, else from the bottom up.
    static HOMMinigame* FindByKind(int kind, int direction, const HOMMinigame* excluded);
    static int Count() { return int(Get().size()); }
};

class HOMMinigameFactory {
public:
    using Creator = std::function<HOMMinigame*(HOMRoom* room)>;

    static HOMMinigameFactory& Get();
    // An empty name is ignored; an existing name keeps its creator unless `replace`.
    void Register(const std::string& type, Creator creator, bool replace);
    // The minigame of that type (case ignored) for the room, given its record; null for an
    // unknown type.
    HOMMinigame* Create(const std::string& type, const HOM_MINIGAME_DATA* record,
                        HOMRoom* room) const;
    bool Has(const std::string& type) const;

private:
    HOMMinigameFactory();
    std::unordered_map<uint32_t, Creator> creators_;
};

// A saved state of one minigame.
class HOMMinigameState {
public:
    virtual ~HOMMinigameState() = default;
    virtual bool Restore(HOMMinigame* minigame) = 0;
    virtual bool Store(HOMMinigame* minigame) = 0;
    std::string name;
    int profile = 0;
    bool empty = true;
};

class HOMMinigameStateRegistry {
public:
    using Creator = std::function<HOMMinigameState*()>;

    static HOMMinigameStateRegistry& Get();
    void RegisterCreator(const std::string& type, Creator creator);
    // Without a keyword store none; else the state kept under Type_Name_<profile + 1>, made by
    // the creator of the record's Type when there is none yet.
    HOMMinigameState* Find(const HOM_MINIGAME_DATA* record);

private:
    std::unordered_map<uint32_t, Creator> creators_;
    std::unordered_map<uint32_t, std::unique_ptr<HOMMinigameState>, util::KeyedHasher> states_;
};

// Registers the built-in minigame types with the registry (called on its first use).
void RegisterBuiltinMinigames(HOMMinigameFactory& factory);

}  // namespace hom
