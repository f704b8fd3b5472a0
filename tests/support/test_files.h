// Files and environment for tests: a temporary folder removed with everything in it, whole-file
// reads and writes, and environment variables set for a scope.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt_test {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Its path is lower case: the engine's file system warns about upper-case paths.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
// Writes the whole file, making its folders first; false when it cannot be written.
bool WriteFile(const std::string& path, const std::string& bytes);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool FileExists(const std::string& path);
// The lines of a text without their '\n' (a last line without one too).
std::vector<std::string> SplitLines(const std::string& text);
// How many of `lines` hold `text`.
int LinesWith(const std::vector<std::string>& lines, const std::string& text);

// Makes `path` the working folder for the scope, then returns to the one before.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    // False when the folder could not be entered (the working folder did not change).
    bool Entered() const { return entered_; }

private:
    std::string old_;
    bool entered_ = false;
};

// Sets (or with nullopt unsets) an environment variable for the scope, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace vt_test
