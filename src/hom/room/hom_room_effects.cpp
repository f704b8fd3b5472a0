// The room's effect objects and post-effects, and its background scenes.
#include <cstdlib>

#include "hom/effects/hom_post_effect.h"
#include "hom/items/hom_item_effects.h"
#include "hom/room/hom_room.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"

namespace hom {

// The effect item takes over the item's screen box, turned from fractions of the screen into whole
// pixels: x 0.5 on a 1024 wide screen becomes 512. The step is subtracted from the item's layer,
// so layer 12 with step 1 gives 11. If the effect did not load, the new item is freed here and
// null is returned; otherwise items_ owns it and the caller only borrows the pointer.
HOMItemEffect* HOMRoom::AddEffectItem(const std::string& effect, HOMItem* item, HOMItem* target,
                                      int layer_step) {
    if (!item) return nullptr;
    auto made = std::make_unique<HOMItemEffect>(this);
    made->SetSavesState(false);
    const math::Vec2 p = item->GetPosition(), s = item->GetSize();
    made->Init(effect, effect, int(unsigned(p.x * float(ScreenWidth))),
               int(unsigned(p.y * float(ScreenHeight))), int(unsigned(s.x * float(ScreenWidth))),
               int(unsigned(s.y * float(ScreenHeight))), item->GetLayerID() - layer_step, "");
    if (!made->GetEffect()) return nullptr;
    made->SetTarget(target);
    HOMItemEffect* kept = made.get();
    items_.Add(made.release());
    SortItems();
    return kept;
}

HOMRoomPostEffect* HOMRoom::AddPostEffect(const std::string& text) {
    std::unique_ptr<HOMRoomPostEffect> effect = HOMPostEffectRegistry::Get().Create(text, this);
    if (!effect) return nullptr;
    // Started before it joins the list, so a FindPostEffect call made from inside Start does not
    // see it yet.
    effect->Start();
    post_effects_.push_back(std::move(effect));
    return post_effects_.back().get();
}

HOMRoomPostEffect* HOMRoom::FindPostEffect(const std::string& name, const void* value) const {
    // Newest first. An empty name and a null value each match anything, so passing both gives the
    // newest effect.
    for (size_t i = post_effects_.size(); i-- > 0;) {
        HOMRoomPostEffect* e = post_effects_[i].get();
        if (!name.empty() && !win32::EqualsNoCase(e->GetName(), name)) continue;
        if (value && e->GetEffectObject() != value) continue;
        return e;
    }
    return nullptr;
}

// Nothing leaves the list here: UpdatePostEffects removes effects once they report being finished,
// which keeps this loop's iterators valid.
void HOMRoom::StopPostEffects(const std::string& name, bool gently) {
    for (const auto& e : post_effects_) {
        if (!win32::EqualsNoCase(e->GetName(), name)) continue;
        if (gently)
            e->Stop();
        else
            e->SetFinished(true);
    }
}

bool HOMRoom::UpdatePostEffects(float seconds) {
    bool older = true, running = true;
    for (size_t i = post_effects_.size(); i-- > 0;) {
        // Update and End may shorten the list, so the index is checked again before use.
        if (i >= post_effects_.size()) continue;
        HOMRoomPostEffect* e = post_effects_[i].get();
        if (older) e->Update(seconds);
        if (e->IsFinished()) {
            // Taken out of the list before End runs, so End may change the list freely. A finished
            // effect neither holds back older ones nor pauses the room.
            std::unique_ptr<HOMRoomPostEffect> done = std::move(post_effects_[i]);
            post_effects_.erase(post_effects_.begin() + long(i));
            done->End();
            continue;
        }
        if (!e->LetsOlderRun()) older = false;
        if (e->PausesRoom()) running = false;
    }
    return running;
}

size_t HOMRoom::PostEffectsDrawn(bool& objects) const {
    objects = true;
    size_t reached = 0;
    // Counts from the newest down to the first effect that blocks older ones, itself included: of
    // five effects with the fourth blocking, the result is 2.
    for (size_t i = post_effects_.size(); i-- > 0;) {
        const HOMRoomPostEffect* e = post_effects_[i].get();
        ++reached;
        if (!e->ShowsRoomObjects()) objects = false;
        if (!e->LetsOlderRun()) break;
    }
    return reached;
}

background::BGScene* HOMRoom::GetSelectedBGScene() const {
    if (bg_scenes_.empty()) return nullptr;
    return bg_scenes_[selected_bg_ % uint32_t(bg_scenes_.size())];
}

void HOMRoom::SparkleItem(HOMItem* item) {
    if (!item || !item->GetRecord() || item->GetRecord()->SparkleFX.empty()) return;
    AddEffectItem(item->GetRecord()->SparkleFX, item, item, 1);
}

}  // namespace hom
