/*
 * Turns a layer name into a room object: the name is split into base, kind and parameter, the room
 * may refuse the base, and the kind selects a creator. The registry is filled when the factory is
 * first asked for, so the kinds are there before a layer can be created.
 */
#include "hom/items/hom_item_factory.h"

#include "hom/items/hom_item_scene.h"
#include "hom/items/hom_item_sprite.h"
#include "hom/room/hom_room.h"

namespace hom {

bool ParseLayerName(const std::string& layer_name, HOMLayerName& out) {
    out = HOMLayerName();
    if (layer_name.empty()) return false;
    // The first '[' pairs with the last ']', so "door[critter:bat[1]]" gives base "door", kind
    // "critter" and parameter "bat[1]". A name that starts with '[' has no base and falls through
    // to a plain sprite. Brackets are tested before the prefixes, so "$hall[critter]" is a critter
    // with the base "$hall".
    const size_t open = layer_name.find('[');
    const size_t close = layer_name.rfind(']');
    if (open != std::string::npos && open > 0 && close != std::string::npos && close > open) {
        out.base = layer_name.substr(0, open);
        out.kind = layer_name.substr(open + 1, close - open - 1);
        const size_t colon = out.kind.find(':');
        if (colon != std::string::npos && colon > 0) {
            // The parameter is copied out before the kind is cut at the colon, as both come from
            // the same string.
            out.parameter = out.kind.substr(colon + 1);
            out.kind.resize(colon);
        }
    } else if (layer_name[0] == '$') {
        out.base = layer_name.substr(1);
        out.kind = "bgscene";
    } else if (layer_name[0] == '#') {
        out.base = layer_name.substr(1);
        out.kind = "sprite";
    } else {
        out.base = layer_name;
        out.kind = "sprite";
    }
    return true;
}

HOMItemFactory& HOMItemFactory::Get() {
    static HOMItemFactory factory;
    return factory;
}

HOMItemFactory::HOMItemFactory() {
    Register("sprite",
             [](HOMRoom* room) { return std::unique_ptr<HOMItem>(new HOMItemSprite(room)); });
    // The factory passes itself along because calling Get() here would re-enter the static that is
    // still being built.
    RegisterSceneKinds(*this);
}

bool HOMItemFactory::Register(const std::string& kind, Creator creator) {
    if (kind.empty() || !creator || kinds_.Has(kind)) return false;
    return kinds_.Register(kind, std::move(creator), false);
}

std::unique_ptr<HOMItem> HOMItemFactory::CreateFromLayerName(const std::string& layer_name,
                                                             HOMRoom* room,
                                                             HOMLayerName& out) const {
    if (!ParseLayerName(layer_name, out)) return nullptr;
    // The name is already parsed at this point, so the caller can read it from out even when the
    // result is null.
    if (!out.base.empty() && room && room->IsBlackListed(out.base)) return nullptr;
    if (!out.kind.empty() && kinds_.Has(out.kind)) return kinds_.Create(out.kind, room);
    return std::unique_ptr<HOMItem>(new HOMItemSprite(room));
}

}  // namespace hom
