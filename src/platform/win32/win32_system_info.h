// Facts about the machine for the start-up log, as the system's GetSystemInfo,
// GlobalMemoryStatus and GetVersionEx give them: processors, operating system, network, memory.
#pragma once

#include <cstdint>
#include <string>

namespace win32 {

// The processor type codes of the system's processor information.
constexpr int kProcessorAmd64 = 8664;
constexpr int kProcessorIntel586 = 586;
constexpr int kProcessorUnknown = 0;

struct SystemFacts {
    int processor_count = 1;
    int processor_type = kProcessorUnknown;
    std::string os_version;  // kernel name and release, "Unknown OS" when unknown
    bool network = false;    // a network interface other than loopback exists
    bool memory_known = false;
    std::uint64_t total_ram = 0;  // bytes
    std::uint64_t free_ram = 0;
    std::uint64_t total_swap = 0;
    std::uint64_t free_swap = 0;
};

SystemFacts GetSystemFacts();

}  // namespace win32
