// The game's name and the size of its view, for the program's start and the screens that lay
// themselves out by it.
#pragma once

namespace oxr {

constexpr const char* kProductName = "Veltrassa";
constexpr unsigned kGameWidth = 1024;
constexpr unsigned kGameHeight = 768;

}  // namespace oxr
