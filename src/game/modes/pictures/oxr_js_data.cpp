/*
 * Turns a jigsaw level script into records and words the reason when a level cannot be played.
 * Load runs the script in a fresh Lua state and files each accepted row twice: records_ owns it
 * and finds it by name, order_ keeps its place in the file. The holder is shared, so a new Load
 * ends the life of records handed out before.
 */
#include "game/modes/pictures/oxr_js_data.h"

#include "core/key_table.h"
#include "core/log.h"
#include "core/named_rows.h"
#include "core/script_rows.h"
#include "core/scripthelper.h"

namespace oxr {

namespace {

using PieceKeys = script::KeyTable<OXR_MINIGAME_JS_DATA>;
const PieceKeys& PieceTable() {
    static const PieceKeys keys{
        PieceKeys::String("Name", &OXR_MINIGAME_JS_DATA::Name, ""),
        PieceKeys::String("Image", &OXR_MINIGAME_JS_DATA::Image, ""),
        PieceKeys::Int("X", &OXR_MINIGAME_JS_DATA::X, 0),
        PieceKeys::Int("Y", &OXR_MINIGAME_JS_DATA::Y, 0),
        // A piece is no larger than the screen.
        PieceKeys::Int("Width", &OXR_MINIGAME_JS_DATA::Width, 0, 0,
                       OXR_MINIGAME_JS_DATA::kMaxWidth),
        PieceKeys::Int("Height", &OXR_MINIGAME_JS_DATA::Height, 0, 0,
                       OXR_MINIGAME_JS_DATA::kMaxHeight),
        PieceKeys::Int("LayerID", &OXR_MINIGAME_JS_DATA::LayerID, 0),
    };
    return keys;
}

}  // namespace

// order_ goes first because its plain pointers lead into what records_ deletes.
void OXRMinigameJSData::Clear() {
    order_.clear();
    records_.DeleteAll();
}

bool OXRMinigameJSData::Load(const std::string& path) {
    Clear();
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load JS files from file " << path << "!");
        return false;
    }
    const script::LuaObject layers = script::GetGlobal(state.get(), "Layers");
    // Still a success: the level stays empty, and JSLevelProblem turns a piece count of 0 into the
    // message.
    if (!layers.IsTable()) {
        VT_LOG(MSG_ERROR, path << ": no table Layers; the level has no pieces");
        return true;
    }
    script::DataFileScope checked(path);
    script::NamedRows names(true);
    script::ForEachGlobalRow(
        state.get(), "Layers",
        [this, &names](const script::LuaObject& row, long long) {
            auto record = std::make_unique<OXR_MINIGAME_JS_DATA>();
            PieceTable().Load(*record, row);
            // Taken before the push, so it equals the position in order_. A refused repeat uses up
            // no number: piece1, piece1, piece2 gives 0, nothing, 1.
            record->index = Count();
            if (!names.Take(record->Name, "Name", "repeats a layer; the first counts")) return;
            order_.push_back(record.get());
            // Copied because the next call also moves the record away, and the order in which
            // arguments are evaluated is not fixed.
            const std::string name = record->Name;
            records_.Add(name, std::move(record));
        },
        limits::kLevelRows);
    return true;
}

int OXRMinigameJSData::PieceCount() const {
    int n = 0;
    for (const OXR_MINIGAME_JS_DATA* r : order_) n += r->IsPiece();
    return n;
}

std::string JSLevelProblem(const std::string& level, int pieces, const std::string& layout,
                           int points) {
    // Comes first, since 0 pieces would pass the test below with any number of points. There, 12
    // pieces with 10 points fail, while 10 with 12 pass.
    if (pieces <= 0) return level + " holds no piece (a layer whose Name contains \"piece\")";
    if (points < pieces)
        return layout + " has " + std::to_string(points) + " start points for the " +
               std::to_string(pieces) + " pieces of " + level;
    return std::string();
}

OXRMinigameJSData& GetMinigameJSData() {
    static OXRMinigameJSData data;
    return data;
}

}  // namespace oxr
