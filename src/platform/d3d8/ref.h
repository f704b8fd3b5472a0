// Ref<T>: holds one reference of a reference-counted device object (d3d8.h) and drops it when
// it goes, so no path can forget a Release. Calls that hand out an object through an
// out-parameter fill a Ref through Put().
#pragma once

#include <utility>

namespace d3d8 {

template <class T>
class Ref {
public:
    Ref() = default;
    // Takes over a reference the caller holds (what a Create or Get call handed out).
    explicit Ref(T* object) : object_(object) {}
    Ref(const Ref& other) : object_(other.object_) {
        if (object_) object_->AddRef();
    }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref() { Reset(); }

    // A new reference to an object held elsewhere.
    static Ref Share(T* object) {
        if (object) object->AddRef();
        return Ref(object);
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Drops the reference held and takes over `object`'s.
    void Reset(T* object = nullptr) {
        T* old = std::exchange(object_, object);
        if (old) old->Release();
    }
    // Drops the reference held and gives the out-parameter that a call fills.
    T** Put() {
        Reset();
        return &object_;
    }
    // Hands the reference over to the caller.
    T* Detach() { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
};

}  // namespace d3d8
