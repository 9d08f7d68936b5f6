/*
 * Writes an item list as length-prefixed ids behind a magic and version header, and reads it back
 * through the database. Reading is all or nothing: one truncated field, unknown id or leftover
 * byte rejects the whole input. An empty list takes 13 bytes: 8 magic, 1 version, 4 count.
 */
#include "game/progression/ItemGraphFormatter.h"

#include <cstring>

#include "game/items/Database.h"

namespace game {
namespace {

constexpr char kMagic[8] = {'T', 'D', 'S', 'I', 'T', 'E', 'M', 'S'};
constexpr uint8_t kVersion = 1;

void PutU32(std::string& out, uint32_t v) {
    // Low byte first whatever the machine's byte order: 258 (0x102) becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool GetU32(const std::string& in, size_t& pos, uint32_t& v) {
    // Subtracting cannot wrap as long as pos stays within the input, which the callers ensure by
    // checking each length before skipping it.
    if (in.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[pos + i])) << (8 * i);
    pos += 4;
    return true;
}

}  // namespace

std::string ItemGraphFormatter::Serialize(const std::vector<IItem*>& items) const {
    std::string out(kMagic, sizeof(kMagic));
    out.push_back(static_cast<char>(kVersion));
    PutU32(out, static_cast<uint32_t>(items.size()));
    for (const IItem* item : items) {
        // A null item shares the length 0 form, so positions in the list survive the round trip.
        const std::string id = item ? item->ID() : std::string();
        PutU32(out, static_cast<uint32_t>(id.size()));
        out += id;
    }
    return out;
}

std::optional<std::vector<IItem*>> ItemGraphFormatter::Deserialize(const std::string& bytes,
                                                                   const Database& database) const {
    if (bytes.size() < sizeof(kMagic) + 1 || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0 ||
        static_cast<uint8_t>(bytes[sizeof(kMagic)]) != kVersion)
        return std::nullopt;
    size_t pos = sizeof(kMagic) + 1;
    uint32_t count = 0;
    if (!GetU32(bytes, pos, count)) return std::nullopt;
    // Every entry takes at least its length field: a count beyond that is damage.
    if (count > (bytes.size() - pos) / 4) return std::nullopt;
    std::vector<IItem*> items;
    items.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        // Compared with the bytes left, since adding a huge length to pos could overflow.
        if (!GetU32(bytes, pos, length) || length > bytes.size() - pos) return std::nullopt;
        std::string id = bytes.substr(pos, length);
        pos += length;
        if (id.empty()) {
            items.push_back(nullptr);
            continue;
        }
        DatabaseItem* item = database.GetItem(id);
        if (!item) return std::nullopt;
        items.push_back(item);
    }
    if (pos != bytes.size()) return std::nullopt;
    return items;
}

}  // namespace game
