// List styles by name (with a parameter in brackets), the action lists "scale" and "fade" run,
// position swaps, and the recipe style: a recipe of the book runs its result once when its
// items are all reported correct, in any order, and its undo once when one is taken back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action.h"
#include "hom/items/hom_item.h"
#include "minigames/base/hom_item_list_style.h"
#include "minigames/minigame_fixture.h"

namespace {

using hom::HOMItem;
using hom::HOMItemListStyle;
using hom::HOMItemListStyleFactory;
using minigametest::PlainMinigame;

// Each test gets a fresh room and owner, and runs_ gathers in order the action lists the styles
// start, so the tests compare one log instead of visible effects on items.
class ListStyles : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        PutRoom("yard", Box("a", 100, 100) + Box("b", 200, 100) + Box("c", 300, 100) +
                            Box("lamp", 400, 100));
        PutTables(R"({ Name = "yard", File = "yard/yard.lua" },)",
                  R"({ Name = "a", IsVisible = true }, { Name = "b", IsVisible = true },
   { Name = "c", IsVisible = true }, { Name = "lamp", IsVisible = true },)");
        PutText("infos/recipe.lua", R"(Recipe = {
   { Name = "book", Item1 = "a", Item2 = "b", ResultAction = "LIT", ResultTarget = "lamp", UndoAction = "DARK" },
   { Name = "book", Item1 = "c", ResultAction = "ROOM_C" },
})");
        // PutText only supplies the recipe text. The reload puts these records into the shared
        // table before a style looks up its book.
        hom::GetRecipeTable().Reload();
        // Every action list run is recorded as "<list>@<item or room>".
        hom::HOMActionRegistry::Get().SetMaker(
            [this](const std::string& name, hom::HOMRoom*, HOMItem* owner, hom::HOMActionList&) {
                // A null owner is written as "room". The recipe of "c" has no ResultTarget and so
                // shows up as "ROOM_C@room", while "LIT" with its target gives "LIT@lamp".
                runs_.push_back(name + "@" + (owner ? owner->GetName() : std::string("room")));
            });
        room_ = LoadRoom("yard");
        owner_ = std::make_unique<PlainMinigame>(room_);
    }
    void TearDown() override {
        // The owner must go before the base TearDown, which expects no minigame to be open any
        // more. Left to the fixture's destructor, it would still be counted there.
        owner_.reset();
        MinigameTest::TearDown();
    }
    // Takes ownership of the raw pointer the factory returns. An unknown style name yields an
    // empty pointer, so callers check it before use.
    std::unique_ptr<HOMItemListStyle> Make(const std::string& name) {
        return std::unique_ptr<HOMItemListStyle>(
            HOMItemListStyleFactory::Get().Create(name, owner_.get()));
    }
    HOMItem* Item(const char* name) { return room_->FindItem(name); }

    std::vector<std::string> runs_;
    hom::HOMRoom* room_ = nullptr;
    std::unique_ptr<PlainMinigame> owner_;
};

TEST_F(ListStyles, NamesPickTheStyleAndTheBracketsItsParameter) {
    EXPECT_EQ(Make("sparkle"), nullptr);
    auto scale = Make("SCALE[whatever]");
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetParameter(), "whatever");
    // For this style, reporting an item's state starts GROW_ITEM and reporting it solved starts
    // SHRINK_ITEM. The log below depends on this order of calls.
    scale->SetItemState(Item("a"), true, 0);
    scale->SetItemSolved(Item("a"), true, 0);
    auto fade = Make("fade");
    fade->ShowItem(Item("b"), true);
    fade->HideItem(Item("b"), true);
    // A null item is answered with true and starts no list, so the log still holds four entries.
    EXPECT_TRUE(fade->HideItem(nullptr, true));
    EXPECT_EQ(runs_, (std::vector<std::string>{"GROW_ITEM@a", "SHRINK_ITEM@a", "SHOW_ITEM@b",
                                               "HIDE_ITEM@b"}));
    // Without a book in brackets there is no recipe to wait for, so the style is finished right
    // after Start. With "book" its recipes are still open.
    auto alone = Make("recipe");
    alone->Start();
    EXPECT_TRUE(alone->IsFinished());
    auto book = Make("recipe[book]");
    book->Start();
    EXPECT_FALSE(book->IsFinished());
}

TEST_F(ListStyles, SwappingExchangesPositionsExceptForTheRecipeStyle) {
    auto scale = Make("scale");
    // Both positions are copied before the swap, so the checks compare with the old places: "a"
    // goes from pixel x 100 to 200 and "b" the other way. The y values are equal and would prove
    // nothing.
    const math::Vec2 a = Item("a")->GetPosition(), b = Item("b")->GetPosition();
    EXPECT_TRUE(scale->SwapItems(Item("a"), Item("b"), false, false, 0, 0));
    EXPECT_EQ(Item("a")->GetPosition().x, b.x);
    EXPECT_EQ(Item("b")->GetPosition().x, a.x);
    auto recipe = Make("recipe[book]");
    EXPECT_FALSE(recipe->SwapItems(Item("a"), Item("a"), true, true, 0, 0));
    // The unchecked cast relies on the name "recipe" making a HOMRecipeListStyle; with another
    // style name it would be undefined behaviour.
    auto* r = static_cast<hom::HOMRecipeListStyle*>(recipe.get());
    EXPECT_EQ(r->GetFoundItems().size(), 1u);  // the same item twice counts once
}

TEST_F(ListStyles, ARecipeRunsItsResultOnceAndItsUndoOnce) {
    auto style = Make("recipe[book]");
    style->Start();
    // Drops anything Start may have logged, so that the comparisons see only what the item reports
    // cause.
    runs_.clear();
    // "b" alone leaves the first recipe incomplete. Adding "a" completes it, although the record
    // lists "a" first.
    style->SetItemState(Item("b"), true, 0);
    style->Update(0.1f);
    EXPECT_TRUE(runs_.empty());
    style->SetItemState(Item("a"), true, 0);
    style->Update(0.1f);
    EXPECT_EQ(runs_, (std::vector<std::string>{"LIT@lamp"}));
    style->SetItemState(Item("c"), true, 0);  // a second recipe; the first is not run again
    style->Update(0.1f);
    EXPECT_EQ(runs_, (std::vector<std::string>{"LIT@lamp", "ROOM_C@room"}));
    // Taking "a" back breaks only the recipe of "a" and "b". Its undo goes to the same target as
    // its result, the lamp, and the second Update proves that it isn't repeated.
    style->SetItemState(Item("a"), false, 0);
    style->Update(0.1f);
    style->Update(0.1f);
    EXPECT_EQ(runs_, (std::vector<std::string>{"LIT@lamp", "ROOM_C@room", "DARK@lamp"}));
}

TEST_F(ListStyles, TheMatcherComparesNamesIgnoringCase) {
    hom::HOMRecipeMatcher& matcher = hom::HOMRecipeMatcher::Get();
    // The two records named "book" form one list in file order, which is why Recipes[0] is the
    // pair "a" and "b".
    const hom::HOM_RECIPE_LIST* book = hom::GetRecipeTable().Find("BOOK");
    ASSERT_NE(book, nullptr);
    const hom::HOM_RECIPE_DATA* ab = &book->Recipes[0];
    std::vector<HOMItem*> items{Item("b"), Item("a")};
    // With true as the last argument the items must be exactly those of the recipe, in any order.
    // Once "c" is added that fails, while false accepts the extra item.
    EXPECT_TRUE(matcher.Matches(ab, items, true));
    items.push_back(Item("c"));
    EXPECT_FALSE(matcher.Matches(ab, items, true));
    EXPECT_TRUE(matcher.Matches(ab, items, false));
    std::vector<const hom::HOM_RECIPE_DATA*> found;
    // With "a", "b" and "c" at hand both recipes are satisfied, so the search tolerates items that
    // a single recipe doesn't use.
    EXPECT_EQ(matcher.FindRecipesForItems("book", items, found), 2);
    found.clear();
    EXPECT_EQ(matcher.FindRecipesForItems("no_book", items, found), 0);
    EXPECT_EQ(matcher.FindRecipesForItems("book", {}, found), 0);
}

}  // namespace
