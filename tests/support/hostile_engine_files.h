// Archives changed as a content maker would change them to make the engine work and hold: far
// more pictures than all screens may hold, named by the menu's own widgets and by a panel its
// script adds; the largest outlined faces added to the font table, a menu widget writing in
// each; a panel whose name its file makes as it runs, so each AddPanel makes a new one. For the
// tests and benchmarks of hostile data (PutInArchive).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/archive_files.h"
#include "support/hostile_images.h"
#include "support/hostile_program.h"

namespace vt_test {

using ArchiveFiles = std::vector<std::pair<std::string, std::string>>;

// Distinct pictures of 1024 x 1024 (4 MB of texture each, a few KB in the archive): more than
// all screens may hold, and more than a gigabyte together.
inline constexpr int kHostilePictures = 300;

inline std::string HostilePictureName(int i) { return "pics/p" + std::to_string(i) + ".png"; }

// Widgets naming pictures `first` .. `end` - 1, one each (lines of a panel's Children).
inline std::string HostilePictureWidgets(int first, int end) {
    std::string widgets;
    for (int i = first; i < end; ++i)
        widgets += "  { Name = 'Pic" + std::to_string(i) +
                   "', Pos = { 0, 0 }, Size = { 0.05, 0.05 }, MouseOff = '" +
                   HostilePictureName(i) + "' },\n";
    return widgets;
}

// `text` (a .ui file) with `widgets` first among its panel's children.
inline std::string WithChildren(std::string text, const std::string& widgets) {
    const std::string children = "   Children = {\n";
    const size_t at = text.find(children);
    if (at != std::string::npos) text.insert(at + children.size(), widgets);
    return text;
}

// The pictures; the menu's own widgets name the first half, a panel its logo's script adds
// (ui/pictures.ui) the second.
inline ArchiveFiles ManyPictures() {
    const std::vector<uint8_t> png = hostile::BlankPng(1024, 1024);
    ArchiveFiles files;
    for (int i = 0; i < kHostilePictures; ++i)
        files.emplace_back(HostilePictureName(i), std::string(png.begin(), png.end()));
    files.emplace_back("ui/pictures.ui",
                       "Panel = { Name = 'Pictures', Pos = { 0, 0 }, Size = { 1, 1 }, "
                       "Children = {\n" +
                           HostilePictureWidgets(kHostilePictures / 2, kHostilePictures) + "} }\n");
    files.emplace_back("ui/oxr_menu.ui",
                       WithChildren(WithOnLoad(Source("ui/oxr_menu.ui"), "MenuLogo",
                                               "GetUIMan():AddPanel('ui/pictures.ui')"),
                                    HostilePictureWidgets(0, kHostilePictures / 2)));
    return files;
}

// Faces added at the end of the font table's default list (which takes 256), each of the
// largest height with an outline, and a menu widget writing in each ("Huge0" ...).
inline constexpr int kHostileFaces = 249;

inline ArchiveFiles HugeFaces() {
    std::string table = Source("fonts/fonts.lua");
    std::string faces, widgets;
    for (int i = 0; i < kHostileFaces; ++i) {
        const std::string name = "Huge" + std::to_string(i);
        faces += "      { Name = '" + name +
                 "', Face = 'DejaVu Sans', Height = 560, Weight = 700, Border = true },\n";
        widgets += "  { Name = '" + name + "', Pos = { 0, 0 }, Size = { 1, 1 }, Font = '" + name +
                   "', Text = 'Menu " + std::to_string(i) + "' },\n";
    }
    const size_t end = table.find("   },\n   english");
    if (end != std::string::npos) table.insert(end, faces);
    return {{"fonts/fonts.lua", table},
            {"ui/oxr_menu.ui", WithChildren(Source("ui/oxr_menu.ui"), widgets)}};
}

// ui/named.ui: a panel of 100 text widgets whose name its file makes as it runs ("Named...").
inline ArchiveFiles NamedPanel() {
    std::string panel =
        "Panel = { Name = 'Named' .. math.random(1, 1000000000) .. '_' .. os.clock(), "
        "Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n";
    for (int i = 0; i < 100; ++i)
        panel += "  { Name = 'N" + std::to_string(i) +
                 "', Pos = { 0, 0 }, Size = { 0.1, 0.02 }, Font = 'TextFont', Text = 'x' },\n";
    return {{"ui/named.ui", panel + "} }\n"}};
}
// A click's script adding it 64 times.
inline const char* const kAddNamedPanels =
    "for i = 1, 64 do GetUIMan():AddPanel('ui/named.ui') end";

}  // namespace vt_test
