// Shared by the structured-data targets: Lua source made from the bytes with the right shape,
// a private copy of the data folder whose table files a target may replace, and the kind a
// run is held to (VT_FUZZ_KIND=<name>: every input goes to that loader).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace fuzz {

// Lua source from the bytes; past their end every read is 0 (short, plain values).
class Shaper {
public:
    Shaper(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    int Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int Below(int n) { return Byte() % n; }

    std::string Number() {
        static const char* const kOdd[] = {
            "0/0",        "1/0",    "-1/0", "1e300", "-1e300", "2147483647",       "-2147483648",
            "4294967296", "1e-300", "-1",   "0",     "1e9",    "9007199254740993", "-0.0",
            "65536"};
        const int b = Byte();
        if (b >= 0xC0) return kOdd[b % 15];
        return std::to_string(b - 64) + "." + std::to_string(Byte());
    }
    std::string Name() { return "'n" + std::to_string(Below(6)) + "'"; }
    // Names the demo data has (images, sounds, tables), which the loaders find and follow.
    void SetNames(std::vector<std::string> names) { names_ = std::move(names); }
    std::string Text() {
        switch (Below(10)) {
            case 0:
                return "string.rep('x', " + std::to_string(Byte() * 997) + ")";
            case 9:  // up to gigabytes: past the data-file budget's memory in one call
                return "('xy'):rep(2^" + std::to_string(16 + Below(16)) + ")";
            case 1:
                return "'\\xc3\\x28\\xff\\0tail'";
            case 2:
                return "'ui_img/blue.png'";
            case 3:
                return "'fx/drop.png'";
            case 4:
                return "'no/such/file.png'";
            case 5:
            case 6:
                if (!names_.empty()) return "'" + names_[size_t(Byte()) % names_.size()] + "'";
                return Name();
            default:
                return Name();
        }
    }
    std::string Vec(int n) {
        std::string s = "{ ";
        const int count = Below(5) == 0 ? Below(6) : n;
        for (int i = 0; i < count; ++i) s += Number() + ", ";
        return s + "}";
    }
    // A value of the expected kind, or now and then of another (a name of a table too).
    std::string Value(char kind) {
        const int b = Byte();
        if (b >= 0xD8) kind = "nstv4bgx"[b % 8];
        switch (kind) {
            case 'n':
                return Number();
            case 's':
                return Text();
            case 'v':
                return Vec(2);
            case '4':
                return Vec(4);
            case 'b':
                return Below(2) ? "true" : "false";
            case 'g':  // a global table by name: possibly the table being read
                return "T" + std::to_string(Below(3));
            case 'x':
                return "{ " + Value('n') + ", " + Value('s') + ", { " + Value('v') + " } }";
            default:
                return "{ " + Number() + ", " + Text() + " }";
        }
    }
    // Some of the keys (name:kind), each at most once.
    std::string Fields(const std::vector<std::string>& keys) {
        std::string s;
        for (const std::string& k : keys) {
            if (Below(3) == 0) continue;
            s += k.substr(0, k.size() - 2) + " = " + Value(k.back()) + ", ";
        }
        return s;
    }
    // `global` = { rows of some of the keys }, now and then a row that is no table, many rows
    // of one shape (the loaders' counts and name lookups), or rows at 1, 2, 4 ... 2^k (a length
    // far past the rows).
    std::string Rows(const std::string& global, const std::vector<std::string>& keys,
                     int most = 8) {
        std::string s = Prelude() + global + " = { ";
        for (int i = Below(most + 1); i > 0; --i)
            s += Below(12) == 0 ? Value('n') + ", " : "{ " + Fields(keys) + "}, ";
        s += "}\n";
        const int more = Below(16);
        if (more == 0) {
            const std::string row = "{ " + Fields(keys) + "}";
            s += "for i = 1, " + std::to_string(Byte() * 40) + " do " + global + "[#" + global +
                 " + 1] = " + row + " end\n";
        } else if (more == 1) {
            // Rows at 2^k down to 1, set from the top down: Lua reports a length of 2^k.
            const std::string row = "{ " + Fields(keys) + "}";
            s += "for k = " + std::to_string(Below(31)) + ", 0, -1 do " + global +
                 "[2^k] = " + row + " end\n";
        }
        return s + Tie(global);
    }
    // Tables the values may name (T0..T2), defined before the file's table; Tie fills them
    // afterwards so that they hold the file's table and each other.
    static std::string Prelude() { return "T0 = {} T1 = {} T2 = T0\n"; }
    std::string Tie(const std::string& top) {
        const std::string tail = Runaway();
        if (Below(2)) return tail;
        return tail + "T0[1] = T1 T0.Children = { " + top +
               ", T1 } T1.Children = { T0 } T1[1] = " + top + " T0.Type = 'list' T1.Name = 'n1'\n";
    }
    // Now and then code that would run where the data-file budget does not reach (data states
    // refuse it): a finalizer that loops, a pattern that backtracks for ever inside one call, a
    // string of gigabytes, each also caught by pcall.
    std::string Runaway() {
        switch (Below(24)) {
            case 0:
                return "setmetatable({}, { __gc = function() while true do end end })\n";
            case 1:
                return "pcall(setmetatable, {}, { __gc = function() while true do end end })\n";
            case 2:
                return "string.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')\n";
            case 3:
                return "pcall(string.gsub, ('a'):rep(40), ('a*'):rep(20) .. 'b', '')\n";
            case 4:
                return "local big = string.rep('x', 2^" + std::to_string(24 + Below(8)) + ")\n";
            case 5:
                return "pcall(string.rep, 'x', 2^31)\n";
            default:
                return "";
        }
    }
    bool Done() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    std::vector<std::string> names_;
};

// Writes `text` to `path`, replacing a link there rather than writing through it.
inline bool Put(const std::string& path, const std::string& text) {
    ::unlink(path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return true;
}

// Makes a copy of the data folder of links in memory and works there: the folders named in
// `own` are real folders (of links to the files), so a target may write their table files
// with Put without touching the data. Removed at exit.
inline void UseDataCopy(const std::vector<std::string>& own) {
    namespace fs = std::filesystem;
    static const fs::path root = ScratchPath("data");
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root);
    const fs::path source = DemoDataFolder();
    for (const fs::directory_entry& e : fs::directory_iterator(source)) {
        const std::string name = e.path().filename().string();
        bool copy = false;
        for (const std::string& o : own) copy = copy || o == name;
        if (!copy) {
            fs::create_directory_symlink(e.path(), root / name, ec);
            if (ec) fs::create_symlink(e.path(), root / name);
            continue;
        }
        fs::create_directory(root / name);
        for (const fs::directory_entry& f : fs::directory_iterator(e.path()))
            fs::create_symlink(f.path(), root / name / f.path().filename());
    }
    if (::chdir(root.c_str()) != 0) std::abort();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    });
}

// The kind VT_FUZZ_KIND names (one of `names`), or -1 when it is unset; an unknown name ends
// the process with the list.
inline int HeldKind(const char* const* names, int count) {
    const char* wanted = std::getenv("VT_FUZZ_KIND");
    if (!wanted || !*wanted) return -1;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(names[i], wanted) == 0) return i;
    std::fprintf(stderr, "VT_FUZZ_KIND=%s is none of:", wanted);
    for (int i = 0; i < count; ++i) std::fprintf(stderr, " %s", names[i]);
    std::fprintf(stderr, "\n");
    std::exit(2);
}

}  // namespace fuzz
