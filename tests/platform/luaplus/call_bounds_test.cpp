// What the gate does with the arguments and the makings of a listed binding, on the engine's full
// state with bindings of the test's: a number past its range, not whole, NaN or infinite refuses
// the run; a name that is a path, a path that leaves the data, a kept script too long refuse it; a
// text is cut on a whole character before the binding sees it; a run's calls past its bound, a
// binding's things alive past theirs and the memory its calls keep refuse the run. A typed
// command is not bounded.
#include "core/scripthelper.h"

#include "platform/luaplus/data_made.h"
#include "platform/luaplus/luabind_api.h"
#include "support/data_allowance.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using luaplus::ArgRule;
using vt_test::LogCapture;

std::vector<double> g_put;
std::string g_said;
std::string g_opened;
std::vector<luaplus::DataMade> g_alive;
int g_made = 0;

void Put(double n) { g_put.push_back(n); }
void Say(const std::string& text) { g_said = text; }
void Open(const std::string& name) { g_opened = name; }
void Make() { ++g_made; }
void Spawn() { g_alive.push_back(luaplus::DataMade::Take()); }
void Store(const std::string&) {}

luaplus::Bounds One(ArgRule rule) {
    luaplus::Bounds bounds;
    bounds.args[0] = rule;
    return bounds;
}

luaplus::Bounds Making(int per_run, int at_once, long long held_bytes) {
    luaplus::Bounds bounds;
    bounds.per_run = per_run;
    bounds.at_once = at_once;
    bounds.held_bytes = held_bytes;
    return bounds;
}

const luaplus::AllowedName kBoundedBindings[] = {
    {"Put", "a test's", One({ArgRule::kInteger, 0, 6})},
    {"PutNumber", "a test's", One({ArgRule::kNumber, -1, 1})},
    {"Say", "a test's", One({ArgRule::kText, 0, 16})},
    {"Open", "a test's", One({ArgRule::kName, 0, 32})},
    {"Read", "a test's", One({ArgRule::kDataPath, 0, 64})},
    {"Keep", "a test's", One({ArgRule::kScript, 0, 64})},
    {"Make", "a test's", Making(3, 0, 0)},
    {"Spawn", "a test's", Making(0, 2, 0)},
    {"Store", "a test's", Making(0, 0, 1 << 20)},
};

const luaplus::AllowList& BoundedList() {
    static const luaplus::AllowList list = vt_test::LibraryAnd(kBoundedBindings);
    return list;
}

class CallBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = script::SetDataFileBudget({10'000'000, 60.0, 64LL << 20});
        state_ = script::CreateLuaState(script::StateUse::kScripts, &BoundedList());
        ASSERT_TRUE(state_);
        using namespace luabind;
        module(state_->GetCState())[def("Put", &Put), def("PutNumber", &Put), def("Say", &Say),
                                    def("Open", &Open), def("Read", &Open), def("Keep", &Open),
                                    def("Make", &Make), def("Spawn", &Spawn), def("Store", &Store)];
        g_put.clear();
        g_said.clear();
        g_opened.clear();
        g_alive.clear();
        g_made = 0;
    }
    void TearDown() override {
        g_alive.clear();
        state_.reset();
        script::SetDataFileBudget(saved_);
    }
    bool Data(const std::string& code) {
        return script::RunDataScript(state_.get(), code, "bounds.ui, widget W, event on_load");
    }

    std::unique_ptr<script::LuaState> state_;
    script::DataFileBudget saved_;
};

TEST_F(CallBoundsTest, EachArgumentIsCheckedAgainstItsRuleBeforeTheCall) {
    const struct {
        const char* call;
        const char* why;  // the refusal's end; null: it runs
    } cases[] = {
        {"Put(6)", nullptr},
        {"Put(0)", nullptr},
        {"Put(7)", "Put: argument 1 (7) is not a whole number from 0 to 6"},
        {"Put(-1)", "Put: argument 1 (-1) is not a whole number from 0 to 6"},
        {"Put(1.5)", "Put: argument 1 (1.5) is not a whole number from 0 to 6"},
        {"Put(2^53)", "is not a whole number from 0 to 6"},
        {"Put(0/0)", "is not a whole number from 0 to 6"},
        {"Put(math.huge)", "Put: argument 1 (inf) is not a whole number from 0 to 6"},
        {"PutNumber(0.5)", nullptr},
        {"PutNumber(-math.huge)", "PutNumber: argument 1 (-inf) is not a number from -1 to 1"},
        {"Open('english')", nullptr},
        {"Open('../english')", "Open: argument 1 is not a name"},
        {"Open('a/b')", "Open: argument 1 is not a name"},
        {"Open('a\\\\b')", "Open: argument 1 is not a name"},
        {"Open('english.bin')", "Open: argument 1 is not a name"},
        {"Open('')", nullptr},
        {"Open(string.rep('x', 33))", "Open: argument 1 is not a name"},
        {"Open('a\\0b')", "Open: argument 1 is not a name"},
        {"Read('ui/a.ui')", nullptr},
        {"Read('ui\\\\a.ui')", nullptr},
        {"Read('/etc/passwd')", "Read: argument 1 is not a file of the data"},
        {"Read('\\\\etc\\\\passwd')", "Read: argument 1 is not a file of the data"},
        {"Read('../save.rms')", "Read: argument 1 is not a file of the data"},
        {"Read('ui/../../save.rms')", "Read: argument 1 is not a file of the data"},
        {"Read('ui\\\\..\\\\x')", "Read: argument 1 is not a file of the data"},
        {"Read('c:x')", "Read: argument 1 is not a file of the data"},
        {"Read(string.rep('a', 65))", "Read: argument 1 is not a file of the data"},
        {"Keep(string.rep('x', 64))", nullptr},
        {"Keep(string.rep('x', 65))", "Keep: argument 1 is a script of 65 bytes, more than 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        LogCapture log(LogCapture::Form::MessageOnly);
        g_put.clear();
        g_opened.clear();
        const bool ran = Data(std::string(c.call) + " After = 1");
        EXPECT_EQ(ran, c.why == nullptr) << log.All();
        if (c.why) {
            EXPECT_EQ(log.Count("Script of bounds.ui, widget W, event on_load refused: "), 1)
                << log.All();
            EXPECT_EQ(log.Count(std::string("refused: ") + (c.why[0] == 'i' ? "" : c.why)), 1)
                << log.All();
            EXPECT_GE(log.Count(c.why), 1) << log.All();
            EXPECT_TRUE(g_put.empty());  // the binding never ran
            EXPECT_TRUE(g_opened.empty());
            EXPECT_TRUE(state_->GetGlobal("After").IsNil());
        }
        ASSERT_TRUE(Data("After = nil"));
    }
    // A typed command is the player's own: no rule applies.
    ASSERT_TRUE(state_->RunString("Put(99) Open('../x')", "=(console)"));
    EXPECT_EQ(g_put.back(), 99.0);
    EXPECT_EQ(g_opened, "../x");
}

TEST_F(CallBoundsTest, ATextIsCutOnAWholeCharacterBeforeTheBindingSeesIt) {
    ASSERT_TRUE(Data("Say('short')"));
    EXPECT_EQ(g_said, "short");
    // Sixteen bytes hold eight two-byte characters; seventeen would split the ninth.
    ASSERT_TRUE(Data("Say(string.rep('\\195\\169', 40))"));
    EXPECT_EQ(g_said.size(), 16u);
    ASSERT_TRUE(Data("Say('a' .. string.rep('\\195\\169', 40))"));
    EXPECT_EQ(g_said, "a\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
    // A huge text: the binding gets the cut one, the run is charged only what is kept.
    ASSERT_TRUE(Data("Say(string.rep('x', 3e6))"));
    EXPECT_EQ(g_said, std::string(16, 'x'));
}

TEST_F(CallBoundsTest, ARunsCallsAndTheThingsAliveAreBounded) {
    {
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_FALSE(Data("for i = 1, 10 do Make() end"));
        EXPECT_EQ(g_made, 3);
        EXPECT_EQ(log.Count("refused: Make: more than 3 calls in one run"), 1) << log.All();
        // A run of its own: three more.
        ASSERT_TRUE(Data("Make() Make() Make()"));
        EXPECT_EQ(g_made, 6);
    }
    {
        LogCapture log(LogCapture::Form::MessageOnly);
        ASSERT_TRUE(Data("Spawn()"));
        ASSERT_TRUE(Data("Spawn()"));
        EXPECT_EQ(luaplus::DataMade::Alive(&kBoundedBindings[7]), 2);
        // Alive across runs: a third waits until one goes.
        EXPECT_FALSE(Data("Spawn()"));
        EXPECT_EQ(log.Count("refused: Spawn: 2 of what it made are alive"), 1) << log.All();
        g_alive.erase(g_alive.begin());
        EXPECT_EQ(luaplus::DataMade::Alive(&kBoundedBindings[7]), 1);
        ASSERT_TRUE(Data("Spawn()"));
        // What a typed command makes is its own: not counted.
        ASSERT_TRUE(state_->RunString("Spawn() Spawn() Spawn()", "=(console)"));
        EXPECT_EQ(luaplus::DataMade::Alive(&kBoundedBindings[7]), 2);
        g_alive.clear();
        EXPECT_EQ(luaplus::DataMade::Alive(&kBoundedBindings[7]), 0);
    }
}

TEST_F(CallBoundsTest, TheMemoryACallKeepsCountsAgainstTheRunsBound) {
    LogCapture log(LogCapture::Form::MessageOnly);
    // A megabyte kept a call, 64 MB the run's bound: the run stops before its hundredth.
    EXPECT_FALSE(Data("for i = 1, 100 do Store('x') N = i end"));
    EXPECT_EQ(log.Count("refused: script used too much memory"), 1) << log.All();
    EXPECT_LT(state_->GetGlobal("N").GetNumber(), 64.0);
    EXPECT_GT(state_->GetGlobal("N").GetNumber(), 50.0);
}

}  // namespace
