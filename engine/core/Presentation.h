#pragma once

namespace engine {

// Whether the frames are shown to anyone. A headless match shows nothing, so
// work that only dresses the picture (marks under the characters, scenery
// fading out of the camera's way) is skipped there; the match plays the same.
class Presentation {
public:
    static bool shown();
    static void SetShown(bool shown);

    // True while code that only dresses the picture runs (a component whose
    // class says PresentationOnly(), or a Scope). Physics queries made then
    // leave the physics world as it is, so looking never changes the match.
    static bool running();
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    // Calls `f`, as presentation code when `looking`.
    template <class F>
    static void Run(bool looking, F&& f) {
        if (!looking) return f();
        Scope scope;
        f();
    }
};

}  // namespace engine
