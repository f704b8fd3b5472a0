// The OpenGL driver (Mesa's *_dri.so) of a process that runs the program many times: the tests
// and the benchmarks. Each run's window unloads the driver when it goes and the next run loads
// it again, while the libraries the driver brought in (LLVM) and its threads' leftovers stay;
// the program itself loads it once. The harness keeps it loaded from the first run on, so a
// later run starts as the program does and the driver's blocks stay reachable for the leak
// checker (the monkey tool does the same).
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace harness {

// The graphics drivers mapped now: each one's file and load address.
inline std::vector<std::pair<std::string, uintptr_t>> LoadedGraphicsDrivers() {
    std::vector<std::pair<std::string, uintptr_t>> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.size() > 7 && name.compare(name.size() - 7, 7, "_dri.so") == 0)
                static_cast<std::vector<std::pair<std::string, uintptr_t>>*>(data)->emplace_back(
                    name, uintptr_t(info->dlpi_addr));
            return 0;
        },
        &drivers);
    return drivers;
}

// Keeps every graphics driver mapped now loaded until the process ends.
inline void KeepGraphicsDriversLoaded() {
    for (const auto& driver : LoadedGraphicsDrivers())
        ::dlopen(driver.first.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);  // never closed
}

}  // namespace harness
