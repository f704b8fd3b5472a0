// What the built-in commands share: reading a record's values, running a further action list
// on the action's object or room, storing an object's state, and the class of the commands
// that do their work at once (a function of the command, run by Execute).
#pragma once

#include <string>

#include "hom/actions/hom_action.h"

namespace hom {

// A value is set when it is not empty; read as a flag it is true when set and not "0...".
inline bool IsSet(const std::string& value) { return !value.empty(); }
inline bool ReadFlag(const std::string& value) { return !value.empty() && value[0] != '0'; }
// The leading decimal integer of the text (0 without one).
int ReadInt(const std::string& value);

// Runs `list` on the item when there is one, else on the room (not queued), else nowhere.
void RunListOn(HOMItem* item, HOMRoom* room, const std::string& list);

// A command that does its work in Execute and is finished at once, on success and failure.
class Action_Instant : public HOMAction {
public:
    using Body = void (*)(Action_Instant& action);

    Action_Instant(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, Body body,
                   int constant = 0);

    void Execute() override;

    HOMItem* Item() const { return item_; }
    HOMRoom* Room() const { return room_; }
    const HOM_ACTION_DATA& Values() const;
    int GetConstant() const { return constant_; }

private:
    Body body_;
    int constant_;
};

// The creator of a command made by Action_Instant with its body and constant.
template <Action_Instant::Body body, int constant = 0>
HOMAction* MakeInstant(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room) {
    return new Action_Instant(item, record, room, body, constant);
}

// The registrations of each group of commands (RegisterBuiltinActions calls them).
void RegisterScaleActions(HOMActionRegistry& registry);
void RegisterItemActions(HOMActionRegistry& registry);
void RegisterBranchActions(HOMActionRegistry& registry);
void RegisterInventoryActions(HOMActionRegistry& registry);
void RegisterRoomActions(HOMActionRegistry& registry);

}  // namespace hom
