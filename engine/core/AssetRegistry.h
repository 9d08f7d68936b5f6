#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Named assets (templates, sprites, clips, materials...) that content refers
// to by name. Assets live for the whole process once registered; lookups of
// an unknown name, or of a name registered with another type, give nullptr.
class AssetRegistry {
public:
    template <class T> static T* Register(const std::string& name, std::shared_ptr<T> asset) {
        T* raw = asset.get();
        Table()[Key{std::type_index(typeid(T)), name}] = std::static_pointer_cast<void>(asset);
        return raw;
    }
    template <class T> static T* Find(const std::string& name) {
        auto& t = Table();
        auto it = t.find(Key{std::type_index(typeid(T)), name});
        return it == t.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> static bool Contains(const std::string& name) { return Find<T>(name) != nullptr; }
    template <class T> static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& [key, value] : Table())
            if (key.type == std::type_index(typeid(T))) out.push_back(key.name);
        return out;
    }
    static void Clear() { Table().clear(); }

private:
    struct Key {
        std::type_index type;
        std::string name;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return k.type.hash_code() ^ std::hash<std::string>()(k.name); }
    };
    static std::unordered_map<Key, std::shared_ptr<void>, KeyHash>& Table() {
        static std::unordered_map<Key, std::shared_ptr<void>, KeyHash> table;
        return table;
    }
};

}  // namespace engine
