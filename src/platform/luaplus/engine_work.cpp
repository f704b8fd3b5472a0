#include "platform/luaplus/engine_work.h"

#include "platform/luaplus/frame_share.h"
#include "platform/luaplus/run_account.h"
#include "platform/luaplus/run_guard.h"

namespace luaplus {

bool TakeWork(long long units) {
    const long long work = FrameShare::Work();
    if (FrameShare::Loading() && work > 0 && work + units > FrameShare::kUnits)
        FrameShare::Present();
    return ChargeWork(units);
}

bool TakeWorkOrWait(long long units, bool present) {
    if (RunsInterrupted()) return false;
    const RunAccount* account = CurrentRunAccount();
    if (account && (account->Interrupted() || (account->Bounded() && account->UnitsLeft() < units)))
        return false;
    if (!FrameShare::Takes(units)) return false;
    // Where no picture may come first, a piece starts while the frame's work leaves room for it,
    // or is still below a quarter of the share (a piece larger than the share would wait for
    // ever otherwise).
    const long long work = FrameShare::Work();
    if (FrameShare::Framed() && (!present || !FrameShare::Loading()) &&
        work + units > FrameShare::kUnits && work >= FrameShare::kStartUnits)
        return false;
    return present ? TakeWork(units) : ChargeWork(units);
}

}  // namespace luaplus
