/*
 * Turns pointer positions into settings of the current particle group, live while the user is
 * still choosing. Each Update calls SetNode, which stores the pointer in the node at node_index_,
 * gives the later nodes a neutral value and calls Apply to write the group; OnClick moves on to
 * the next node. Once node_index_ reaches node_count_, SetNode returns early and the last written
 * values stay. Group() must be checked before Centre(), SetNode or Apply, since they dereference
 * the current group; Update and Render do so.
 */
#include "editor/particles/value_brushes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/particles/part_editor.h"
#include "render/debug_draw.h"
#include "render/text/font_manager.h"
#include "scene/particles/part2d_force.h"

namespace part2d {

namespace {

constexpr uint32_t kValueRed = 0xFFFF0000u;
constexpr float kForceScale = 3.0f;
constexpr float kLifeScale = 50.0f;
constexpr float kStretchScale = 0.7f;

float Distance(const math::Vec2& a, const math::Vec2& b) { return (a - b).Magnitude(); }

void PrintLabel(const math::Vec2& at, const std::string& label) {
    if (!label.empty()) FontManager::GetInstance().Print(at, "%s", label.c_str());
}

}  // namespace

// --- NodeBrush ------------------------------------------------------------------------------

NodeBrush::NodeBrush(PartEditor* editor, int node_count, const char* help)
    : editor::EditorBrush(editor), node_count_(node_count), nodes_(size_t(node_count) + 1) {
    help_text_ = help;
}

PartGroup* NodeBrush::Group() const {
    const PartEditor* editor = static_cast<const PartEditor*>(editor_);
    return editor->GetSystem() ? editor->GetCurrentGroup() : nullptr;
}

math::Vec2 NodeBrush::Centre() const {
    const PartEditor* editor = static_cast<const PartEditor*>(editor_);
    return editor->GroupCentre(*editor->GetCurrentGroup());
}

void NodeBrush::Update(float) {
    if (Group()) SetNode();
}

void NodeBrush::OnClick() {
    node_index_ += 1;
    if (node_index_ >= node_count_) done_ = true;
}

bool NodeBrush::OnRightClick(const math::Vec2&) {
    // At the first node the index stays 0, so the brush remains active with that node following
    // the pointer.
    if (node_index_ > 0) node_index_ -= 1;
    return false;
}

// --- Force2Brush ----------------------------------------------------------------------------

void Force2Brush::SetNode() {
    if (node_index_ >= node_count_) return;
    nodes_[size_t(node_index_)] = GetWorldPos();
    // Later nodes sit on the centre, so until their turn comes they count as a zero offset in
    // Apply.
    for (int i = node_index_ + 1; i < node_count_; ++i) nodes_[size_t(i)] = Centre();
    Apply();
}

void Force2Brush::Render(const math::Vec2& view_offset, float zoom) {
    if (!Group()) return;
    const math::Vec2 c = (Centre() - view_offset) * zoom;
    for (int i = 0; i <= LastShown(); ++i) {
        const math::Vec2 n = (nodes_[size_t(i)] - view_offset) * zoom;
        dd::DebugDraw::GetInstance().AddLine2D(c, n, kValueRed, true);
        PrintLabel((c + n) * 0.5f, GetLabel(i));
    }
}

// --- Box2Brush ------------------------------------------------------------------------------

void Box2Brush::SetNode() {
    if (node_index_ >= node_count_) return;
    const math::Vec2 d = GetWorldPos() - GetAnchor(node_index_);
    // Absolute values make it irrelevant on which side of the anchor the pointer is: (-0.1, 0.2)
    // gives (0.1, 0.2).
    nodes_[size_t(node_index_)] = math::Vec2(std::fabs(d.x), std::fabs(d.y));
    for (int i = node_index_ + 1; i < node_count_; ++i) nodes_[size_t(i)] = math::Vec2();
    Apply();
}

void Box2Brush::Render(const math::Vec2& view_offset, float zoom) {
    if (!Group()) return;
    for (int i = 0; i <= LastShown(); ++i) {
        const math::Vec2 a = (GetAnchor(i) - view_offset) * zoom;
        // A node holds a full width and height, so half of it goes to each side of the anchor: 0.2
        // at zoom 1 draws from -0.1 to 0.1.
        const math::Vec2 half = nodes_[size_t(i)] * (0.5f * zoom);
        dd::DebugDraw::GetInstance().AddBox2D(a - half, a + half, kValueRed, false);
        PrintLabel(a, GetLabel(i));
    }
}

// --- the five brushes -----------------------------------------------------------------------

void InitialForceBrush::Apply() {
    PartGroup* g = Group();
    const math::Vec2 c = Centre();
    const math::Vec2& a = nodes_[0];
    const math::Vec2& b = nodes_[1];
    // Sorting each axis separately lets the nodes be clicked in any order. With the centre at (0,
    // 0), nodes (10, -10) and (30, 20) give speeds from (30, -30) to (90, 60).
    g->MinSpeed = (math::Vec2(std::min(a.x, b.x), std::min(a.y, b.y)) - c) * kForceScale;
    g->MaxSpeed = (math::Vec2(std::max(a.x, b.x), std::max(a.y, b.y)) - c) * kForceScale;
    g->MinSpeedMag = 0.0f;
}

void GravityBrush::Apply() {
    PartGroup* g = Group();
    P2DForceLinear* linear = nullptr;
    // Apply runs every frame, so an existing linear force is looked for first; adding one each
    // time would pile them up.
    for (const auto& force : g->forces)
        if ((linear = dynamic_cast<P2DForceLinear*>(force.get()))) break;
    if (!linear) linear = dynamic_cast<P2DForceLinear*>(g->AddForce("linear"));
    if (linear) linear->Force = (nodes_[0] - Centre()) * kForceScale;
}

std::string LifespanBrush::GetLabel(int node) const {
    const PartGroup* g = Group();
    // 64 characters hold even the longest finite float in this format: 15 of text, a sign, 39
    // digits, a point and two decimals.
    char text[64];
    std::snprintf(text, sizeof text, node == 0 ? "Min life range %1.2f" : "Max life range %1.2f",
                  double(g ? (node == 0 ? g->Lifespan.x : g->Lifespan.y) : 0.0f));
    return text;
}

void LifespanBrush::Apply() {
    const math::Vec2 c = Centre();
    Group()->Lifespan =
        math::Vec2(Distance(nodes_[0], c) * kLifeScale, Distance(nodes_[1], c) * kLifeScale);
}

bool StretchPartBrush::OnRightClick(const math::Vec2&) {
    if (PartGroup* g = Group()) g->StretchSpeed = 0.0f;
    done_ = true;
    return false;
}

void StretchPartBrush::Apply() {
    Group()->StretchSpeed = Distance(nodes_[0], Centre()) * kStretchScale;
}

math::Vec2 ParticleSizeBrush::GetAnchor(int node) const {
    // Integer division picks the column and the remainder the row: node 1 is at (0.25, 0.75), node
    // 2 at (0.75, 0.25).
    return math::Vec2(float(node / 2) * 0.5f + 0.25f, float(node % 2) * 0.5f + 0.25f);
}

std::string ParticleSizeBrush::GetLabel(int node) const {
    static const char* const kLabels[] = {"Min From", "Max From", "Min To", "Max To"};
    return node >= 0 && node < 4 ? kLabels[node] : "";
}

void ParticleSizeBrush::Apply() {
    PartGroup* g = Group();
    g->SizeFromMin = nodes_[0];
    g->SizeFromMax = nodes_[1];
    g->SizeToMin = nodes_[2];
    g->SizeToMax = nodes_[3];
}

}  // namespace part2d
