// Helpers shared by the core tests: a temporary folder, whole-file reads and writes, and a
// capture of the engine log's messages.
#pragma once

#include "core/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testutil {

// A new folder whose path is lower case (the file system warns about upper-case paths).
inline std::string MakeTempDir(const char* tag) {
    static int counter = 0;
    for (;;) {
        std::string dir = "/tmp/vt_" + std::string(tag) + "_" + std::to_string(getpid()) + "_" +
                          std::to_string(counter++);
        if (::mkdir(dir.c_str(), 0700) == 0) return dir;
        if (errno != EEXIST) {
            ADD_FAILURE() << "cannot create " << dir;
            return dir;
        }
    }
}

inline void RemoveTree(const std::string& dir) {
    if (!dir.empty()) std::system(("rm -rf '" + dir + "'").c_str());
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteAll(const std::string& path, const std::string& data) {
    std::string dir = path.substr(0, path.rfind('/'));
    std::system(("mkdir -p '" + dir + "'").c_str());
    std::ofstream(path, std::ios::binary) << data;
}

inline bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Collects every message the engine log sends out while it lives (the other outputs are off).
class LogCapture {
public:
    LogCapture() {
        Log& log = Log::GetInstance();
        saved_cb_ = log.GetOutputCallback();
        for (int l = 0; l < Log::kLevelCount; ++l) {
            saved_[l] = log.GetOutputMask(l);
            log.SetOutputMask(l, Log::OUT_CALLBACK);
        }
        log.SetOutputCallback(&Capture);
        Lines().clear();
    }
    ~LogCapture() {
        Log& log = Log::GetInstance();
        for (int l = 0; l < Log::kLevelCount; ++l) log.SetOutputMask(l, saved_[l]);
        log.SetOutputCallback(saved_cb_);
    }
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    bool Saw(const std::string& text) const { return Count(text) > 0; }
    int Count(const std::string& text) const {
        int n = 0;
        for (const std::string& l : Lines())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    void Clear() { Lines().clear(); }
    std::string All() const {
        std::string s;
        for (const std::string& l : Lines()) s += l;
        return s;
    }

private:
    static void Capture(const char* text) { Lines().push_back(text); }
    Log::OutputCallback saved_cb_;
    unsigned saved_[Log::kLevelCount];
};

}  // namespace testutil
