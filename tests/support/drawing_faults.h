// Faults only drawing shows (a fragment program that does not compile or link, an OpenGL error):
// every test fails on any the renderer reported while it ran (a listener installed in every
// test program does the check when the test ends).
#pragma once

namespace vt_test {

// Fails the running test when the renderer reported drawing faults since the last check (their
// texts in the failure) and clears them.
void ExpectNoDrawingFaults();

}  // namespace vt_test
