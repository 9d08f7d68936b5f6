// A small stand-in for the game on the web page: the page's tests load it in
// headless Chromium with web/shell.html and the web/*.js pre-js files. It
// draws with WebGL 2 into the page's canvas and drives the engine's web
// platform pieces (WebStorage, WindowVisibility, WebTextInput) as the game
// does; what it sees is published on `window.probe` for the tests to read.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/WebStorage.h"
#include "engine/platform/WebTextInput.h"
#include "engine/platform/WindowVisibility.h"

namespace {

namespace fs = std::filesystem;
using engine::WebStorage;
using engine::WebTextInput;
using engine::WindowVisibility;

const fs::path kVisits = fs::path(WebStorage::kDataFolder) / "visits.txt";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes and flushes as the game's saves do: only a complete write is flushed.
bool Save(const fs::path& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok) WebStorage::Flush();
    return ok;
}

// The JavaScript below keeps its own layout.
// clang-format off
EM_JS(void, publish_number, (const char* key, double value), { window.probe[UTF8ToString(key)] = value; });
EM_JS(void, publish_text, (const char* key, const char* value),
      { window.probe[UTF8ToString(key)] = UTF8ToString(value); });
EM_JS(void, publish_event, (const char* key, const char* value), {
    var k = UTF8ToString(key);
    (window.probe[k] = window.probe[k] || []).push(UTF8ToString(value));
});
// clang-format on

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE g_context = 0;
int g_frames = 0;

void Frame() {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.13f, 0.45f, 0.52f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A 100x100 drawing-buffer square in each corner: 50 CSS px each at a pixel ratio of 2.
    glEnable(GL_SCISSOR_TEST);
    const int corners[4][2] = {{0, 0}, {w - 100, 0}, {0, h - 100}, {w - 100, h - 100}};
    for (const auto& c : corners) {
        glScissor(c[0], c[1], 100, 100);
        glClearColor(0.93f, 0.45f, 0.13f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (WebTextInput::isOpen()) {
        const WebTextInput::Box& b = WebTextInput::box();
        glScissor(int(b.x), int(b.y), int(b.width), int(b.height));
        glClearColor(0.95f, 0.95f, 0.95f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    std::string typed;
    if (WebTextInput::TakeText(typed)) publish_text("typed", typed.c_str());
    if (WebTextInput::TakeEnd()) {
        publish_event("edits", typed.c_str());
        WebTextInput::Close();
    }
    publish_number("frames", ++g_frames);
    publish_number("drawingWidth", w);
    publish_number("drawingHeight", h);
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void probe_open_text(float x, float y, float w, float h) {
    WebTextInput::Open({x, y, w, h}, "Player");
}
EMSCRIPTEN_KEEPALIVE int probe_save(const char* name, const char* text) {
    return Save(fs::path(WebStorage::kDataFolder) / name, text) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE double probe_flush_requests() { return double(WebStorage::flushRequests()); }
}

int main() {
    EM_ASM({ window.probe = {}; });
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    g_context = emscripten_webgl_create_context("#canvas", &attributes);
    publish_number("webgl2", g_context > 0 ? 1 : 0);
    if (g_context > 0) emscripten_webgl_make_context_current(g_context);

    // The packaged file arrived whole.
    publish_number("assetBytes", double(fs::file_size("/assets/blob.bin")));

    // Each start counts one visit in the data folder; a reload finds the last count.
    int visits = std::atoi(ReadAll(kVisits).c_str()) + 1;
    publish_number("visits", visits);
    publish_number("persistent", WebStorage::persistent() ? 1 : 0);
    publish_number("saved", Save(kVisits, std::to_string(visits)) ? 1 : 0);

    WindowVisibility::WatchPage();
    WindowVisibility::AddListener([](bool hidden) { publish_event("visibility", hidden ? "hidden" : "shown"); });

    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
