// System error reports: platform-level errors (disc, controller, save medium, online service)
// that a platform layer detects and the game shows to the player. At most one error is pending;
// a handler, when installed, takes reports; without one the code stays pending and is reported
// again at every check.
#pragma once

class SystemError {
public:
    enum Code {
        DISC_NO_DISC = 0,
        DISC_WRONG_DISC = 1,
        DISC_RETRY_ERROR = 2,
        DISC_FATAL_ERROR = 3,
        CONTROLLER_ERROR = 4,
        CONTROLLER_BATTERY_LOW = 5,
        CONTROLLER_CONNECTION_LOST = 6,
        CONTROLLER_SIMPLE_PAIRING = 7,
        SAVEMEDIA_INSUFFICIENT_SPACE = 8,
        SAVEMEDIA_INSUFFICIENT_INODE = 9,
        SAVEMEDIA_DATA_CORRUPT = 10,
        SAVEMEDIA_BANNER_CORRUPT = 11,
        SAVEMEDIA_MEMORY_CORRUPT = 12,
        SAVEMEDIA_ERROR_UNKNOWN = 13,
        SAVEMEDIA_UPDATE = 14,
        SAVEMEDIA_NO_ACCESS = 15,
        SAVEMEDIA_INVALID_ACCESS = 16,
        ONLINE_NO_SERVER = 17,
        NONE = 19,  // no pending error
    };

    // Receives a report: code, name, severity class, user data; its result is Report's.
    using Handler = bool (*)(int code, const char* name, int severity, void* user);

    static SystemError& GetInstance();

    SystemError() = default;

    // Logs the error at MSG_FATAL and hands it to the handler, or keeps it pending when there
    // is none. A report made while another is in progress returns true at once.
    bool Report(int code);
    // Reports the pending error again, if any. Returns true.
    bool CheckPending();

    void SetHandler(Handler handler, void* user);
    int GetPending() const { return pending_; }
    void ClearPending() { pending_ = NONE; }

    // Name and severity class of a code ("unknown" and 0 for codes outside the table).
    static const char* GetName(int code);
    static int GetSeverity(int code);

private:
    Handler handler_ = nullptr;
    void* user_ = nullptr;
    bool reporting_ = false;
    int pending_ = NONE;
};
