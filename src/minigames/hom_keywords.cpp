/*
 * One plain global pointer backs both functions, so the last store set wins.
 */
#include "minigames/hom_keywords.h"

namespace hom {

namespace {
HOMKeywordStore* g_store = nullptr;
}

HOMKeywordStore* GetKeywordStore() { return g_store; }
void SetKeywordStore(HOMKeywordStore* store) { g_store = store; }

}  // namespace hom
