// The fonts by name, the default font, the TrueType files of the data folder registered with
// the gdi layer, and a queue of formatted texts drawn once per frame and emptied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/math_types.h"
#include "core/named_set.h"

class Font;

class FontManager : public num::OwningNamedSet<Font> {
public:
    struct TextEntry {
        std::string text;
        Font* font = nullptr;
        math::Vec2 position;
        uint32_t color = 0xFFFFFFFFu;
    };

    static FontManager& GetInstance();

    FontManager();
    ~FontManager() override;

    bool Init(const std::string& face, int width, int height);
    void Shutdown();
    Font* CreateSystemFont(const std::string& name, const std::string& face, int width, int height,
                           bool shadow, int weight, int charset);
    Font* LoadBitmapFont(const std::string& name, const std::string& file);
    // Removes the font of that name and deletes it; false when there is none.
    bool DeleteFont(const std::string& name);
    // Every font, for device resets and the like.
    std::vector<Font*> GetFonts() const;

    void Print(const math::Vec2& pos, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    void PrintCentered(const math::Vec2& pos, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    void PrintCenteredWithFont(Font* font, const math::Vec2& pos, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    void Render();

    Font* GetDefaultFont() const { return default_font_; }
    void SetDefaultFont(Font* font) { default_font_ = font; }
    uint32_t GetCurrentColor() const { return current_color_; }
    void SetCurrentColor(uint32_t color) { current_color_ = color; }
    const std::vector<TextEntry>& GetQueue() const { return queue_; }
    const std::vector<std::string>& GetRegisteredFiles() const { return registered_; }

    static constexpr int kPrintBufferSize = 1024;

private:
    void Queue(Font* font, const math::Vec2& pos, const char* text, bool centered);

    Font* default_font_ = nullptr;
    uint32_t current_color_ = 0xFFFFFFFFu;
    std::vector<TextEntry> queue_;
    std::vector<std::string> registered_;
};
