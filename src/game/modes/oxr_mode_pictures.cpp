#include "game/modes/oxr_mode_pictures.h"

#include <memory>

#include "core/log.h"
#include "core/script_rows.h"
#include "core/vfs.h"

namespace oxr {

std::vector<std::string> LevelPictures(const std::string& level, const char* field,
                                       const std::string& prefix, bool sprites) {
    std::vector<std::string> pictures;
    // A missing level is reported once, by the mode that loads it.
    if (!vfs::FileSystem::GetInstance().FileExists(level)) return pictures;
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), level)) return pictures;
    script::ForEachRow(
        script::GetGlobal(state.get(), "Layers"), Log::Quote(level) + ": Layers",
        [&](const script::LuaObject& row, long long) {
            // Read again, and told, by the mode that loads the level: no check here.
            const std::string value =
                row.IsTable() ? script::ToString(script::GetField(row, field), "") : "";
            if (value.empty()) return;
            const std::string picture = sprites ? SpritePicture(prefix + value) : prefix + value;
            if (!picture.empty()) pictures.push_back(picture);
        },
        limits::kLevelRows, script::RowNaming::kKeepRow);
    return pictures;
}

}  // namespace oxr
