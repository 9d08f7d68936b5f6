#pragma once

namespace game {

// A handle on something that must be let go of explicitly (a bus listener).
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace game
