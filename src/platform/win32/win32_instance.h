// Single-instance lock: an exclusive flock on "<key>.lock" in a folder (the save folder). A
// second copy of the program fails to take it while the first holds it; the lock goes with
// the holder (Release, destruction or the process ending).
#pragma once

#include <string>

namespace win32 {

class InstanceLock {
public:
    enum class Result { Acquired, HeldElsewhere, Error };

    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // `folder` ends with '/' or not; `key` is the product name (characters other than letters,
    // digits, '-' and '_' become '_').
    Result Acquire(const std::string& folder, const std::string& key);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    const std::string& ErrorText() const { return error_; }

private:
    int fd_ = -1;
    std::string path_;
    std::string error_;
};

}  // namespace win32
