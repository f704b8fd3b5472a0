// The clues of the "pc" mode: infos/itemclues.lua (table ItemClues), one record per room item
// name with up to four written clues. Read once, on first use, and kept for the whole run.
#pragma once

#include <string>

#include "core/named_rows.h"
#include "core/named_set.h"

namespace oxr {

struct OXR_MINIGAME_PC_DATA {
    std::string Name;  // the room item's name: the key
    std::string Clue_1;
    std::string Clue_2;
    std::string Clue_3;
    std::string Clue_4;  // read and kept; the mode shows the first three
};

class OXRMinigamePCData {
public:
    static constexpr const char* kFile = "infos/itemclues.lua";

    // Reads `path`: a file that does not run leaves the set empty (logged); rows that are no
    // tables or have no Name are skipped; of two rows of one name the first counts.
    explicit OXRMinigamePCData(const std::string& path = kFile);

    // The clues of that item name (case ignored), or null.
    const OXR_MINIGAME_PC_DATA* Find(const std::string& name) const {
        return script::Named(clues_.Find(name), name, &OXR_MINIGAME_PC_DATA::Name);
    }
    int Count() const { return clues_.Count(); }
    bool IsEmpty() const { return Count() == 0; }

private:
    num::OwningNamedSet<OXR_MINIGAME_PC_DATA> clues_{true};
};

// The clues of the game, read on first use.
OXRMinigamePCData& GetMinigamePCData();

}  // namespace oxr
