/*
 * Supplies neutral defaults for an attached editor, so that a concrete editor overrides just the
 * calls it needs and a host can forward its input without asking which ones are handled. Both
 * queries answer false, which leaves a host drawing its front layer as usual.
 */
#include "core/editor_host.h"

namespace editor {

void HostedEditor::OnActivate() {}
void HostedEditor::OnDeactivate() {}
void HostedEditor::Update(float) {}
void HostedEditor::Render(const math::Vec2&, float) {}
void HostedEditor::OnKeyDown(int) {}
void HostedEditor::OnKeyHeld(int) {}
void HostedEditor::OnMouseMove(const math::Vec2&, const math::Vec2&) {}
void HostedEditor::OnMousePressed(int, const math::Vec2&) {}
void HostedEditor::OnMouseHeld(int, const math::Vec2&) {}
void HostedEditor::OnMouseReleased(int, const math::Vec2&) {}
void HostedEditor::OnMouseWheel(int, const math::Vec2&) {}
void HostedEditor::SetBrush(std::nullptr_t) {}
void HostedEditor::LiftBrush() {}
void HostedEditor::AfterLift() {}
bool HostedEditor::IsDebugDrawOn() const { return false; }
bool HostedEditor::IsSelectionPanelOpen() const { return false; }
// The creator is dropped uncalled, so no brush comes into being here.
void HostedEditor::RegisterBrush(const std::string&, int, BrushCreator) {}

}  // namespace editor
