/*
 * Translates a bool into optional text for the callback, with false as nullopt, so receivers can
 * test for presence alone.
 */
#include "game/core/BoolDataListener.h"

namespace game {

std::unique_ptr<IDisposable> BoolDataListener::CreateBool(std::string enevtName, TextCallback action,
                                                          std::string format) {
    return std::make_unique<BoolDataListener>(std::move(enevtName), std::move(action), std::move(format));
}

void BoolDataListener::OnEvent(bool value) {
    if (value) CallEvent(std::string("1"));
    else CallEvent(std::nullopt);
}

}  // namespace game
