/*
 * Runs one particle system live while brushes change its groups. The editor, its emitter and its
 * current group all refer to the system by plain pointers, so replacing the system or deleting a
 * group means dropping those pointers first. The document and some brushes hold no editor of their
 * own and find it through the current-editor pointer, which the constructor sets and the
 * destructor clears. Loading goes from PartScene to LoadSystem, which swaps in the new system only
 * once it proves to have a group. Brushes read the current group anew each time they act, since it
 * may be null.
 */
#include "editor/particles/part_editor.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/input_manager.h"
#include "core/log.h"
#include "editor/framework/editor_panel.h"
#include "editor/particles/color_ramp.h"
#include "editor/particles/value_brushes.h"
#include "platform/win32/win32_keys.h"
#include "render/debug_draw.h"
#include "render/text/font_manager.h"
#include "uikit/ui_manager.h"

namespace part2d {

namespace {

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;
constexpr uint32_t kPartRed = 0xFFFF0000u;
const math::Vec2 kCentre(0.5f, 0.5f);

PartEditor* g_current = nullptr;

// A brush for a creator of the registry.
template <class B>
std::unique_ptr<editor::EditorBrush> Make(PartEditor* editor) {
    return std::make_unique<B>(editor);
}

}  // namespace

// --- PartScene ------------------------------------------------------------------------------

bool PartScene::Save(const std::string& path) {
    PartEditor* editor = PartEditor::GetCurrent();
    if (!editor) return false;
    // A system without groups writes no file; LoadSystem would turn such a file down anyway.
    Part2D* system = editor->GetSystem();
    if (system && system->GetGroupCount() > 0 && !system->Save(path))
        VT_LOG(MSG_ERROR, "Particle system not saved to " << path);
    return true;
}

bool PartScene::Load(const std::string& path) {
    if (PartEditor* editor = PartEditor::GetCurrent()) editor->LoadSystem(path);
    return false;
}

// --- PartEditor -----------------------------------------------------------------------------

PartEditor* PartEditor::GetCurrent() { return g_current; }

PartEditor::PartEditor(Part2D* system)
    : editor::EditorMain(nullptr), scene_(std::make_unique<PartScene>()) {
    // The base class is built before scene_ exists, so it is given null and the document is set
    // here.
    document_ = scene_.get();
    SetHelpText(kHelp);
    RegisterBrush("Groups", '1', [this] { return Make<GroupBrush>(this); });
    RegisterBrush("SetTexture", '2', [this] {
        auto brush = Make<SpriteSelectBrush>(this);
        // The panel takes the brush's address before the brush is handed back. Moving the
        // unique_ptr leaves the object where it is, so the address stays good.
        OpenImagePanel(brush.get(), "Sprites")->LoadSpriteSet(kSpriteSet, true);
        return brush;
    });
    RegisterBrush("InitialForce", '3', [this] { return Make<InitialForceBrush>(this); });
    RegisterBrush("ParticleSize", '4', [this] { return Make<ParticleSizeBrush>(this); });
    RegisterBrush("Gravity", '5', [this] { return Make<GravityBrush>(this); });
    RegisterBrush("Lifespan", '6', [this] { return Make<LifespanBrush>(this); });
    RegisterBrush("StretchPart", '7', [this] { return Make<StretchPartBrush>(this); });
    RegisterBrush("ColorRamp", '0', [this] { return Make<editor::ColorRampBrush>(this); });
    // PartScene and the colour ramp reach the editor through this pointer, so it is set before the
    // first snapshot at the end of the constructor.
    g_current = this;
    // Only a system made here is owned; one passed in stays the caller's and must outlive its use
    // in the editor.
    if (!system) {
        owned_system_ = std::make_unique<Part2D>();
        system = owned_system_.get();
    }
    system_ = system;
    NewEmitter();
    system_->offset = kCentre;
    SetSnapshotBaseName("p2d");
    SetFileExtension("p2d");
    SetAutosave(true);
    TakeSnapshot();
}

PartEditor::~PartEditor() {
    // Brushes and panels reach the editor while they go.
    brush_.reset();
    // The emitter goes here too, while the system it points to still exists. The current-editor
    // pointer is cleared last, and only if it is still this editor's, so that brushes can use it
    // while they are destroyed.
    panel_.reset();
    emitter_.reset();
    if (ui::UIManager* ui = GetUIMan()) ui->SetShown(true);
    if (g_current == this) g_current = nullptr;
}

// Needs system_ to be set already, as the emitter copies that pointer. Mode 2 and the continuous
// interval belong together, as they do in the Tab key's handling, so a loaded system starts out
// emitting continuously whatever mode was on before.
void PartEditor::NewEmitter() {
    emitter_ = std::make_unique<Part2DEmitter>();
    emitter_->timer = 0.0f;
    emitter_->period = kContinuousInterval;
    emitter_->mode = 2;
    emitter_->system = system_;
}

void PartEditor::LoadSystem(const std::string& path) {
    // The file is read into a separate system, so one without groups leaves the edited system, the
    // emitter and the current group as they were.
    auto loaded = std::make_unique<Part2D>();
    loaded->Load(path);
    if (loaded->GetGroupCount() < 1) {
        VT_LOG(MSG_WARNING, "Particle editor: " << path << " holds no group; the system stays");
        return;
    }
    // The order matters: the assignment to owned_system_ destroys the system owned until now, and
    // the current group and the emitter would be left pointing into it. A system passed to the
    // constructor is not freed, only no longer edited.
    current_group_ = nullptr;
    emitter_.reset();
    owned_system_ = std::move(loaded);
    system_ = owned_system_.get();
    NewEmitter();
    system_->offset = kCentre;
}

math::Vec2 PartEditor::GroupCentre(const PartGroup& group) const {
    // Group offsets are relative to the system: with the system at (0.5, 0.5), an offset of (0.1,
    // -0.2) puts the centre at (0.6, 0.3).
    return system_->offset + group.Offset;
}

PartGroup* PartEditor::GroupAt(const math::Vec2& point) const {
    if (!system_) return nullptr;
    // The margin keeps a group with no birth area clickable: its box still reaches 20 pixels each
    // way. Where boxes overlap, the earlier group in the list wins.
    const math::Vec2 margin(20.0f / kScreenWidth, 20.0f / kScreenHeight);
    for (const auto& group : system_->groups) {
        const math::Vec2 centre = GroupCentre(*group);
        const math::Vec2 half = group->FuzzyBirth + margin;
        if (point.x >= centre.x - half.x && point.x <= centre.x + half.x &&
            point.y >= centre.y - half.y && point.y <= centre.y + half.y)
            return group.get();
    }
    return nullptr;
}

std::string PartEditor::StatusText() const {
    const PartGroup* g = current_group_;
    if (!g) return std::string();
    char text[1024];
    // GenRate is the time between particles, so its inverse is shown: 0.25 reads as 4 a second,
    // and zero or less reads as 0 without dividing. The arguments must match kStatus in order and
    // type, which is why the floats are passed as double. Text beyond the buffer is cut off.
    std::snprintf(text, sizeof text, kStatus, force_single_offset_ ? "Forcing groups centered" : "",
                  g->MaxC, g->GenRate > 0.0f ? int(1.0f / g->GenRate) : 0, double(g->Lifespan.x),
                  double(g->Lifespan.y), g->Image.c_str(), double(g->SizeFromMin.x),
                  double(g->SizeFromMin.y), double(g->SizeFromMax.x), double(g->SizeFromMax.y),
                  double(g->SizeToMin.x), double(g->SizeToMin.y), double(g->SizeToMax.x),
                  double(g->SizeToMax.y), double(g->StretchSpeed),
                  g->LockRect ? "Force Rectangular" : "", g->LockSize ? "Lock Size" : "");
    return text;
}

void PartEditor::Update(float dt) {
    editor::EditorMain::Update(dt);
    if (system_ && emitter_) {
        system_->Update(dt);
        emitter_->Update(dt);
        // The offsets are overwritten on each update, so switching this off does not bring the
        // groups back to their former places.
        if (force_single_offset_)
            for (const auto& group : system_->groups) group->Offset = math::Vec2(0.0f, 0.0f);
    }
    // The text goes through "%s" because it contains an image name, and a percent sign there would
    // otherwise be read as a format.
    if (current_group_)
        FontManager::GetInstance().Print(math::Vec2(0.0f, 0.5f), "%s", StatusText().c_str());
}

void PartEditor::Render(const math::Vec2& view_offset, float zoom) {
    editor::EditorMain::Render(view_offset, zoom);
    dd::DebugDraw& debug = dd::DebugDraw::GetInstance();
    if (system_) {
        system_->Render(view_offset, zoom);
        if (IsDebugDrawOn())
            for (const auto& group : system_->groups) group->DrawDebug(view_offset, zoom);
    }
    // The status text is printed with the update; its backing goes under it here.
    if (current_group_) DrawBacking(math::Vec2(0.0f, 0.5f), StatusText());
    // The centre is moved by the view and scaled by the zoom, and the 30-pixel radius is scaled
    // with it, so the ring keeps its size relative to the group.
    if (current_group_)
        debug.AddCircle2D((GroupCentre(*current_group_) - view_offset) * zoom,
                          30.0f * zoom / kScreenWidth, kPartRed, false);
    if (!system_) return;
    const math::Vec2 c = system_->offset;
    const float px = 1.0f / kScreenWidth, py = 1.0f / kScreenHeight;
    debug.AddLine2D(c - math::Vec2(4.0f * px, 0.0f), c + math::Vec2(4.0f * px, 0.0f), kPartRed,
                    false);
    debug.AddLine2D(c - math::Vec2(0.0f, 5.0f * py), c + math::Vec2(0.0f, 5.0f * py), kPartRed,
                    false);
    FontManager::GetInstance().PrintCentered(c, "System center");
}

void PartEditor::OnKeyDown(int key) {
    // Undo, redo and F10 may load a new system: the editor itself stays.
    editor::EditorMain::OnKeyDown(key);
    switch (key) {
        case win32::vk::Tab:
            if (!emitter_) break;
            // Tab steps through modes 2, 0, 1 and back to 2. Mode 0 keeps the period it finds;
            // modes 1 and 2 set their own, 2.0 and 0.01.
            emitter_->mode = emitter_->mode == 2 ? 0 : emitter_->mode == 0 ? 1 : 2;
            if (emitter_->mode == 1) emitter_->period = kBurstInterval;
            if (emitter_->mode == 2) emitter_->period = kContinuousInterval;
            break;
        case 'A':
            if (current_group_) current_group_->Additive = !current_group_->Additive;
            break;
        case 'R':
            if (current_group_) current_group_->LockRect = !current_group_->LockRect;
            break;
        case 'S':
            if (current_group_) current_group_->LockSize = !current_group_->LockSize;
            break;
        case 'F':
            force_single_offset_ = !force_single_offset_;
            break;
        default:
            break;
    }
}

// --- GroupBrush -----------------------------------------------------------------------------

GroupBrush::GroupBrush(PartEditor* editor) : editor::EditorBrush(editor) {
    help_text_ = kHelp;
    if (const PartGroup* group = editor->GetCurrentGroup()) count_ = float(group->MaxC);
}

// Shift is tested before Alt, so holding both moves the group and does not resize it. Moving
// stores the pointer relative to the system, resizing stores its distance from the group's centre.
void GroupBrush::Update(float dt) {
    PartEditor* editor = Editor();
    PartGroup* group = editor->GetCurrentGroup();
    Part2D* system = editor->GetSystem();
    if (!group || !system) return;
    const math::Vec2 p = GetWorldPos();
    if (input::IsShiftDown())
        group->Offset = p - system->offset;
    else if (input::IsAltDown())
        group->FuzzyBirth = p - (group->Offset + system->offset);
    // The count is the group's own until Up or Down changes it.
    input::KeyboardManager& keys = input::KeyboardManager::GetInstance();
    const bool up = keys.IsKeyDown(win32::vk::Up);
    if (!up && !keys.IsKeyDown(win32::vk::Down)) {
        count_ = float(group->MaxC);
        return;
    }
    // The count is kept as a float so that fractions add up while the key is held. At 100 a second
    // and a step of 0.004 s, 100 becomes 100.4, 100.8 and then 101.2, and only the last changes
    // the group. SetMaxC is thus called for whole steps alone, between 1 and 2000.
    count_ += (up ? kCountPerSecond : -kCountPerSecond) * dt;
    count_ = std::min(kMaxCount, std::max(kMinCount, count_));
    if (int(count_) != group->MaxC) group->SetMaxC(int(count_));
}

void GroupBrush::OnClick() {
    PartEditor* editor = Editor();
    Part2D* system = editor->GetSystem();
    if (!system) return;
    const math::Vec2 p = GetWorldPos();
    if (input::IsCtrlDown()) {
        PartGroup* group = system->CreateGroup();
        group->Offset = p - system->offset;
        group->Setup(100, PartEditor::kDefaultImage);
        // The count is taken from the new group at once. If Up or Down is held during the click,
        // Update would otherwise carry the earlier group's count over to this one.
        count_ = float(group->MaxC);
        editor->SetCurrentGroup(group);
        return;
    }
    // A click that hits no group keeps the current one selected.
    if (PartGroup* group = editor->GroupAt(p)) {
        editor->SetCurrentGroup(group);
        count_ = float(group->MaxC);
    }
}

bool GroupBrush::OnRightClick(const math::Vec2&) {
    PartEditor* editor = Editor();
    PartGroup* group = editor->GroupAt(GetWorldPos());
    if (!group) return false;
    // The editor lets go of the group before it is deleted; a pointer left behind would be used by
    // the next update and render. GroupAt finds nothing without a system, so the system is known
    // to exist here.
    if (group == editor->GetCurrentGroup()) editor->SetCurrentGroup(nullptr);
    editor->GetSystem()->DeleteGroup(group);
    return true;
}

// --- SpriteSelectBrush ----------------------------------------------------------------------

void SpriteSelectBrush::OnItemChosen(const std::string& name) {
    PartEditor* editor = PartEditor::GetCurrent();
    // With no current group the choice has no effect.
    if (editor && editor->GetCurrentGroup()) editor->GetCurrentGroup()->SetImage(name);
}

}  // namespace part2d
