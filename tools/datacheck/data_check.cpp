/*
 * Cross-checks the game's Lua data and returns a finding for each reference that names nothing.
 * Checker loads the tables through the game's own table classes, collects the names that tables,
 * room scripts, sound lists and sprite sets define, then looks up what the rows refer to. Those
 * three stages must run in that order, because the checks read the tables and name sets without
 * testing whether they are filled. CheckData makes one DataFiles object, shares it with Checker
 * and the two further checks, and puts its findings ahead of theirs.
 */
#include "datacheck/data_check.h"

#include "datacheck/data_files.h"
#include "datacheck/game_check.h"
#include "datacheck/key_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "application/common_sounds.h"
#include "core/data_limits.h"
#include "core/data_run.h"
#include "core/log.h"
#include "core/scripthelper.h"
#include "hom/actions/hom_action.h"
#include "hom/data/hom_item_data.h"
#include "hom/data/hom_list_data.h"
#include "hom/data/hom_room_data.h"
#include "hom/data/hom_sound_data.h"
#include "hom/items/hom_item_factory.h"
#include "minigames/base/hom_minigame_base.h"

namespace fs = std::filesystem;

namespace datacheck {

namespace {

// Folds one byte at a time. The cast to unsigned char is needed because toupper is undefined for
// negative values, which a plain char above 127 may have.
std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Names compared as the tables compare them: case ignored.
class NameSet {
public:
    // Empty names are dropped, so callers can pass optional fields unchecked and Has("") stays
    // false.
    void Add(const std::string& name) {
        if (!name.empty()) names_.insert(Upper(name));
    }
    bool Has(const std::string& name) const { return names_.count(Upper(name)) > 0; }

private:
    // Holds the upper-case form only, so whatever looks in here must fold its name first, as Has
    // does.
    std::set<std::string> names_;
};

// Keeps the order in which GetRecords hands the records out; the order of the report comes from
// the sort in Run. The pointers belong to the table and are good only while it lives.
template <class Record>
std::vector<const Record*> Sorted(const hom::HOMTable<Record>& table) {
    std::vector<const Record*> out;
    for (auto* record : table.GetRecords()) out.push_back(static_cast<const Record*>(record));
    return out;
}

// Holds the tables, name sets and findings of a single run. Nothing here is reset, so a second Run
// on the same object would add to what the first one left.
class Checker {
public:
    Checker(const Options& options, DataFiles& files) : options_(options), files_(files) {}

    // LoadTables fills the pointers that everything after it dereferences, and CollectNames fills
    // the sets that the checks look names up in. CheckReachable has to come after CheckActions,
    // which adds the items that ADD_INVENTORY rows give.
    std::vector<Finding> Run() {
        LoadTables();
        CollectNames();
        CheckActions();
        CheckItems();
        CheckCombinations();
        CheckMinigames();
        CheckRooms();
        CheckAmbient();
        CheckSounds();
        CheckEffects();
        CheckLists();
        CheckRecipes();
        CheckReachable();
        // Ordering by file, row, field and text keeps the report independent of table order and
        // brings equal findings next to each other for the step below.
        std::sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
            return std::tie(a.file, a.row, a.field, a.text) <
                   std::tie(b.file, b.row, b.field, b.text);
        });
        // std::unique compares neighbours only, so it relies on the sort. An action list that
        // names the same unknown action twice makes two equal findings, of which one stays.
        findings_.erase(
            std::unique(findings_.begin(), findings_.end(),
                        [](const Finding& a, const Finding& b) { return a.Line() == b.Line(); }),
            findings_.end());
        return findings_;
    }

private:
    // The file in the first folder that has it (the data folder's path when none has it).
    std::string Path(const std::string& relative) const {
        // The data folder is asked first and then the shared folders in their given order, so a
        // file in the data folder hides a shared one with the same relative path.
        const fs::path own = fs::path(options_.data) / relative;
        // With an error code the file test answers false instead of throwing when a path cannot be
        // read.
        std::error_code ec;
        if (fs::is_regular_file(own, ec)) return own.string();
        for (const std::string& folder : options_.shared) {
            const fs::path path = fs::path(folder) / relative;
            if (fs::is_regular_file(path, ec)) return path.string();
        }
        return own.string();
    }
    bool Exists(const std::string& relative) const {
        std::error_code ec;
        // Path also returns a path when no folder has the file, so the result has to be tested
        // again here.
        return !relative.empty() && fs::is_regular_file(Path(relative), ec);
    }
    void Add(const std::string& file, const std::string& row, const std::string& field,
             const std::string& text) {
        // Leaves the finding's warning flag unset; CheckLists sets it afterwards on the entry just
        // added.
        findings_.push_back({file, row, field, text});
    }

    // Builds one table from <data>/<file>; what its loading logs becomes findings of the file,
    // but for a file the game refuses (told once, DataFiles).
    template <class Table>
    std::unique_ptr<Table> Load(const std::string& file) {
        std::vector<std::string> lines;
        std::unique_ptr<Table> table;
        // Needed below because a missing file must not turn its load messages into findings.
        const bool exists = Exists(file);
        {
            // The capture and the loading scope both last for this block only, so lines logged
            // later do not end up in `lines`.
            LogCapture capture(lines);
            const script::LoadingScope loading;  // as the game loads it
            table = std::make_unique<Table>(Path(file));
        }
        // Lines of a file that DataFiles reports as refused are left out here, as that refusal is
        // already among its own findings.
        if (exists && !files_.Refused(file, Path(file), lines))
            for (const std::string& line : lines) Add(file, "-", "load", line);
        // There is a table even when the file is missing or refused, so callers may call Find on
        // it without a null test.
        return table;
    }

    // Sets every table pointer of the class. A table added to the class must be loaded here too,
    // since the checks dereference the pointers directly.
    void LoadTables() {
        actions_ = Load<hom::HOMActionTable>(kActions);
        items_ = Load<hom::HOMItemTable>(kItems);
        groups_ = Load<hom::HOMGroupTable>("infos/groups.lua");
        combinations_ = Load<hom::HOMCombinationTable>(kCombinations);
        rooms_ = Load<hom::HOMRoomTable>(kRooms);
        hints_ = Load<hom::HOMHintTable>("infos/hints.lua");
        ambient_ = Load<hom::HOMAmbientSFXTable>(kAmbient);
        minigames_ = Load<hom::HOMMinigameTable>(kMinigames);
        lists_ = Load<hom::HOMItemListTable>(kLists);
        effects_ = Load<hom::HOMEffectTable>(kEffects);
        recipes_ = Load<hom::HOMRecipeTable>(kRecipes);
        journal_ = Load<hom::HOMJournalTable>("infos/journal.lua");
        sounds_ = Load<hom::HOMSoundTable>(kSounds);
    }

    // Names a Lua file of the data folder defines in the array `global` (their field `key`), of
    // the rows the game reads (`limit`).
    void ReadNames(const std::string& file, const char* global, const char* key, long long limit,
                   NameSet& out) {
        const DataFiles::Run run = files_.Read(file, Path(file));
        // A file that yields no Lua state adds no names and is not reported from here.
        if (!run.state) return;
        // Rows that are not tables are skipped, and a row without the key gives an empty string,
        // which NameSet drops.
        for (const script::Row& row : ListRows(*run.state, global, nullptr, limit))
            if (row.value.IsTable()) out.Add(script::GetString(row.value, key, ""));
    }

    // Needs the loaded tables and must finish before the first check, or valid references would be
    // reported as unknown.
    void CollectNames() {
        for (const auto* item : Sorted(*items_)) item_names_.Add(item->Name);
        // Room objects: the layers of every room's script, by the name the room gives them.
        for (const auto* room : Sorted(*rooms_)) {
            // A missing room script is passed over quietly here; CheckRooms reports it.
            if (room->File.empty() || !Exists(room->File)) continue;
            const DataFiles::Run run = files_.Read(room->File, Path(room->File));
            if (!run.state) continue;
            // Layers beyond the limit do not count, so an item placed only there is treated as
            // being in no room.
            for (const script::Row& row :
                 ListRows(*run.state, "Layers", nullptr, limits::kRoomLayers)) {
                const script::LuaObject& layer = row.value;
                hom::HOMLayerName name;
                if (layer.IsTable() &&
                    hom::ParseLayerName(script::GetString(layer, "Name", ""), name)) {
                    // The same base name goes to three places: layer_names_ lets references to it
                    // pass, placed_ marks it as findable, and room_layers_ remembers the room for
                    // CheckMinigames. The map compares keys exactly, hence the upper-case room
                    // name.
                    layer_names_.Add(name.base);
                    placed_.Add(name.base);
                    room_layers_[Upper(room->Name)].push_back(name.base);
                }
            }
        }
        ReadNames("sounds/soundbank.lua", "SoundBank", "Name", limits::kSounds, sound_names_);
        // The programs' sound catalogue: its themes and stings are played by these names.
        audio::CommonAudioData catalogue;
        for (int i = 0; i < catalogue.GetThemeCount(); ++i)
            sound_names_.Add(catalogue.GetThemeName(i));
        for (int i = 0; i < catalogue.GetStingCount(); ++i)
            sound_names_.Add(catalogue.GetStingName(i));
        // Sprite sets: every Lua file of the data folder that defines Sprites.
        std::vector<std::string> folders = {options_.data};
        folders.insert(folders.end(), options_.shared.begin(), options_.shared.end());
        // Names from all folders go into one set, so an icon may be defined in the data folder or
        // in a shared one.
        for (const std::string& folder : folders) {
            std::error_code ec;
            // The error-code forms keep the walk from throwing: a folder that is missing or cannot
            // be read ends its own walk and the next folder is taken.
            for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
                 it.increment(ec)) {
                if (!it->is_regular_file(ec) || it->path().extension() != ".lua") continue;
                std::ifstream in(it->path(), std::ios::binary);
                const std::string text((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
                // A plain text search spares running every Lua file. It accepts one space or none
                // before the equals sign, so a sprite file has to be written in one of these two
                // ways to be read.
                if (text.find("Sprites =") == std::string::npos &&
                    text.find("Sprites=") == std::string::npos)
                    continue;
                // The relative path goes through Path again, so when the data folder has a file of
                // the same relative path, that one is read and the names in the hidden shared file
                // do not count.
                ReadNames(fs::relative(it->path(), folder, ec).string(), "Sprites", "Name",
                          limits::kSprites, sprite_names_);
            }
        }
        // Starts the set of items that can be obtained; CheckActions adds those from ADD_INVENTORY
        // rows. Fields left empty are dropped by NameSet.
        for (const auto* list : Sorted(*recipes_))
            for (const auto& recipe : list->Recipes) given_.Add(recipe.Result);
        for (const auto* c : Sorted(*combinations_)) given_.Add(c->Result);
        for (const auto* m : Sorted(*minigames_)) given_.Add(m->RewardItem);
        for (const auto* item : Sorted(*items_)) given_.Add(item->AddInventory);
    }

    // A room object needs no row in the items table: being a layer of some room is enough.
    bool KnownItem(const std::string& name) const {
        return item_names_.Has(name) || layer_names_.Has(name);
    }

    // --- single references --------------------------------------------------------------
    void Item(const std::string& file, const std::string& row, const std::string& field,
              const std::string& name) {
        // An empty name means the field is not used and passes; the other reference helpers below
        // follow the same rule.
        if (!name.empty() && !KnownItem(name))
            Add(file, row, field,
                "item " + name + " is neither in " + kItems + " nor a layer of any room");
    }
    void Room(const std::string& file, const std::string& row, const std::string& field,
              const std::string& name) {
        if (!name.empty() && !rooms_->Find(name))
            Add(file, row, field, "room " + name + " is not in " + kRooms);
    }
    void Minigame(const std::string& file, const std::string& row, const std::string& field,
                  const std::string& name) {
        if (!name.empty() && !minigames_->Find(name))
            Add(file, row, field, "minigame " + name + " is not in " + kMinigames);
    }
    void Effect(const std::string& file, const std::string& row, const std::string& field,
                const std::string& name) {
        if (!name.empty() && !effects_->Find(name))
            Add(file, row, field, "effect " + name + " is not in " + kEffects);
    }
    void Hint(const std::string& file, const std::string& row, const std::string& field,
              const std::string& name) {
        if (!name.empty() && !hints_->Find(name))
            Add(file, row, field, "hint " + name + " is not in infos/hints.lua");
    }
    // A sound: a name of the sound bank or of the sound catalogue, or a file of the data folder.
    void Sound(const std::string& file, const std::string& row, const std::string& field,
               const std::string& name) {
        // The name sets are asked first, so the disk is touched only for names they do not hold.
        if (name.empty() || sound_names_.Has(name) || Exists(name)) return;
        Add(file, row, field,
            "sound " + name + " is neither in sounds/soundbank.lua nor a file of the data folder");
    }
    void DataFile(const std::string& file, const std::string& row, const std::string& field,
                  const std::string& what, const std::string& path) {
        if (!path.empty() && !Exists(path))
            Add(file, row, field, what + " " + path + " does not exist");
    }

    // An action list: each name is a list of the actions table or an inline COMMAND[...] of a
    // registered command, whose own references are checked as a row's.
    void Actions(const std::string& file, const std::string& row, const std::string& field,
                 const std::string& list) {
        for (const std::string& name : hom::SplitActionList(list)) {
            // A named list is not followed from here. CheckActions visits its rows anyway, and
            // stopping here also keeps lists that name each other from looping.
            if (actions_->Find(name)) continue;
            const auto inline_row = hom::HOMActionRegistry::ParseInlineAction(name);
            if (!hom::HOMActionRegistry::Get().Find(inline_row->Action)) {
                Add(file, row, field,
                    "action " + name + " is neither in " + kActions + " nor a known command");
                // Without a known command there is no telling what its arguments mean, so they are
                // not checked.
                continue;
            }
            // Calls back into Actions when an argument is itself an action list, so commands
            // inside an inline command are checked as well.
            CommandArguments(file, row, field, *inline_row);
        }
    }

    // --- tables ------------------------------------------------------------------------
    // What each command's Var1..Var3 name.
    void CommandArguments(const std::string& file, const std::string& row, const std::string& field,
                          const hom::HOM_ACTION_DATA& a) {
        // Commands with no branch below are accepted without a look at their arguments. A new
        // command that refers to rooms, items or lists needs a branch here.
        const std::string command = Upper(a.Action);
        // An empty `field` means a row of the actions table, where the finding names Var1 to Var3.
        // For an inline command it names the field holding the list: a GO_ROOM with an unknown
        // room is reported under Var1 in the actions table, but under OnUse when written in an
        // item's OnUse.
        const std::string v1 = field.empty() ? "Var1" : field;
        const std::string v2 = field.empty() ? "Var2" : field;
        const std::string v3 = field.empty() ? "Var3" : field;
        if (command == "GO_ROOM") {
            Room(file, row, v1, a.Var1);
        } else if (command == "ROOM_ACTION") {
            Room(file, row, v1, a.Var1);
            Actions(file, row, v2, a.Var2);
        } else if (command == "START_MINIGAME") {
            // Also a list that starts a minigame of its own name: the failed start logs a
            // warning at every run (a marker is a message instead).
            Minigame(file, row, v1, a.Var1);
        } else if (command == "TEST_ITEM" || command == "TEST_INVENTORY") {
            Item(file, row, v1, a.Var1);
            Actions(file, row, v2, a.Var2);
            Actions(file, row, v3, a.Var3);
        } else if (command == "TEST_KEYWORD") {
            // Var1 is not looked up for this command; only its two action lists are.
            Actions(file, row, v2, a.Var2);
            Actions(file, row, v3, a.Var3);
        } else if (command == "RANDOM_ACTION") {
            Actions(file, row, v1, a.Var1);
            Actions(file, row, v2, a.Var2);
            Actions(file, row, v3, a.Var3);
        } else if (command == "ADD_INVENTORY") {
            Item(file, row, v1, a.Var1);
            Item(file, row, v2, a.Var2);
            Item(file, row, v3, a.Var3);
        } else if (command == "REMOVE_INVENTORY") {
            Item(file, row, v1, a.Var1);
        } else if (command == "TRIGGER_SOUND") {
            // With Var2 set to "event", Var1 is not looked up as a sound.
            if (!hom::SameName(a.Var2, "event")) Sound(file, row, v1, a.Var1);
        } else if (command == "CREATE_EFFECT") {
            Effect(file, row, v1, a.Var1);
        } else if (command == "SHOW_HINT") {
            Hint(file, row, v1, a.Var1);
        } else if (command == "START_DIALOG" || command == "START_STORY") {
            // Only the action list in Var2 is checked; Var1 is left alone.
            Actions(file, row, v2, a.Var2);
        }
    }

    void CheckActions() {
        for (const auto* group : Sorted(*actions_)) {
            for (size_t i = 0; i < group->Actions.size(); ++i) {
                const hom::HOM_ACTION_DATA& a = *group->Actions[i];
                // Rows count from 1 within their list, so index 1 of a list OPEN_BOX is reported
                // as OPEN_BOX#2.
                const std::string row = group->Name + "#" + std::to_string(i + 1);
                if (!hom::HOMActionRegistry::Get().Find(a.Action)) {
                    Add(kActions, row, "Action",
                        a.Action.empty() ? "no command" : "no command " + a.Action);
                    // Skips the rest of the row, its ItemID included.
                    continue;
                }
                Item(kActions, row, "ItemID", a.ItemID);
                CommandArguments(kActions, row, "", a);
                // Completes given_ while walking the rows, which is why CheckReachable has to wait
                // for this check.
                for (const std::string& given : {a.Var1, a.Var2, a.Var3})
                    if (Upper(a.Action) == "ADD_INVENTORY") given_.Add(given);
            }
        }
    }

    void CheckItems() {
        for (const auto* item : Sorted(*items_)) {
            const std::string& row = item->Name;
            Actions(kItems, row, "OnPickup", item->OnPickup);
            Actions(kItems, row, "OnUse", item->OnUse);
            Actions(kItems, row, "OnDiscard", item->OnDiscard);
            Actions(kItems, row, "OnDragAndDrop", item->OnDragAndDrop);
            Effect(kItems, row, "MouseOverFX", item->MouseOverFX);
            Effect(kItems, row, "SelectFX", item->SelectFX);
            Effect(kItems, row, "HintFX", item->HintFX);
            Effect(kItems, row, "SparkleFX", item->SparkleFX);
            Hint(kItems, row, "HintID", item->HintID);
            Item(kItems, row, "AddInventory", item->AddInventory);
            // An inventory item shows its small icon in a slot, its large one on the pointer.
            if (item->IsInventory) {
                // The icon follows the item that ends up in the inventory. For an item key_on_hook
                // with AddInventory set to key, the sprites looked for are ICON_key_sm and
                // ICON_key_lg; without AddInventory they would carry key_on_hook.
                const std::string name =
                    item->AddInventory.empty() ? item->Name : item->AddInventory;
                for (const char* size : {"_sm", "_lg"}) {
                    const std::string icon = "ICON_" + name + size;
                    if (!sprite_names_.Has(icon))
                        Add(kItems, row, "IsInventory",
                            "icon " + icon + " is in no sprite set of the data folder");
                }
            }
        }
    }

    void CheckCombinations() {
        for (const auto* c : Sorted(*combinations_)) {
            // A combination is identified in the report by its two items: lamp and oil give the
            // row lamp_oil.
            const std::string row = c->ItemA + "_" + c->ItemB;
            Item(kCombinations, row, "ItemA", c->ItemA);
            Item(kCombinations, row, "ItemB", c->ItemB);
            Item(kCombinations, row, "Result", c->Result);
            Actions(kCombinations, row, "Action", c->Action);
            Effect(kCombinations, row, "PlayEffect", c->PlayEffect);
            if (!c->Journal.empty() && !journal_->Find(c->Journal))
                Add(kCombinations, row, "Journal",
                    "journal entry " + c->Journal + " is not in infos/journal.lua");
        }
    }

    void CheckMinigames() {
        for (const auto* m : Sorted(*minigames_)) {
            const std::string& row = m->Name;
            // The factory knows only the types registered with it in the running program, so the
            // test is made only when the options ask for it.
            if (options_.check_types && !hom::HOMMinigameFactory::Get().Has(m->Type))
                Add(kMinigames, row, "Type", "no minigame type " + m->Type + " is registered");
            Room(kMinigames, row, "Room", m->Room);
            // Layout holds a bare name: shelf stands for layouts/shelf.lua.
            if (!m->Layout.empty())
                DataFile(kMinigames, row, "Layout", "layout", "layouts/" + m->Layout + ".lua");
            if (!m->ItemList.empty() && !lists_->Find(m->ItemList))
                Add(kMinigames, row, "ItemList",
                    "item list " + m->ItemList + " is not in " + kLists);
            // A puzzle's panel holds its way out (give up, skip).
            if (!m->UIType.empty() && !m->UIPanel.empty())
                DataFile(kMinigames, row, "UIPanel", "panel", "ui/" + m->UIPanel + ".ui");
            Item(kMinigames, row, "RewardItem", m->RewardItem);
            Minigame(kMinigames, row, "NextGame", m->NextGame);
            Actions(kMinigames, row, "OnStart", m->OnStart);
            Actions(kMinigames, row, "OnHint", m->OnHint);
            Actions(kMinigames, row, "OnComplete", m->OnComplete);
            Actions(kMinigames, row, "OnClose", m->OnClose);
            Hint(kMinigames, row, "HintID", m->HintID);
            // A layer of the puzzle's own room that names an item whose use starts the
            // puzzle: a click on it inside the puzzle asks for the open puzzle again.
            const auto layers = room_layers_.find(Upper(m->Room));
            // A room without collected layers has no entry here, for instance when its script is
            // missing. This ends the work on the minigame, so checks that do not need the layers
            // belong above this line.
            if (layers == room_layers_.end()) continue;
            for (const std::string& layer : layers->second) {
                // Most of the work is done by the null test that follows: a layer that is not in
                // the items table has no OnUse to look at.
                const auto* item = items_->Find(layer);
                // The closing bracket is part of the search, so a minigame safe is not matched by
                // START_MINIGAME[safe2]. Both sides are upper-cased because names ignore case.
                if (item && Upper(item->OnUse).find("START_MINIGAME[" + Upper(m->Name) + "]") !=
                                std::string::npos)
                    Add(kMinigames, row, "Room",
                        "layer " + layer + " of room " + m->Room + " is item " + layer +
                            ", whose OnUse starts this minigame again");
            }
        }
    }

    void CheckRooms() {
        for (const auto* room : Sorted(*rooms_)) {
            DataFile(kRooms, room->Name, "File", "room script", room->File);
            Actions(kRooms, room->Name, "OnEnter", room->OnEnter);
            if (!room->Ambient.empty() && !ambient_->Find(room->Ambient))
                Add(kRooms, room->Name, "Ambient",
                    "ambient sounds " + room->Ambient + " are not in " + kAmbient);
        }
    }

    void CheckAmbient() {
        for (const auto* a : Sorted(*ambient_))
            for (const std::string& sound : a->Sounds) Sound(kAmbient, a->Name, "SFX", sound);
    }

    void CheckSounds() {
        for (const auto* s : Sorted(*sounds_)) {
            // The owner kind is part of the row name, so owners of different kinds that share a
            // name stay apart in the report.
            const std::string row = s->Name + "_" + hom::GetOwnerKindName(s->Type);
            // Only rooms and minigames are looked up as owners; a row of another kind has just its
            // sounds checked.
            if (s->Type == hom::OWNER_ROOM) Room(kSounds, row, "Name", s->Name);
            if (s->Type == hom::OWNER_MINIGAME) Minigame(kSounds, row, "Name", s->Name);
            // An entry of kind SOUND_SET is not looked up as a single sound. Events without a
            // sound pass through the empty-name rule of Sound.
            for (int e = 0; e < hom::EVENT_COUNT; ++e)
                if (s->Kinds[e] != hom::SOUND_SET)
                    Sound(kSounds, row, hom::GetEventName(e), s->Sounds[e]);
        }
    }

    void CheckEffects() {
        for (const auto* e : Sorted(*effects_)) {
            DataFile(kEffects, e->Name, "File", "effect file", e->File);
            for (const std::string& item : e->Items) Item(kEffects, e->Name, "Items", item);
        }
    }

    // The entries of the lists that hidden-object searches use name room items; other puzzle
    // types read their list's names as pieces of their own.
    void CheckLists() {
        std::set<std::string> searched;
        // rfind with position 0 tests the prefix only: ho_attic counts once upper-cased, while
        // ECHO_1 does not, although it contains HO_.
        for (const auto* m : Sorted(*minigames_))
            if (Upper(m->Type).rfind("HO_", 0) == 0) searched.insert(Upper(m->ItemList));
        for (const auto* list : Sorted(*lists_)) {
            // Affects item entries only; group entries are checked in every list.
            const bool search = searched.count(Upper(list->Name)) > 0;
            for (size_t i = 0; i < list->Entries.size(); ++i) {
                const hom::HOMItemListEntry& e = list->Entries[i];
                const std::string row = list->Name + "#" + std::to_string(i + 1);
                if (e.IsGroup) {
                    if (!groups_->Find(e.Item))
                        Add(kLists, row, "Item", "group " + e.Item + " is not in infos/groups.lua");
                } else if (search && !e.IsExternal) {
                    // Reached only for lists used by a search, and only for entries not marked
                    // external.
                    Item(kLists, row, "Item", e.Item);
                    // The hint points at what is left to find: without its own effect it
                    // shows the default sparkle.
                    const auto* item = items_->Find(e.Item);
                    // The item is null when the entry names a room layer without a row in the
                    // items table; such an entry gets no hint warning.
                    if (item && item->HintFX.empty()) {
                        Add(kLists, row, "Item",
                            "item " + e.Item + " has no HintFX: a hint shows the default sparkle");
                        // Marks the finding added just above, so nothing may be added between that
                        // call and this line.
                        findings_.back().warning = true;
                    }
                }
            }
        }
    }

    void CheckRecipes() {
        for (const auto* list : Sorted(*recipes_)) {
            for (size_t i = 0; i < list->Recipes.size(); ++i) {
                const hom::HOM_RECIPE_DATA& r = list->Recipes[i];
                const std::string row = list->Name + "#" + std::to_string(i + 1);
                // ItemC says how many slots of Items are in use; slot 0 is reported as Item1.
                for (int k = 0; k < r.ItemC; ++k)
                    Item(kRecipes, row, "Item" + std::to_string(k + 1), r.Items[k]);
                Item(kRecipes, row, "Result", r.Result);
            }
        }
    }

    // An item of the items table that no room holds and nothing gives can never be found.
    void CheckReachable() {
        // Needs both sets complete. An item key passes if a room has a layer of that base name or
        // if, say, a recipe has it as Result; one in neither set is reported.
        for (const auto* item : Sorted(*items_))
            if (!placed_.Has(item->Name) && !given_.Has(item->Name))
                Add(kItems, item->Name, "Name",
                    "no room holds it and no action, combination, recipe or minigame gives it");
    }

    // These paths are relative to the data folder and serve twice: to load the table and as the
    // file name in its findings. Changing one changes both.
    static constexpr const char* kActions = "infos/actions.lua";
    static constexpr const char* kItems = "infos/items.lua";
    static constexpr const char* kCombinations = "infos/combinations.lua";
    static constexpr const char* kRooms = "infos/room.lua";
    static constexpr const char* kAmbient = "infos/ambientsfx.lua";
    static constexpr const char* kMinigames = "infos/minigames.lua";
    static constexpr const char* kLists = "infos/itemlist.lua";
    static constexpr const char* kEffects = "infos/effects.lua";
    static constexpr const char* kRecipes = "infos/recipe.lua";
    static constexpr const char* kSounds = "infos/sounds.lua";

    // Both references are borrowed from the caller and must outlive the Checker.
    const Options& options_;
    DataFiles& files_;
    std::vector<Finding> findings_;
    std::unique_ptr<hom::HOMActionTable> actions_;
    std::unique_ptr<hom::HOMItemTable> items_;
    std::unique_ptr<hom::HOMGroupTable> groups_;
    std::unique_ptr<hom::HOMCombinationTable> combinations_;
    std::unique_ptr<hom::HOMRoomTable> rooms_;
    std::unique_ptr<hom::HOMHintTable> hints_;
    std::unique_ptr<hom::HOMAmbientSFXTable> ambient_;
    std::unique_ptr<hom::HOMMinigameTable> minigames_;
    std::unique_ptr<hom::HOMItemListTable> lists_;
    std::unique_ptr<hom::HOMEffectTable> effects_;
    std::unique_ptr<hom::HOMRecipeTable> recipes_;
    std::unique_ptr<hom::HOMJournalTable> journal_;
    std::unique_ptr<hom::HOMSoundTable> sounds_;
    NameSet item_names_;
    NameSet layer_names_;
    std::map<std::string, std::vector<std::string>> room_layers_;  // by upper-case room name
    NameSet placed_;                                               // items some room's layers hold
    NameSet given_;  // items an action, combination, recipe, reward or item gives
    NameSet sound_names_;
    NameSet sprite_names_;
};

}  // namespace

// One DataFiles object serves all three checks, so refusals met by any of them gather in one
// place.
std::vector<Finding> CheckData(const Options& options) {
    DataFiles files;
    // The Checker is a temporary that ends with this statement; Run returns its findings by value,
    // so nothing refers back to it.
    std::vector<Finding> checked = Checker(options, files).Run();
    // Appended after the sorted findings of Checker and not sorted in with them.
    for (Finding& f : CheckGameTables(options, files)) checked.push_back(std::move(f));
    for (Finding& f : CheckSharedKeys(options, files)) checked.push_back(std::move(f));
    // the files the game refuses first: what the checks found follows from them
    std::vector<Finding> out = files.Findings();
    // DataFiles is asked for its findings only after all checks have run, since they are what
    // makes it read files.
    for (Finding& f : checked) out.push_back(std::move(f));
    return out;
}

}  // namespace datacheck
