// Limits of one run of Lua code on a state, checked by a count hook while a RunGuard lives:
//  - a budget (data): work and seconds of CPU time, drawn from the thread's current account
//    (run_account.h), which the runs nested in the run (on any state of the thread) and the
//    scripts it schedules share; and the state's memory. Once one is spent the run stops with
//    "script ran too long" ("script used too much memory" for memory). Work is counted in units
//    of one VM instruction (prices in run_prices.h): the instructions themselves, what library
//    functions touch (ChargeRun: bytes, elements, comparisons, source text compiled), calls
//    into the engine and, on a pooled state, the bytes allocated (kBytesPerUnit each). Work and
//    memory decide, so the same file passes or fails on any machine; the thread's CPU time is a
//    backstop for what no count sees (long strings compared in one instruction), looked at with
//    the checks and inside costly calls: it does not grow with the machine's load;
//  - interruption: InterruptRuns() makes every interruptible run stop at its next check, and
//    every one started later (the program is quitting); its account's other runs stop too;
//  - a gate (data on a full state): a function told of every call the run makes, which may
//    refuse it (RefuseRun) or charge it.
// On a state with a BlockPool (State::Options::pooled) the memory budget is also the pool's
// limit while the guard lives: the allocation that would pass it fails at once (Lua collects
// and asks once more first), and the run stops at its next check; an allocation past the work
// left is refused the same way and stops the run as "script ran too long". A function a data
// state refuses (RefuseRun) stops the run in the same way, with its own reason. An error that
// pcall, xpcall, coroutine.resume or dofile caught in a stopped run raises again as they return.
// Once stopped, every instruction raises again, so a script cannot catch the error with pcall
// and carry on. The guard replaces the state's hook for its lifetime and puts the previous one
// back. Threads (coroutines) created during the run inherit the hook; guards on one state nest.
// The hook fires every kCheckInterval instructions, more often while the state holds large
// blocks (BlockPool::LargeBytes), so that no stretch between two checks takes long.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <lua.hpp>

#include "platform/luaplus/block_pool.h"
#include "platform/luaplus/frame_share.h"
#include "platform/luaplus/run_account.h"
#include "platform/luaplus/run_prices.h"

namespace luaplus {

// Makes every interruptible run stop at its next check, and every one started later: the
// program is on its way out. Safe to call from a signal handler.
void InterruptRuns();
// Forgets an interruption (a new program run in the same process, tests).
void ClearInterrupt();
bool RunsInterrupted();

// True once the innermost guard of the state has stopped its run. Message handlers of xpcall
// are not called then: the error is raised inside the hook, where hooks are off, so a handler
// that loops would never be stopped.
bool RunStopped(lua_State* L);

// Stops the run of the innermost guard of the state for `why` (copied) and raises it with the
// position of the calling Lua function; without a guard, only raises. For C functions.
[[noreturn]] void RefuseRun(lua_State* L, const char* why);

// Refuses what data tried, as RefuseRun does: "<what> is not available to data files" ("io",
// "setting Vec2.__finalize", "Vec2:__add"). The one place that sentence is written.
[[noreturn]] void RefuseUnavailable(lua_State* L, const char* what);

// Charges `units` of work to the run of the innermost guard of the state and checks it as the
// hook does: memory refused, work or memory spent, interruption, and the deadline (read once
// enough units came since it was last read; ChargeRun(L, 0) always reads it). Raises (with the
// position of the calling Lua function) when the run stops or had stopped; without a guard,
// does nothing. For C functions about to do work in proportion to their input, before they do
// it, and inside long loops; nothing with a destructor may be alive in the caller's frame.
void ChargeRun(lua_State* L, long long units);

// Work the engine is about to do for the scripts (a picture decoded, glyphs rasterised, widgets
// made, a text laid out, log written), in units (run_prices.h), charged before it starts: to the
// current account (the run's, or the file's being loaded) and to the frame's work. While the
// engine loads, the loading picture is shown first when the frame's work is due one. False when
// the work must not be done: the program is quitting, the current account is interrupted or has
// fewer units left, or (in the game's frames) the share of the framed run going on has; the
// engine then leaves the piece out and says so, and a run going on stops at its next check.
bool ChargeWork(long long units);

struct RunLimits {
    static constexpr long long kUnlimited = -1;
    // Units of work and CPU seconds: the figures of the account made for the run when the
    // thread has none current; a run inside another's account draws on that one.
    long long instructions = kUnlimited;
    double seconds = kUnlimited;
    long long bytes = kUnlimited;  // the state's memory in use, checked with the work
    // The largest string, and the largest other block (a table's part, a buffer), the run may
    // make on a pooled state: what one instruction works on; kUnlimited: any.
    long long string_bound = kUnlimited;
    long long block_bound = kUnlimited;
    bool interruptible = false;
    // Draws on a share of the frame's work too (FrameShare): data's or the engine's.
    bool framed = false;
    FrameShare::Pot pot = FrameShare::Pot::kData;
    // Told of every call the run makes (a Lua or C function called from Lua or C), before it
    // runs; may refuse (RefuseRun) or charge (ChargeRun) it.
    lua_Hook call_gate = nullptr;
};

class RunGuard {
public:
    // Instructions between two checks while the state holds few large blocks.
    static constexpr int kCheckInterval = 1000;

    RunGuard(lua_State* L, const RunLimits& limits);
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    bool RanTooLong() const { return ran_too_long_ || MemoryRefused() || WorkRefused(); }
    // The account the run draws on (null for a run without a budget).
    const std::shared_ptr<RunAccount>& Account() const { return account_; }
    // The run was stopped for its memory (RanTooLong is true too).
    bool UsedTooMuchMemory() const { return too_much_memory_ || MemoryRefused(); }
    bool WasInterrupted() const { return interrupted_; }
    // The run called a function the state refuses (RefuseRun); RefusedFor() says why.
    bool Refused() const { return refusal_[0] != '\0'; }
    std::string RefusedFor() const { return refusal_; }
    // Why the run stopped, once it did: "interrupted", a refusal's reason, "script used too much
    // memory", "script ran too long for one frame" or "script ran too long".
    const char* StopReason() const { return Reason(); }

private:
    friend bool RunStopped(lua_State* L);
    friend void RefuseRun(lua_State* L, const char* why);
    friend void ChargeRun(lua_State* L, long long units);
    bool MemoryRefused() const;
    bool WorkRefused() const;
    bool Stopped() const { return ran_too_long_ || interrupted_ || Refused(); }

    static void Hook(lua_State* L, lua_Debug* ar);
    // Charges `units`, looks at everything that stops the run; raises (where: luaL_where's
    // level) when it stops or had stopped.
    void Check(lua_State* L, long long units, int where, bool read_clock);
    // Turns the bytes the pool let the run allocate since the last call into units.
    void CountAllocations();
    bool Spent(bool read_clock);
    // Charges `units` to the account and, framed, to the frame's share.
    void Charge(long long units);
    // Whether the frame's share is spent, once the loading picture (if the engine loads) did
    // not start a new one.
    bool FrameSpent();
    // Instructions between two checks for what the state holds now.
    int Interval() const;
    // Units an instruction costs now: one, and what comparing the two longest strings reads.
    long long UnitsPerInstruction() const;
    // A long string was made (BlockPool's listener): the next check comes soon, so that the
    // comparisons it allows are charged from about where they begin.
    static void OnLongString(void* guard);
    const char* Reason() const;

    lua_State* L_;
    RunLimits limits_;
    std::unique_ptr<AccountScope> scope_;  // the account current while the run lasts
    std::shared_ptr<RunAccount> account_;
    bool frame_spent_ = false;
    long long since_clock_ = 0;  // units charged since the clock was last looked at
    bool ran_too_long_ = false;
    bool too_much_memory_ = false;
    bool interrupted_ = false;
    // Why RefuseRun stopped the run (cut to fit): no allocation where Lua raises.
    char refusal_[160] = {};
    BlockPool* pool_;  // the state's pool, whose limit the memory budget is while the guard lives
    size_t previous_limit_ = 0;
    size_t previous_allowance_ = 0;
    size_t previous_string_bound_ = 0;
    size_t previous_block_bound_ = 0;
    BlockPool::Listener previous_listener_ = nullptr;
    void* previous_listener_user_ = nullptr;
    size_t allowance_ = 0;         // the work in bytes last given to the pool
    long long refusals_ = 0;       // the pool's refusals before the run
    long long work_refusals_ = 0;  // and of work
    RunGuard* previous_;           // the guard this one nests in (same state), if any
    lua_Hook previous_hook_;
    int previous_mask_;
    int previous_count_;
    int mask_;  // the hook's events while the run goes on
};

}  // namespace luaplus
