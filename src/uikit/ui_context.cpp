/*
 * Hands out one function-local static, built on the first call.
 */
#include "uikit/ui_context.h"

namespace ui {

UIContext& GetUIContext() {
    static UIContext context;
    return context;
}

}  // namespace ui
