/*
 * Installs global callbacks and back ends in the movie player and keeps the last initialised
 * driver in g_current, through which FlashMovie::Create reaches LoadMovie. Init has to run first,
 * since LoadMovie gives null without a player. Shutdown takes back the render and sound handlers
 * but leaves the file opener, fscommand and log callbacks registered; these are static and use no
 * driver object.
 */
#include "render/media/flash_driver.h"

#include "core/log.h"
#include "core/vfs.h"
#include "render/graphics.h"
#include "render/media/sound_handler_bass.h"

namespace {
FlashDriver* g_current = nullptr;
}

FlashDriver::~FlashDriver() {
    if (player_ || render_ || sound_) Shutdown();
}

FlashDriver* FlashDriver::GetCurrent() { return g_current; }

std::unique_ptr<swf::File> FlashDriver::OpenFile(const char* path) {
    if (!path) return nullptr;
    const std::string file = vfs::FileSystem::GetInstance().GetFilePath(path);
    return std::make_unique<swf::StdioFile>(file.c_str(), "rb");
}

void FlashDriver::OnFsCommand(swf::Root*, const char* command, const char* argument) {
    VT_LOG(MSG_COMMENT, "fs_callback: '");
    VT_LOG(MSG_COMMENT, "   Command  : " << (command ? command : ""));
    VT_LOG(MSG_COMMENT, "   Argument : " << (argument ? argument : ""));
}

void FlashDriver::OnLog(bool error, const char* text) {
    if (!text) return;
    // Trailing line ends go, so "text\r\n" is logged as "text"; breaks inside the text stay.
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (error)
        VT_LOG(MSG_ERROR, line);
    else
        VT_LOG(MSG_COMMENT, line);
}

void FlashDriver::Init() {
    if (player_) Shutdown();
    swf::RegisterFileOpener(&FlashDriver::OpenFile);
    swf::RegisterFsCommandHandler(&FlashDriver::OnFsCommand);
    swf::RegisterLogHandler(&FlashDriver::OnLog);
    Graphics* g = Graphics::GetInstance();
    // Without a Graphics instance, or when it has no handler to give, render_ stays null and the
    // player is made all the same.
    render_.reset(g ? g->CreateFlashRenderHandler() : nullptr);
    sound_.reset(gameswf::create_sound_handler_bass());
    swf::SetRenderHandler(render_.get());
    swf::SetSoundHandler(sound_.get());
    if (render_) {
        render_->SetAntialiased(true);
        render_->Open();
    }
    player_ = std::make_shared<swf::Player>();
    g_current = this;
}

void FlashDriver::Shutdown() {
    sound_.reset();
    render_.reset();
    swf::SetRenderHandler(nullptr);
    swf::SetSoundHandler(nullptr);
    player_.reset();
    // A driver initialised later may hold the slot by now and must keep it.
    if (g_current == this) g_current = nullptr;
}

std::shared_ptr<swf::Root> FlashDriver::LoadMovie(const std::string& path) {
    if (!player_) return nullptr;
    return player_->LoadFile(path.c_str());
}
