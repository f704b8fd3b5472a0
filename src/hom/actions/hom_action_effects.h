// The commands that start room effects, post-effects and cutscenes inside rooms:
//   CREATE_EFFECT[effect|target]  an effect object over the item (one layer in front), that
//                                 stops once the target item (Var2) is gone;
//   ADD_ROOMFX[name[parameter]]   adds and starts a post-effect unless one of that name runs;
//   REMOVE_ROOMFX[name]           stops every post-effect of that name gently;
//   START_CUTSCENE[name|whole]    a cutscene object playing cutscenes/<name>.lua over the item's
//                                 rectangle (one layer in front), or over the whole screen when
//                                 there is no item or Var2 is set and does not begin with "0".
// Each finishes in the frame it runs; what it started runs on its own.
#pragma once

#include "hom/actions/hom_action.h"

namespace hom {

// A command that does its work in Execute and is finished at once.
class HOMInstantAction : public HOMAction {
public:
    using HOMAction::HOMAction;
    bool IsFinished() const override { return true; }
    bool BlocksInput() const override { return false; }

protected:
    const std::string& Var(int n) const;
};

void RegisterEffectActions(HOMActionRegistry& registry);

}  // namespace hom
