#include "game/modes/oxr_mode_pictures.h"

#include <memory>

#include "core/scripthelper.h"
#include "core/vfs.h"
#include "uikit/sprite_set.h"

namespace oxr {

std::string SpritePicture(const std::string& name) {
    if (name.empty()) return "";
    if (const ui::SpriteInstance* sprite = ui::SpriteSet::GetInstance()->Find(name))
        return sprite->GetImageFile();
    return name.size() > 4 && name[name.size() - 4] == '.' ? name : "";
}

std::vector<std::string> LevelPictures(const std::string& level, const char* field,
                                       const std::string& prefix, bool sprites) {
    std::vector<std::string> pictures;
    // A missing level is reported once, by the mode that loads it.
    if (!vfs::FileSystem::GetInstance().FileExists(level)) return pictures;
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), level)) return pictures;
    const script::LuaObject rows = script::GetGlobal(state.get(), "Layers");
    const long long count = rows.IsTable() ? (long long)rows.CountEntries() : 0;
    for (long long i = 1; i <= count; ++i) {
        const script::LuaObject row = rows.GetIndex(i);
        const std::string value = row.IsTable() ? script::GetString(row, field, "") : "";
        if (value.empty()) continue;
        const std::string picture = sprites ? SpritePicture(prefix + value) : prefix + value;
        if (!picture.empty()) pictures.push_back(picture);
    }
    return pictures;
}

}  // namespace oxr
