// The host of the movie player: installs its file opener, fscommand and log handlers and its
// render and sound back ends, and owns the one player. Movies load through it; nothing here
// advances or displays a movie.
#pragma once

#include <memory>
#include <string>

#include "platform/swf/swf.h"

class FlashDriver {
public:
    FlashDriver() = default;
    ~FlashDriver();
    FlashDriver(const FlashDriver&) = delete;
    FlashDriver& operator=(const FlashDriver&) = delete;

    void Init();
    void Shutdown();
    // The movie at path, or null (the player logs why).
    std::shared_ptr<swf::Root> LoadMovie(const std::string& path);

    // The driver movies load through: the last one initialised and not yet shut down.
    static FlashDriver* GetCurrent();

    // The handlers Init installs.
    static std::unique_ptr<swf::File> OpenFile(const char* path);
    static void OnFsCommand(swf::Root* movie, const char* command, const char* argument);
    static void OnLog(bool error, const char* text);

    swf::RenderHandler* GetRenderHandler() const { return render_.get(); }
    swf::SoundHandler* GetSoundHandler() const { return sound_.get(); }
    bool HasPlayer() const { return player_ != nullptr; }

private:
    std::unique_ptr<swf::SoundHandler> sound_;
    std::unique_ptr<swf::RenderHandler> render_;
    std::shared_ptr<swf::Player> player_;
};
