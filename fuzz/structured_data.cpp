// The structured data files content makers edit by hand, made from the bytes with the right
// shape: the first byte picks the kind (.ui screen, list screen, skin, sprite set, .p2d
// particles, background scene, cutscene, .sbd soft body, character, dialog layout and scenes,
// story, splash pages, high scores, sound tables, biped source; VT_FUZZ_KIND=<name> holds a
// run to one), the rest drives the keys, values (NaN, infinities, huge and negative numbers,
// long strings, wrong types), nesting, and tables that hold each other by name. Each file goes
// through its loader and a few frames of update and drawing; a refusal is fine, a crash, hang
// or sanitizer report is not. Files with fixed names are written in a copy of the data folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "application/boot_loader.h"
#include "core/memory_file.h"
#include "core/vfs.h"
#include "gameflow/cutscene.h"
#include "hom/audio/hom_audio.h"
#include "hom/data/hom_sound_data.h"
#include "render/audio/audio.h"
#include "render/audio/audio_set.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_anim.h"
#include "scene/cutscene/cutscene.h"
#include "scene/cutscene/cutscene_character.h"
#include "scene/cutscene/dialog.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "scene/scene_register.h"
#include "scene/vfx/vfx_softbody.h"
#include "showcase/gallery_screen.h"
#include "structured_shaper.h"
#include "support/silent_audio.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

// One frame at sixty frames a second. The screen, high-score, particle, scene, cutscene and
// soft-body functions step by it, so three updates cover 0.05 seconds; the character, dialog and
// story functions pass larger steps of their own, from 0.2 to 0.5 seconds.
constexpr float kStep = 1.0f / 60.0f;

using fuzz::Put;
using fuzz::Shaper;

// Each entry is a Lua key, a colon and a one-character kind; s, v and n are also kinds that the
// code below hands to Value() directly. Keep that form when adding keys, since Fields() gets the
// entries as they stand.
const std::vector<std::string> kWidgetKeys = {
    "Name:s",      "Pos:v",      "Size:v",      "UV1:v",         "UV2:v",        "Color:4",
    "TextColor:4", "Text:s",     "Font:s",      "HJust:s",       "VJust:s",      "MaxInput:n",
    "Rotation:n",  "MouseOff:s", "MouseOver:s", "SkinElement:s", "BorderSize:v", "SliderValue:n",
    "Progress:n",  "Next:s",     "Active:n",    "CanDrag:n",     "UseMask:b",    "Points:t",
    "Values:t",    "Image:s",    "Scale:v",     "Alpha:n",       "Visible:b",    "Tooltip:s",
    "Range:v",     "Step:n",     "Particles:s", "Children:g"};
// Keys for list widgets. Widget() also gives them to one in four of the other widgets, so loaders
// meet list settings on types that are not lists.
const std::vector<std::string> kListKeys = {
    "ColumnC:n",       "RowHeight:n",     "ListType:s", "ColumnWidth1:n", "ColumnWidth2:n",
    "ColumnHeaders:b", "AutoRowHeight:b", "SelColor:4", "Rows:t",         "SortColumn:n",
    "Items:x",         "ScrollPos:n",     "Spacing:n",  "MaxRows:n"};
// Widget() picks from these with Below(15), so that number has to change together with the number
// of names here. The last name is a deliberate misfit among the widget types.
const char* const kWidgetTypes[] = {"widget",   "list",     "slider",    "verslider", "progress",
                                    "checkbox", "dropdown", "multiline", "graph",     "polyline",
                                    "calendar", "drag",     "partsys",   "edit",      "nonsense"};

// Returns one widget as a Lua table constructor and calls itself for the children. With list set,
// the type is fixed to list; otherwise it is drawn from the fifteen names. The depth argument
// falls by one per level and ends the recursion: from depth 4, with at most four children each, a
// screen has no more than 1 + 4 + 16 + 64 + 256 = 341 widgets.
std::string Widget(Shaper& s, int depth, bool list) {
    std::string w = "{ Type = '" + std::string(list ? "list" : kWidgetTypes[s.Below(15)]) + "', " +
                    s.Fields(kWidgetKeys);
    if (list || s.Below(4) == 0) w += s.Fields(kListKeys);
    if (depth > 0 && s.Below(2) == 0) {
        w += "Children = { ";
        // The count runs from 0 to 4, so an empty Children table is possible. The list test comes
        // first: under an ordinary parent no input is spent on Below(2), and a child can then be a
        // list only through the type draw. Lua accepts a comma before a closing brace, so each
        // child can end in one.
        for (int i = s.Below(5); i > 0; --i) w += Widget(s, depth - 1, list && s.Below(2)) + ", ";
        w += "}, ";
    }
    return w + "}";
}

// Callers keep the result in a function-level static, so the path is worked out once per process
// and later inputs of the same kind write to the same file.
std::string Scratch(const char* name) { return fuzz::ScratchPath(name); }

// Builds a screen file, loads it as a panel, then runs one update and one draw. The list flag
// decides whether the outermost widget is forced to be a list.
void Screen(Shaper& s, bool list) {
    static const std::string path = Scratch("screen.ui");
    std::string text = Shaper::Prelude() + "Panel = " + Widget(s, 4, list) + "\n" + s.Tie("Panel");
    // Makes the panel its own child, a cycle that anything walking the children has to survive. It
    // must be a separate statement after the table: inside its own constructor the global Panel is
    // not yet assigned.
    if (s.Below(4) == 0) text += "Panel.Children = { Panel, T1 }\n";
    if (!Put(path, text)) return;
    ui::UIManager* ui = GetUIMan();
    // A null panel means the file was refused, and there is nothing to draw or remove. A loaded
    // panel is removed again because the manager serves later inputs too and would otherwise keep
    // it.
    if (ui::UIWidget* panel = ui->AddPanel(path)) {
        ui->Update(kStep);
        ui->Render();
        ui->RemovePanel(panel, true);
    }
}

// Writes zero to five skin elements and loads them into the shared skin set.
void Skin(Shaper& s) {
    static const std::string path = Scratch("hostile.skin");
    std::string text = Shaper::Prelude() + "Skin = { ";
    for (int i = s.Below(6); i > 0; --i)
        text += "{ " +
                s.Fields({"Name:s", "ClampSize:b", "MouseOff:s", "MouseOver:t", "MinSize:v",
                          "Images:x", "Border:v", "Color:4"}) +
                "}, ";
    if (!Put(path, text + "}\n" + s.Tie("Skin"))) return;
    ui::UISkinSet::GetInstance()->Load(path);
    // The set is shared by the whole process, so it is emptied here; otherwise elements from this
    // input would still be there for the next one and a failure could depend on earlier inputs.
    ui::UISkinSet::GetInstance()->DeleteAll();
}

// Writes zero to seven sprite entries, loads them into the shared sprite set and empties it
// afterwards, for the same reason as in Skin().
void Sprites(Shaper& s) {
    static const std::string path = Scratch("sprites.lua");
    std::string text = Shaper::Prelude() + "Sprites = { ";
    for (int i = s.Below(8); i > 0; --i)
        text += "{ " +
                s.Fields({"Name:s", "ImageFile:s", "SpriteC:n", "FrameTime:n", "FlipU:b", "FlipV:b",
                          "ClipX:n", "ClipY:n", "Force:b", "Frames:x", "Loop:b", "Origin:v"}) +
                "}, ";
    if (!Put(path, text + "}\n" + s.Tie("Sprites"))) return;
    ui::SpriteSet* set = ui::SpriteSet::GetInstance();
    set->Load(path, false);
    set->DeleteAll();
}

// Writes up to four particle groups with random fields, sometimes followed by one group with fixed
// extreme limits, then emits, steps three frames and draws.
void Particles(Shaper& s) {
    static const std::string path = Scratch("hostile.p2d");
    std::string text = Shaper::Prelude() + "Part2D = { ";
    for (int i = s.Below(5); i > 0; --i)
        text += "{ " +
                s.Fields({"Name:s", "Image:s", "MaxC:n", "GenRate:n", "Lifespan:v", "StartSize:v",
                          "EndSize:v", "Colors:x", "Forces:x", "Gravity:v", "Group:n", "Speed:v",
                          "Angle:v", "Spin:v", "Blend:s", "Frames:n", "FrameRate:n", "Burst:n"}) +
                "}, ";
    // Now and then a group at its bounds: a billion slots of particles that never die, of any
    // size, filled by a burst of up to 102,000 (what a frame draws is bounded).
    const bool bound = s.Below(4) == 0;
    // The fixed group has a generation rate of 0, so it relies on the Burst() call below for its
    // particles. Their lifespan of 1e9 seconds dwarfs the three 1/60 second updates, so they are
    // still alive when drawn. Only the two size limits come from the input.
    if (bound)
        text +=
            "{ MaxC = 1e9, GenRate = 0, Lifespan = { 1e9, 1e9 }, Image = 'ui_img/blue.png', "
            "SizeFromMin = " +
            s.Value('v') + ", SizeFromMax = " + s.Value('v') + " }, ";
    if (!Put(path, text + "}\n" + s.Tie("Part2D"))) return;
    part2d::Part2D p;
    if (!p.Load(path)) return;
    p.Emit(kStep, math::Vec2(0.5f, 0.5f), math::Vec2(0.1f, 0.1f));
    if (bound) p.Burst(s.Byte() * 400, math::Vec2(0.5f, 0.5f));
    for (int f = 0; f < 3; ++f) p.Update(kStep);
    p.Render(math::Vec2(0.0f, 0.0f), 1.0f);
    // Nothing is updated between the two draws, so the second one meets the same crowded group in
    // the same state.
    if (bound) p.Render(math::Vec2(0.0f, 0.0f), 1.0f);
}

// Assembles one BGScene table from four parts: Info, Background, Paths and Waypoints. The parts
// are opened and closed by separate pieces of text, so the braces have to be kept in balance
// across the whole function. A scene that loads is updated once and both of its layers are drawn.
void Scene(Shaper& s) {
    static const std::string path = Scratch("scene.lua");
    std::string text = Shaper::Prelude() + "BGScene = { Info = { " +
                       s.Fields({"Width:n", "Height:n", "TileSize:v", "Min:v", "Max:v",
                                 "BackgroundImg:s", "Name:s", "Scroll:v"}) +
                       "}, Background = { ";
    for (int i = s.Below(8); i > 0; --i)
        text += "{ Type = '" + std::string(s.Below(2) ? "decal" : "pandecal") + "', " +
                s.Fields({"Sort:n", "Pos:v", "Size:v", "Dir:v", "Rotation:n", "SpriteImg:s",
                          "Color:4", "Layer:n", "Name:s"}) +
                "}, ";
    text += "}, Paths = { ";
    for (int i = s.Below(4); i > 0; --i) {
        text += "{ ID = " + s.Value('n') + ", Nodes = { ";
        // Zero to five nodes, so paths with no node or a single node occur, where there is no
        // segment to move along.
        for (int n = s.Below(6); n > 0; --n) text += s.Vec(2) + ", ";
        text += "}, " + s.Fields({"Closed:b", "Speed:n", "Next:n"}) + "}, ";
    }
    text += "}, Waypoints = { ";
    for (int i = s.Below(4); i > 0; --i)
        text += "{ " + s.Fields({"Pos:v", "ID:n", "Links:x"}) + "}, ";
    if (!Put(path, text + "} }\n" + s.Tie("BGScene"))) return;
    background::BGScene scene;
    if (!scene.Load(path)) return;
    scene.Update(kStep);
    scene.RenderBackground(1.0f);
    scene.RenderForeground(1.0f);
}

// Writes a cutscene and its actors, then steps a player through three frames without drawing.
void Cutscene(Shaper& s) {
    static const std::string path = Scratch("cutscene.lua");
    // Actors are tables named in the list: the cutscene's own table and missing ones too.
    std::string text = Shaper::Prelude() + "Cutscene = { Music = " + s.Value('s') +
                       ", Actors = { 'a', 'b', " + (s.Below(2) ? "'Cutscene'" : s.Value('s')) +
                       " }, " + s.Fields({"Length:n", "Loop:b", "Background:s"}) + "}\n";
    // Writes the global tables for the two actors that the list always names. They come after the
    // Cutscene table, which is fine because the list holds their names as strings, not the tables
    // themselves.
    for (const char* actor : {"a", "b"}) {
        text += std::string(actor) + " = { Type = '" + (s.Below(2) ? "decal" : "sprite") +
                "', Image = " + s.Value('s') + ", Frames = { ";
        for (int f = s.Below(5); f > 0; --f)
            text += "{ " +
                    s.Fields({"Pos:v", "Time:n", "Speed:n", "Sort:n", "DelayTime:n", "Scale:v",
                              "Event:s", "Anim:s", "Alpha:n", "Rotation:n", "Color:4"}) +
                    "}, ";
        text += "} }\n";
    }
    if (!Put(path, text + s.Tie("Cutscene"))) return;
    CutscenePlayer player;
    if (!player.Load(path)) return;
    for (int f = 0; f < 3; ++f) player.Update(kStep);
}

// Writes a soft body with up to three forces, then loads, steps and draws it.
void Softbody(Shaper& s) {
    static const std::string path = Scratch("body.sbd");
    // The names are set before any field is made, because strings drawn earlier could not use
    // them. The other functions that call SetNames() keep the same order.
    s.SetNames(
        {"fx/flag.png", "paper", "cloth", "rigid", "left", "flag_left", "top", "wind", "wave"});
    std::string text =
        Shaper::Prelude() + "Softbody = { " +
        s.Fields({"Image:s", "Type:s", "Width:n", "Height:n", "Mass:n", "SpringStrength:n",
                  "Friction:n", "SpringTension:v", "Gravity:n", "CanOverlap:b", "HasFloor:b",
                  "Tilt:n", "Clamping:s", "StartTime:v", "Force:x"}) +
        "Forces = { ";
    for (int i = s.Below(4); i > 0; --i)
        text += "{ " +
                s.Fields({"Type:s", "Duration:v", "Delay:v", "Acceleration:v", "Smoothening:n",
                          "Amplitude:n", "HorzScale:n", "TimeScale:n"}) +
                "}, ";
    if (!Put(path, text + "} }\n" + s.Tie("Softbody"))) return;
    // The constructor flag comes from the input as well, so both settings are exercised on the
    // same kinds of file.
    vfx::SFXSoftbody body(s.Below(2) == 0);
    if (!body.Load(path)) return;
    for (int f = 0; f < 3; ++f) body.Update(kStep);
    body.Render(math::Vec2(0.1f, 0.1f), 1.0f);
}

// A character file, then an actor of it that plays each animation for a few frames.
void Characters(Shaper& s) {
    static const std::string path = Scratch("pip.lua");
    s.SetNames({"MiraStand", "MiraFace", "MiraBlink", "MiraTalk", "idle", "walk", "talk"});
    std::string text = Shaper::Prelude() + "Character = { " +
                       s.Fields({"ShouldShow:s", "ShouldHide:s", "Timeout:s", "FadeIn:n",
                                 "FadeOut:n", "XFade:n", "Pos:v"}) +
                       "Idle = { " + s.Value('s') + ", " + s.Value('s') +
                       " }, Animations = { 'idle', 'walk', " + s.Value('s') + " } }\n";
    // Gives idle and walk a table each, with up to three layers of up to four frames. A frame is
    // either a bare string or a table with its own duration and events, so both ways of writing a
    // frame are read, also mixed within one layer.
    for (const char* anim : {"idle", "walk"}) {
        text += std::string(anim) + " = { " +
                s.Fields({"NextAnim:s", "OnClick:s", "TriggerEvent:s"}) + "Layers = { ";
        for (int l = s.Below(4); l > 0; --l) {
            text += "{ " + s.Fields({"Sort:n", "Offset:v", "WrapAnim:b"}) + "Frames = { ";
            for (int f = s.Below(5); f > 0; --f)
                text += s.Below(2)
                            ? s.Value('s') + ", "
                            : "{ " + s.Fields({"Anim:s", "Duration:n", "Event:s", "SFX:s"}) + "}, ";
            text += "} }, ";
        }
        text += "} }\n";
    }
    if (!Put(path, text + s.Tie("Character"))) return;
    CharacterManager& characters = CharacterManager::GetInstance();
    characters.LoadAll();
    // Loaded after LoadAll(), so the generated character is read on top of whatever that call has
    // brought in.
    characters.LoadFile(path);
    std::unique_ptr<CutsceneActor> actor =
        CutsceneActorFactory::GetInstance().Create("character", nullptr);
    if (!actor) return;
    // The actor finds its character by the title of the file just loaded, not by anything written
    // inside it. Renaming the scratch file is therefore harmless as long as this line keeps using
    // the same path.
    actor->SetSource(vfs::GetFileTitle(path));
    // The file writes no table of its own for talk, and the last name is empty, so requests for
    // animations that may be missing are covered too. Each one runs for 3 x 0.25 = 0.75 seconds
    // before it is drawn, and the next starts on the same actor.
    for (const char* anim : {"idle", "walk", "talk", ""}) {
        actor->PlayAnimation(anim);
        for (int f = 0; f < 3; ++f) actor->Update(0.25f);
        actor->Render(math::Vec2(0.0f, 0.0f), 1.0f);
    }
}

// The dialog layout and scenes (their fixed files in the data copy), then each scene played.
void Dialogs(Shaper& s) {
    s.SetNames({"dialog", "DialogText", "DialogOption", "mira", "tobin", "talk", "idle",
                "character", "biped", "_end", "n1", "n2"});
    std::string layout =
        Shaper::Prelude() + "DialogData = { " +
        s.Fields({"Panel:s", "TextBubble:s", "OptionBubble:s", "OptionType:s", "OptionWidget:s",
                  "HideOptions:b", "OptionC:n", "SlotC:n", "Slot1:v", "Slot2:v", "Slot3:v"}) +
        "}\n" + s.Tie("DialogData");
    std::string scenes = Shaper::Prelude() + "DialogScene = { ";
    for (int i = s.Below(5); i > 0; --i)
        scenes += "{ " +
                  s.Fields({"Name:s", "TextBubble:s", "Slot1:s", "Animation1:s", "Type1:s",
                            "Priority1:n", "Slot2:s", "Animation2:s", "Type2:s", "OptionText1:s",
                            "OptionAction1:s", "OptionText2:s", "OptionAction2:s"}) +
                  "}, ";
    // Both files have to be written before the reload. If either write fails the function stops,
    // so the manager is not made to read a new layout together with scenes from an earlier input.
    if (!Put("dialog/dialog_data.lua", layout) ||
        !Put("dialog/dialog_scene.lua", scenes + "}\n" + s.Tie("DialogScene")))
        return;
    DialogManager& dialogs = DialogManager::GetInstance();
    // The manager is shared between inputs, so it has to be told to read the two new files.
    dialogs.Reload();
    DialogScenePlayer player;
    // The first three names are ordinary candidates for scene names, while n0 is not among the
    // names set above. One player is used throughout, so a scene can be started while the one
    // before it is still running; each gets 4 x 0.2 = 0.8 seconds.
    for (const char* name : {"n1", "n2", "mira", "n0"}) {
        player.StartScene(name, s.Below(2) == 0);
        for (int f = 0; f < 4; ++f) player.Update(0.2f);
        player.Render();
    }
    player.ExitAll();
    // Updates go on for another 4 x 0.5 = 2 seconds after ExitAll(), so code that runs while
    // scenes are closing is reached as well.
    for (int f = 0; f < 4; ++f) player.Update(0.5f);
}

// The story: its scenes played, stepped forward and back, and sought by name.
void Story(Shaper& s) {
    static const std::string path = Scratch("story.lua");
    s.SetNames({"harbour", "arrival", "END", "fadein", "fadeout", "STORY_TEXT_1", "n1", "n2"});
    std::string text = Shaper::Prelude() + "cutscene = { ";
    for (int i = s.Below(5); i > 0; --i)
        text += "{ " +
                s.Fields({"Name:s", "Title:s", "BGScene:s", "Text:s", "FromX:n", "FromY:n", "ToX:n",
                          "ToY:n", "PanDuration:n", "EnterEffect:s", "ExitEffect:s",
                          "SceneDuration:n", "Next:s", "Prev:s", "Voiceover:s", "ScaleDuration:n",
                          "ScaleFrom:n", "ScaleTo:n", "AutoAdvance:b"}) +
                "}, ";
    if (!Put(path, text + "}\n" + s.Tie("cutscene"))) return;
    gameflow::Cutscene story;
    // The outcome of Load() is not looked at: starting, stepping and seeking also run on a story
    // whose file was refused or holds no scenes.
    story.Load(path);
    story.Start();
    // Six rounds of 4 x 0.3 = 1.2 seconds, 7.2 seconds in all. After each draw the input chooses
    // between next, previous, a jump by name and leaving the story to run on, so jumps can land in
    // the middle of a pan or an effect.
    for (int step = 0; step < 6; ++step) {
        for (int f = 0; f < 4; ++f) story.Update(0.3f);
        story.Render();
        switch (s.Below(4)) {
            case 0:
                story.Next();
                break;
            case 1:
                story.Prev();
                break;
            case 2:
                // Either name may be absent from the generated scenes, so this covers seeking a
                // scene that does not exist.
                story.GoToScene(s.Below(2) ? "n1" : "n2");
                break;
            default:
                break;
        }
    }
    story.Finish();
}

// Writes up to four splash pages and runs them for at most six frames.
void Splash(Shaper& s) {
    static const std::string path = Scratch("splash.lua");
    s.SetNames({"distro/studio.jpg", "sounds/intro_chime.ogg", "ui_img/blue.png"});
    std::string text = Shaper::Prelude() + "Pages = { ";
    for (int i = s.Below(5); i > 0; --i)
        text +=
            "{ " +
            s.Fields({"Image:s", "StayTime:n", "FadeIn:n", "FadeOut:n", "AllowSkip:b", "Sound:s"}) +
            "}, ";
    if (!Put(path, text + "}\n" + s.Tie("Pages"))) return;
    BootLoader splash(true);
    splash.Load(path);
    // Stops early once the pages are finished. Update() takes no time step here, unlike in the
    // other functions, so the number of frames says nothing about how far the pages have advanced.
    for (int f = 0; f < 6 && !splash.IsFinished(); ++f) {
        splash.Update();
        splash.Render();
        // One draw in three asks for a skip, whatever the page's AllowSkip field says.
        if (s.Below(3) == 0) splash.Skip();
    }
}

// The high-score file (its fixed name in the data copy) filled into the gallery's list.
void HighScores(Shaper& s) {
    if (!Put(showcase::kHighScoresFile, s.Rows("HighScores", {"Name:s", "Score:n"}, 12))) return;
    ui::UIManager* ui = GetUIMan();
    // The panel comes from the data folder's own gallery screen; only the score rows are
    // generated.
    ui::UIWidget* panel = ui->AddPanel("ui/gallery.ui");
    if (!panel) return;
    // The cast gives null if the widget is missing or is not a list, and filling and drawing are
    // then skipped. The removal stays outside this block so that the panel is taken down in both
    // cases.
    if (auto* list = dynamic_cast<ui::UIListWidget*>(panel->GetWidgetByName("Scores"))) {
        showcase::FillHighScores(*list);
        ui->Update(kStep);
        ui->Render();
    }
    ui->RemovePanel(panel, true);
}

// Sound tables: the sound bank and the segments of the audio library (with a silent back
// end), the sound events of the hidden-object rooms, and their own sound bank and map.
class SilentAudio : public testsupport::SilentAudio {
public:
    using Audio::LoadSegments;
};

// The input picks one of four sound tables, and each case writes its file, loads it and makes a
// lookup or starts a sound.
void SoundTables(Shaper& s) {
    static const std::string path = Scratch("sounds.lua");
    s.SetNames({"sounds/sfx/click_a.wav", "sounds/theme_main.ogg", "sounds/music/tune.mod", "click",
                "music", "sting", "loop", "item", "room", "event", "set"});
    switch (s.Below(4)) {
        case 0: {
            if (!Put(path,
                     s.Rows("SoundBank", {"Name:s", "Filename:s", "SoundBias:n", "PitchRand:n"})))
                return;
            // Declared before the bank that is built on it, so it is destroyed after the bank.
            SilentAudio back_end;
            audio::AudioSet bank(back_end);
            bank.Load(path, false);
            bank.Play("n1");
            bank.Play("click");
            break;
        }
        case 1: {
            if (!Put(path,
                     s.Rows("AudioSegments", {"Name:s", "File:s", "Bias:n", "Order:n", "Row:n"})))
                return;
            SilentAudio back_end;
            // Callable from here only because the SilentAudio class above makes the inherited
            // LoadSegments() public.
            back_end.LoadSegments(path);
            back_end.PlaySegment("n1");
            break;
        }
        case 2: {
            if (!Put(path, s.Rows("Sounds",
                                  {"Name:s", "Type:s", "FromIdx:n", "ToIdx:n", "Variation:n",
                                   "OnPickup:s", "OnUse:s", "ActiveLoop:s", "ActiveLoop_Type:s"})))
                return;
            hom::HOMSoundTable table(path);
            table.Reload();
            table.Find("n1");
            break;
        }
        default: {
            // This case needs two files: the sound bank under its fixed name in the data copy, and
            // the map at the scratch path. If the first write fails, the second is not attempted.
            if (!Put("sounds/soundbank.lua", s.Rows("SoundBank", {"Name:s", "Filename:s"})) ||
                !Put(path, s.Rows("SoundMap", {"Name:s", "Type:s", "Set:s"})))
                return;
            hom::HOMAudio catalogue(path);
            catalogue.SelectSoundSet("n1", true);
            catalogue.FindSoundEvent("n2");
            int theme = 0;
            catalogue.PickNextTheme(theme);
            break;
        }
    }
}

// A biped animation's source: every animation read is sampled, written as .bpp and read back.
void BipedSource(Shaper& s) {
    static const std::string path = Scratch("pose.sbp");
    std::string text = Shaper::Prelude() + "AnimationData = { ";
    for (int i = s.Below(5); i > 0; --i) {
        text += "{ " + s.Fields({"Name:s", "Height:n", "DefaultImg:s", "DefaultsortL:n",
                                 "DefaultsortR:n"});
        text += "Frames = { ";
        for (int f = s.Below(6); f > 0; --f)
            text += s.Below(8) == 0 ? s.Value('n') + ", "
                                    : "{ " + s.Fields({"Pos:v", "Rot:n", "Visible:b"}) + "}, ";
        text += "} }, ";
    }
    if (!Put(path, text + "}\n" + s.Tie("AnimationData"))) return;
    bones::BipedManager manager;
    manager.ReadScript(path);
    for (int i = 0; i < manager.Count(); ++i) {
        const bones::BipedAnimation* a = manager.GetAt(i);
        for (const bones::BipedBone& bone : a->bones) {
            math::Vec2 p, d;
            // Samples past the end, then just short of it. With 4 frames the positions are 6.25
            // and 3.5, the second lying after the last frame, number 3 counted from zero. With 0
            // frames they would be 0.25 and -0.5, so a negative position is possible too. The
            // results are not used.
            bone.Sample(float(a->frame_count) * 1.5f + 0.25f, true, p, d);
            bone.Sample(float(a->frame_count) - 0.5f, false, p, d);
        }
        util::MemoryFile out;
        out.Open();
        if (!manager.WriteBinary(*a, out)) continue;
        // The write position after WriteBinary() is the length of the output. The bytes are copied
        // into a vector that is declared before the view on them and so stays alive through the
        // read.
        std::vector<uint8_t> bytes(out.GetData(), out.GetData() + out.GetPosition());
        // A fresh manager, so nothing already held by the first one can affect the read. What
        // comes back is not compared with the source; this step looks only for crashes and
        // sanitizer reports.
        bones::BipedManager again;
        vfs::FileData view;
        view.SetData(bytes.data(), int(bytes.size()), false);
        again.ReadBinary("back/" + a->name + ".bpp", view);
    }
}

}  // namespace

// The position of a name is its case number in the switch below: sbd is at index 7 and case 7
// calls Softbody(). The last name, at index 14, is served by the default branch. A new kind needs
// a name here and a case at the same index, or it would run as a biped source.
const char* const kKinds[] = {"screen", "list_screen", "skin",        "sprites",    "p2d",
                              "scene",  "cutscene",    "sbd",         "characters", "dialogs",
                              "story",  "splash",      "high_scores", "sounds",     "biped_source"};
constexpr int kKindCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

// Runs one generated file of one kind. Functions that give up early simply return to the switch,
// so the cleanup at the end is reached whether or not the file was accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::Renderer& renderer = fuzz::Renderer::Get();
    // Runs once per process, on the first input: it sets up the data copy, font, scene kinds and
    // UI manager that all later inputs share. Its result is the index of the kind the run is held
    // to, or a negative number when the input is free to choose.
    static const int held = [] {
        fuzz::UseDataCopy({"dialog", "infos", "sounds"});
        fuzz::UseSmallFont();
        scene::RegisterSceneKinds();
        GetUIMan();
        return fuzz::HeldKind(kKinds, kKindCount);
    }();

    Shaper s(data, size);
    // The first byte is taken even when the kind is held, so an input builds the same file in a
    // held run as in a free run that picks that kind.
    const int picked = s.Byte();
    // Without a held kind the byte is reduced to an index: 37 % 15 = 7 selects the soft body.
    switch (held >= 0 ? held : picked % kKindCount) {
        case 0:
            Screen(s, false);
            break;
        case 1:
            Screen(s, true);
            break;
        case 2:
            Skin(s);
            break;
        case 3:
            Sprites(s);
            break;
        case 4:
            Particles(s);
            break;
        case 5:
            Scene(s);
            break;
        case 6:
            Cutscene(s);
            break;
        case 7:
            Softbody(s);
            break;
        case 8:
            Characters(s);
            break;
        case 9:
            Dialogs(s);
            break;
        case 10:
            Story(s);
            break;
        case 11:
            Splash(s);
            break;
        case 12:
            HighScores(s);
            break;
        case 13:
            SoundTables(s);
            break;
        default:
            BipedSource(s);
            break;
    }
    // The particle cache and the renderer outlive this call, so both are cleared after every input
    // to keep one from affecting the next.
    part2d::Part2DCache::GetInstance()->Clear();
    renderer.Clear();
    return 0;
}
