// Keywords switched on: a room applies its objects' keyword conditions (Keyword_Visible,
// Keyword_Hide, Keyword_Done, Keyword_Delete) at load and at its next update after a change,
// never from inside the change; hints choose their text by keyword pairs; with keywords off
// none of it happens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/hom_room_data.h"
#include "hom/keywords/hom_keywords.h"
#include "support/room_fixture.h"

namespace {

using hom::HOMItem;
using hom::HOMRoom;

class HintRoom : public HOMRoom {
public:
    void ShowMessage(const std::string& text, float, int) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

class RoomKeywords : public roomtest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        PutSolid("hall/box.tga", 20, 20, 0xFFFFFFFFu);
        PutText("hall/hall.lua", R"(
Layers = {
   { Name = "lamp", Image = "box.tga", X = 100, Y = 100, Width = 20, Height = 20 },
   { Name = "curtain", Image = "box.tga", X = 200, Y = 100, Width = 20, Height = 20 },
   { Name = "lever", Image = "box.tga", X = 300, Y = 100, Width = 20, Height = 20 },
   { Name = "web", Image = "box.tga", X = 400, Y = 100, Width = 20, Height = 20 },
   { Name = "ghost", Image = "box.tga", X = 500, Y = 100, Width = 20, Height = 20 },
})");
        PutTables(R"({ Name = "hall", File = "hall/hall.lua" },)",
                  R"({ Name = "lamp", IsActive = true, Keyword_Visible = "lamp_lit" },
   { Name = "curtain", IsVisible = true, IsActive = true, Keyword_Hide = "curtain_open" },
   { Name = "lever", IsVisible = true, IsActive = true, ShowHint = true, IsSparkling = true,
     IsGlowing = true, Keyword_Done = "lever_pulled" },
   { Name = "web", IsVisible = true, IsActive = true, Keyword_Delete = "web_burnt", Keyword_Hide = "web_burnt" },
   { Name = "ghost", IsActive = true, Keyword_Visible = "night", Keyword_Hide = "dawn" },)",
                  R"({ Name = "lamp", Type = "item", OnShow = "show.wav" },
   { Name = "curtain", Type = "item", OnHide = "hide.wav" },)");
        PutText("infos/hints.lua", R"(Hints = {
   { Name = "H_DOOR", DefaultDesc = "look around", Keyword1 = "has_key", Desc1 = "use the key",
     Keyword2 = "door_open", Desc2 = "go through" },
})");
        hom::GetHintTable().Reload();
    }
    void TearDown() override {
        room_.reset();
        hom::SetKeywordsEnabled(false);
        RoomTest::TearDown();
    }
    hom::HOMKeywordStore* KeywordsOn() {
        hom::SetKeywordsEnabled(true);
        hom::HOMKeywordStore* store = hom::GetKeywordStore();
        if (store) store->SetProfileSource([] { return 0; });
        return store;
    }
    HintRoom* Load() {
        room_ = std::make_unique<HintRoom>();
        if (!room_->Load("hall")) return nullptr;
        room_->Update(0.0f);
        return room_.get();
    }
    // "visible active hint sparkle glow killed" as 0/1 of the object (in either list).
    std::string Flags(const std::string& name) const {
        HOMItem* item = room_->FindItem(name);
        if (!item) item = room_->GetKilledItems().FindByName(name);
        if (!item) return "gone";
        std::string f;
        for (bool b : {item->IsVisible(), item->IsActive(), item->GetHint(), item->GetSparkle(),
                       item->GetGlow(), item->IsKilled()})
            f += b ? '1' : '0';
        return f;
    }

    std::unique_ptr<HintRoom> room_;
};

TEST_F(RoomKeywords, AChangeAppliesEachConditionAtTheNextUpdate) {
    struct Case {
        const char* set;  // the SET_KEYWORD list an action runs
        const char* object;
        const char* before;  // visible active hint sparkle glow killed
        const char* after;
        const char* sound;  // the item event's sound, or none
    } const cases[] = {
        {"lamp_lit", "lamp", "010000", "110000", "show.wav"},
        {"curtain_open", "curtain", "110000", "010000", "hide.wav"},
        {"lever_pulled", "lever", "111110", "100000", ""},
        // Delete wins over the hide of the same keyword: the object is killed, still visible.
        {"web_burnt", "web", "110000", "110001", ""},
        // Shown and hidden in the same pass: hidden again.
        {"night/dawn", "ghost", "010000", "010000", ""},
        {"night", "ghost", "010000", "110000", ""},
        // Another object's keyword leaves this one as it was.
        {"lamp_lit", "curtain", "110000", "110000", ""},
    };
    hom::HOMKeywordStore* store = KeywordsOn();
    ASSERT_NE(store, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        for (const char* name :
             {"lamp_lit", "curtain_open", "lever_pulled", "web_burnt", "night", "dawn"})
            store->SetValue(name, true, 0, false);
        if (hom::HOMItemStateStore* states = hom::GetItemStateStore()) states->Clear();
        ASSERT_NE(Load(), nullptr);
        sounds_.calls.clear();
        EXPECT_EQ(Flags(c.object), c.before);
        room_->RunActions(std::string("SET_KEYWORD[") + c.set + "]", false);
        // Heard now, applied by the room's own update.
        EXPECT_TRUE(room_->NeedsKeywordRefresh());
        EXPECT_EQ(Flags(c.object), c.before);
        room_->Update(0.0f);
        EXPECT_FALSE(room_->NeedsKeywordRefresh());
        EXPECT_EQ(Flags(c.object), c.after);
        EXPECT_EQ(sounds_.Count(std::string("sound:") + c.sound), *c.sound ? 1 : 0);
        // A killed object leaves the room's list for the killed list at the update.
        if (c.after[5] == '1') {
            EXPECT_EQ(room_->FindItem(c.object), nullptr);
        }
    }
}

TEST_F(RoomKeywords, KeywordsHeldBeforeTheLoadApplyAtTheFirstUpdate) {
    hom::HOMKeywordStore* store = KeywordsOn();
    ASSERT_NE(store, nullptr);
    hom::SetKeywords(store, "lamp_lit,lever_pulled", false, nullptr, true);
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(Flags("lamp"), "110000");
    EXPECT_EQ(Flags("lever"), "100000");
    EXPECT_EQ(Flags("curtain"), "110000");
}

TEST_F(RoomKeywords, OffTheConditionsAndPairsDoNothing) {
    ASSERT_NE(Load(), nullptr);
    room_->RunActions("SET_KEYWORD[lamp_lit] SET_KEYWORD[curtain_open]", false);
    room_->Update(0.0f);
    EXPECT_FALSE(room_->NeedsKeywordRefresh());
    EXPECT_EQ(Flags("lamp"), "010000");
    EXPECT_EQ(Flags("curtain"), "110000");
    room_->FindItem("lamp")->UpdateKeywordState();
    EXPECT_EQ(Flags("lamp"), "010000");
    room_->ShowHint("H_DOOR", 4.0f, 0);
    EXPECT_EQ(room_->messages, std::vector<std::string>{"look around"});
}

TEST_F(RoomKeywords, AHintShowsTheLastPairThatHoldsElseItsDefault) {
    struct Case {
        const char* keywords;
        const char* text;
    } const cases[] = {
        {"", "look around"},
        {"has_key", "use the key"},
        {"door_open", "go through"},
        {"has_key,door_open", "go through"},
    };
    hom::HOMKeywordStore* store = KeywordsOn();
    ASSERT_NE(store, nullptr);
    ASSERT_NE(Load(), nullptr);
    for (const Case& c : cases) {
        store->SetValue("has_key", true, 0, false);
        store->SetValue("door_open", true, 0, false);
        hom::SetKeywords(store, c.keywords, false, nullptr, false);
        room_->messages.clear();
        room_->ShowHint("H_DOOR", 4.0f, 0);
        EXPECT_EQ(room_->messages, std::vector<std::string>{c.text}) << c.keywords;
    }
    room_->messages.clear();
    room_->ShowHint("NO_SUCH_HINT", 4.0f, 0);
    EXPECT_EQ(room_->messages, std::vector<std::string>{"NO_SUCH_HINT"});
}

TEST_F(RoomKeywords, ARoomStopsListeningWhenItGoes) {
    hom::HOMKeywordStore* store = KeywordsOn();
    ASSERT_NE(store, nullptr);
    ASSERT_NE(Load(), nullptr);
    const int with_room = store->GetListenerCount();
    EXPECT_GE(with_room, 1);
    room_.reset();
    EXPECT_EQ(store->GetListenerCount(), with_room - 1);
    // A change after the room went reaches nobody's freed memory.
    hom::SetKeywords(store, "lamp_lit", false, nullptr, true);
    // A room made before the store hears it once it loads.
    hom::SetKeywordsEnabled(false);
    room_ = std::make_unique<HintRoom>();
    store = KeywordsOn();
    ASSERT_TRUE(room_->Load("hall"));
    room_->Update(0.0f);
    hom::SetKeywords(store, "curtain_open", false, nullptr, true);
    EXPECT_TRUE(room_->NeedsKeywordRefresh());
    room_->Update(0.0f);
    EXPECT_EQ(Flags("curtain"), "010000");
}

}  // namespace
