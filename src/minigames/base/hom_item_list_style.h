// hom::HOMItemListStyle: how a minigame shows items reported correct, solved or exchanged:
// "scale" (GROW_ITEM / SHRINK_ITEM action lists), "fade" (SHOW_ITEM / HIDE_ITEM) and
// "recipe[book]", which runs a recipe's result actions whenever the items reported correct
// complete a recipe of the book of infos/recipe.lua, and its undo actions when it breaks again.
// hom::HOMRecipeMatcher tests recipes against a set of item names.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/math_types.h"
#include "hom/data/hom_list_data.h"

namespace hom {

class HOMItem;
class HOMMinigame;

class HOMItemListStyle {
public:
    explicit HOMItemListStyle(HOMMinigame* owner) : owner_(owner) {}
    virtual ~HOMItemListStyle() = default;
    HOMItemListStyle(const HOMItemListStyle&) = delete;
    HOMItemListStyle& operator=(const HOMItemListStyle&) = delete;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsBusy() const = 0;
    virtual void Update(float /*seconds*/) {}
    virtual void RenderUnder(const math::Vec2& /*position*/, int /*flag*/) {}
    virtual void RenderOver(const math::Vec2& /*position*/, int /*flag*/) {}
    virtual bool SetItemState(HOMItem* /*item*/, bool /*correct*/, int /*reserved*/) {
        return false;
    }
    virtual bool SetItemSolved(HOMItem* /*item*/, bool /*flag*/, int /*reserved*/) { return false; }
    virtual bool ShowItem(HOMItem* /*item*/, bool /*flag*/) { return false; }
    virtual bool HideItem(HOMItem* /*item*/, bool /*flag*/) { return false; }
    // True when the style exchanged the two items' positions.
    virtual bool SwapItems(HOMItem* a, HOMItem* b, bool a_correct, bool b_correct, int r1, int r2);
    virtual bool Notify(int, int, int, int, int, int, int) { return false; }

    const std::string& GetParameter() const { return parameter_; }
    void SetParameter(const std::string& parameter) { parameter_ = parameter; }
    bool IsFinished() const { return finished_; }

protected:
    HOMMinigame* owner_;
    std::string parameter_;
    bool finished_ = false;
};

// Runs one action list on the item when it becomes correct or shown, another when solved or
// hidden.
class HOMActionListStyle : public HOMItemListStyle {
public:
    HOMActionListStyle(HOMMinigame* owner, const char* show_list, const char* hide_list)
        : HOMItemListStyle(owner), show_list_(show_list), hide_list_(hide_list) {}
    void Start() override {}
    void Stop() override {}
    bool IsBusy() const override { return false; }
    bool SetItemState(HOMItem* item, bool correct, int reserved) override;
    bool SetItemSolved(HOMItem* item, bool flag, int reserved) override;
    bool ShowItem(HOMItem* item, bool flag) override;
    bool HideItem(HOMItem* item, bool flag) override;

private:
    bool Run(HOMItem* item, const char* list);
    const char* show_list_;
    const char* hide_list_;
};

class HOMRecipeListStyle : public HOMItemListStyle {
public:
    using HOMItemListStyle::HOMItemListStyle;
    void Start() override;
    void Stop() override { found_.clear(); }
    bool IsBusy() const override { return false; }
    void Update(float seconds) override;
    bool SetItemState(HOMItem* item, bool correct, int reserved) override;
    bool SwapItems(HOMItem* a, HOMItem* b, bool a_correct, bool b_correct, int r1, int r2) override;

    const std::vector<HOMItem*>& GetFoundItems() const { return found_; }

private:
    void Evaluate();
    // Stops the named room item's actions and runs the list on it; an empty target runs the
    // list on the room.
    void RunOn(const std::string& target, const std::string& list);

    std::vector<HOMItem*> found_;
    std::vector<const HOM_RECIPE_DATA*> active_;
    bool dirty_ = false;
};

class HOMItemListStyleFactory {
public:
    using Creator = std::function<HOMItemListStyle*(HOMMinigame* owner)>;
    static HOMItemListStyleFactory& Get();
    void Register(const std::string& name, Creator creator, bool replace);
    // "name" or "name[parameter]"; null for an unknown name.
    HOMItemListStyle* Create(const std::string& name, HOMMinigame* owner) const;

private:
    HOMItemListStyleFactory();
    std::unordered_map<uint32_t, Creator> creators_;
};

class HOMRecipeMatcher {
public:
    static HOMRecipeMatcher& Get();
    // Every ingredient is among the first `count` hashes of the work set.
    bool IsSubset(const HOM_RECIPE_DATA& recipe, int count) const;
    // The items' names make the recipe (exactly its ingredients with `exact`, else at least).
    bool Matches(const HOM_RECIPE_DATA* recipe, const std::vector<HOMItem*>& items, bool exact);
    int FindRecipes(const std::string& book, int count, std::vector<const HOM_RECIPE_DATA*>& out);
    int FindRecipesForItems(const std::string& book, const std::vector<HOMItem*>& items,
                            std::vector<const HOM_RECIPE_DATA*>& out);
    // The name recipes know an item by: its record's Name, else its own.
    static std::string RecipeName(const HOMItem* item);

private:
    // Fills the work set with the items' name hashes; how many.
    int Fill(const std::vector<HOMItem*>& items);
    std::vector<uint32_t> work_;
};

}  // namespace hom
