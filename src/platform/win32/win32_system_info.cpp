#include "platform/win32/win32_system_info.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <vector>

#include "platform/win32/win32_folders.h"

namespace win32 {

namespace {

std::string OsVersion() {
    struct utsname u;
    if (uname(&u) != 0) return "Unknown OS";
    return std::string(u.sysname) + " " + u.release;
}

bool NetworkPresent() {
    std::vector<std::string> names;
    ListFolder("/sys/class/net", names);
    for (const std::string& name : names)
        if (name != "." && name != ".." && name != "lo") return true;
    return false;
}

}  // namespace

SystemFacts GetSystemFacts() {
    SystemFacts facts;
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    facts.processor_count = cpus > 0 ? int(cpus) : 1;
#if defined(__x86_64__)
    facts.processor_type = kProcessorAmd64;
#elif defined(__i386__)
    facts.processor_type = kProcessorIntel586;
#endif
    facts.os_version = OsVersion();
    facts.network = NetworkPresent();
    struct sysinfo si = {};
    if (sysinfo(&si) == 0) {
        const std::uint64_t unit = si.mem_unit ? si.mem_unit : 1;
        facts.memory_known = true;
        facts.total_ram = std::uint64_t(si.totalram) * unit;
        facts.free_ram = std::uint64_t(si.freeram) * unit;
        facts.total_swap = std::uint64_t(si.totalswap) * unit;
        facts.free_swap = std::uint64_t(si.freeswap) * unit;
    }
    return facts;
}

}  // namespace win32
