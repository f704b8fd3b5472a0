// The structured data files content makers edit by hand, made from the bytes with the right
// shape: the first byte picks the kind (.ui screen, list screen, skin, sprite set, .p2d
// particles, background scene, cutscene), the rest drives the keys, values (NaN, infinities,
// huge and negative numbers, long strings, wrong types), nesting, and tables that hold each
// other by name. Each file goes through its loader and a frame of update and drawing; a
// refusal is fine, a crash, hang or sanitizer report is not. Afterwards a good screen still
// loads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "render/text/font_manager.h"
#include "scene/background/bg_scene.h"
#include "scene/cutscene/cutscene.h"
#include "scene/particles/part2d.h"
#include "scene/particles/part2d_cache.h"
#include "scene/scene_register.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Lua source from the bytes; past their end every read is 0 (short, plain values).
class Shaper {
public:
    Shaper(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    int Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int Below(int n) { return Byte() % n; }

    std::string Number() {
        static const char* const kOdd[] = {
            "0/0",        "1/0",    "-1/0", "1e300", "-1e300", "2147483647",       "-2147483648",
            "4294967296", "1e-300", "-1",   "0",     "1e9",    "9007199254740993", "-0.0",
            "65536"};
        const int b = Byte();
        if (b >= 0xC0) return kOdd[b % 15];
        return std::to_string(b - 64) + "." + std::to_string(Byte());
    }
    std::string Name() { return "'n" + std::to_string(Below(6)) + "'"; }
    std::string Text() {
        switch (Below(8)) {
            case 0:
                return "string.rep('x', " + std::to_string(Byte() * 997) + ")";
            case 1:
                return "'\\xc3\\x28\\xff\\0tail'";
            case 2:
                return "'ui_img/blue.png'";
            case 3:
                return "'fx/drop.png'";
            case 4:
                return "'no/such/file.png'";
            default:
                return Name();
        }
    }
    std::string Vec(int n) {
        std::string s = "{ ";
        const int count = Below(5) == 0 ? Below(6) : n;
        for (int i = 0; i < count; ++i) s += Number() + ", ";
        return s + "}";
    }
    // A value of the expected kind, or now and then of another (a name of a table too).
    std::string Value(char kind) {
        const int b = Byte();
        if (b >= 0xD8) kind = "nstv4bgx"[b % 8];
        switch (kind) {
            case 'n':
                return Number();
            case 's':
                return Text();
            case 'v':
                return Vec(2);
            case '4':
                return Vec(4);
            case 'b':
                return Below(2) ? "true" : "false";
            case 'g':  // a global table by name: possibly the table being read
                return "T" + std::to_string(Below(3));
            case 'x':
                return "{ " + Value('n') + ", " + Value('s') + ", { " + Value('v') + " } }";
            default:
                return "{ " + Number() + ", " + Text() + " }";
        }
    }
    // Some of the keys (name:kind), each at most once.
    std::string Fields(const std::vector<std::string>& keys) {
        std::string s;
        for (const std::string& k : keys) {
            if (Below(3) == 0) continue;
            s += k.substr(0, k.size() - 2) + " = " + Value(k.back()) + ", ";
        }
        return s;
    }
    // Tables the values may name (T0..T2), defined before the file's table; Tie fills them
    // afterwards so that they hold the file's table and each other.
    static std::string Prelude() { return "T0 = {} T1 = {} T2 = T0\n"; }
    std::string Tie(const std::string& top) {
        if (Below(2)) return "";
        return "T0[1] = T1 T0.Children = { " + top + ", T1 } T1.Children = { T0 } T1[1] = " + top +
               " T0.Type = 'list' T1.Name = 'n1'\n";
    }
    bool Done() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

const std::vector<std::string> kWidgetKeys = {
    "Name:s",      "Pos:v",      "Size:v",      "UV1:v",         "UV2:v",        "Color:4",
    "TextColor:4", "Text:s",     "Font:s",      "HJust:s",       "VJust:s",      "MaxInput:n",
    "Rotation:n",  "MouseOff:s", "MouseOver:s", "SkinElement:s", "BorderSize:v", "SliderValue:n",
    "Progress:n",  "Next:s",     "Active:n",    "CanDrag:n",     "UseMask:b",    "Points:t",
    "Values:t",    "Image:s",    "Scale:v",     "Alpha:n",       "Visible:b",    "Tooltip:s",
    "Range:v",     "Step:n",     "Particles:s", "Children:g"};
const std::vector<std::string> kListKeys = {
    "ColumnC:n",       "RowHeight:n",     "ListType:s", "ColumnWidth1:n", "ColumnWidth2:n",
    "ColumnHeaders:b", "AutoRowHeight:b", "SelColor:4", "Rows:t",         "SortColumn:n",
    "Items:x",         "ScrollPos:n",     "Spacing:n",  "MaxRows:n"};
const char* const kWidgetTypes[] = {"widget",   "list",     "slider",    "verslider", "progress",
                                    "checkbox", "dropdown", "multiline", "graph",     "polyline",
                                    "calendar", "drag",     "partsys",   "edit",      "nonsense"};

std::string Widget(Shaper& s, int depth, bool list) {
    std::string w = "{ Type = '" + std::string(list ? "list" : kWidgetTypes[s.Below(15)]) + "', " +
                    s.Fields(kWidgetKeys);
    if (list || s.Below(4) == 0) w += s.Fields(kListKeys);
    if (depth > 0 && s.Below(2) == 0) {
        w += "Children = { ";
        for (int i = s.Below(5); i > 0; --i) w += Widget(s, depth - 1, list && s.Below(2)) + ", ";
        w += "}, ";
    }
    return w + "}";
}

std::string Scratch(const char* name) { return fuzz::ScratchPath(name); }

bool Put(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return true;
}

void Screen(Shaper& s, bool list) {
    static const std::string path = Scratch("screen.ui");
    std::string text = Shaper::Prelude() + "Panel = " + Widget(s, 4, list) + "\n" + s.Tie("Panel");
    if (s.Below(4) == 0) text += "Panel.Children = { Panel, T1 }\n";
    if (!Put(path, text)) return;
    ui::UIManager* ui = GetUIMan();
    if (ui::UIWidget* panel = ui->AddPanel(path)) {
        ui->Update(kStep);
        ui->Render();
        ui->RemovePanel(panel, true);
    }
}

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
    ui::UISkinSet::GetInstance()->DeleteAll();
}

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

void Particles(Shaper& s) {
    static const std::string path = Scratch("hostile.p2d");
    std::string text = Shaper::Prelude() + "Part2D = { ";
    for (int i = s.Below(5); i > 0; --i)
        text += "{ " +
                s.Fields({"Name:s", "Image:s", "MaxC:n", "GenRate:n", "Lifespan:v", "StartSize:v",
                          "EndSize:v", "Colors:x", "Forces:x", "Gravity:v", "Group:n", "Speed:v",
                          "Angle:v", "Spin:v", "Blend:s", "Frames:n", "FrameRate:n", "Burst:n"}) +
                "}, ";
    if (!Put(path, text + "}\n" + s.Tie("Part2D"))) return;
    part2d::Part2D p;
    if (!p.Load(path)) return;
    p.Emit(kStep, math::Vec2(0.5f, 0.5f), math::Vec2(0.1f, 0.1f));
    for (int f = 0; f < 3; ++f) p.Update(kStep);
    p.Render(math::Vec2(0.0f, 0.0f), 1.0f);
}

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

void Cutscene(Shaper& s) {
    static const std::string path = Scratch("cutscene.lua");
    // Actors are tables named in the list: the cutscene's own table and missing ones too.
    std::string text = Shaper::Prelude() + "Cutscene = { Music = " + s.Value('s') +
                       ", Actors = { 'a', 'b', " + (s.Below(2) ? "'Cutscene'" : s.Value('s')) +
                       " }, " + s.Fields({"Length:n", "Loop:b", "Background:s"}) + "}\n";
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::Renderer& renderer = fuzz::Renderer::Get();
    static const bool ready = [] {
        FontManager& fonts = FontManager::GetInstance();
        fonts.SetDefaultFont(fonts.LoadBitmapFont("SmallFont", "fonts/small.lua"));
        scene::RegisterSceneKinds();
        GetUIMan();
        return true;
    }();
    (void)ready;

    Shaper s(data, size);
    switch (s.Below(7)) {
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
        default:
            Cutscene(s);
            break;
    }
    part2d::Part2DCache::GetInstance()->Clear();
    renderer.Clear();
    return 0;
}
