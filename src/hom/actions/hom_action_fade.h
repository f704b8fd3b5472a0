// The fades of room objects: SHOW_ITEM, HIDE_ITEM and DELETE_ITEM move the target's alpha
// factor, GROW_ITEM and SHRINK_ITEM its scale factor, over Var1 seconds (one second when
// unset). A hidden object is stored as not visible from the start, and is made invisible (and,
// deleting, killed) when the fade ends.
#pragma once

#include "hom/actions/hom_action.h"

namespace hom {

// The fade's course, shared by the alpha and the scale fades.
class HOMFadeAction : public HOMAction {
public:
    HOMFadeAction(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, float from, float to,
                  bool remove, const char* class_name);

    void Execute() override;
    void Update(float seconds) override;
    void OnFinish() override;

protected:
    // The value of the moment (alpha or scale).
    virtual void SetValue(float value) = 0;

    float from_;
    float to_;
    bool delete_;
    const char* class_name_;
};

class Action_Hide : public HOMFadeAction {
public:
    Action_Hide(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, float from, float to,
                bool remove);
    bool HasAlpha() const override { return true; }

protected:
    void SetValue(float value) override { alpha_ = value; }
};

class Action_Scale : public HOMFadeAction {
public:
    Action_Scale(HOMItem* item, const HOM_ACTION_DATA* record, HOMRoom* room, float from, float to);
    bool HasScale() const override { return true; }

protected:
    void SetValue(float value) override { scale_ = value; }
};

HOMAction* CreateShowItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room);
HOMAction* CreateHideItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room);
HOMAction* CreateDeleteItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room);
HOMAction* CreateGrowItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room);
HOMAction* CreateShrinkItem(HOMItem* target, const HOM_ACTION_DATA* record, HOMRoom* room);

}  // namespace hom
