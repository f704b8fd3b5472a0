/*
 * Loads a Lua script into a state owned by the object and reads values from its globals. Load has
 * to succeed before the getters can find anything, and CloseState ends that access while leaving
 * records_ alone. Construction and destruction maintain a process-wide list of plain pointers to
 * the living holders, which owns none of them.
 */
#include "core/state_holder.h"

#include "core/log.h"

#include <algorithm>
#include <vector>

namespace script {

namespace {

// Built by the first holder, so destroyed after every holder that is a static object.
std::vector<StateHolder*>& Holders() {
    static std::vector<StateHolder*> holders;
    return holders;
}

}  // namespace

void StateHolderRegistry::Add(StateHolder* holder) {
    if (holder && !Contains(holder)) Holders().push_back(holder);
}

void StateHolderRegistry::Remove(StateHolder* holder) {
    std::vector<StateHolder*>& holders = Holders();
    holders.erase(std::remove(holders.begin(), holders.end(), holder), holders.end());
}

bool StateHolderRegistry::Contains(const StateHolder* holder) {
    const std::vector<StateHolder*>& holders = Holders();
    return std::find(holders.begin(), holders.end(), holder) != holders.end();
}

std::size_t StateHolderRegistry::Count() { return Holders().size(); }

StateHolder::StateHolder() : records_(true, true) { StateHolderRegistry::Add(this); }

StateHolder::~StateHolder() {
    CloseState();
    StateHolderRegistry::Remove(this);
}

bool StateHolder::Load(const std::string& path) {
    // From here on the earlier state is gone, even if the new script fails to load.
    state_ = CreateLuaState();
    if (state_ && LoadScript(state_.get(), path)) return true;
    VT_LOG(MSG_ERROR, "Unable to load Script from " << path << "!");
    state_.reset();
    return false;
}

void StateHolder::CloseState() { state_.reset(); }

LuaObject StateHolder::GetObject(const std::string& name) {
    if (!state_) {
        VT_LOG(MSG_WARNING, "Unable to find Object " << name << " : Invalid script file");
        return LuaObject();
    }
    return GetGlobal(state_.get(), name);
}

std::string StateHolder::GetString(const std::string& def, const std::string& object,
                                   const std::string& key) {
    // The script:: prefix is needed: without it the name would resolve to this member function and
    // not to the free function.
    return script::GetString(GetObject(object), key, def);
}

bool StateHolder::GetBool(bool def, const std::string& object, const std::string& key) {
    return script::GetBool(GetObject(object), key, def);
}

void StateHolder::DeleteRecords() {
    std::vector<NodeData*> values;
    records_.ForEachEntry([&values](uint32_t, NodeData* value) { values.push_back(value); });
    // The set is emptied before the deletes so that it never holds pointers to destroyed records.
    // Each visited pointer is deleted, so a record may be in the set only once.
    records_.Clear();
    for (NodeData* value : values) delete value;
}

}  // namespace script
