// The fades of room objects: SHOW_ITEM, HIDE_ITEM and DELETE_ITEM move the target's alpha
// factor over Var1 seconds (one second when unset); a hidden object is stored as not visible
// from the start, and is made invisible (and, deleting, killed) when the fade ends.
#pragma once

#include "hom/actions/hom_action.h"

namespace hom {

class Action_Hide : public HOMAction {
public:
    Action_Hide(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, float from, float to,
                bool remove);

    void Execute() override;
    void Update(float seconds) override;
    void OnFinish() override;
    bool HasAlpha() const override { return true; }

private:
    float from_;
    float to_;
    bool delete_;
};

HOMAction* CreateShowItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room);
HOMAction* CreateHideItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room);
HOMAction* CreateDeleteItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room);

}  // namespace hom
