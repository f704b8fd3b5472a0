// Particle effects of huge groups: an effect file's first group copied into 256 groups of
// 100,000 particles, 25.6 million slots a copy were they all made at load. The reader cuts such
// a file to its bound (100,000 slots a file) and tells it in one line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/archive_files.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace vt_test {

// The effect file's text with its first group copied into 256 groups of 100,000.
inline std::string WithHugeGroups(const std::string& effect) {
    return effect +
           "\nlocal first = Part2D[1]\n"
           "for i = 1, 256 do\n"
           "   local group = {}\n"
           "   for key, value in pairs(first) do group[key] = value end\n"
           "   group.MaxC = 100000\n"
           "   Part2D[i] = group\n"
           "end\n";
}

// The demo's own effects (names in the archive), each with huge groups, put into the archive of
// the environment's data folder; before the program starts (under ASSERT_NO_FATAL_FAILURE).
inline void PutHugeEffectsInArchive(const harness::ShellEnvironment& env,
                                    const std::vector<std::string>& effects) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& effect : effects) {
        const std::string own = ReadFile(VT_SOURCE_DIR "/data/" + effect);
        EXPECT_FALSE(own.empty()) << effect;
        files.emplace_back(effect, WithHugeGroups(own));
    }
    ASSERT_NO_FATAL_FAILURE(PutInArchive(env, files));
}

// How many lines of `log` tell that the effect of huge groups was cut to its bound.
inline int HugeGroupsCutLines(const std::vector<std::string>& log, const std::string& effect) {
    const std::string told = effect +
                             ": the groups' MaxC add up to 25600000, more than 100000 a file: the "
                             "rows from 2 on get none";
    int n = 0;
    for (const std::string& line : log) n += line.find(told) != std::string::npos;
    return n;
}

}  // namespace vt_test
