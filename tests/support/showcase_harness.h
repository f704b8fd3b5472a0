// The harness on the engine showcase (examples/showcase): its environment (save sub-folder,
// built data in showcase_data/) and its frame fixture. Only the showcase's tests include this.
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
