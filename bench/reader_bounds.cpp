// The engine's readers of data files, each at its bound (core/data_limits.h): the story (its
// pages also named to share one hash), an archive's directory of names chosen to collide, popup
// animations, sprite sets (also of names in one bucket), skins, the widgets' point lists,
// background scenes, biped scripts, cutscene tracks, characters, dialogs, bitmap fonts, the word
// filter and sound banks. Each benchmark is one load of one file; "rows" is what the file holds at
// the bound.
#include "reader_bounds.h"

#include <string>
#include <vector>

#include "bench_archive.h"
#include "core/archive.h"
#include "core/data_limits.h"
#include "gameflow/cutscene.h"
#include "gameflow/ui_popup.h"
#include "render/audio/audio.h"
#include "render/audio/audio_set.h"
#include "render/text/bitmap_font.h"
#include "render/text/swear.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_anim.h"
#include "scene/cutscene/cutscene.h"
#include "scene/cutscene/cutscene_character.h"
#include "scene/cutscene/dialog.h"
#include "support/colliding_names.h"
#include "support/image_files.h"
#include "support/silent_audio.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"

namespace {

using readerbench::Folder;
using readerbench::LocalRows;
using readerbench::Measure;
using readerbench::N;
using readerbench::NamedGlobals;
using readerbench::Rows;

// A 4 x 4 picture every sprite, skin and glyph of the files below shows.
void PutPicture(const std::string& path) {
    const std::vector<uint8_t> tga = rendertest::SolidTga(4, 4, 0xFF808080u, true);
    Folder::Put(path, std::string(tga.begin(), tga.end()));
}

// A story at its bound of pages, each linked to the next and back, the last to the first: every
// link is looked up, and the one loop is found and cut.
void BM_StoryPages(benchmark::State& state) {
    Folder f;
    const long long n = limits::kRecords;
    Folder::Put("infos/cutscene.lua",
                "local n = " + N(n) +
                    "\ncutscene = {}\n"
                    "for i = 1, n do cutscene[i] = { Name = 'P' .. i, Next = 'P' .. (i % n + 1), "
                    "Prev = 'P' .. ((i - 2) % n + 1) } end\n");
    Measure(state, "infos/cutscene.lua", n, [] {
        gameflow::Cutscene story;
        story.Load("infos/cutscene.lua");
        return story.GetScenes().size() == size_t(limits::kRecords);
    });
}
BENCHMARK(BM_StoryPages)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same story, its pages named to share one hash (pairs of blocks that take the hash to one
// state), each linked to the next and back: the index of names is one a file cannot aim at.
void BM_StoryPagesOfOneHash(benchmark::State& state) {
    Folder f;
    const long long n = limits::kRecords;
    const vt_test::CollidingNames names("page_", n);
    Folder::Put("infos/cutscene.lua", names.LuaNames("P") + "local n = " + N(n) +
                                          "\ncutscene = {}\n"
                                          "for i = 1, n do cutscene[i] = { Name = P[i], "
                                          "Next = P[i % n + 1], Prev = P[(i - 2) % n + 1] } end\n");
    Measure(state, "infos/cutscene.lua", n, [] {
        gameflow::Cutscene story;
        story.Load("infos/cutscene.lua");
        return story.GetScenes().size() == size_t(limits::kRecords);
    });
}
BENCHMARK(BM_StoryPagesOfOneHash)->Unit(benchmark::kMillisecond)->Iterations(1);

// An archive's directory of as many entries as a file's rows may be, their names chosen to
// collide: of one hash (one key, the rest told in a line), or of hashes alike in the low bits
// the directory's buckets go by (every entry kept, all in one bucket).
void BM_ArchiveOfCollidingNames(benchmark::State& state) {
    Folder f;
    const bool one_hash = state.range(0) == 0;
    const long long n = limits::kRecords;
    const std::vector<std::string> names =
        vt_test::CollidingNames("file_", n, one_hash ? 0xFFFFFFFFu : 0xFFFFu).All();
    Folder::Put("names.arc", benchdata::RawArchive(names));
    for (auto _ : state) {
        vfs::Archive archive;
        if (!archive.LoadArchive("names.arc") || archive.GetEntryCount() < 1) {
            state.SkipWithError("the archive did not load");
            return;
        }
        state.counters["kept"] = double(archive.GetEntryCount());
    }
    state.counters["rows"] = double(n);
}
BENCHMARK(BM_ArchiveOfCollidingNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Popup animations: as many names as the bound in each list, and one animation of as many
// steps played on a panel.
void BM_PopupAnimations(benchmark::State& state) {
    Folder f;
    Folder::Put("ui/pop.ui", "Panel = { Name = 'pop', Size = { 0.5, 0.5 } }\n");
    Folder::Put("infos/popup_anim.lua",
                "StartAnimations = {} EndAnimations = {}\n"
                "for i = 1, " +
                    N(limits::kAnimationNames) +
                    " do StartAnimations[i] = 'A' .. i EndAnimations[i] = 'A' .. i end\n" +
                    Rows("Long", limits::kAnimationSteps,
                         "{ From = { 0, 0 }, To = { 0, 1 }, XFade = { 0, 1 }, Duration = 0.001 }"));
    ui::UIWidget* panel = GetUIMan()->AddPanel("ui/pop.ui");
    Measure(state, "infos/popup_anim.lua", limits::kAnimationNames * 2 + limits::kAnimationSteps,
            [panel] {
                gameflow::UIPopupAnimations animations;
                if (!animations.LoadFile("infos/popup_anim.lua")) return false;
                animations.Play(panel, "Long", 0.0f, false, nullptr);
                panel->DeleteMovers();
                return true;
            });
    GetUIMan()->RemovePanel(panel, true);
}
BENCHMARK(BM_PopupAnimations)->Unit(benchmark::kMillisecond);

// A sprite set of distinct names, every sprite one picture.
void BM_SpriteSet(benchmark::State& state) {
    Folder f;
    PutPicture("img/a.tga");
    Folder::Put("img/sprites.lua",
                Rows("Sprites", limits::kSprites,
                     "{ Name = 'S' .. i, ImageFile = 'img/a.tga', SpriteC = 1 }"));
    Measure(state, "img/sprites.lua", limits::kSprites, [] {
        ui::SpriteSet set;
        set.Load("img/sprites.lua", true);
        return set.Count() == int(limits::kSprites);
    });
}
BENCHMARK(BM_SpriteSet)->Unit(benchmark::kMillisecond);

// The same set, its names of hashes alike in their low bits: every sprite in one bucket of the
// set.
void BM_SpriteSetOfOneBucket(benchmark::State& state) {
    Folder f;
    PutPicture("img/a.tga");
    const vt_test::CollidingNames names("s_", limits::kSprites, 0x3FFFu);
    Folder::Put(
        "img/sprites.lua",
        names.LuaNames("S") + Rows("Sprites", limits::kSprites,
                                   "{ Name = S[i], ImageFile = 'img/a.tga', SpriteC = 1 }"));
    Measure(state, "img/sprites.lua", limits::kSprites, [] {
        ui::SpriteSet set;
        set.Load("img/sprites.lua", true);
        return set.Count() > 0;
    });
}
BENCHMARK(BM_SpriteSetOfOneBucket)->Unit(benchmark::kMillisecond)->Iterations(1);

// Skins of distinct names, each state a table of nine cells of one picture.
void BM_Skins(benchmark::State& state) {
    Folder f;
    PutPicture("ui_img/cell.tga");
    Folder::Put(
        "ui/skins.skin",
        "local c = 'ui_img/cell.tga'\n"
        "local cells = { TL = c, TC = c, TR = c, CL = c, CC = c, CR = c, BL = c, BC = c, "
        "BR = c }\n" +
            Rows("Skin", limits::kSkins, "{ Name = 'K' .. i, MouseOff = cells, MouseOver = c }"));
    Measure(state, "ui/skins.skin", limits::kSkins, [] {
        ui::UISkinSet skins;
        skins.Load("ui/skins.skin");
        return skins.Count() == int(limits::kSkins);
    });
}
BENCHMARK(BM_Skins)->Unit(benchmark::kMillisecond);

// A screen of a drop-down, a graph and a poly-line, each holding as many entries as the bound.
void BM_WidgetPoints(benchmark::State& state) {
    Folder f;
    const long long n = limits::kWidgetPoints;
    Folder::Put("ui/points.ui",
                "local o, v, p = {}, {}, {}\n"
                "for i = 1, " +
                    N(n) +
                    " do o[i] = 'option ' .. i v[i] = i % 100 p[i] = { i % 1024, i % 768 } end\n"
                    "Panel = { Name = 'points', Children = {\n"
                    "  { Name = 'd', Type = 'dropdown', Options = o },\n"
                    "  { Name = 'g', Type = 'graph', Nodes = v },\n"
                    "  { Name = 'l', Type = 'polyline', Points = p } } }\n");
    Measure(state, "ui/points.ui", 3 * n, [] {
        ui::UIWidget* panel = GetUIMan()->AddPanel("ui/points.ui");
        if (!panel || panel->Count() != 3) return false;
        GetUIMan()->RemovePanel(panel, true);
        return true;
    });
}
BENCHMARK(BM_WidgetPoints)->Unit(benchmark::kMillisecond);

// A background scene's lists, each at its bound: elements, paths of two nodes, waypoints (ids
// left to the reader) and a full tile grid.
void BM_SceneLists(benchmark::State& state) {
    Folder f;
    const long long rows = limits::kRecords;
    const int side = background::BGScene::kMaxGridSide;
    const int tiles = background::BGScene::kMaxGridTiles;
    Folder::Put("scene.lua",
                "BGScene = { Info = { Width = " + N(side) + ", Height = " + N(tiles / side) +
                    ", TileSize = { 0.25, 0.25 } },\n"
                    "  Background = {}, Paths = {}, Waypoints = {}, BackgroundTiles = {} }\n"
                    "local s = BGScene\n"
                    "for i = 1, " +
                    N(limits::kSceneElements) +
                    " do s.Background[i] = { Type = 'decal', Sort = i % 200 - 100, "
                    "Pos = { i % 1024, 300 } } end\n"
                    "for i = 1, " +
                    N(rows) +
                    " do s.Paths[i] = { ID = (i * 7919) % 1000003, Nodes = { { i % 1024, 10 }, "
                    "{ 20, i % 768 } } } s.Waypoints[i] = { Pos = { i % 1024, i % 768 } } end\n"
                    "for i = 1, " +
                    N(tiles) + " do s.BackgroundTiles[i] = { Img = 'img/t.tga' } end\n");
    Measure(state, "scene.lua", limits::kSceneElements + 2 * rows + tiles, [] {
        background::BGScene scene;
        return scene.Load("scene.lua") && scene.GetPaths().size() == size_t(limits::kRecords);
    });
}
BENCHMARK(BM_SceneLists)->Unit(benchmark::kMillisecond)->Iterations(1);

// A biped script of as many bones as the bound, each with as many keys (one list shared by
// every bone).
void BM_BipedScript(benchmark::State& state) {
    Folder f;
    Folder::Put("anim/walk.sbp",
                LocalRows("keys", limits::kTrackKeys, "{ Pos = { i % 100, 5 }, Rot = i % 360 }") +
                    Rows("AnimationData", limits::kBones, "{ Name = 'B' .. i, Frames = keys }"));
    Measure(state, "anim/walk.sbp", limits::kBones * limits::kTrackKeys, [] {
        bones::BipedManager bipeds;
        bipeds.ReadScript("anim/walk.sbp");
        return bipeds.Count() == 1;
    });
}
BENCHMARK(BM_BipedScript)->Unit(benchmark::kMillisecond);

// A cutscene of as many actors as the bound, each with as many steps (one list shared).
void BM_CutsceneTracks(benchmark::State& state) {
    Folder f;
    Folder::Put(
        "cutscenes/long.lua",
        LocalRows("steps", limits::kTrackKeys,
                  "{ DelayTime = 1, SetAnimation = 'walk', To = { i % 1024, 300 }, "
                  "TriggerEvent = 'e' .. i }") +
            "Cutscene = { Actors = {} }\n" +
            NamedGlobals("Cutscene.Actors", limits::kActors, "{ Type = 'decal', Frames = steps }"));
    Measure(state, "cutscenes/long.lua", limits::kActors * limits::kTrackKeys, [] {
        CutscenePlayer player;
        return player.Load("cutscenes/long.lua");
    });
}
BENCHMARK(BM_CutsceneTracks)->Unit(benchmark::kMillisecond);

// A character of as many animations as the bound, each of as many layers, each of as many
// frames: one layer list and one frame list shared by all.
void BM_Character(benchmark::State& state) {
    Folder f;
    Folder::Put("character/hero.lua",
                LocalRows("frames", limits::kLayerFrames,
                          "{ Anim = 'img/f' .. (i % 10) .. '.tga', Duration = 0.1 }") +
                    LocalRows("layers", limits::kCharacterLayers, "{ Sort = i, Frames = frames }") +
                    "Character = { Animations = {} }\n" +
                    NamedGlobals("Character.Animations", limits::kCharacterAnimations,
                                 "{ Layers = layers }"));
    int copy = 0;
    Measure(state, "character/hero.lua",
            limits::kCharacterAnimations * limits::kCharacterLayers * limits::kLayerFrames,
            [&copy] {
                // A new name each time: a title already held is not read again.
                const std::string path = "character/hero" + N(++copy) + ".lua";
                std::filesystem::copy_file("character/hero.lua", path);
                CharacterManager::GetInstance().LoadFile(path);
                return CharacterManager::GetInstance().Find("hero" + N(copy)) != nullptr;
            });
}
BENCHMARK(BM_Character)->Unit(benchmark::kMillisecond)->Iterations(1);

// Dialog scenes of distinct names, each with two speakers and two options.
void BM_DialogScenes(benchmark::State& state) {
    Folder f;
    Folder::Put("dialog/dialog_data.lua",
                "DialogData = { Panel = 'dialog', SlotC = 2, OptionC = 2 }\n");
    Folder::Put("dialog/dialog_scene.lua",
                Rows("DialogScene", limits::kRecords,
                     "{ Name = 'D' .. i, TextBubble = 'T', Slot1 = 'a', Slot2 = 'b', "
                     "OptionText1 = 'yes', OptionText2 = 'no' }"));
    DialogManager& dialogs = DialogManager::GetInstance();  // read once when first made
    Measure(state, "dialog/dialog_scene.lua", limits::kRecords, [&dialogs] {
        dialogs.Reload();
        // Names of one hash are one name (a few of them here).
        return dialogs.GetSceneCount() > int(limits::kRecords * 99 / 100);
    });
}
BENCHMARK(BM_DialogScenes)->Unit(benchmark::kMillisecond)->Iterations(1);

// A bitmap font of a glyph for every 16-bit code.
void BM_BitmapFont(benchmark::State& state) {
    Folder f;
    PutPicture("fonts/glyphs.tga");
    Folder::Put("fonts/big.lua",
                "Img = 'fonts/glyphs.tga'\n" +
                    Rows("Font", limits::kGlyphs - 1,
                         "{ GlyphID = i, x = 0, y = 0, w = 2, h = 2, Offset = 2 }"));
    Measure(state, "fonts/big.lua", limits::kGlyphs - 1, [] {
        BitmapFont font("big");
        return font.Load("fonts/big.lua");
    });
}
BENCHMARK(BM_BitmapFont)->Unit(benchmark::kMillisecond);

// The word filter at its bound of words, one entry of two words a row.
void BM_SwearWords(benchmark::State& state) {
    Folder f;
    Folder::Put("scripts/swear.lua", Rows("Swear", limits::kFilterWords / 2,
                                          "{ From = { 'w' .. i, 'x' .. i }, To = '-' }"));
    Measure(state, "scripts/swear.lua", limits::kFilterWords, [] {
        SwearFilter filter;
        return filter.Load("scripts/swear.lua") &&
               filter.GetEntries().size() == size_t(limits::kFilterWords / 2);
    });
}
BENCHMARK(BM_SwearWords)->Unit(benchmark::kMillisecond);

// A sound bank and a segment file at their bound, names distinct.
void BM_SoundBank(benchmark::State& state) {
    Folder f;
    Folder::Put("sounds/soundbank.lua",
                Rows("SoundBank", limits::kSounds,
                     "{ Name = 'S' .. i, Filename = 'sounds/s' .. i .. '.wav', SoundBias = 0.5 }"));
    Folder::Put("sounds/segments.lua",
                Rows("AudioSegments", limits::kSounds,
                     "{ Name = 'M' .. i, File = 'music/m' .. i .. '.ogg', Order = i }"));
    Measure(state, "sounds/soundbank.lua", 2 * limits::kSounds, [] {
        testsupport::SilentAudio audio;
        audio.Init("sounds/soundbank.lua", false);
        return audio.GetSoundBank() != nullptr;
    });
}
BENCHMARK(BM_SoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
