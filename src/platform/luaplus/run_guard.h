// Limits of one run of Lua code on a state, checked by a count hook every kCheckInterval
// instructions while a RunGuard lives:
//  - a budget (data files): instructions, the state's memory and seconds; once one is spent the
//    run stops with "script ran too long" ("script used too much memory" for memory). The
//    instructions and the memory decide: the same file passes or fails on any machine. Time is
//    a backstop far above them for work that costs no instructions (library functions, errors
//    caught deep in the stack);
//  - interruption (interactive code): InterruptRuns() makes the next check raise "interrupted".
// On a state with a BlockPool (State::Options::pooled) the memory budget is also the pool's
// limit while the guard lives: the allocation that would pass it fails at once (Lua collects
// and asks once more first), and the run stops at its next check. A function a data state
// refuses (RefuseRun) stops the run in the same way, with its own reason.
// Once stopped, every instruction raises again, so a script cannot catch the error with pcall
// and carry on. The guard replaces the state's hook for its lifetime and puts the previous one
// back. Threads (coroutines) created during the run inherit the hook; guards on one state nest.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include <lua.hpp>

namespace luaplus {

class BlockPool;

// Makes every interruptible run stop at its next check. Safe to call from a signal handler.
void InterruptRuns();

// True once the innermost guard of the state has stopped its run. Message handlers of xpcall
// are not called then: the error is raised inside the hook, where hooks are off, so a handler
// that loops would never be stopped.
bool RunStopped(lua_State* L);

// Stops the run of the innermost guard of the state for `why` (copied) and raises it with the
// position of the calling Lua function; without a guard, only raises. For C functions.
[[noreturn]] void RefuseRun(lua_State* L, const char* why);

struct RunLimits {
    static constexpr long long kUnlimited = -1;
    long long instructions = kUnlimited;
    long long bytes = kUnlimited;  // the state's memory in use, checked with the instructions
    double seconds = kUnlimited;
    bool interruptible = false;
};

class RunGuard {
public:
    // Instructions between two checks.
    static constexpr int kCheckInterval = 1000;

    RunGuard(lua_State* L, const RunLimits& limits);
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    bool RanTooLong() const { return ran_too_long_ || MemoryRefused(); }
    // The run was stopped for its memory (RanTooLong is true too).
    bool UsedTooMuchMemory() const { return too_much_memory_ || MemoryRefused(); }
    bool WasInterrupted() const { return interrupted_; }
    // The run called a function the state refuses (RefuseRun); RefusedFor() says why.
    bool Refused() const { return !refusal_.empty(); }
    const std::string& RefusedFor() const { return refusal_; }

private:
    friend bool RunStopped(lua_State* L);
    friend void RefuseRun(lua_State* L, const char* why);
    bool MemoryRefused() const;

    // Stops the run of the innermost guard of the state for `why` (copied) and raises it with the
    // position of the calling Lua function; without a guard, only raises. For C functions.
    [[noreturn]] void RefuseRun(lua_State* L, const char* why);
    static void Hook(lua_State* L, lua_Debug* ar);
    bool Spent();
    const char* Reason() const;

    lua_State* L_;
    RunLimits limits_;
    long long left_;  // instructions left
    std::chrono::steady_clock::time_point deadline_;
    bool ran_too_long_ = false;
    bool too_much_memory_ = false;
    bool interrupted_ = false;
    std::string refusal_;
    BlockPool* pool_;  // the state's pool, whose limit the memory budget is while the guard lives
    size_t previous_limit_ = 0;
    long long refusals_ = 0;  // the pool's refusals before the run
    RunGuard* previous_;      // the guard this one nests in (same state), if any
    lua_Hook previous_hook_;
    int previous_mask_;
    int previous_count_;
};

}  // namespace luaplus
