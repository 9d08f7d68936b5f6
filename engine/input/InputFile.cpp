/*
 * Loads a file into memory whole or refuses it with a reason, and shortens raw input for use in
 * messages. Read opens the file, inspects the open descriptor, then copies in chunks while holding
 * to the byte limit. Quote is independent of it and works on any text. Neither keeps state between
 * calls.
 */
#include "engine/input/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Picks the largest unit that divides the count exactly, so the limit is never rounded: 65536
// gives 64 KB, 1500 stays 1500 bytes.
std::string Size(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}
}  // namespace

std::optional<std::string> InputFile::Read(const std::filesystem::path& file, size_t maxBytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    // Non-blocking, so that a pipe without a writer cannot hold the program at the open.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) return fail(std::string("cannot open it (") + std::strerror(errno) + ")");
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) return fail(std::string("cannot read it (") + std::strerror(errno) + ")");
    // A read-only open succeeds on a folder, so it has to be caught here.
    if (S_ISDIR(info.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return fail("is not a plain file");
    const std::string tooLarge = "is larger than " + Size(maxBytes) + ", more than such a file ever holds";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return fail(tooLarge);
    // The size told is not trusted (files of /proc tell 0, a file may grow while read): the read itself stops.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(in.fd, chunk, sizeof chunk);
        // A signal interrupted the call before it read anything, so it is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::string("cannot read it (") + std::strerror(errno) + ")");
        if (got == 0) break;
        // Checked before the append, so the string never outgrows maxBytes; exactly maxBytes is
        // accepted.
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) return fail(tooLarge);
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return bytes;
}

std::string InputFile::Quote(std::string_view text, size_t maxChars) {
    const size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    const std::string_view after = end == std::string_view::npos ? std::string_view() : text.substr(end);
    // Line breaks at the end alone are no cut: "abc\r\n" gives abc, while "abc\ndef" gives abc
    // followed by the dots.
    bool cut = after.find_first_not_of("\r\n") != std::string_view::npos;
    if (line.size() > maxChars) {
        size_t keep = maxChars;
        // Not in the middle of a UTF-8 character.
        while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
        line = line.substr(0, keep);
        cut = true;
    }
    std::string out;
    out.reserve(line.size() + 3);
    // Bytes from 0x80 up stay as they are, so UTF-8 text survives.
    for (char c : line) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (cut) out += "...";
    return out;
}

}  // namespace engine
