/*
 * Checks an RGBA buffer, encodes it to PNG in memory and passes the finished bytes to FileWriter,
 * so an encoding failure never reaches the file.
 */
#include "engine/render/PngWriter.h"

#include <stb_image_write.h>

#include "engine/platform/FileWriter.h"

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string* error) {
    // Widening before multiplying keeps large sizes from overflowing int. A longer buffer is
    // accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (error) *error = "no picture to write";
        return false;
    }
    // Encoded in memory first: stb's own file writer does not check its writes.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot encode the picture for " + path;
        return false;
    }
    return FileWriter::WriteAll(path, png, FileWriter::Access::UserDefault, error);
}

}  // namespace engine
