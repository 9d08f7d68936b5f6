#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The install-attribution service: the app reports that it runs (at start
// and on every return to the foreground). The desktop backend has no
// network service behind it; it records each report in the log. The API key
// is a setting of the installation, never part of the program: it comes from
// $TOPDOWN_ATTRIBUTION_KEY or the file <data folder>/attribution-key.txt, and
// it is never written to the log.
class AttributionClient {
public:
    enum class AppStoreType { GooglePlay, AppStore, Desktop };

    // The key from the environment, else from the data folder; nothing when
    // neither holds one.
    static std::optional<std::string> ConfiguredKey(const std::filesystem::path& dataFolder);
    // 32 characters, upper-case letters and digits.
    static bool IsValidKey(const std::string& key);

    // The client for `apiKey`; one per process (a new key replaces the old one).
    static AttributionClient& GetInstance(const std::string& apiKey);

    void SetAppStoreType(AppStoreType type) { m_store = type; }
    AppStoreType appStoreType() const { return m_store; }
    // Reports that the app is running. False (with a warning that does not
    // show the key) when the key is missing or malformed.
    bool Connect();

    // Successful reports since the process started (tests, diagnostics).
    uint64_t connectCount() const { return m_connects; }
    static void ResetForTests();

private:
    std::string m_key;
    AppStoreType m_store = AppStoreType::Desktop;
    uint64_t m_connects = 0;
};

}  // namespace engine
