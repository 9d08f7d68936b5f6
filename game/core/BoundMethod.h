#pragma once
#include <cstring>
#include <type_traits>

namespace game {

// An object and one of its methods, kept without knowing either type. The
// member pointer is stored as its bytes and read back only as its own type
// (member pointers are trivially copyable), so every call goes through a
// function written for that type and nothing depends on how the compiler lays
// member pointers out. Two bound methods are equal when their objects are the
// same and their member pointers compare equal as C++ compares them.
class BoundMethod {
public:
    BoundMethod() = default;

    template <class C, class M>
    BoundMethod(C* target, M C::*method) : m_target(target), m_type(&kType<M C::*>) {
        static_assert(sizeof(method) <= kSize, "member pointer too large to bind");
        std::memcpy(m_bytes, &method, sizeof(method));
    }

    // The member pointer back as its own type. M must be the type it was bound with.
    template <class M>
    M method() const {
        M m;
        std::memcpy(&m, m_bytes, sizeof(m));
        return m;
    }
    void* target() const { return m_target; }
    bool bound() const { return m_type != nullptr; }

    bool operator==(const BoundMethod& o) const {
        return m_target == o.m_target && m_type == o.m_type && (!m_type || m_type->equal(m_bytes, o.m_bytes));
    }

private:
    static constexpr size_t kSize = 2 * sizeof(void*);

    struct Type {
        bool (*equal)(const unsigned char*, const unsigned char*);
    };
    template <class M>
    static bool Equal(const unsigned char* a, const unsigned char* b) {
        M x, y;
        std::memcpy(&x, a, sizeof(M));
        std::memcpy(&y, b, sizeof(M));
        return x == y;
    }
    // One per member pointer type: its address tells the types apart.
    template <class M>
    static constexpr Type kType{&Equal<M>};

    void* m_target = nullptr;
    const Type* m_type = nullptr;
    alignas(void*) unsigned char m_bytes[kSize] = {};
};

}  // namespace game
