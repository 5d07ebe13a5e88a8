#pragma once
// Identity of scene objects and components: an index into the world's slot table plus a
// generation, so a handle to something destroyed reads as absent instead of dangling.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace bt {

struct ObjectId {
    std::uint32_t index = 0;  // 0 is never a live slot
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId Id() const { return id; }

private:
    friend class World;
    ObjectId id;
};

// Resolves ids against the current world; defined in World.cpp.
Object* ResolveObject(ObjectId id);

// Weak reference to a GameObject or a Component (T derives from Object).
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Handle(T& target) : Handle(&target) {}
    template <typename U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return id.index == 0 ? nullptr : static_cast<T*>(ResolveObject(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return id.index != 0; }  // was ever given a target, alive or not
    void Reset() { id = {}; }
    ObjectId Id() const { return id; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id;
};

}  // namespace bt
