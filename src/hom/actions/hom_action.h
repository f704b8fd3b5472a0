// hom::HOMAction: one running scripted action of a room or a room object, and the registry
// that makes the actions of an action name. The registry's maker is installed by the action
// commands; without one, action names make nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hom {

class HOMItem;
class HOMRoom;

class HOMAction {
public:
    virtual ~HOMAction() = default;
    // Starts the action (called once, right after it was made).
    virtual void Execute() {}
    virtual void Update(float /*seconds*/) {}
    virtual bool IsFinished() const { return true; }
    // Called once when the action finishes or is stopped.
    virtual void OnFinish() {}
    virtual bool BlocksInput() const { return false; }
    virtual bool HasAlpha() const { return false; }
    virtual float GetAlpha() const { return 1.0f; }
    virtual bool HasScale() const { return false; }
    virtual float GetScale() const { return 1.0f; }
};

using HOMActionList = std::vector<std::unique_ptr<HOMAction>>;

class HOMActionRegistry {
public:
    // Appends the actions of `name` for the room and the owner object (null for the room).
    using Maker = std::function<void(const std::string& name, HOMRoom* room, HOMItem* owner,
                                     HOMActionList& out)>;

    static HOMActionRegistry& Get();

    void SetMaker(Maker maker) { maker_ = std::move(maker); }
    // The actions of one name appended to `out`; how many were made.
    int CreateActions(const std::string& name, HOMRoom* room, HOMItem* owner, HOMActionList& out);

private:
    Maker maker_;
};

// The names of an action list: split at " ,.;-", empty pieces dropped.
std::vector<std::string> SplitActionList(const std::string& list);

}  // namespace hom
