// script::StateHolder: the base of objects that read a Lua data file and may keep it open while
// they pull records out of it (configuration, popup animations, cutscenes, game tables).
#pragma once

#include "core/named_set.h"
#include "core/scripthelper.h"

#include <cstddef>
#include <memory>
#include <string>

namespace script {

class StateHolder {
public:
    // A record of the holder's set; derived classes define the content.
    struct NodeData {
        virtual ~NodeData() = default;
    };

    // Joins the process-wide StateHolderRegistry.
    StateHolder();
    // Destroys the state if still open and leaves the registry. The records stay: as the set
    // itself, the holder never deletes them; whoever made them (the derived table) does, for
    // example with DeleteRecords.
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

    // Deletes every record and empties the set (for derived tables that own their records).
    void DeleteRecords();

protected:
    std::unique_ptr<LuaState> state_;
    // Case-insensitive names, flagged as owning: the derived table that fills the set deletes
    // its records.
    num::NamedSet<NodeData> records_;
};

// Every state holder of the process: holders join it when they are constructed and leave it
// when they are destroyed. Nothing walks the list; it tells which holders are alive.
class StateHolderRegistry {
public:
    // Adding a listed holder again keeps it listed once.
    static void Add(StateHolder* holder);
    static void Remove(StateHolder* holder);
    static bool Contains(const StateHolder* holder);
    static std::size_t Count();
};

}  // namespace script
