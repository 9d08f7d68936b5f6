#pragma once
#include "game/core/DataValueListener.h"

namespace game {

// Hands a bool on as text: "1" for true, no text for false.
class BoolDataListener : public DataValueListener<bool> {
public:
    using DataValueListener<bool>::DataValueListener;
    static std::unique_ptr<IDisposable> CreateBool(std::string enevtName, TextCallback action, std::string format = {});

protected:
    void OnEvent(bool value) override;
};

}  // namespace game
