// Engine services scripts call to change the running game as a whole. So far: building the
// fonts from a font table for a language, changing single fonts, and quitting at once.
//
// Font table file: a Lua data file defining FONTS, keyed by language; an entry lists fonts and
// may name another language's entry with MapTo. Keys of a font: Name, Bitmap (a bitmap font
// file; nothing else is read then), Face, Border, HasDropShadow, Width, Height (20), Weight
// (500), Color ({1, 1, 1, 1}: the colour mask).
#pragma once

#include <string>

struct lua_State;

namespace script {

// The language of the last SetLocale: it picks the character set of system fonts.
const std::string& GetFontLanguage();
void SetLocale(const std::string& language);

void ResetFonts(const std::string& file, const std::string& language);
void CreateFont(const std::string& name, const std::string& face, int width, int height);
void ResizeFont(const std::string& name, const std::string& face, int width, int height, int weight,
                bool shadow);
void SetFontBorder(const std::string& name, bool on);
void SetFontColorMask(const std::string& name, float r, float g, float b, float a);
// Character set and line offset of system fonts for a language.
int GetFontCharset(const std::string& language);
int GetFontLineOffset(const std::string& language);

// Saves the save store, leaves full screen and ends the frame loop.
void HardQuitGame();

}  // namespace script

// The engine's global Lua functions on a state (the console's, at start-up).
void RegisterEngineLua(lua_State* L);
