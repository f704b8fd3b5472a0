/*
 * Loads skins from Lua tables into one program-wide set and draws widget backgrounds from them, as
 * one stretched image or as nine cells. UISkinSet::Load runs the script, fills a UISkinData per
 * row, adds it to the set and then packs the pictures of the skins that were kept. UISkinElement
 * looks its skin up once, at creation, and keeps a plain pointer, so the skin file has to be
 * loaded before the elements are made and the skins have to outlive them. Render draws the
 * requested state or falls back on mouse-off, while ClampSize measures with mouse-off alone.
 */
#include "uikit/ui_skin.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/named_rows.h"
#include "core/profiler.h"
#include "core/script_rows.h"
#include "core/scripthelper.h"
#include "platform/switches.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "render/image_atlas.h"

namespace ui {

// ---- states ------------------------------------------------------------------------------------

bool UISkinState::IsPresent() const {
    // A nine-slice without its TL cell counts as absent even when the other cells have pictures,
    // because TL sets the tile size of the whole grid.
    return singleImage ? single.HasImage() : cells[TL].HasImage();
}

math::Vec2 UISkinState::TileSize() const {
    if (singleImage) return single.GetSize();
    // Render places the top-left cell at exactly this size, so drawing a nine-slice does not
    // change the tile size read here the next time.
    if (cells[TL].HasImage()) return cells[TL].GetSize();
    return math::Vec2(0.0f, 0.0f);
}

// ---- the set -----------------------------------------------------------------------------------

UISkinSet* UISkinSet::GetInstance() {
    static UISkinSet instance;
    return &instance;
}

UISkinSet::UISkinSet() : num::OwningNamedSet<UISkinData>(true) {}

UISkinSet::~UISkinSet() = default;

namespace {

// Loading with the full UV rectangle matters later: PackCells takes only sprites whose UVs run
// from (0, 0) to (1, 1).
void LoadCell(UISprite& sprite, const std::string& name) {
    if (name.empty())
        sprite.Unload();
    else
        sprite.Load(name, math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), false);
}

// False for a value that is neither an image name nor a table of cells (nor absent).
bool LoadState(UISkinState& state, const script::LuaObject& value) {
    // The keys stand in the order of the Cell enum, since one index serves both arrays.
    static const char* const kCellKeys[UISkinState::kCells] = {"TL", "TC", "TR", "CL", "CC",
                                                               "CR", "BL", "BC", "BR"};
    if (value.IsString()) {
        LoadCell(state.single, value.GetString());
        state.singleImage = true;
    } else if (value.IsTable()) {
        state.singleImage = false;
        // A cell missing from the table reads as an empty name and is left without an image.
        for (int i = 0; i < UISkinState::kCells; ++i)
            LoadCell(state.cells[i], script::GetString(value, kCellKeys[i], ""));
    } else if (!value.IsNil()) {
        // Nil does not come here: an absent state is normal and counts as success.
        return false;
    }
    return true;
}

// The cells' image files of the skins (each sprite an image file of its own, whole and
// unturned) move into shared textures: each sprite then draws its rectangle of one.
// VT_UI_ATLAS=0 leaves every picture in a texture of its own (for comparison).
void PackCells(const std::vector<UISkinData*>& skins) {
    if (!platform::switches::UiAtlas()) return;
    std::vector<atlas::Piece> pieces;
    std::vector<std::vector<std::pair<UISkinData*, UISprite*>>> users;
    std::map<Surface*, size_t> bySurface;  // one piece per picture
    for (UISkinData* skin : skins) {
        for (UISkinState& state : skin->states) {
            auto take = [&](UISprite& sprite) {
                // SetUV below replaces the UV rectangle outright, so a sprite showing only part of
                // its picture would lose that part. Sprites that do not own their image are passed
                // over too, which also skips the unused form of a state.
                const math::Vec2 &a = sprite.GetUV0(), &b = sprite.GetUV1();
                if (!sprite.OwnsImage() || sprite.GetFlipMode() != 0 || sprite.GetMirror() ||
                    a.x != 0.0f || a.y != 0.0f || b.x != 1.0f || b.y != 1.0f)
                    return;
                Surface* surface = sprite.GetImage()->GetSurface();
                if (!surface) return;
                // The index offered is the one a new piece would get; a surface seen before keeps
                // its old one. Surfaces A, B, A give pieces 0 and 1, with two sprites in users[0].
                auto found = bySurface.emplace(surface, pieces.size());
                if (found.second) {
                    pieces.emplace_back();
                    pieces.back().source = sprite.GetImage();
                    users.emplace_back();
                }
                users[found.first->second].emplace_back(skin, &sprite);
            };
            for (UISprite& cell : state.cells) take(cell);
            take(state.single);
        }
    }
    // A single picture has nothing to share a texture with.
    if (pieces.size() < 2 || atlas::Pack(pieces) == 0) return;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A piece that got no image was not packed, and its sprites keep their own files.
        if (!pieces[i].image) continue;
        for (auto& [skin, sprite] : users[i]) {
            // SetImage does not take ownership, so the skin keeps the handle. Growth of the vector
            // moves the unique_ptrs and not the images, so pointers given to earlier sprites stay
            // valid.
            skin->packed.push_back(atlas::Share(*pieces[i].image));
            sprite->SetImage(skin->packed.back().get());  // lets go of the file's texture
            // The sprite's size was measured from the file in Load and is not touched here, so
            // TileSize still gives the natural size although the texture is now a larger one.
            sprite->SetUV(pieces[i].uv0, pieces[i].uv1);
        }
    }
}

}  // namespace

void UISkinSet::Load(const std::string& path) {
    script::DataFileScope checked(path);  // wrong keys are logged, naming the file and row
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), path)) {
        VT_LOG(MSG_ERROR, "Unable to load UI theme " << Log::Quote(path) << "!");
        return;
    }
    const std::vector<script::Row> rows =
        script::TakeRows(script::GetGlobal(state.get(), "Skin"), "Skin", limits::kSkins);
    static std::set<std::string> told_files;  // once per file
    bool told = told_files.count(path) > 0;
    std::vector<UISkinData*> loaded;
    for (const script::Row& row : rows) {
        checked.SetRow(row.index);
        const script::LuaObject& e = row.value;
        auto skin = std::make_unique<UISkinData>();
        skin->name = script::GetString(e, "Name", "");
        skin->clampSize = script::GetBool(e, "ClampSize", true);
        skin->font = script::GetString(e, "Font", "");
        skin->hasTextColor = script::GetField(e, "TextColor").IsTable();
        skin->textColor = script::GetVec4(e, "TextColor", skin->textColor);
        static const char* const kStates[] = {"MouseOff", "MouseOver", "MouseClick"};
        static const int kSlots[] = {UISkinData::kMouseOff, UISkinData::kMouseOver,
                                     UISkinData::kMouseClick};
        for (int k = 0; k < 3; ++k) {
            // LoadState comes first in the condition, so each state is still loaded once the
            // warning has been given.
            if (LoadState(skin->states[kSlots[k]], e.GetField(kStates[k])) || told) continue;
            told = true;
            told_files.insert(path);
            VT_LOG(MSG_WARNING, Log::Quote(path)
                                    << ": " << kStates[k] << " of skin " << Log::Quote(skin->name)
                                    << " is neither an image name nor a table of cells;"
                                       " the state is left empty");
        }
        // The name is copied because the skin is moved away in the call to Add.
        const std::string name = skin->name;
        // Lookup ignores case, so "panel" after "Panel" is reported and skipped here, while a
        // second "Panel" goes on to Add.
        if (const UISkinData* held = Find(name); held && !win32::EqualsNoCase(held->name, name)) {
            script::DataFileScope::Report("Name",
                                          script::NamedRows::SharedKeyText(name, held->name));
            continue;
        }
        UISkinData* made = skin.get();
        Add(name, std::move(skin));  // a name already present keeps its skin
        // If Add dropped the skin, made no longer points to a live object; it is only compared,
        // and just the skins the set kept are packed.
        if (Find(name) == made) loaded.push_back(made);
    }
    checked.SetRow(0);
    // Packing once after the last row lets pictures of different skins share a texture.
    PackCells(loaded);
}

// ---- elements ----------------------------------------------------------------------------------

std::unique_ptr<UISkinElement> UISkinElement::Create(const std::string& name) {
    return std::unique_ptr<UISkinElement>(
        new UISkinElement(name, UISkinSet::GetInstance()->Find(name)));
}

void UISkinElement::Render(int state, const math::Vec2& position, const math::Vec2& size,
                           uint32_t color) {
    util::ProfileSample sample("UISkinElement");
    if (!skin_) return;
    if (state < 0 || state >= UISkinData::kStates) state = UISkinData::kMouseOff;
    UISkinState& s = skin_->states[state];
    if (!s.IsPresent()) {
        // This recurses once at most, as the mouse-off state fails the test.
        if (state != UISkinData::kMouseOff) Render(UISkinData::kMouseOff, position, size, color);
        return;
    }
    if (s.singleImage) {
        s.single.SetTransform(position, size, 0.0f, 1.0f, color);
        s.single.Render();
        return;
    }
    const math::Vec2 tile = s.TileSize();
    // The space left between the border tiles: a width of 0.5 with tiles of 0.1 leaves 0.3, and
    // the columns start at 0, 0.1 and 0.4.
    const float cw = size.x - 2.0f * tile.x, ch = size.y - 2.0f * tile.y;
    for (int k = 0; k < 3; ++k) {
        for (int r = 0; r < 3; ++r) {
            // A centre of negative extent is left out; the far column and row need room
            // beyond one tile.
            if ((k == 1 && cw < 0) || (r == 1 && ch < 0) || (k == 2 && size.x <= tile.x) ||
                (r == 2 && size.y <= tile.y))
                continue;
            math::Vec2 p(position.x + float(k) * tile.x, position.y + float(r) * tile.y);
            // The far column ends exactly at the right edge. At width 0.15 with tiles of 0.1, cw
            // is -0.05, the centre is left out and this column starts at 0.05, overlapping the
            // first.
            if (k == 2) p.x = position.x + cw + tile.x;
            if (r == 2) p.y = position.y + ch + tile.y;
            const math::Vec2 cell(k == 1 ? cw : tile.x, r == 1 ? ch : tile.y);
            UISprite& sprite = s.cells[r * 3 + k];
            sprite.SetTransform(p, cell, 0.0f, 1.0f, color);
            sprite.Render();
        }
    }
}

math::Vec2 UISkinElement::ClampSize(const math::Vec2& requested) const {
    if (!skin_ || !skin_->clampSize) return requested;
    const UISkinState& s = skin_->states[UISkinData::kMouseOff];
    const math::Vec2 tile = s.TileSize();
    // A single image has no tiles to count, so past this test any requested size is kept.
    if (std::sqrt(requested.MagSqr()) < 0.001f)
        return s.singleImage ? s.single.GetSize() : tile * 3.0f;
    if (s.singleImage) return requested;
    // Whole tiles, rounding up; within half a pixel of a whole count stays there.
    auto snap = [](float want, float t, float pixels) {
        // Written as a negation so that NaN is turned away along with zero, before the division.
        if (!(t > 0.0f)) return want;
        // With t = 0.1 and 1000 pixels, 0.25 is 2.5 tiles and becomes 0.3; 0.30001 is 3.0001
        // tiles, less 0.0005, and stays at 3 instead of rising to 4.
        const float tiles = std::ceil(want / t - 0.5f / pixels);
        // Keeps the conversion to int in range; NaN also fails the test and returns the request
        // unchanged.
        if (!(tiles < 1.0e6f)) return want;
        return float(int(tiles)) * t;
    };
    return math::Vec2(snap(requested.x, tile.x, float(ScreenWidth)),
                      snap(requested.y, tile.y, float(ScreenHeight)));
}

}  // namespace ui
