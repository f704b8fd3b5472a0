// script::StateHolder: the base of objects that read a Lua data file and may keep it open while
// they pull records out of it (configuration, popup animations, cutscenes, game tables).
#pragma once

#include "core/named_set.h"
#include "core/scripthelper.h"

#include <memory>
#include <string>

namespace script {

class StateHolder {
public:
    // A record of the holder's set; derived classes define the content.
    struct NodeData {
        virtual ~NodeData() = default;
    };

    StateHolder();
    // Destroys the state if still open and deletes the records of the set (derived classes
    // must not delete them themselves).
    virtual ~StateHolder();
    StateHolder(const StateHolder&) = delete;
    StateHolder& operator=(const StateHolder&) = delete;

    // Re-reads the file and rebuilds the records; nothing in the base.
    virtual void Reload() {}

    // Creates the state and runs the file in it; on failure logs, destroys the state again and
    // returns false. A state loaded before is replaced.
    bool Load(const std::string& path);
    void CloseState();
    bool HasState() const { return state_ != nullptr; }
    LuaState* GetState() const { return state_.get(); }

    // The global `name`; without a state logs a warning and returns an empty object.
    LuaObject GetObject(const std::string& name);
    std::string GetString(const std::string& def, const std::string& object,
                          const std::string& key);
    bool GetBool(bool def, const std::string& object, const std::string& key);

    // Deletes every record and empties the set.
    void DeleteRecords();

protected:
    std::unique_ptr<LuaState> state_;
    // Case-insensitive names; the holder owns the records.
    num::NamedSet<NodeData> records_;
};

}  // namespace script
