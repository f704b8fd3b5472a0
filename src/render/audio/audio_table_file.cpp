#include "render/audio/audio_table_file.h"

#include "core/scripthelper.h"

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

private:
    const script::LuaObject& table_;
};

}  // namespace

bool ReadTableFile(const std::string& path, const char* global,
                   const std::function<void(const TableRecord&)>& visit) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state) return false;
    // LoadScript runs the file on the data-file budget.
    if (!script::LoadScript(state.get(), path)) return false;
    script::LuaObject table = script::GetGlobal(state.get(), global);
    size_t count = table.IsTable() ? table.Length() : 0;
    for (size_t i = 1; i <= count; ++i) {
        script::LuaObject element = table.GetIndex((long long)i);
        if (element.IsTable()) visit(ObjectRecord(element));
    }
    return true;
}

}  // namespace audio
