/*
 * Connects the scene layer to the UI toolkit and takes it down at the end. Small factories,
 * registered under string names, let the toolkit make widgets and movers through base-class
 * pointers; the Lua classes are registered separately, on the state passed in. Shutdown hooks
 * gather in one list and run before the shared scene objects are cleared.
 */
#include "scene/scene_register.h"

#include <algorithm>
#include <vector>

#include "scene/anim_engine.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_anim.h"
#include "scene/particles/part2d_cache.h"
#include "scene/ui_bipedwidget.h"
#include "scene/ui_flexeffect.h"
#include "scene/ui_part2dwidget.h"
#include "scene/ui_part_movers.h"
#include "uikit/ui_manager.h"
#include "uikit/widget_factory.h"

namespace scene {

namespace {

ui::UIWidget* MakePart2DWidget(ui::UIWidget* parent) {
    return new ui::UIPart2DWidget(parent, std::string());
}

ui::UIWidget* MakeBipedWidget(ui::UIWidget* parent) {
    return new ui::UIBipedWidget(parent, std::string());
}

ui::UIWidget* MakeFlexEffect(ui::UIWidget* parent) {
    return new ui::UIFlexEffect(parent, std::string());
}

// A fade takes only these fields of the shared settings: a point, zoom_in or hide_after set for it
// has no effect.
ui::UIMover* MakePartFade(ui::UIWidget* w, const ui::ParticleMoverSettings& s) {
    return new ui::UIPartFade(w, s.delay, s.duration, s.alpha_from, s.alpha_to, s.file,
                              s.end_script);
}

ui::UIMover* MakePartZoom(ui::UIWidget* w, const ui::ParticleMoverSettings& s) {
    return new ui::UIPartZoom(w, s.delay, s.duration, s.zoom_in, s.file, s.hide_after,
                              s.end_script);
}

ui::UIMover* MakePartScaleMove(ui::UIWidget* w, const ui::ParticleMoverSettings& s) {
    return new ui::UIPartScaleMove(w, s.delay, s.duration, s.point, s.zoom_in, s.file,
                                   s.end_script);
}

}  // namespace

// The UI manager must exist by now, as it is used here without a null check.
void RegisterSceneKinds() {
    ui::RegisterWidgetKind("part2d", &MakePart2DWidget);
    ui::RegisterWidgetKind("biped", &MakeBipedWidget);
    ui::RegisterWidgetKind("flexeffect", &MakeFlexEffect);
    ui::RegisterMoverKind("UIPartFade", &MakePartFade);
    ui::RegisterMoverKind("UIPartZoom", &MakePartZoom);
    ui::RegisterMoverKind("UIPartScaleMove", &MakePartScaleMove);
    GetUIMan()->SetParticlesEnabled(true);
}

void RegisterSceneLua(lua_State* L) {
    ui::UIPart2DWidget::RegisterLua(L);
    background::BGScene::RegisterScriptClass(L);
    ui::UIBipedWidget::RegisterLua(L);
    bones::RegisterBipedLua(L);
}

namespace {
// Built on the first call, so a hook can be added even from another file's static initialiser.
std::vector<void (*)()>& ShutdownHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

// Null and repeated hooks are dropped: adding A, B, A leaves A, B, run in that order.
void AddShutdownHook(void (*hook)()) {
    auto& hooks = ShutdownHooks();
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void ShutdownScene() {
    // The list is kept, so a second shutdown runs the same hooks again. A hook must not add a new
    // one: growing the vector would invalidate this loop's iterators.
    for (void (*hook)() : ShutdownHooks()) hook();
    vfx::AnimationEngine::GetInstance()->Clear();
    part2d::Part2DCache::GetInstance()->Clear();
    ui::DropSnapshotTargets();
    // Every biped is gone with the UI and the states: the animations can go too (a program
    // started again in the same process reads them afresh).
    bones::BipedManager::DestroyInstance();
}

}  // namespace scene
