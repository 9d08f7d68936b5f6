/*
 * Store writes the name that Stored parses, so QualityChoiceName and ParseQualityChoice must agree
 * or a saved choice reads back as Auto.
 */
#include "engine/render/GraphicsSetting.h"

#include <string>

#include "engine/platform/PlayerPrefs.h"

namespace engine {

QualityChoice GraphicsSetting::Stored() {
    return ParseQualityChoice(PlayerPrefs::GetString(kKey, "auto")).value_or(QualityChoice::Auto);
}

void GraphicsSetting::Store(QualityChoice choice) {
    PlayerPrefs::SetString(kKey, std::string(QualityChoiceName(choice)));
    PlayerPrefs::Save();
}

}  // namespace engine
