#include "platform/luaplus/run_guard.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/luaplus/block_pool.h"

namespace luaplus {
namespace {

std::atomic<bool> g_interrupt{false};
static_assert(std::atomic<bool>::is_always_lock_free, "used from signal handlers");

// Registry key of the innermost guard of a state.
const char kGuardKey = 0;

RunGuard* CurrentGuard(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kGuardKey);
    auto* guard = static_cast<RunGuard*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return guard;
}

void SetCurrentGuard(lua_State* L, RunGuard* guard) {
    if (guard)
        lua_pushlightuserdata(L, guard);
    else
        lua_pushnil(L);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kGuardKey);
}

// Raises `text` with the position of the function at `level` (luaL_where: in a hook, 0 is the
// running Lua function; in a C function, 1 is its Lua caller).
[[noreturn]] void Raise(lua_State* L, int level, const char* text) {
    luaL_where(L, level);
    lua_pushstring(L, text);
    lua_concat(L, 2);
    lua_error(L);
    __builtin_unreachable();
}

// Bytes the pool may let a run allocate for `units` of work.
size_t AllowanceFor(long long units) {
    if (units <= 0) return 0;
    if (size_t(units) >= (BlockPool::kNoLimit - 1) / size_t(kBytesPerUnit))
        return BlockPool::kNoLimit - 1;
    return size_t(units) * size_t(kBytesPerUnit);
}

// Below this many bytes of large blocks the hook keeps its full interval; above, the interval
// shrinks in proportion, so the longest stretch between two checks stays about what comparing
// this many bytes a thousand times takes.
constexpr size_t kQuietLargeBytes = size_t(256) << 10;
constexpr int kShortestInterval = 4;

}  // namespace

void InterruptRuns() { g_interrupt.store(true, std::memory_order_relaxed); }

void ClearInterrupt() { g_interrupt.store(false, std::memory_order_relaxed); }

bool RunsInterrupted() { return g_interrupt.load(std::memory_order_relaxed); }

bool RunStopped(lua_State* L) {
    const RunGuard* guard = CurrentGuard(L);
    return guard && guard->Stopped();
}

void RefuseRun(lua_State* L, const char* why) {
    if (RunGuard* guard = CurrentGuard(L)) {
        if (!guard->Stopped()) {
            std::snprintf(guard->refusal_, sizeof(guard->refusal_), "%s",
                          why && *why ? why : "refused");
            lua_sethook(L, &RunGuard::Hook, LUA_MASKCOUNT, 1);
        }
    }
    Raise(L, 1, why);
}

void RefuseUnavailable(lua_State* L, const char* what) {
    lua_pushfstring(L, "%s is not available to data files", what);
    RefuseRun(L, lua_tostring(L, -1));
}

bool ChargeWork(long long units) {
    if (RunsInterrupted()) return false;
    units = std::max(units, 0LL);
    FrameShare::PresentIfDue();
    RunAccount* account = CurrentRunAccount();
    if (account && account->Interrupted()) return false;
    // Refused work spends what it found short, so that a run going on stops at its next check.
    if (account && account->Bounded() && account->UnitsLeft() < units) {
        account->Charge(std::max(account->UnitsLeft(), 0LL));
        return false;
    }
    if (!FrameShare::Takes(units)) {
        FrameShare::Charge(units);
        return false;
    }
    if (account) account->Charge(units);
    FrameShare::Charge(units);
    return true;
}

void ChargeRun(lua_State* L, long long units) {
    if (RunGuard* guard = CurrentGuard(L)) guard->Check(L, std::max(units, 0LL), 1, units <= 0);
}

RunGuard::RunGuard(lua_State* L, const RunLimits& limits)
    : L_(L),
      limits_(limits),
      pool_(BlockPool::Of(L)),
      previous_(CurrentGuard(L)),
      previous_hook_(lua_gethook(L)),
      previous_mask_(lua_gethookmask(L)),
      previous_count_(lua_gethookcount(L)),
      mask_(LUA_MASKCOUNT | (limits.call_gate ? LUA_MASKCALL : 0)) {
    if (limits_.instructions >= 0 || limits_.seconds >= 0) {
        scope_ = std::make_unique<AccountScope>(limits_.instructions, limits_.seconds);
        account_ = scope_->Account();
        account_->Start();
    }
    if (limits_.framed) FrameShare::RunStarts(limits_.pot);
    // Noted before the pool's limit is lowered: the registry's entry may need memory.
    SetCurrentGuard(L_, this);
    if (pool_) {
        previous_limit_ = pool_->Limit();
        if (limits_.bytes >= 0) pool_->SetLimit(std::min(previous_limit_, size_t(limits_.bytes)));
        previous_string_bound_ = pool_->StringBound();
        previous_block_bound_ = pool_->BlockBound();
        auto within = [](size_t previous, long long bound) {
            return bound >= 0 ? std::min(previous, size_t(bound)) : previous;
        };
        pool_->SetBounds(within(previous_string_bound_, limits_.string_bound),
                         within(previous_block_bound_, limits_.block_bound));
        refusals_ = pool_->Refusals();
        previous_allowance_ = pool_->Allowance();
        work_refusals_ = pool_->WorkRefusals();
        allowance_ = account_ && account_->Bounded() ? AllowanceFor(account_->UnitsLeft())
                                                     : BlockPool::kNoLimit;
        pool_->SetAllowance(allowance_);
        previous_listener_ = pool_->LongStringListener();
        previous_listener_user_ = pool_->LongStringUser();
        pool_->SetLongStringListener(&RunGuard::OnLongString, this);
    }
    lua_sethook(L_, &RunGuard::Hook, mask_, Interval());
}

RunGuard::~RunGuard() {
    if (pool_) {
        CountAllocations();
        pool_->SetLimit(previous_limit_);
        pool_->SetBounds(previous_string_bound_, previous_block_bound_);
        pool_->SetAllowance(previous_allowance_);
        pool_->SetLongStringListener(previous_listener_, previous_listener_user_);
    }
    if (limits_.framed) FrameShare::RunEnds();
    if (account_) {
        // A run stopped for its budget or interrupted ends its account for every other run.
        if (interrupted_) account_->Interrupt();
        account_->Stop();
    }
    SetCurrentGuard(L_, previous_);
    lua_sethook(L_, previous_hook_, previous_mask_, previous_count_);
}

void RunGuard::Hook(lua_State* L, lua_Debug* ar) {
    RunGuard* guard = CurrentGuard(L);
    if (!guard) return;
    if (ar->event == LUA_HOOKCALL || ar->event == LUA_HOOKTAILCALL) {
        if (guard->Stopped()) Raise(L, 1, guard->Reason());
        if (guard->limits_.call_gate) guard->limits_.call_gate(L, ar);
        return;
    }
    const int count = lua_gethookcount(L);
    guard->Check(L, count * guard->UnitsPerInstruction(), 0, true);
    const int interval = guard->Interval();
    if (interval != count) lua_sethook(L, &RunGuard::Hook, guard->mask_, interval);
}

void RunGuard::Check(lua_State* L, long long units, int where, bool read_clock) {
    if (!Stopped()) {
        Charge(units);
        since_clock_ += units;
        if (MemoryRefused()) {  // an allocation was refused, and perhaps caught by pcall
            too_much_memory_ = true;
            ran_too_long_ = true;
        } else if (WorkRefused()) {
            ran_too_long_ = true;
        } else if ((limits_.interruptible && g_interrupt.load(std::memory_order_relaxed)) ||
                   (account_ && account_->Interrupted())) {
            interrupted_ = true;
            if (account_) account_->Interrupt();
        } else if (Spent(read_clock || since_clock_ >= kCheckInterval)) {
            ran_too_long_ = true;
        } else {
            return;
        }
        // Stopped: every instruction raises, whatever pcall caught before; the messages
        // raised need memory, work no longer counts.
        lua_sethook(L, &RunGuard::Hook, LUA_MASKCOUNT, 1);
        if (pool_) pool_->SetAllowance(BlockPool::kNoLimit);
    }
    Raise(L, where, Reason());
}

bool RunGuard::MemoryRefused() const { return pool_ && pool_->Refusals() > refusals_; }

bool RunGuard::WorkRefused() const { return pool_ && pool_->WorkRefusals() > work_refusals_; }

const char* RunGuard::Reason() const {
    if (interrupted_) return "interrupted";
    if (Refused()) return refusal_;
    if (too_much_memory_ || MemoryRefused()) return "script used too much memory";
    return frame_spent_ ? "script ran too long for one frame" : "script ran too long";
}

void RunGuard::CountAllocations() {
    if (!pool_ || !account_ || !account_->Bounded()) return;
    const size_t now = pool_->Allowance();
    const size_t used = allowance_ > now ? allowance_ - now : 0;
    Charge((long long)(used / kBytesPerUnit));
    // The bytes short of a whole unit count toward the next one.
    const size_t part = used % kBytesPerUnit;
    allowance_ = AllowanceFor(account_->UnitsLeft());
    allowance_ = allowance_ > part ? allowance_ - part : 0;
    pool_->SetAllowance(allowance_);
}

void RunGuard::Charge(long long units) {
    if (account_) account_->Charge(units);
    if (limits_.framed) FrameShare::Charge(units);
}

bool RunGuard::FrameSpent() {
    if (!limits_.framed) return false;
    // While the engine loads, a loading picture comes whenever one is due.
    FrameShare::PresentIfDue();
    if (!FrameShare::Spent()) return false;
    // While the engine loads, the loading picture is shown and the run goes on.
    const long long frames = FrameShare::Frames();
    if (FrameShare::Present() && FrameShare::Frames() != frames) return FrameSpent();
    frame_spent_ = true;
    return true;
}

int RunGuard::Interval() const {
    const size_t large = pool_ ? pool_->LargeBytes() : 0;
    long long interval = kCheckInterval;
    if (large > kQuietLargeBytes) interval = (long long)(kCheckInterval * kQuietLargeBytes / large);
    // A check charges about what a quiet interval of comparisons reads, at most.
    interval = std::min(interval, kCheckInterval * kCheckInterval / UnitsPerInstruction());
    return int(std::max<long long>(kShortestInterval, interval));
}

long long RunGuard::UnitsPerInstruction() const {
    const long long compared = pool_ ? (long long)pool_->SecondLongestString() : 0;
    return 1 + compared / kComparedBytesPerUnit;
}

void RunGuard::OnLongString(void* user) {
    auto* guard = static_cast<RunGuard*>(user);
    if (!guard->Stopped()) lua_sethook(guard->L_, &RunGuard::Hook, guard->mask_, kShortestInterval);
}

bool RunGuard::Spent(bool read_clock) {
    CountAllocations();
    const bool bounded = account_ && account_->Bounded();
    if (bounded && account_->UnitsLeft() <= 0) return true;
    if (limits_.bytes >= 0) {
        // The state's bytes, and what the engine keeps for the account's runs.
        const long long engine_held = account_ ? account_->HeldBytes() : 0;
        auto in_use = [this, engine_held] {
            return (long long)lua_gc(L_, LUA_GCCOUNT, 0) * 1024 + lua_gc(L_, LUA_GCCOUNTB, 0) +
                   engine_held;
        };
        if (in_use() > limits_.bytes) {
            // The count holds garbage not collected yet, as much as the collector's timing
            // left, which depends on what the state did before: only what is still in use
            // decides. From then on the state collects eagerly, so that garbage stays small.
            // The collection walks what is in use: work, as Lua's own after a refusal.
            lua_gc(L_, LUA_GCCOLLECT, 0);
            lua_gc(L_, LUA_GCSETPAUSE, 100);
            const long long kept = in_use();
            Charge(kept / kBytesPerUnit);
            if (kept > limits_.bytes) {
                too_much_memory_ = true;
                return true;
            }
            if (bounded && account_->UnitsLeft() <= 0) return true;
        }
    }
    if (FrameSpent()) return true;
    if (!read_clock) return false;
    if (!account_) return false;
    since_clock_ = 0;
    return account_->CpuSpent();
}

}  // namespace luaplus
