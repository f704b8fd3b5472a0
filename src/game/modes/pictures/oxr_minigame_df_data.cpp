/*
 * Reads a find-the-differences level into layers and, when asked, gives each a placed sprite with
 * a mask. Reload chooses the path and whether sprites are wanted, then LoadFile does the reading.
 * layers_ owns the layers in file order; by_name_ only points at them, so the two are filled and
 * emptied together.
 */
#include "game/modes/pictures/oxr_minigame_df_data.h"

#include "core/key_table.h"
#include "core/log.h"
#include "core/named_rows.h"
#include "core/script_rows.h"
#include "core/scripthelper.h"
#include "game/data/oxr_tables.h"
#include "render/graphics.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sprite.h"

namespace oxr {

namespace {

using LayerKeys = script::KeyTable<OXR_MINIGAME_DF_DATA>;
const LayerKeys& LayerTable() {
    static const LayerKeys keys{
        LayerKeys::String("Name", &OXR_MINIGAME_DF_DATA::Name, ""),
        LayerKeys::String("Image", &OXR_MINIGAME_DF_DATA::Image, ""),
        LayerKeys::Int("X", &OXR_MINIGAME_DF_DATA::X, 0),
        LayerKeys::Int("Y", &OXR_MINIGAME_DF_DATA::Y, 0),
        LayerKeys::Int("Width", &OXR_MINIGAME_DF_DATA::Width, 0),
        LayerKeys::Int("Height", &OXR_MINIGAME_DF_DATA::Height, 0),
    };
    return keys;
}

}  // namespace

// Defined here because the header only forward-declares UISprite, and deleting one through
// unique_ptr needs the whole type.
OXR_MINIGAME_DF_DATA::OXR_MINIGAME_DF_DATA() = default;
OXR_MINIGAME_DF_DATA::~OXR_MINIGAME_DF_DATA() = default;

OXRMinigameDFData::OXRMinigameDFData() = default;
OXRMinigameDFData::~OXRMinigameDFData() = default;

OXRMinigameDFData& GetMinigameDFData() {
    static OXRMinigameDFData data;
    return data;
}

void OXRMinigameDFData::Clear() {
    // The name set is emptied while the layers it points at still exist.
    by_name_.Clear();
    layers_.clear();
}

OXR_MINIGAME_DF_DATA* OXRMinigameDFData::GetLayer(int index) const {
    // The range is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < GetCount() ? layers_[size_t(index)].get() : nullptr;
}

bool OXRMinigameDFData::Reload() {
    const OXRMinigameRecord* record = GetCurrentMinigameData();
    ui::UIManager* ui = GetUIMan();
    const bool with_sprites = ui && ui->GetPanel(kPanel);
    return LoadFile(std::string(kLevelFolder) + (record ? record->Data : "") + ".lua",
                    with_sprites);
}

bool OXRMinigameDFData::LoadFile(const std::string& path, bool with_sprites) {
    Clear();
    // Stored before the script runs, so GetPath names the file even after a failed load.
    path_ = path;
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load FTD files from file " << path << "!");
        return false;
    }
    // The fallbacks keep the divisions below from dividing by zero; with a width of 1024, X = 512
    // lands at 0.5.
    const float width = ScreenWidth ? float(ScreenWidth) : 1024.0f;
    const float height = ScreenHeight ? float(ScreenHeight) : 768.0f;
    script::DataFileScope checked(path);
    script::NamedRows names(true);
    script::ForEachGlobalRow(
        state.get(), "Layers",
        [&](const script::LuaObject& row, long long) {
            auto layer = std::make_unique<OXR_MINIGAME_DF_DATA>();
            LayerTable().Load(*layer, row);
            if (with_sprites) {
                layer->sprite = std::make_unique<ui::UISprite>();
                layer->sprite->Load(kImageFolder + layer->Image, math::Vec2(0.0f, 0.0f),
                                    math::Vec2(1.0f, 1.0f), false);
                layer->sprite->SetPosition(
                    math::Vec2(float(layer->X) / width, float(layer->Y) / height));
                layer->sprite->BuildMask();
            }
            // A repeat is left out of the name lookup only. Rows A, B, A give a count of 3, and
            // Find returns the layer at index 0 for A.
            if (names.Take(layer->Name, "Name", "repeats a layer; the first is found by name"))
                by_name_.Add(layer->Name, layer.get());
            // Must follow the lines above, as the move empties the local pointer. The layer itself
            // keeps its address, so the entry in by_name_ holds even when the vector grows.
            layers_.push_back(std::move(layer));
        },
        limits::kLevelRows);
    return true;
}

}  // namespace oxr
