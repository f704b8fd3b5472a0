// The game's program: the engine's run (application/program.h) with the game's application.
#pragma once

#include <memory>

#include "application/program.h"
#include "game/oxr.h"

namespace veltrassa {

using ::CreateWindowHandler;
using ::ProgramOptions;

// The game: its application and window handler, title, window size and data beside the
// executable.
ProgramInfo GameProgramInfo();

class Program : public EngineProgram {
public:
    explicit Program(std::unique_ptr<WindowHandlerWin32> window = nullptr,
                     ProgramOptions options = ProgramOptions())
        : EngineProgram(GameProgramInfo(), std::move(window), options) {}

    oxr::OXRApp* GetApp() const { return static_cast<oxr::OXRApp*>(EngineProgram::GetApp()); }
};

}  // namespace veltrassa
