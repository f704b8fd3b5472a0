// hom::HOMAction: one running scripted action of a room or a room object, and the registry of
// commands that makes the actions of an action name. A name is a group of infos/actions.lua
// (its rows in file order) or an inline action COMMAND[Var1|Var2|Var3]; each row becomes the
// action its command's creator makes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/counter.h"
#include "hom/data/hom_room_data.h"

namespace hom {

class HOMItem;
class HOMRoom;

class HOMAction {
public:
    HOMAction() = default;
    HOMAction(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room);
    virtual ~HOMAction();
    HOMAction(const HOMAction&) = delete;
    HOMAction& operator=(const HOMAction&) = delete;

    // Starts the action (called once, right after it was made).
    virtual void Execute() {}
    // The finish step; runners call it through Finish, so it runs once.
    virtual void OnFinish() {}
    virtual void Update(float seconds) { timer_.Step(seconds); }
    virtual bool HasAlpha() const { return false; }
    virtual float GetAlpha() const { return alpha_; }
    virtual bool HasScale() const { return false; }
    virtual float GetScale() const { return scale_; }
    virtual bool BlocksInput() const { return true; }
    virtual bool IsFinished() const { return finished_ || timer_.remaining < 0.0f; }

    // OnFinish, unless it already ran (a room that is left finishes its objects' actions,
    // which stay listed and are finished again when they run out).
    void Finish();

    void SetListName(const std::string& name);
    void SetOwnsRecord(bool on) { owns_record_ = on; }

protected:
    HOMItem* item_ = nullptr;
    HOMRoom* room_ = nullptr;
    float alpha_ = 1.0f;
    float scale_ = 1.0f;
    math::Counter timer_{4.0f};
    std::string list_name_;
    uint32_t list_hash_ = 0;
    bool finished_ = false;
    const HOM_ACTION_DATA* record_ = nullptr;
    bool owns_record_ = false;

private:
    bool finish_ran_ = false;
};

using HOMActionList = std::vector<std::unique_ptr<HOMAction>>;
using HOMActionCreator = HOMAction* (*)(HOMItem* target, const HOM_ACTION_DATA* record,
                                        HOMRoom* room);

class HOMActionRegistry {
public:
    // A stand-in for the registry (tests): when set, it makes the actions of every name.
    using Maker = std::function<void(const std::string& name, HOMRoom* room, HOMItem* owner,
                                     HOMActionList& out)>;

    // The registry, with the built-in commands registered on first use.
    static HOMActionRegistry& Get();

    // With replace, an entry of that name goes first; otherwise the first registration stays.
    void Register(const std::string& name, HOMActionCreator creator, bool replace);
    void Unregister(const std::string& name);
    HOMActionCreator Find(const std::string& name) const;

    void SetMaker(Maker maker) { maker_ = std::move(maker); }
    // The actions of one name appended to `out`; how many were made. `owner` is the object the
    // list runs for (null for a room's own list) and the target of rows without ItemID.
    int CreateActions(const std::string& name, HOMRoom* room, HOMItem* owner, HOMActionList& out);
    // COMMAND[a|b|c]: Action COMMAND, Var1..Var3 the first three non-empty pieces (the inner
    // text itself when there are none); anything else is a bare command name.
    static std::unique_ptr<HOM_ACTION_DATA> ParseInlineAction(const std::string& text);

private:
    HOMActionRegistry() = default;

    struct Entry {
        std::string name;
        HOMActionCreator creator = nullptr;
    };
    std::unordered_map<uint32_t, Entry> entries_;
    Maker maker_;
};

// Registers the built-in commands this layer has (called once by HOMActionRegistry::Get).
void RegisterBuiltinActions(HOMActionRegistry& registry);

// One action list running on an owner (a room or an object) while it executes its actions: a
// list that runs further lists nests their runs inside its own. A run is refused, with a line
// naming the lists, when the same list is already running on the same owner (a cycle that would
// never end) or when lists nest deeper than kMaxDepth.
class HOMListRun {
public:
    static constexpr size_t kMaxDepth = 32;

    HOMListRun(const void* owner, const std::string& list);
    ~HOMListRun();
    HOMListRun(const HOMListRun&) = delete;
    HOMListRun& operator=(const HOMListRun&) = delete;

    bool Allowed() const { return allowed_; }
    // How many runs are in progress (tests).
    static size_t Depth();

private:
    bool allowed_ = false;
};

// The names of an action list: split at " ,.;-", empty pieces dropped.
std::vector<std::string> SplitActionList(const std::string& list);

}  // namespace hom
