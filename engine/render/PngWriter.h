#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pictures (rows top-down) as PNG files, through FileWriter: a
// failed write is an error and never leaves a cut PNG in the file's place;
// the file's mode follows the user's umask.
class PngWriter {
public:
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string* error = nullptr);
};

}  // namespace engine
