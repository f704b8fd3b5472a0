// Movers that hold objects of later layers (the particle movers live with the particle system)
// register a creator here under their kind name; the widget's shortcuts (AddPartFade, ...) and
// the Lua functions (AddUIPartFade, AddUIPartZoom) make them through it. Until a kind is
// registered its shortcuts make nothing.
#pragma once

#include <string>

#include "core/math_types.h"

namespace ui {

class UIMover;
class UIWidget;

// What a particle mover is made from.
struct ParticleMoverSettings {
    float delay = 0.0f;
    float duration = 0.0f;
    float alpha_from = 0.0f;
    float alpha_to = 1.0f;
    bool zoom_in = false;
    bool hide_after = false;
    math::Vec2 point;  // where a scale-move starts (zooming in) or ends (zooming out)
    std::string file;  // the .p2d file; empty: no particles
    std::string end_script;
};

using PartMoverCreator = UIMover* (*)(UIWidget* widget, const ParticleMoverSettings& settings);

// Kind names as the classes are called ("UIPartFade", "UIPartZoom", "UIPartScaleMove"),
// compared without regard to case; a later registration replaces an earlier one.
void RegisterMoverKind(const std::string& kind, PartMoverCreator creator);
// The new mover (not yet added to the widget); null for an unregistered kind or no widget.
UIMover* CreateMover(const std::string& kind, UIWidget* widget,
                     const ParticleMoverSettings& settings);

}  // namespace ui
