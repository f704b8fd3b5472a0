// placeart: draws the campaign's places and writes them into the game's data folder.
//   placeart data                   every place, the map and the shared tables (two minutes)
//   placeart --place market data    one place (the shared tables are still written whole, all
//                                   but the campaign's)
//   placeart --campaign data        only the campaign's tables (from the level files in data)
// Per place <code> (see place.h for the places and their catalogue of findable things):
//   rooms/<code>/<code>.lua and its pictures        the hidden-object room of the room modes
//   findifference/df_<code>/, levels/df_<code>_1.lua and _2.lua    find the differences
//   jigsaw/js_<code>_bg.png, _complete.jpg, findifference/js_<code>/, levels/js_<code>.lua,
//   layouts/js_<code>.lua                           the jigsaw
//   counterfeit/cf_<code>/, layouts/cf_<code>.lua, layouts/cfNNN.lua    the counterfeit games
//   ui_img/ui_citysign_<code>.png, ui_img/centers/center_<code>.png     the map's pictures
// Shared: infos/counterfeit_data.lua, counterfeit/sprites.lua, jigsaw/sprites.lua,
// backgrounds/sprites.lua,
// ui_img/map/harbour_map.jpg; the campaign (campaign_out.h): infos/map.lua, infos/minigames.lua,
// infos/itemclues.lua, localization/campaign/, and the campaign's rows of infos/room.lua,
// items.lua, itemlist.lua and actions.lua.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "campaign_out.h"
#include "contact_out.h"
#include "counterfeit_out.h"
#include "df_out.h"
#include "jigsaw_out.h"
#include "map_out.h"
#include "output.h"
#include "place.h"
#include "room_out.h"
#include "sheet.h"
#include "sign_out.h"
#include "tool_args.h"

namespace {

const char kUsage[] =
    "usage: placeart [options] <data folder>\n"
    "Draws the campaign's fifteen places (rooms, find-the-difference pictures, jigsaws,\n"
    "counterfeit sets, map signs) and the map, and writes them with their level files and\n"
    "tables into the folder (the game's data/ folder: `placeart data` regenerates it all).\n"
    "  --place <code>     only this place (repeatable); the shared tables are still complete,\n"
    "                     all but the campaign's (map, levels, rooms' tables, texts)\n"
    "  --campaign         only write the campaign's tables, counting the level files there\n"
    "  --contact <folder> only write each place's contact sheet (<code>_contact.png: sign,\n"
    "                     room, differences, jigsaw, counterfeits) from the files in the data\n"
    "                     folder, as the game lays them out (with --place: those places)\n"
    "  --preview <folder> also write each screen as the game shows it, as PNG files\n"
    "  --sheet <png>      only write a sheet of the object library (with --set <name>: one set)\n"
    "  --catalogue        only print every place's findable things (tab-separated)\n"
    "  --levels           only print the campaign's ninety levels (tab-separated)\n"
    "  --help             this text\n";

}  // namespace

int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    std::string sheet, set, dir, preview, contact;
    std::vector<std::string> only;
    bool catalogue = false, levels = false, campaign = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool takes = a == "--sheet" || a == "--set" || a == "--place" || a == "--preview" ||
                           a == "--contact";
        if (takes && i + 1 >= argc)
            return tool::UsageError("placeart", a + " needs a value", kUsage);
        if (a == "--sheet")
            sheet = argv[++i];
        else if (a == "--set")
            set = argv[++i];
        else if (a == "--preview")
            preview = argv[++i];
        else if (a == "--contact")
            contact = argv[++i];
        else if (a == "--place")
            only.push_back(argv[++i]);
        else if (a == "--catalogue")
            catalogue = true;
        else if (a == "--levels")
            levels = true;
        else if (a == "--campaign")
            campaign = true;
        else if (tool::IsOption(a))
            return tool::UnknownOption("placeart", a, kUsage);
        else if (dir.empty())
            dir = a;
        else
            return tool::UsageError("placeart", "unexpected argument '" + a + "'", kUsage);
    }
    if (!sheet.empty()) return placeart::WriteSheet(sheet, set) ? 0 : 1;
    if (catalogue) {
        for (const placeart::Place& p : placeart::Places())
            for (const placeart::CatalogueEntry& e : placeart::Catalogue(p))
                std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\n", p.code, e.layer.c_str(), e.set, e.en,
                            e.de, e.clue_en, e.clue_de);
        return 0;
    }
    if (dir.empty()) return tool::UsageError("placeart", "no data folder", kUsage);
    if (levels) {
        for (const placeart::Level& l : placeart::CampaignLevels(dir))
            std::printf("%d\t%d\t%d\t%s\t%s\t%d\t%d\t%d\t%s\n", l.unlock, l.location, l.slot,
                        l.type.c_str(), l.data.c_str(), l.var1, l.gold, l.silver,
                        l.blacklist.c_str());
        return 0;
    }
    if (campaign) return placeart::WriteCampaign(dir) ? 0 : 1;
    if (!contact.empty())
        return tool::MakeFolder("placeart", contact) &&
                       placeart::WriteContactSheets(dir, contact, only)
                   ? 0
                   : 1;
    for (const std::string& code : only)
        if (!placeart::FindPlace(code))
            return tool::UsageError("placeart", "no place with the code '" + code + "'", kUsage);
    if (!tool::MakeFolder("placeart", dir) || !placeart::WriteCounterfeitTables(dir) ||
        !placeart::WriteJigsawTables(dir) || !placeart::WriteMap(dir) ||
        !placeart::WriteCampaignIcons(dir))
        return 1;
    if (!preview.empty()) {
        // the map with a marker where each sign sits
        placeart::Image map = placeart::PaintMap();
        placeart::Image dot(24, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const float d = std::hypot(float(x) - 11.5f, float(y) - 11.5f);
                uint8_t* px = dot.At(x, y);
                px[0] = 94, px[1] = 39, px[2] = 80;
                px[3] = d < 11.0f ? (d > 8.0f ? 255 : 120) : 0;
            }
        for (const placeart::MapSpot& s : placeart::MapSpots())
            placeart::Composite(map, dot, s.x - 12, s.y - 12);
        if (!placeart::SavePng(preview + "/map_signs.png", map)) return 1;
    }
    for (const placeart::Place& p : placeart::Places()) {
        if (!only.empty() && std::find(only.begin(), only.end(), p.code) == only.end()) continue;
        const placeart::Room room = placeart::ComposeRoom(p);
        if (!placeart::WriteRoom(room, dir)) return 1;
        const placeart::Image flat = placeart::Flatten(room.backdrop, room.layers);
        if (!placeart::WriteSign(p, flat, dir)) return 1;
        const placeart::DfSet df = placeart::MakeDf(room);
        if (!placeart::WriteDf(df, p, dir)) return 1;
        const placeart::Jigsaw js = placeart::MakeJigsaw(room);
        if (!placeart::WriteJigsaw(js, p, dir)) return 1;
        const placeart::CounterfeitSet cf = placeart::MakeCounterfeits(p);
        if (!placeart::WriteCounterfeits(cf, p, dir)) return 1;
        if (!preview.empty()) {
            const std::string base = preview + "/" + p.code;
            if (!placeart::SavePng(base + "_room.png", flat) ||
                !placeart::SavePng(base + "_df1.png", placeart::DfScreen(df, 0)) ||
                !placeart::SavePng(base + "_df2.png", placeart::DfScreen(df, 1)) ||
                !placeart::SavePng(base + "_js.png", placeart::JigsawScreen(js)) ||
                !placeart::SavePng(base + "_js_done.png", js.complete) ||
                !placeart::SavePng(base + "_cf.png", placeart::CounterfeitScreen(cf, p, false)) ||
                !placeart::SavePng(base + "_rc.png", placeart::CounterfeitScreen(cf, p, true)))
                return 1;
            // every screen of the place at half size on one sheet, with its sign and centre
            const placeart::Image shots[6] = {flat,
                                              placeart::DfScreen(df, 0),
                                              placeart::JigsawScreen(js),
                                              js.complete,
                                              placeart::CounterfeitScreen(cf, p, false),
                                              placeart::CounterfeitScreen(cf, p, true)};
            placeart::Image sheet(1024, 3 * 384 + 130);
            for (int i = 0; i < 6; ++i)
                placeart::Composite(sheet, placeart::Scaled(shots[i], 512, 384), (i % 2) * 512,
                                    (i / 2) * 384);
            placeart::Composite(sheet, placeart::Sign(p), 20, 3 * 384 + 5);
            placeart::Composite(sheet, placeart::Scaled(placeart::Centre(p, flat), 120, 120), 260,
                                3 * 384 + 5);
            if (!placeart::SavePng(base + "_sheet.png", sheet)) return 1;
        }
    }
    // the campaign counts the differences and pieces of every place's level files
    return only.empty() && !placeart::WriteCampaign(dir) ? 1 : 0;
}
