// Facts about the machine for the start-up log, as the system's GetSystemInfo,
// GlobalMemoryStatus and GetVersionEx give them: processors, operating system, network, memory.
#pragma once

#include <cstdint>
#include <string>

namespace win32 {

// The processor type codes of the system's processor information.
constexpr int kProcessorAmd64 = 8664;
constexpr int kProcessorIntel386 = 386;
constexpr int kProcessorIntel486 = 486;
constexpr int kProcessorIntel586 = 586;
constexpr int kProcessorUnknown = 0;

// The platform ids of the system's version information: the two of the original system, and
// this layer's own for Linux.
constexpr std::uint32_t kPlatformWindows = 1;
constexpr std::uint32_t kPlatformWindowsNT = 2;
constexpr std::uint32_t kPlatformLinux = 0x4C;

// The operating system's version, as the system's version query gives it. On Linux: the
// kernel's release numbers ("6.1.0-18-amd64" gives 6, 1, 0).
struct OsVersion {
    std::uint32_t platform = kPlatformLinux;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::uint32_t suite_mask = 0;
};

// The processor type code of a machine name as uname gives it ("x86_64", "i686", ...).
int ProcessorTypeFromMachine(const std::string& machine);
// The version numbers at the start of a kernel release text ("6.1.0-18-amd64").
OsVersion LinuxVersionFromRelease(const std::string& release);

struct SystemFacts {
    int processor_count = 1;
    int processor_type = kProcessorUnknown;  // of the machine the program runs on
    OsVersion os;
    bool network = false;  // a network interface other than loopback exists
    bool memory_known = false;
    std::uint64_t total_ram = 0;  // bytes
    std::uint64_t free_ram = 0;
    std::uint64_t total_swap = 0;
    std::uint64_t free_swap = 0;
};

SystemFacts GetSystemFacts();

}  // namespace win32
