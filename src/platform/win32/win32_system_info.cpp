/*
 * Fills a SystemFacts from the Linux sources: sysconf, uname, the interface names under
 * /sys/class/net, and sysinfo. GetSystemFacts asks each source separately, and a query that fails
 * leaves the defaults of SystemFacts in place, so callers get no error result. The two translation
 * functions work only on the text they are given.
 */
#include "platform/win32/win32_system_info.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <vector>

#include "platform/win32/win32_folders.h"

namespace win32 {

namespace {

bool NetworkPresent() {
    std::vector<std::string> names;
    ListFolder("/sys/class/net", names);
    for (const std::string& name : names)
        if (name != "." && name != ".." && name != "lo") return true;
    return false;
}

}  // namespace

int ProcessorTypeFromMachine(const std::string& machine) {
    if (machine == "x86_64" || machine == "amd64") return kProcessorAmd64;
    if (machine == "i386") return kProcessorIntel386;
    if (machine == "i486") return kProcessorIntel486;
    // The Pentium and every later 32-bit x86 report the Pentium's code.
    if (machine == "i586" || machine == "i686") return kProcessorIntel586;
    return kProcessorUnknown;
}

// Parsing stops at the first text that does not fit and leaves the remaining numbers 0: "6.1-rc2"
// gives 6, 1, 0.
OsVersion LinuxVersionFromRelease(const std::string& release) {
    OsVersion v;
    std::uint32_t* parts[] = {&v.major, &v.minor, &v.build};
    size_t at = 0;
    for (std::uint32_t* part : parts) {
        if (at >= release.size() || release[at] < '0' || release[at] > '9') break;
        std::uint32_t n = 0;
        // The bound is tested before each digit, so a number takes at most six digits and cannot
        // overflow 32 bits.
        while (at < release.size() && release[at] >= '0' && release[at] <= '9' && n < 100000)
            n = n * 10 + std::uint32_t(release[at++] - '0');
        *part = n;
        if (at >= release.size() || release[at] != '.') break;
        ++at;
    }
    return v;
}

SystemFacts GetSystemFacts() {
    SystemFacts facts;
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    facts.processor_count = cpus > 0 ? int(cpus) : 1;
    struct utsname u;
    if (uname(&u) == 0) {
        facts.processor_type = ProcessorTypeFromMachine(u.machine);
        facts.os = LinuxVersionFromRelease(u.release);
    }
    facts.network = NetworkPresent();
    struct sysinfo si = {};
    if (sysinfo(&si) == 0) {
        // The sizes below count units of this many bytes. They are widened to 64 bits before
        // multiplying, so that the product does not wrap where long has 32 bits.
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
