#pragma once
#include <any>
#include <charconv>
#include <cstdint>
#include <cxxabi.h>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "game/items/TextForm.h"
#include "game/progression/B64X.h"

namespace game {

// A number kept scrambled in memory (B64X form of its text), for 16-, 32- and
// 64-bit signed integers and 32-bit floats. Constructing one for any other
// type fails with "Can not find parser for " and the type's name.
template <class T>
class Crypted {
public:
    Crypted() {
        m_parsers[typeid(int16_t)] = [](const std::string& s) -> std::any { return ParseNumber<int16_t>(s); };
        m_parsers[typeid(int32_t)] = [](const std::string& s) -> std::any { return ParseNumber<int32_t>(s); };
        m_parsers[typeid(int64_t)] = [](const std::string& s) -> std::any { return ParseNumber<int64_t>(s); };
        m_parsers[typeid(float)] = [](const std::string& s) -> std::any { return ParseNumber<float>(s); };
        if (!m_parsers.count(typeid(T))) throw std::invalid_argument("Can not find parser for " + TypeName());
    }

    void Set(T value) { m_value = B64X::Encode(TextOf(value)); }
    // Throws std::invalid_argument when nothing readable was set.
    T GetDecoded() const { return std::any_cast<T>(m_parsers.at(typeid(T))(B64X::Decode(m_value))); }

private:
    static std::string TypeName() {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string out = status == 0 && name ? name : typeid(T).name();
        std::free(name);
        return out;
    }
    static std::string TextOf(const T& value) {
        if constexpr (std::is_same_v<T, float>) return ToText(value);
        else if constexpr (std::is_integral_v<T>) return std::to_string(value);
        else return {};  // never reached: the constructor refuses other types
    }
    template <class N>
    static N ParseNumber(const std::string& text) {
        N value{};
        bool ok = false;
        if constexpr (std::is_floating_point_v<N>) {
            ok = engine::ParseNumber(text, value);
        } else {
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            ok = ec == std::errc() && end == text.data() + text.size() && !text.empty();
        }
        if (!ok) throw std::invalid_argument("Crypted: \"" + text + "\" is not a number of the stored type");
        return value;
    }

    std::string m_value;
    std::unordered_map<std::type_index, std::function<std::any(const std::string&)>> m_parsers;
};

}  // namespace game
