// hom::HOMItemFactory: the kinds of room object by name, and the layer-name grammar that picks
// one: "name", "#name" (a sprite), "$name" (a background scene), "name[kind]" and
// "name[kind:parameter]". An empty or unknown kind makes a sprite. The registry is a
// scene::NamedCreatorSet (case ignored, the first registration of a name stays).
#pragma once

#include <memory>
#include <string>

#include "hom/items/hom_item.h"
#include "scene/named_creator_set.h"

namespace hom {

// What a layer name says.
struct HOMLayerName {
    std::string base;
    std::string kind;
    std::string parameter;
};

// Splits a layer name by the grammar; false for an empty name.
bool ParseLayerName(const std::string& layer_name, HOMLayerName& out);

class HOMItemFactory {
public:
    using Creator = scene::NamedCreatorSet<HOMItem, HOMRoom*>::Creator;

    static HOMItemFactory& Get();

    // Adds a kind unless the name is empty, the creator is empty or the name is taken.
    bool Register(const std::string& kind, Creator creator);

    // The object a layer name stands for, not yet initialised; null for an empty name, a name
    // black-listed by the room, or a creator that failed. `out` gets the parsed name.
    std::unique_ptr<HOMItem> CreateFromLayerName(const std::string& layer_name, HOMRoom* room,
                                                 HOMLayerName& out) const;

private:
    HOMItemFactory();

    scene::NamedCreatorSet<HOMItem, HOMRoom*> kinds_;
};

}  // namespace hom
