// The test process's resident memory, as the system counts it.
#pragma once

#include <unistd.h>

#include <fstream>

namespace vt_test {

inline long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace vt_test
