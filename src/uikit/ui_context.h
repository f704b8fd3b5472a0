// State of the UI kit that its drawables read and the UI manager owns: the language that
// replaces "###" in localised image names, and the loading-progress hook that long loaders
// call once per item so the loading screen can advance.
#pragma once

#include <string>

namespace ui {

struct UIContext {
    using ProgressCallback = void (*)(void* user);

    std::string language = "English";
    ProgressCallback loadProgress = nullptr;
    void* loadProgressValue = nullptr;

    // Calls the loading-progress hook with its value, when one is set.
    void StepLoadProgress() const {
        if (loadProgress) loadProgress(loadProgressValue);
    }
};

// The one context of the program.
UIContext& GetUIContext();

}  // namespace ui
