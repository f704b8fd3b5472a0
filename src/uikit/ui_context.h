// State of the UI kit that its drawables read and the UI manager owns: the language that
// replaces "###" in localised image names, and the loading host that long loaders report to
// once per item so the loading screen can advance.
#pragma once

#include <string>

namespace ui {

// What long loaders report their steps to: the application's loading screen installs itself.
class LoadingHost {
public:
    virtual ~LoadingHost() = default;
    // A loader is about to take `steps` steps, counted from its data.
    virtual void ExpectLoading(int steps) { (void)steps; }
    // One item was loaded.
    virtual void StepLoading() = 0;
};

struct UIContext {
    std::string language = "English";
    LoadingHost* loadingHost = nullptr;

    // Steps a loader is about to take, when a host is installed.
    void ExpectLoadSteps(int steps) const {
        if (loadingHost && steps > 0) loadingHost->ExpectLoading(steps);
    }
    // One loading step, when a host is installed.
    void StepLoadProgress() const {
        if (loadingHost) loadingHost->StepLoading();
    }
};

// The one context of the program.
UIContext& GetUIContext();

}  // namespace ui
