/*
 * Reads a whole file into a string in 64 KiB chunks, under a byte limit. It opens first and
 * inspects the descriptor, so the checks apply to the file actually being read even if the path is
 * replaced meanwhile. An oversized regular file is refused before reading, and the loop counts
 * bytes as well, which also covers files that grow.
 */
#include "engine/platform/FileReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
}  // namespace

bool FileReader::ReadAll(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string* error) {
    out.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Fail(error, std::string("cannot open it: ") + std::strerror(errno));
    // Zeroed, so that after a failed fstat the mode is neither folder nor regular file and the
    // loop alone enforces the limit.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Fail(error, "it is a folder, not a file");
    }
    // Back to blocking reads (the non-blocking open only keeps a FIFO from hanging the open).
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return Fail(error, "it is larger than the limit of " + std::to_string(maxBytes) + " bytes");
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before it got data: try again.
            if (errno == EINTR) continue;
            // Saved first because close may change errno.
            int err = errno;
            ::close(fd);
            out.clear();
            return Fail(error, std::string("cannot read it: ") + std::strerror(err));
        }
        if (n == 0) break;
        // Devices and pipes have no size up front: stop at the limit.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return Fail(error, "it is larger than the limit of " + std::to_string(maxBytes) + " bytes");
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace engine
