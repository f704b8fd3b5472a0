/*
 * Runs a Lua data file in a state of its own and shows the rows of one global array to a visitor,
 * each wrapped in a record that forwards to the script helpers. The state is closed on return, so
 * the visitor must copy out whatever it keeps.
 */
#include "render/audio/audio_table_file.h"

#include "core/script_rows.h"

namespace audio {
namespace {

class ObjectRecord : public TableRecord {
public:
    explicit ObjectRecord(const script::LuaObject& table) : table_(table) {}
    std::string GetString(const char* key, const std::string& def) const override {
        return script::GetString(table_, key, def);
    }
    float GetFloat(const char* key, float def) const override {
        return script::GetFloat(table_, key, def);
    }
    int GetInt(const char* key, int def) const override { return script::GetInt(table_, key, def); }
    bool NotFinite(const char* key) const override {
        return script::NotFinite(script::GetField(table_, key));
    }

private:
    // Held by reference, so a record is valid only during the visit it was built for.
    const script::LuaObject& table_;
};

}  // namespace

bool ReadTableFile(const std::string& path, const char* global,
                   const std::function<void(const TableRecord&)>& visit) {
    // Declared before the state, so it covers both running the file and reading the rows.
    const script::DataFileScope checked(path);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state) return false;
    // LoadScript runs the file on the data-file budget.
    if (!script::LoadScript(state.get(), path)) return false;
    script::ForEachTableRow(
        script::GetGlobal(state.get(), global), global,
        [&visit](const script::LuaObject& element, long long) { visit(ObjectRecord(element)); },
        limits::kSounds);
    return true;
}

}  // namespace audio
