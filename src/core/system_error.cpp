/*
 * Keeps one slot for a platform error and routes each accepted report either to the handler, which
 * empties the slot, or into the slot, where CheckPending finds it and sends it down the same path
 * again. Names and severities come from a table indexed by the code. No lock guards this shared
 * state.
 */
#include "core/system_error.h"

#include "core/log.h"

namespace {

struct ErrorInfo {
    const char* name;
    int severity;
};

// Indexed directly by SystemError::Code, so the rows must keep the enum's order. NONE (19) lies
// past the last row (17) and so reads as "unknown" with severity 0.
const ErrorInfo kErrors[] = {
    {"DISC_NO_DISC", 2},
    {"DISC_WRONG_DISC", 2},
    {"DISC_RETRY_ERROR", 2},
    {"DISC_FATAL_ERROR", 3},
    {"CONTROLLER_ERROR", 0},
    {"CONTROLLER_BATTERY_LOW", 0},
    {"CONTROLLER_CONNECTION_LOST", 0},
    {"CONTROLLER_SIMPLE_PAIRING", 0},
    {"SAVEMEDIA_INSUFFICIENT_SPACE", 1},
    {"SAVEMEDIA_INSUFFICIENT_INODE", 1},
    {"SAVEMEDIA_DATA_CORRUPT", 1},
    {"SAVEMEDIA_BANNER_CORRUPT", 1},
    {"SAVEMEDIA_MEMORY_CORRUPT", 4},
    {"SAVEMEDIA_ERROR_UNKNOWN", 3},
    {"SAVEMEDIA_UPDATE", 0},
    {"SAVEMEDIA_NO_ACCESS", 0},
    {"SAVEMEDIA_INVALID_ACCESS", 0},
    {"ONLINE_NO_SERVER", 0},
};
constexpr int kKnownCodes = int(sizeof(kErrors) / sizeof(kErrors[0]));

}  // namespace

SystemError& SystemError::GetInstance() {
    static SystemError instance;
    return instance;
}

const char* SystemError::GetName(int code) {
    return code >= 0 && code < kKnownCodes ? kErrors[code].name : "unknown";
}

int SystemError::GetSeverity(int code) {
    return code >= 0 && code < kKnownCodes ? kErrors[code].severity : 0;
}

void SystemError::SetHandler(Handler handler, void* user) {
    handler_ = handler;
    user_ = user;
}

bool SystemError::Report(int code) {
    // A handler that calls Report again gets true here, and that inner error is neither logged nor
    // stored.
    if (reporting_) return true;
    reporting_ = true;
    const char* name = GetName(code);
    VT_LOG(MSG_FATAL, "Error encountered : (" << code << ") " << name);
    bool result = true;
    if (handler_) {
        // The handler takes the error: it is no longer pending.
        result = handler_(code, name, GetSeverity(code), user_);
        pending_ = NONE;
    } else {
        pending_ = code;
    }
    reporting_ = false;
    return result;
}

bool SystemError::CheckPending() {
    if (pending_ != NONE) Report(pending_);
    return true;
}
