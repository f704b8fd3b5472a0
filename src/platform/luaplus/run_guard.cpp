#include "platform/luaplus/run_guard.h"

#include <algorithm>
#include <atomic>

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

// Raises `text` with the position of the running function (level 0: inside a hook, level 1 is
// its caller).
[[noreturn]] void Raise(lua_State* L, const char* text) {
    luaL_where(L, 0);
    lua_pushstring(L, text);
    lua_concat(L, 2);
    lua_error(L);
    __builtin_unreachable();
}

}  // namespace

void InterruptRuns() { g_interrupt.store(true, std::memory_order_relaxed); }

bool RunStopped(lua_State* L) {
    const RunGuard* guard = CurrentGuard(L);
    return guard && (guard->ran_too_long_ || guard->interrupted_ || guard->Refused());
}

void RefuseRun(lua_State* L, const char* why) {
    if (RunGuard* guard = CurrentGuard(L)) {
        if (!guard->ran_too_long_ && !guard->interrupted_ && !guard->Refused()) {
            guard->refusal_ = why;
            lua_sethook(L, &RunGuard::Hook, LUA_MASKCOUNT, 1);
        }
    }
    luaL_where(L, 1);
    lua_pushstring(L, why);
    lua_concat(L, 2);
    lua_error(L);
    __builtin_unreachable();
}

RunGuard::RunGuard(lua_State* L, const RunLimits& limits)
    : L_(L),
      limits_(limits),
      left_(limits.instructions),
      pool_(BlockPool::Of(L)),
      previous_(CurrentGuard(L)),
      previous_hook_(lua_gethook(L)),
      previous_mask_(lua_gethookmask(L)),
      previous_count_(lua_gethookcount(L)) {
    if (limits_.seconds >= 0)
        deadline_ = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(limits_.seconds));
    if (limits_.interruptible) g_interrupt.store(false, std::memory_order_relaxed);
    if (pool_) {
        previous_limit_ = pool_->Limit();
        if (limits_.bytes >= 0) pool_->SetLimit(std::min(previous_limit_, size_t(limits_.bytes)));
        refusals_ = pool_->Refusals();
    }
    SetCurrentGuard(L_, this);
    lua_sethook(L_, &RunGuard::Hook, LUA_MASKCOUNT, kCheckInterval);
}

RunGuard::~RunGuard() {
    if (pool_) pool_->SetLimit(previous_limit_);
    SetCurrentGuard(L_, previous_);
    lua_sethook(L_, previous_hook_, previous_mask_, previous_count_);
}

void RunGuard::Hook(lua_State* L, lua_Debug*) {
    RunGuard* guard = CurrentGuard(L);
    if (!guard) return;
    if (guard->ran_too_long_ || guard->interrupted_ || guard->Refused()) {
        // Stopped already: every instruction raises, whatever pcall caught before.
        Raise(L, guard->Reason());
    }
    if (guard->MemoryRefused()) {  // an allocation was refused, and perhaps caught by pcall
        guard->too_much_memory_ = true;
        guard->ran_too_long_ = true;
    } else if (guard->limits_.interruptible &&
               g_interrupt.exchange(false, std::memory_order_relaxed))
        guard->interrupted_ = true;
    else if (guard->Spent())
        guard->ran_too_long_ = true;
    else
        return;
    lua_sethook(L, &RunGuard::Hook, LUA_MASKCOUNT, 1);
    Raise(L, guard->Reason());
}

bool RunGuard::MemoryRefused() const { return pool_ && pool_->Refusals() > refusals_; }

const char* RunGuard::Reason() const {
    if (interrupted_) return "interrupted";
    if (Refused()) return refusal_.c_str();
    return too_much_memory_ || MemoryRefused() ? "script used too much memory"
                                               : "script ran too long";
}

bool RunGuard::Spent() {
    if (limits_.instructions >= 0) {
        left_ -= kCheckInterval;
        if (left_ <= 0) return true;
    }
    if (limits_.bytes >= 0) {
        auto in_use = [this] {
            return (long long)lua_gc(L_, LUA_GCCOUNT, 0) * 1024 + lua_gc(L_, LUA_GCCOUNTB, 0);
        };
        if (in_use() > limits_.bytes) {
            // The count holds garbage not collected yet, as much as the collector's timing
            // left, which depends on what the state did before: only what is still in use
            // decides. From then on the state collects eagerly, so that garbage stays small.
            lua_gc(L_, LUA_GCCOLLECT, 0);
            lua_gc(L_, LUA_GCSETPAUSE, 100);
            if (in_use() > limits_.bytes) {
                too_much_memory_ = true;
                return true;
            }
        }
    }
    return limits_.seconds >= 0 && std::chrono::steady_clock::now() >= deadline_;
}

}  // namespace luaplus
