// Every script the showcase's screens give their widgets runs unchanged in the data environment
// of the running showcase's console: each global it reads (the showcase's and the engine's
// functions bound from C++, the console file's functions) is there, and none is a function
// data has not.
#include <gtest/gtest.h>

#include <string>

#include "support/data_scripts.h"
#include "support/showcase_harness.h"

namespace {

class ShowcaseDataScripts : public harness::ShowcaseFrames {};

}  // namespace

TEST_F(ShowcaseDataScripts, EveryScriptOfTheShowcasesScreensReachesWhatItCalls) {
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const std::vector<vt_test::ScreenScript> scripts =
        vt_test::ScreenScripts(VT_SOURCE_DIR "/examples/showcase/data");
    ASSERT_GT(scripts.size(), 10u);  // the folder was read
    for (const vt_test::ScreenScript& s : scripts) {
        const std::vector<std::string> read = vt_test::GlobalsRead(s.text);
        EXPECT_FALSE(read.empty()) << s.file << " " << s.widget << " " << s.key;
        for (const std::string& name : vt_test::UnreachableFromData(read))
            ADD_FAILURE() << s.file << ", widget " << s.widget << ", " << s.key << ": " << name
                          << " is out of reach (" << s.text << ")";
        for (const std::string& method : vt_test::MethodsOffTheList(s.text))
            ADD_FAILURE() << s.file << ", widget " << s.widget << ", " << s.key << ": method "
                          << method << " is off the list (" << s.text << ")";
    }
}
