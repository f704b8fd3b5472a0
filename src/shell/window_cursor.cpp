/*
 * Loads a folder's cursor files into a set looked up by base name and hands the chosen one's
 * handle to the window system. The records stay usable without a window system: handles are then
 * 0, and only the current record changes.
 */
#include "shell/window_cursor.h"

#include <algorithm>
#include <memory>

#include "core/log.h"
#include "core/named_rows.h"
#include "platform/win32/win32_folders.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"

namespace {

bool HasAniExtension(const std::string& name) {
    // At least one character has to stand before the extension, so ".ani" alone is refused.
    if (name.size() < 5) return false;
    return win32::EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".ani");
}

// Regular files (or links to them) of the folder whose names end in ".ani", any case, sorted.
std::vector<std::string> ListCursorFiles(const std::string& folder) {
    std::vector<std::string> all, names;
    win32::ListFolder(folder, all);
    for (const std::string& name : all)
        if (name[0] != '.' && HasAniExtension(name)) names.push_back(name);
    // The order decides which cursor is current at first and which of two names with the same key
    // is kept, so it must not depend on how the folder is listed.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

namespace {
std::unique_ptr<WindowCursor>& Instance() {
    static std::unique_ptr<WindowCursor> instance;
    return instance;
}
}  // namespace

WindowCursor& WindowCursor::GetInstance() {
    if (!Instance()) Instance().reset(new WindowCursor());
    return *Instance();
}

// A later GetInstance builds a new object and loads the files again.
void WindowCursor::DestroyInstance() { Instance().reset(); }

WindowCursor::WindowCursor(const std::string& folder) {
    win32::WindowSystem* system = win32::CurrentWindowSystem();
    for (const std::string& file : ListCursorFiles(folder)) {
        const std::string key = file.substr(0, file.size() - 4);
        if (const CursorData* held = cursors_.Find(key)) {
            // Another name of the same key (one in other letter case is the same cursor).
            if (!win32::EqualsNoCase(held->name, key))
                VT_LOG(MSG_WARNING, "Cursor " << script::NamedRows::SharedKeyText(
                                        Log::Quote(folder + "/" + file), Log::Quote(held->name)));
            continue;
        }
        const std::string path = folder + "/" + file;
        auto owned = std::make_unique<CursorData>(CursorData{key, 0});
        CursorData* data = owned.get();
        if (system) data->cursor = system->LoadCursorFromFile(path);
        if (!data->cursor)
            VT_LOG(MSG_ERROR, "Unable to load cursor "
                                  << path
                                  << (system ? " : " + system->LastError() : std::string()));
        // A file that failed to load is added too, with handle 0, so its name stays known to Find
        // and SetCursor.
        cursors_.Add(key, std::move(owned));
        if (!current_) current_ = data;
    }
    if (current_ && system) system->SetCursor(current_->cursor);
}

WindowCursor::~WindowCursor() {
    win32::WindowSystem* system = win32::CurrentWindowSystem();
    // The handles are given back before DeleteAll, since the records are where they are kept; 0
    // means there is nothing to destroy.
    cursors_.ForEachEntry([system](uint32_t, CursorData* data) {
        if (system && data->cursor) system->DestroyCursor(data->cursor);
    });
    cursors_.DeleteAll();
}

void WindowCursor::SetCursor(const std::string& name, bool force) {
    CursorData* data = cursors_.Find(name);
    // Different names can share a key, so a match by key alone could switch to the wrong cursor.
    if (!data || !win32::EqualsNoCase(data->name, name)) return;
    if (data != current_ || force) {
        current_ = data;
        if (win32::WindowSystem* system = win32::CurrentWindowSystem())
            system->SetCursor(data->cursor);
    }
}
