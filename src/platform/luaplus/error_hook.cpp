#include "platform/luaplus/error_hook.h"

#include <utility>

namespace luaplus {
namespace {

ErrorHook& Hook() {
    static ErrorHook hook;
    return hook;
}

}  // namespace

void SetErrorHook(ErrorHook hook) { Hook() = std::move(hook); }

void ReportError(const char* text) {
    if (!text) return;
    ErrorHook& hook = Hook();
    if (!hook) return;
    try {
        hook(text);
    } catch (...) {
        // The hook is called from inside Lua: nothing may propagate through it.
    }
}

}  // namespace luaplus
