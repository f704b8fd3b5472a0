// Animated cursors: every cursor file of the folder "cursors" (*.ani) is loaded once and the
// system cursor is switched between them by base name (case-insensitive).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/named_set.h"

class WindowCursor {
public:
    struct CursorData {
        std::string name;
        std::uint32_t cursor = 0;  // window-system cursor handle; 0 when the file failed to load
    };

    // Built on first use; DestroyInstance ends it (the window handler does, with the window).
    static WindowCursor& GetInstance();
    static void DestroyInstance();

    // Loads "<folder>/*.ani" (file names in sorted order); the first one loaded becomes current.
    explicit WindowCursor(const std::string& folder = "cursors");
    virtual ~WindowCursor();
    WindowCursor(const WindowCursor&) = delete;
    WindowCursor& operator=(const WindowCursor&) = delete;

    // Makes the named cursor current; an unknown name changes nothing. The current cursor is
    // applied again only with `force`.
    void SetCursor(const std::string& name, bool force);

    const CursorData* GetCurrent() const { return current_; }
    const CursorData* Find(const std::string& name) const { return cursors_.Find(name); }
    int Count() const { return cursors_.Count(); }

private:
    CursorData* current_ = nullptr;
    num::OwningNamedSet<CursorData> cursors_{true};
};
