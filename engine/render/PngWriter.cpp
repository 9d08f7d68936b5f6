/*
 * Checks that the buffer holds four bytes per pixel before stb_image_write encodes it; failures
 * return false and fill the optional error text.
 */
#include "engine/render/PngWriter.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (error) *error = "no picture to write";
        return false;
    }
    // Cleared so the message cannot carry an error left by an earlier call.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace engine
