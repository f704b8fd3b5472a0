// ui::UIPart2DWidget (.ui type "part2d"): a widget that runs a particle system emitting over its
// rectangle. Its own images and text are not drawn; the particles are drawn in the normal pass,
// or in the overlay pass (above every panel) with ForceOnTop, while the UI manager's particle
// switch is on. Keys after the base keys: Partsys (the .p2d file) and ForceOnTop, both written
// only while a system exists.
#pragma once

#include <memory>
#include <string>

#include "scene/particles/part2d.h"
#include "uikit/ui_widget.h"

namespace ui {

class UIPart2DWidget : public UIWidget {
public:
    UIPart2DWidget(UIWidget* parent, const std::string& name);
    ~UIPart2DWidget() override;

    bool Load(const script::LuaObject& table) override;
    // Emits while not paused (every due birth of every group at a random point of the
    // rectangle), then moves the particles, paused or not.
    bool Tick(float dt) override;
    bool Render(bool force) override;
    void RenderOverlay() override;
    // The copy has no system.
    UIWidget* Clone() override;
    bool SaveExtra(WriteLua& out) override;

    // A new system loaded from the file (none for an empty path). The file the system already
    // came from is refused with a warning and changes nothing.
    void SetPartFile(const std::string& path);
    // False without a system or when the file cannot be written.
    bool SavePartFile(const std::string& path);
    bool IsPaused() const { return paused_; }
    void SetPaused(bool on) { paused_ = on; }
    bool IsForceOnTop() const { return force_on_top_; }
    part2d::Part2D* GetPartsys() const { return system_.get(); }
    // count particles in the first group at random points of the rectangle (stops early when
    // the group is full).
    void TriggerParticles(int count);
    void ClearParticles();

    // Lua class "Part2DWidget" and the particle system's own classes.
    static void RegisterLua(lua_State* L);

private:
    void DrawParticles();

    std::unique_ptr<part2d::Part2D> system_;
    bool paused_ = false;
    bool force_on_top_ = false;
};

}  // namespace ui
