#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

namespace engine {

// Named assets (templates, sprites, clips, materials...) that content refers
// to by name. Assets live for the whole process once registered; lookups of
// an unknown name, or of a name registered with another type, give nullptr.
// Clear forgets every name (content registers its assets again on next use)
// but keeps the assets themselves: content caches may still point at them.
class AssetRegistry {
public:
    template <class T>
    static T* Register(const std::string& name, std::shared_ptr<T> asset) {
        T* raw = asset.get();
        Table()[Key{std::type_index(typeid(T)), name}] = std::static_pointer_cast<void>(asset);
        return raw;
    }
    template <class T>
    static T* Find(const std::string& name) {
        auto& t = Table();
        auto it = t.find(Key{std::type_index(typeid(T)), name});
        return it == t.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    static bool Contains(const std::string& name) {
        return Find<T>(name) != nullptr;
    }
    template <class T>
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& [key, value] : Table())
            if (key.type == std::type_index(typeid(T))) out.push_back(key.name);
        return out;
    }
    static void Clear() {
        auto& t = Table();
        auto& kept = Retired();
        kept.reserve(kept.size() + t.size());
        for (auto& [key, value] : t) kept.push_back(std::move(value));
        t.clear();
    }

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
        static const bool resettable = ProcessState::AddReset(&AssetRegistry::Clear);
        (void)resettable;
        return table;
    }
    static std::vector<std::shared_ptr<void>>& Retired() {
        static std::vector<std::shared_ptr<void>> retired;
        return retired;
    }
};

}  // namespace engine
