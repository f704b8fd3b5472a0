// The binding library's objects and classes, sealed on the engine's full state: whatever data
// writes into one (any slot the library would look in: the collector's __finalize, __call,
// __tostring, the operators, a method's name, a plain field), on an object a listed class made,
// one a listed factory handed out, one of a class off the list, or the class itself, is refused
// in one line; so no code of data's ever runs from the collector, when the state closes, or
// inside a typed command. In data an operator is a name of the list; typed commands keep
// the library's classes of their own.
#include "core/scripthelper.h"

#include "platform/luaplus/luabind_api.h"
#include "support/data_allowance.h"
#include "support/log_capture.h"
#include "support/object_slots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vt_test::LogCapture;

struct Token {
    Token() = default;
    Token(float a, float b) : x(a), y(b) {}
    float x = 0;
    float y = 0;
};
Token operator+(const Token& a, const Token& b) { return Token(a.x + b.x, a.y + b.y); }
bool operator==(const Token& a, const Token& b) { return a.x == b.x && a.y == b.y; }

struct Lamp {
    int lit = 0;
    void Light() { ++lit; }
};
// A class no name of the list offers, handed out by a listed factory.
struct Safe {
    int opened = 0;
};

Lamp g_lamp;
Safe g_safe;
int g_called = 0;  // what a function planted by data would do

Lamp* GetLamp() { return &g_lamp; }
Safe* GetSafe() { return &g_safe; }
void Called() { ++g_called; }

// Two finite numbers after the object, as the engine's Vec2.
luaplus::Bounds Pair() {
    luaplus::Bounds bounds;
    bounds.args[1] = {luaplus::ArgRule::kNumber, -1e9, 1e9};
    bounds.args[2] = {luaplus::ArgRule::kNumber, -1e9, 1e9};
    return bounds;
}

const luaplus::AllowedName kSealedBindings[] = {
    {"Token", "a test's", Pair()}, {"Token:x", "a test's", Pair()}, {"Token:__add", "a test's"},
    {"GetLamp", "a test's"},       {"Lamp:Light", "a test's"},      {"GetSafe", "a test's"},
    {"Called", "a test's"},
};

const luaplus::AllowList& SealedList() {
    static const luaplus::AllowList list = vt_test::LibraryAnd(kSealedBindings);
    return list;
}

// Every slot a hostile script would write, and a listed method's name.
std::vector<std::string> Slots() {
    std::vector<std::string> slots(std::begin(vt_test::kObjectSlots),
                                   std::end(vt_test::kObjectSlots));
    slots.push_back("Light");
    return slots;
}

// The objects data reaches, and the class each is of.
const struct {
    const char* make;
    const char* cls;
} kObjects[] = {
    {"Token(1, 2)", "Token"},  // made from a listed class
    {"GetLamp()", "Lamp"},     // handed out by a listed factory
    {"GetSafe()", "Safe"},     // of a class off the list
};

class BoundObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = script::SetDataFileBudget({10'000'000, 60.0, 64LL << 20});
        state_ = script::CreateLuaState(script::StateUse::kScripts, &SealedList());
        ASSERT_TRUE(state_);
        using namespace luabind;
        module(state_->GetCState())[class_<Token>("Token")
                                        .def(constructor<>())
                                        .def(constructor<float, float>())
                                        .def_readwrite("x", &Token::x)
                                        .def(self + other<const Token&>())
                                        .def(self == other<const Token&>()),
                                    class_<Lamp>("Lamp").def("Light", &Lamp::Light),
                                    class_<Safe>("Safe"), def("GetLamp", &GetLamp),
                                    def("GetSafe", &GetSafe), def("Called", &Called)];
        g_lamp = Lamp();
        g_called = 0;
    }
    void TearDown() override {
        state_.reset();
        script::SetDataFileBudget(saved_);
    }
    bool Data(const std::string& code) {
        return script::RunDataScript(state_.get(), code, "bound.ui, widget W, event on_load");
    }
    static std::string Refused(const std::string& why) {
        return "Script of bound.ui, widget W, event on_load refused: " + why;
    }
    void Collect() { lua_gc(state_->RawState(), LUA_GCCOLLECT, 0); }

    std::unique_ptr<script::LuaState> state_;
    script::DataFileBudget saved_;
};

TEST_F(BoundObjectsTest, NoSlotOfAnObjectOrAClassTakesAFunctionOfData) {
    for (const auto& object : kObjects) {
        for (const std::string& slot : Slots()) {
            SCOPED_TRACE(std::string(object.make) + "." + slot);
            LogCapture log(LogCapture::Form::MessageOnly);
            // Kept by data past the run, and dropped: the collector and the state's close see
            // both.
            EXPECT_FALSE(Data(std::string("Kept = ") + object.make + " local o = " + object.make +
                              " o." + slot + " = function() Called() while true do end end"));
            EXPECT_EQ(log.Count(Refused(std::string("setting ") + object.cls + "." + slot +
                                        " is not available to data files")),
                      1)
                << log.All();
            EXPECT_EQ(log.Count("refused"), 1) << log.All();
        }
    }
    // The classes data may name: as many slots, the class's table untouched.
    for (const std::string& slot : Slots()) {
        SCOPED_TRACE(std::string("Token.") + slot);
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(Data(std::string("Token.") + slot + " = function() Called() end"));
        EXPECT_EQ(log.Count(Refused(std::string("setting Token.") + slot +
                                    " is not available to data files")),
                  1)
            << log.All();
    }
    // Nothing of data's was kept anywhere: objects made since and every one collected, then
    // the state closed, run none of it.
    ASSERT_TRUE(Data("for i = 1, 100 do local t = Token(i, i) local l = GetLamp() end Kept = nil"));
    Collect();
    ASSERT_TRUE(state_->RunString("local t = Token(1, 2) t = t + t t = nil", "=(console)"));
    Collect();
    state_.reset();
    EXPECT_EQ(g_called, 0);
}

TEST_F(BoundObjectsTest, AnOperatorInDataIsANameOfTheList) {
    const auto& ops = vt_test::kObjectOperators;
    for (const auto& object : kObjects) {
        for (const auto& op : ops) {
            SCOPED_TRACE(std::string(object.make) + " " + op.expr);
            LogCapture log(LogCapture::Form::MessageOnly);
            const bool listed =
                std::string(object.cls) == "Token" && std::string(op.slot) == "__add";
            const bool ran = Data(std::string("local o, p = ") + object.make + ", " + object.make +
                                  " R = " + op.expr + " After = 1");
            if (listed) {
                EXPECT_TRUE(ran) << log.All();
                EXPECT_EQ(state_->GetGlobal("After").GetNumber(), 1.0);
            } else {
                EXPECT_FALSE(ran);
                EXPECT_EQ(log.Count(Refused(std::string(object.cls) + ":" + op.slot +
                                            " is not available to data files")),
                          1)
                    << log.All();
            }
            ASSERT_TRUE(Data("After = nil"));
        }
    }
    // A typed command has the library's operators as they are.
    ASSERT_TRUE(state_->RunString("Same = Token(1, 2) == Token(1, 2) Text = tostring(GetLamp())",
                                  "=(console)"));
    EXPECT_TRUE(state_->GetGlobal("Same").GetBoolean());
    EXPECT_NE(state_->GetGlobal("Text").GetString().find("Lamp"), std::string::npos);
}

TEST_F(BoundObjectsTest, ABoundPropertyIsWrittenThroughItsListedSetterOnItsRule) {
    ASSERT_TRUE(Data("T = Token(1, 2) T.x = 5 X = T.x"));
    EXPECT_EQ(state_->GetGlobal("X").GetNumber(), 5.0);
    LogCapture log(LogCapture::Form::MessageOnly);
    EXPECT_FALSE(Data("T.x = 0 / 0"));
    EXPECT_EQ(log.Count("refused: Token:x: argument 2 ("), 1) << log.All();
    EXPECT_GE(log.Count(") is not a number from -1000000000 to 1000000000"), 1) << log.All();
    EXPECT_FALSE(Data("local t = Token(1e300, 2)"));
    EXPECT_EQ(log.Count("refused: Token: argument 2 (1e+300) is not a number from -1000000000"), 1)
        << log.All();
}

// A typed command is the player's own, but an engine object takes no field from it either; a
// class it makes itself keeps its fields, and the collector runs none of its finalizers.
TEST_F(BoundObjectsTest, TypedCommandsWriteNoFieldOfAnEngineObject) {
    std::string error;
    EXPECT_FALSE(
        state_->RunString("GetLamp().__finalize = function() Called() end", "=(console)", &error));
    EXPECT_NE(error.find("setting Lamp.__finalize: an engine object takes no fields"),
              std::string::npos)
        << error;
    EXPECT_FALSE(state_->RunString("Token.__call = Called", "=(console)", &error));
    EXPECT_NE(error.find("setting Token.__call: an engine object takes no fields"),
              std::string::npos)
        << error;
    ASSERT_TRUE(state_->RunString(R"(
        class 'Shade'
        function Shade:__init() self.v = 1 end
        function Shade:__finalize() Called() end
        local s = Shade() s.w = 2 V = s.v + s.w s = nil)",
                                  "=(console)", &error))
        << error;
    EXPECT_EQ(state_->GetGlobal("V").GetNumber(), 3.0);
    Collect();
    state_.reset();
    EXPECT_EQ(g_called, 0);
}

// Data planting code for a typed command in an engine object it keeps (QuitGame as the README
// says it is typed): refused where it is planted, and the typed call runs nothing of data's.
TEST_F(BoundObjectsTest, AnObjectDataKeepsCarriesNoCodeToATypedCommand) {
    LogCapture log(LogCapture::Form::MessageOnly);
    EXPECT_FALSE(Data("QuitGame = Token(0, 0) QuitGame.__call = function() Called() end"));
    EXPECT_FALSE(Data("Shown = GetLamp() Shown.__tostring = function() Called() return 'x' end"));
    EXPECT_EQ(log.Count("refused: setting"), 2) << log.All();
    std::string error;
    EXPECT_FALSE(state_->RunString("QuitGame()", "=(console)", &error));
    ASSERT_TRUE(state_->RunString("T = tostring(Shown)", "=(console)", &error)) << error;
    EXPECT_EQ(g_called, 0);
}

}  // namespace

namespace {

// A script ending with an object for its error is told like any error.
TEST_F(BoundObjectsTest, AnErrorThatIsAnObjectIsTold) {
    LogCapture log(LogCapture::Form::MessageOnly);
    EXPECT_FALSE(Data("error(Token(1, 2))"));
    EXPECT_EQ(log.Count("(error object is a userdata value)"), 1) << log.All();
}

}  // namespace
