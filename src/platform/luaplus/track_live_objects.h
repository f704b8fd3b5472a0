// Tracking a bound class's objects (live_objects.h) and handing them to scripts, for the binding
// files of a class whose objects the engine frees while a script may hold them.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/luaplus/live_objects.h"
#include "platform/luaplus/luabind_api.h"

namespace luaplus {

// Tracks the objects of the bound class T, which tells LiveObjects when each of its objects is
// made and freed (Born and Died with its own part, in its constructor and destructor): every
// call of a script that reaches one, or one of a class derived from it, checks it first. Its
// bindings hand its objects (and those of the classes derived from it) as Held.
template <class T>
void TrackLiveObjects() {
    detail::TrackClass({luabind::detail::registered_class<T>::id,
                        [](const void* object) -> const std::type_info& {
                            if constexpr (std::is_polymorphic_v<T>)
                                return typeid(*static_cast<const T*>(object));
                            else
                                return typeid(T);
                        },
                        [](const void* object) -> const void* {
                            if constexpr (std::is_polymorphic_v<T>)
                                return dynamic_cast<const void*>(static_cast<const T*>(object));
                            else
                                return object;
                        }});
}

// An object of a tracked class as a binding hands it to a script: the object and the birth of
// its tracked part, so that the script's reference stops reaching it once it is freed, also
// when another object is made where it was. The binding library reaches the object through
// get_pointer, which then answers null; a null handle is nil to the script.
template <class T>
class Held {
public:
    Held() = default;
    // `object` (may be null), of the tracked class Told or of a class derived from it.
    template <class Told = T>
    static Held Of(T* object) {
        Held held;
        held.object_ = object;
        if (object) {
            held.part_ = static_cast<const Told*>(object);
            held.birth_ = LiveObjects::Birth(held.part_);
        }
        return held;
    }
    // The object while it lives (null once it is freed).
    T* Get() const {
        return birth_ != 0 && LiveObjects::Birth(part_) == birth_ ? object_ : nullptr;
    }

private:
    T* object_ = nullptr;
    const void* part_ = nullptr;
    std::uint64_t birth_ = 0;
};

// For the binding library (found by argument-dependent lookup).
template <class T>
T* get_pointer(const Held<T>& held) {
    return held.Get();
}

}  // namespace luaplus
