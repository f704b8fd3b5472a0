// The harness on the engine showcase (examples/showcase): its environment (save sub-folder,
// built data in showcase_data/) and its frame fixture, for the showcase's tests and the engine's
// end-to-end tests that run on the showcase (tests linked with it).
#pragma once

#include "showcase/showcase_app.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"

namespace harness {

class ShowcaseEnvironment : public ShellEnvironment {
public:
    ShowcaseEnvironment() : ShellEnvironment(showcase::ShowcaseProgramInfo()) {}
};

class ShowcaseFrames : public ProgramFrames {
protected:
    ShowcaseFrames() : ProgramFrames(showcase::ShowcaseProgramInfo()) {}
};

}  // namespace harness
