/*
 * Holds a non-blocking exclusive flock on a file named after the key. The open descriptor carries
 * the lock, so fd_ is set only once the lock is taken, and Release gives up both.
 */
#include "platform/win32/win32_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace win32 {

InstanceLock::Result InstanceLock::Acquire(const std::string& folder, const std::string& key) {
    // Drops a lock already held, so its descriptor is not lost when fd_ is overwritten.
    Release();
    error_.clear();
    std::string name;
    for (char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        // Replacing every other byte, '/' included, keeps the file inside `folder`: "a/b c"
        // becomes "a_b_c".
        name.push_back(plain ? c : '_');
    }
    if (name.empty()) name = "instance";
    path_ = folder;
    if (!path_.empty() && path_.back() != '/') path_.push_back('/');
    path_ += name + ".lock";

    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = "cannot open " + path_ + ": " + std::strerror(errno);
        return Result::Error;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first because close may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error_ = "held by another copy: " + path_;
            return Result::HeldElsewhere;
        }
        error_ = "cannot lock " + path_ + ": " + std::strerror(err);
        return Result::Error;
    }
    fd_ = fd;
    return Result::Acquired;
}

void InstanceLock::Release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace win32
