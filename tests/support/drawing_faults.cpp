#include "support/drawing_faults.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/d3d8/d3d8.h"

namespace vt_test {

void ExpectNoDrawingFaults() {
    const d3d8::DrawingFaults faults = d3d8::TakeDrawingFaults();
    if (faults.count == 0) return;
    std::ostringstream text;
    text << "the renderer reported " << faults.count << " drawing fault(s):";
    for (const std::string& t : faults.texts) text << "\n  " << t;
    ADD_FAILURE() << text.str();
}

namespace {

// Checks at the end of each test, before the result is printed (end events reach the
// listeners last appended first).
class DrawingFaultCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ExpectNoDrawingFaults(); }
};

const bool g_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrawingFaultCheck);
    return true;
}();

}  // namespace

}  // namespace vt_test
