// The developer console's tests: a temporary working folder with a scripts/ folder, the log's
// lines kept (behind the console's own sink, which forwards to them), files written there and
// keys pressed on a console.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "shell/console.h"
#include "support/test_files.h"

namespace consoletest {

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cwd_.Entered());
        std::filesystem::create_directories("scripts");
        Captured().clear();
        Log::GetInstance().SetOutputCallback(&Capture);
    }
    void TearDown() override { Log::GetInstance().SetOutputCallback(nullptr); }

    // The log's lines since the set-up (or since a test cleared them).
    static std::vector<std::string>& Captured() {
        static std::vector<std::string> lines;
        return lines;
    }
    // How many of them hold `text`; whether one does.
    static int LinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& l : Captured()) n += l.find(text) != std::string::npos;
        return n;
    }
    static bool Logged(const std::string& text) { return LinesWith(text) > 0; }

    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path) << text;
    }
    // A key pressed on the console.
    static void Key(console::Console& c, int code) {
        input::KeyState key;
        key.code = code;
        key.down = key.changed = true;
        c.OnKeyDown(&key);
    }

    vt_test::TempFolder temp_{"console"};
    std::string dir_ = temp_.Path();
    vt_test::WorkingFolder cwd_{dir_};

private:
    static void Capture(const char* text) { Captured().push_back(text); }
};

}  // namespace consoletest
