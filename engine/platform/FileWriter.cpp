#include "engine/platform/FileWriter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

std::string Reason(const std::string& what, const fs::path& file, int err) {
    return what + " " + file.string() + ": " + std::strerror(err);
}

bool WriteLoop(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Permissions are the native file system's: the browser's in-memory one keeps
// them loosely, and a refusal there must never cost a save.
bool SetMode(int fd, unsigned mode) {
#ifdef __EMSCRIPTEN__
    (void)::fchmod(fd, static_cast<mode_t>(mode));
    return true;
#else
    return ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
#endif
}

bool WriteDirectly(const fs::path& file, std::string_view bytes, std::string* error) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Fail(error, Reason("cannot open", file, errno));
    bool ok = WriteLoop(fd, bytes);
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    return ok || Fail(error, Reason("cannot write", file, err));
}
}  // namespace

unsigned FileWriter::DefaultFileMode() {
    // umask can only be read by setting it: once, under a lock, at the first use.
    static std::once_flag once;
    static unsigned mode = 0644;
    std::call_once(once, [] {
        mode_t mask = ::umask(022);
        ::umask(mask);
        mode = 0666u & ~static_cast<unsigned>(mask);
    });
    return mode;
}

bool FileWriter::MakePrivateFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    if (fs::create_directories(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (!fs::is_directory(folder, ec)) return Fail(error, "it is not a folder and cannot be made one");
    return true;
}

bool FileWriter::WriteAll(const fs::path& file, std::string_view bytes, Access access, std::string* error,
                          const fs::path& temporary) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) return Fail(error, "cannot write " + file.string() + ": it is a folder");
        return WriteDirectly(file, bytes, error);
    }
    const unsigned mode = access == Access::OwnerOnly ? 0600u : DefaultFileMode();
    fs::path tmp = temporary;
    int fd = -1;
    if (tmp.empty()) {
        std::string name = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
        fd = ::mkstemp(name.data());  // created 0600, under a name nobody can guess
        tmp = name;
    } else {
        // A fixed name: never follow a link planted there.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
    if (fd < 0) return Fail(error, Reason("cannot create", tmp, errno));
    bool ok = SetMode(fd, mode) && WriteLoop(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        return Fail(error, Reason("cannot write", file, err));
    }
    return true;
}

}  // namespace engine
