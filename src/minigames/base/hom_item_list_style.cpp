/*
 * Answers a minigame's reports about its items by running action lists, and matches recipes
 * against the items reported correct. The factory makes a style from its name and hands it the
 * text in brackets as parameter. The recipe style only records reports when they come in; its next
 * Update compares them with the book and runs result or undo actions. Matching goes through one
 * shared HOMRecipeMatcher with a single work set of name hashes.
 */
#include "minigames/base/hom_item_list_style.h"

#include <algorithm>

#include "core/hash.h"
#include "core/string_util.h"
#include "hom/data/hom_item_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_profiles.h"
#include "minigames/base/hom_minigame_base.h"

namespace hom {

namespace {

void StoreItem(const HOMItem& item) {
    if (HOMItemStateStore* store = GetItemStateStore()) store->Store(item);
}

}  // namespace

// Exchanges positions only and ignores the correctness flags. A missing item changes nothing but
// still gives true.
bool HOMItemListStyle::SwapItems(HOMItem* a, HOMItem* b, bool, bool, int, int) {
    if (!a || !b) return true;
    const math::Vec2 pa = a->GetPosition();
    a->SetPosition(b->GetPosition());
    b->SetPosition(pa);
    StoreItem(*a);
    StoreItem(*b);
    return true;
}

// --- scale and fade -----------------------------------------------------------------------

bool HOMActionListStyle::Run(HOMItem* item, const char* list) {
    if (item) item->RunActions(list);
    return true;
}

// The flag arguments are not looked at: the method called decides which list runs.
bool HOMActionListStyle::SetItemState(HOMItem* item, bool, int) { return Run(item, show_list_); }
bool HOMActionListStyle::SetItemSolved(HOMItem* item, bool, int) { return Run(item, hide_list_); }
bool HOMActionListStyle::ShowItem(HOMItem* item, bool) { return Run(item, show_list_); }
bool HOMActionListStyle::HideItem(HOMItem* item, bool) { return Run(item, hide_list_); }

// --- recipe -------------------------------------------------------------------------------

void HOMRecipeListStyle::Start() {
    HOMRoom* room = owner_ ? owner_->GetRoom() : nullptr;
    // Without a room or a book name there is nothing to match or run, so the style is finished at
    // once.
    if (!room || parameter_.empty()) {
        finished_ = true;
        return;
    }
    const HOM_RECIPE_LIST* book = GetRecipeTable().Find(parameter_);
    if (!book) return;
    for (const HOM_RECIPE_DATA& recipe : book->Recipes) {
        if (recipe.ResultTarget.empty()) continue;
        if (HOMItem* target = room->FindItem(recipe.ResultTarget)) target->Reset();
    }
}

// found_ holds an item at most once, and dirty_ is set only when it changes, so reports made
// between two updates are evaluated together.
bool HOMRecipeListStyle::SetItemState(HOMItem* item, bool correct, int) {
    if (!item) return true;
    auto at = std::find(found_.begin(), found_.end(), item);
    if (correct && at == found_.end()) {
        found_.push_back(item);
        dirty_ = true;
    } else if (!correct && at != found_.end()) {
        found_.erase(at);
        dirty_ = true;
    }
    return true;
}

// Records the two states and returns false, since it moves nothing itself. An item swapped with
// itself takes only the first state.
bool HOMRecipeListStyle::SwapItems(HOMItem* a, HOMItem* b, bool a_correct, bool b_correct, int,
                                   int) {
    SetItemState(a, a_correct, 0);
    if (b && b != a) SetItemState(b, b_correct, 0);
    return false;
}

void HOMRecipeListStyle::Update(float) {
    if (!dirty_) return;
    // Cleared before Evaluate, so that a report made while its action lists run is kept for the
    // next update.
    dirty_ = false;
    Evaluate();
}

void HOMRecipeListStyle::RunOn(const std::string& target, const std::string& list) {
    HOMRoom* room = owner_ ? owner_->GetRoom() : nullptr;
    // An empty list returns before StopActions, so a recipe without an undo action does not
    // interrupt what its target is doing.
    if (!room || list.empty()) return;
    if (target.empty()) {
        room->RunActions(list, false);
        return;
    }
    if (HOMItem* item = room->FindItem(target)) {
        item->StopActions();
        item->RunActions(list);
    }
}

void HOMRecipeListStyle::Evaluate() {
    HOMRecipeMatcher& matcher = HOMRecipeMatcher::Get();
    std::vector<const HOM_RECIPE_DATA*> completed;
    matcher.FindRecipesForItems(parameter_, found_, completed);
    for (const HOM_RECIPE_DATA* recipe : completed) {
        // active_ holds the recipes whose result was already run, compared by address, so a recipe
        // that stays complete does not run it again.
        if (std::find(active_.begin(), active_.end(), recipe) != active_.end()) continue;
        active_.push_back(recipe);
        RunOn(recipe->ResultTarget, recipe->ResultAction);
    }
    // By now every completed recipe is in active_, so equal sizes mean that none has broken. With
    // A and B active and only A complete, 1 is below 2 and the loop undoes B.
    if (completed.size() >= active_.size()) return;
    for (size_t i = active_.size(); i-- > 0;) {
        const HOM_RECIPE_DATA* recipe = active_[i];
        if (matcher.Matches(recipe, found_, false)) continue;
        // The recipe itself lives in the book, so the pointer can still be used after its entry is
        // erased.
        active_.erase(active_.begin() + long(i));
        RunOn(recipe->UndoTarget.empty() ? recipe->ResultTarget : recipe->UndoTarget,
              recipe->UndoAction);
    }
}

// --- registry -----------------------------------------------------------------------------

HOMItemListStyleFactory& HOMItemListStyleFactory::Get() {
    static HOMItemListStyleFactory factory;
    return factory;
}

HOMItemListStyleFactory::HOMItemListStyleFactory() {
    Register(
        "scale",
        [](HOMMinigame* owner) -> HOMItemListStyle* {
            return new HOMActionListStyle(owner, "GROW_ITEM", "SHRINK_ITEM");
        },
        false);
    Register(
        "fade",
        [](HOMMinigame* owner) -> HOMItemListStyle* {
            return new HOMActionListStyle(owner, "SHOW_ITEM", "HIDE_ITEM");
        },
        false);
    Register(
        "recipe",
        [](HOMMinigame* owner) -> HOMItemListStyle* { return new HOMRecipeListStyle(owner); },
        false);
}

void HOMItemListStyleFactory::Register(const std::string& name, Creator creator, bool replace) {
    if (name.empty()) return;
    const uint32_t key = util::HashString(name, true);
    if (!replace && creators_.count(key)) return;
    creators_[key] = std::move(creator);
}

HOMItemListStyle* HOMItemListStyleFactory::Create(const std::string& name,
                                                  HOMMinigame* owner) const {
    std::string head, inner;
    // From "recipe[soup]", "recipe" selects the creator and "soup" becomes the parameter; when the
    // split gives no head, the whole name is looked up.
    util::SplitEnclosed(name, head, inner, '[', ']');
    if (head.empty()) head = name;
    auto it = creators_.find(util::HashString(head, true));
    if (it == creators_.end() || !it->second) return nullptr;
    HOMItemListStyle* style = it->second(owner);
    // Set after construction, so a style can read its parameter in Start but not in its
    // constructor. The style is not kept here; the caller takes it over.
    if (style) style->SetParameter(inner);
    return style;
}

// --- recipe matching ----------------------------------------------------------------------

HOMRecipeMatcher& HOMRecipeMatcher::Get() {
    static HOMRecipeMatcher matcher;
    return matcher;
}

std::string HOMRecipeMatcher::RecipeName(const HOMItem* item) {
    if (!item) return std::string();
    return item->GetRecord() ? item->GetRecord()->Name : item->GetName();
}

// Reads the work set, so Fill must have run for the items in question. Presence is tested, not
// number: an ingredient listed twice is met by one matching hash.
bool HOMRecipeMatcher::IsSubset(const HOM_RECIPE_DATA& recipe, int count) const {
    const int n = std::min(count, int(work_.size()));
    for (int k = 0; k < recipe.ItemC; ++k) {
        bool found = false;
        for (int i = 0; i < n && !found; ++i) found = work_[size_t(i)] == recipe.Hashes[k];
        if (!found) return false;
    }
    return true;
}

// Null and nameless items are left out, so the result can be below items.size().
int HOMRecipeMatcher::Fill(const std::vector<HOMItem*>& items) {
    work_.clear();
    for (const HOMItem* item : items) {
        const std::string name = RecipeName(item);
        if (!name.empty()) work_.push_back(util::HashString(name, true));
    }
    return int(work_.size());
}

bool HOMRecipeMatcher::Matches(const HOM_RECIPE_DATA* recipe, const std::vector<HOMItem*>& items,
                               bool exact) {
    if (!recipe || items.empty()) return false;
    auto fits = [&](int n) { return exact ? n == recipe->ItemC : n >= recipe->ItemC; };
    // Tested before the hashing as a cheap way out, and again afterwards because Fill can drop
    // items: three items with one nameless give 2, too few for a recipe of 3.
    if (!fits(int(items.size()))) return false;
    const int n = Fill(items);
    if (!fits(n)) return false;
    return IsSubset(*recipe, n);
}

// Works on what the last Fill left in the work set, so FindRecipesForItems fills it first. Matches
// are appended to out, which is not cleared, as pointers into the recipe table.
int HOMRecipeMatcher::FindRecipes(const std::string& book_name, int count,
                                  std::vector<const HOM_RECIPE_DATA*>& out) {
    const HOM_RECIPE_LIST* book = GetRecipeTable().Find(book_name);
    if (!book) return 0;
    int found = 0;
    for (const HOM_RECIPE_DATA& recipe : book->Recipes) {
        // Extra items do not stop a recipe, so one set of items can complete several.
        if (recipe.ItemC > count || !IsSubset(recipe, count)) continue;
        out.push_back(&recipe);
        ++found;
    }
    return found;
}

int HOMRecipeMatcher::FindRecipesForItems(const std::string& book,
                                          const std::vector<HOMItem*>& items,
                                          std::vector<const HOM_RECIPE_DATA*>& out) {
    if (book.empty() || items.empty()) return 0;
    const int n = Fill(items);
    if (n == 0) return 0;
    return FindRecipes(book, n, out);
}

}  // namespace hom
