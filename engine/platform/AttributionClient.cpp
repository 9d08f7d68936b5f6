/*
 * Looks up an API key, checks its form and logs start reports through one shared client.
 * GetInstance stores the key unchecked; Connect tests it on each call before it counts a report.
 * Changing the key keeps the client's store type and count, which last until a reset destroys the
 * client.
 */
#include "engine/platform/AttributionClient.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
std::unique_ptr<AttributionClient>& Slot() {
    static std::unique_ptr<AttributionClient> client;
    static const bool resettable = ProcessState::AddReset(&AttributionClient::ResetForTests);
    (void)resettable;
    return client;
}

// The casts to unsigned char matter: std::isspace is undefined for the negative values that a
// plain char can hold.
std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
    return s.substr(start);
}

const char* StoreName(AttributionClient::AppStoreType type) {
    switch (type) {
        case AttributionClient::AppStoreType::GooglePlay:
            return "Google Play";
        case AttributionClient::AppStoreType::AppStore:
            return "App Store";
        case AttributionClient::AppStoreType::Desktop:
            break;
    }
    return "desktop";
}
}  // namespace

std::optional<std::string> AttributionClient::ConfiguredKey(const std::filesystem::path& dataFolder) {
    // A variable set to an empty string counts as unset, and the lookup goes on to the file.
    if (const char* env = std::getenv("TOPDOWN_ATTRIBUTION_KEY"); env && *env) return Trimmed(env);
    if (dataFolder.empty()) return std::nullopt;
    std::ifstream in(dataFolder / "attribution-key.txt");
    if (!in) return std::nullopt;
    std::string line;
    // Just the first line is used; trimming also drops the carriage return left by CRLF line ends.
    std::getline(in, line);
    line = Trimmed(line);
    if (line.empty()) return std::nullopt;
    return line;
}

bool AttributionClient::IsValidKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (unsigned char c : key)
        if (!(std::isdigit(c) || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// The reference dangles once ResetForTests has destroyed the client, so fetch it again rather than
// keep it across a reset.
AttributionClient& AttributionClient::GetInstance(const std::string& apiKey) {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<AttributionClient>();
    slot->m_key = apiKey;
    return *slot;
}

bool AttributionClient::Connect() {
    if (!IsValidKey(m_key)) {
        Log::Warning(
            "attribution: no valid key configured ({} characters; 32 upper-case letters and digits expected); "
            "the start is not reported",
            m_key.size());
        return false;
    }
    ++m_connects;
    Log::Info("attribution: app running, reported to the {} store (report {})", StoreName(m_store), m_connects);
    return true;
}

void AttributionClient::ResetForTests() { Slot().reset(); }

}  // namespace engine
