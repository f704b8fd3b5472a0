/*
 * Reads constants by key, handing over each key's default; ConstantInt drops the fraction, so 2.9
 * becomes 2.
 */
#include "game/data/oxr_constants.h"

#include "game/data/oxr_tables.h"

namespace oxr {

float ConstantValue(const OXRConstantKey& constant) {
    return OXRConstants::GetInstance().GetValue(constant.key, constant.def);
}

int ConstantInt(const OXRConstantKey& constant) { return int(ConstantValue(constant)); }

}  // namespace oxr
