// The process's own figures from /proc/self/status.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 when unknown.
inline long StatusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    const std::string prefix = std::string(key) + ":";
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return 0;
}

// The same in MiB.
inline double StatusMiB(const char* key) { return double(StatusKiB(key)) / 1024.0; }

}  // namespace bench
