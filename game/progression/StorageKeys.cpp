/*
 * Finds the storage key and vector and checks their lengths before a StorageKeys can exist. Load
 * picks one source, the environment first and then the file, and hands its text to FromBase64, the
 * only way from text to an object. Buffers holding key material are overwritten through one macro
 * name that stands for whichever crypto library is built in.
 */
#include "game/progression/StorageKeys.h"

#include "engine/platform/FileReader.h"
#include "engine/platform/SafeJson.h"

#if TOPDOWN_CRYPTO_MBEDTLS
#include <mbedtls/platform_util.h>
#define OPENSSL_cleanse mbedtls_platform_zeroize
#else
#include <openssl/crypto.h>
#endif

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "game/progression/Base64.h"

namespace game {

// Each copy owns its own strings, so each copy wipes its own.
StorageKeys::~StorageKeys() {
    // Key material does not linger in freed memory.
    if (!m_key.empty()) OPENSSL_cleanse(m_key.data(), m_key.size());
    if (!m_iv.empty()) OPENSSL_cleanse(m_iv.data(), m_iv.size());
}

std::optional<StorageKeys> StorageKeys::FromBase64(const std::string& key, const std::string& iv) {
    std::optional<std::string> k = Base64::Decode(key), v = Base64::Decode(iv);
    if (!k || !v) return std::nullopt;
    // Sizes are counted after decoding: a 32-byte key is 44 characters of padded Base64, a 16-byte
    // vector 24.
    if ((k->size() != 16 && k->size() != 24 && k->size() != 32) || v->size() != 16) {
        if (!k->empty()) OPENSSL_cleanse(k->data(), k->size());
        return std::nullopt;
    }
    return StorageKeys(std::move(*k), std::move(*v));
}

std::optional<StorageKeys> StorageKeys::Load(const std::filesystem::path& dataFolder) {
    const char* envKey = std::getenv(kKeyVariable);
    const char* envIv = std::getenv(kIvVariable);
    // Both variables must be set and non-empty; with just one of them the file is used.
    if (envKey && *envKey && envIv && *envIv) {
        auto keys = FromBase64(envKey, envIv);
        if (!keys)
            engine::Log::Warning("{} / {} do not hold a Base64 AES key (16, 24 or 32 bytes) and vector (16 bytes)",
                                 kKeyVariable, kIvVariable);
        // Returned even when invalid, so a bad environment pair is not covered up by the file.
        return keys;
    }
    if (dataFolder.empty()) return std::nullopt;
    std::filesystem::path file = dataFolder / kFileName;
    std::error_code ec;
    // Having no file is an ordinary case and gives no warning.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string text;
    nlohmann::json root;
    std::string key, iv;
    // When a check fails, key and iv stay empty, and FromBase64 then refuses them like any wrong
    // value.
    if (engine::FileReader::ReadAll(file, engine::FileReader::kSmallLimit, text) &&
        engine::SafeJson::Parse(text, root) && root.is_object() && root.contains("key") && root["key"].is_string() &&
        root.contains("iv") && root["iv"].is_string()) {
        key = root["key"].get<std::string>();
        iv = root["iv"].get<std::string>();
    }
    auto keys = FromBase64(key, iv);
    if (!keys)
        engine::Log::Warning("{} does not hold a Base64 AES \"key\" (16, 24 or 32 bytes) and \"iv\" (16 bytes)",
                             file.string());
    if (!key.empty()) OPENSSL_cleanse(key.data(), key.size());
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    return keys;
}

}  // namespace game
