#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Object;
class GameObject;

// Weak identity of an engine object: a slot in the object table and the
// generation of that slot. A destroyed object bumps the generation, so every
// handle that named it resolves to nullptr from then on.
struct ObjectHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectHandle&) const = default;
};

// Base of every engine object (game objects, components, assets).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Process-unique id; never reused.
    uint64_t GetInstanceID() const { return m_instanceId; }
    ObjectHandle handle() const { return m_handle; }

    virtual const std::string& name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    // Looks a handle up; nullptr once the object is gone.
    static Object* Resolve(ObjectHandle handle);
    // Number of engine objects that have been deleted so far (for caches that
    // need to know whether anything they hold may have died).
    static uint64_t DestroyedCount();

private:
    uint64_t m_instanceId;
    ObjectHandle m_handle;
    std::string m_name;
};

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;  // never 0, so a handle of generation 0 names nothing
};
// The object table's slots as Resolve reads them; the table moves them when it grows.
struct ObjectSlots {
    const ObjectSlot* data = nullptr;
    uint32_t size = 0;
};
extern ObjectSlots g_objectSlots;
}  // namespace detail

// Inline: every Ref asks it, many times a frame.
inline Object* Object::Resolve(ObjectHandle handle) {
    const detail::ObjectSlots& slots = detail::g_objectSlots;
    if (handle.slot >= slots.size) return nullptr;
    const detail::ObjectSlot& slot = slots.data[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

// Weak reference to an engine object. Yields nullptr once the object has been
// destroyed; this is how "absent or destroyed" is asked everywhere.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) m_handle = static_cast<const Object*>(object)->handle();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(m_handle)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Asked of the table alone, so a holder of an only declared T can ask it too.
    explicit operator bool() const { return Object::Resolve(m_handle) != nullptr; }
    bool alive() const { return Object::Resolve(m_handle) != nullptr; }
    ObjectHandle handle() const { return m_handle; }

    // Identity comparison; two dead refs to different objects stay different.
    bool operator==(const Ref& other) const { return m_handle == other.m_handle; }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { m_handle = {}; }

private:
    ObjectHandle m_handle;
};

// Out of line for game objects, so a holder of a Ref<GameObject> can make and
// resolve one without the GameObject definition.
template <>
Ref<GameObject>::Ref(GameObject* object);
template <>
GameObject* Ref<GameObject>::get() const;

}  // namespace engine
