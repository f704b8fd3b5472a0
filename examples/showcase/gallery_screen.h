// The gallery: a demo screen with one of each of the richer widget kinds - a high-score list
// (sorted by score, the selected and hovered rows marked), a drop-down of languages, a sticky
// note dragged by its tape, a graph of the week's scores with its axes, and a calendar. Data:
// ui/gallery.ui, ui/gallery.lua (the backdrop), infos/highscores.lua (the scores).
#pragma once

namespace gameflow {
class GameFlowManager;
}
namespace ui {
class UIListWidget;
}

namespace showcase {

constexpr const char* kGalleryState = "gallery";
constexpr const char* kHighScoresFile = "infos/highscores.lua";

// Fills the list from the high-score file: rows in file order, then sorted by score and
// numbered. A file that does not run leaves the list as it was (logged).
void FillHighScores(ui::UIListWidget& list);

// Adds the gallery state to the game flow.
void AddGalleryScreen(gameflow::GameFlowManager* flow);

}  // namespace showcase
