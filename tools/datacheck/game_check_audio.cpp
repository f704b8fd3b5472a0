#include "datacheck/game_checks.h"
#include "game/services/oxr_audio.h"

namespace datacheck::game {

// Every sound the game plays: the catalogue's events and loops through the sound bank, the
// sounds its modes play by name, and the themes and stings as music files.
void AudioCheck::Run(GameContext& game) {
    const std::string bank = "sounds/soundbank.lua";
    if (!game.Exists(bank)) return;
    std::map<std::string, std::vector<std::string>> files;  // entry -> its files
    for (const Row& r : game.Read(bank, "SoundBank"))
        if (!Get(r, "Name").empty()) files[Lower(Get(r, "Name"))].push_back(Get(r, "Filename"));
    oxr::OXRAudio catalogue;
    std::vector<std::string> names;
    for (int i = 0; i < oxr::OXRAudio::kEventCount; ++i)
        names.push_back(catalogue.GetSoundEventName(i));
    for (int i = 0; i < oxr::OXRAudio::kLoopCount; ++i) names.push_back(catalogue.GetLoopName(i));
    // played by name: a wrong click, and the summary's counting up
    for (const char* name : {"negative_click", "tingle_ascend_1", "tingle_ascend_2"})
        names.push_back(name);
    for (const std::string& name : names) {
        auto it = files.find(Lower(name));
        if (it == files.end()) {
            game.Add(bank, name, "Name", "no entry: the game plays nothing for it");
            continue;
        }
        for (const std::string& file : it->second)
            if (!game.Exists(file)) game.Add(bank, name, "Filename", "no file " + file);
    }
    for (int i = 0; i < oxr::OXRAudio::kThemeCount; ++i)
        if (!game.Exists("music/" + catalogue.GetThemeName(i) + ".ogg"))
            game.Add("music", catalogue.GetThemeName(i), "-",
                     "no file music/" + catalogue.GetThemeName(i) + ".ogg: the theme is silent");
    for (int i = 0; i < oxr::OXRAudio::kStingCount; ++i)
        if (!game.Exists("music/" + catalogue.GetStingName(i) + ".ogg"))
            game.Add("music", catalogue.GetStingName(i), "-",
                     "no file music/" + catalogue.GetStingName(i) + ".ogg: the sting is silent");
}

}  // namespace datacheck::game
