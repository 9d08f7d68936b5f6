#include "engine/platform/FileWriter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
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
    const bool ownerOnly = access == Access::OwnerOnly;
    fs::path tmp = temporary;
    int fd = -1;
    if (!tmp.empty()) {
        // A fixed name: never follow a link planted there.
        if (!ownerOnly) ::unlink(tmp.c_str());  // made anew, so that the umask decides its mode
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, ownerOnly ? 0600 : 0666);
    } else if (ownerOnly) {
        std::string name = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
        fd = ::mkstemp(name.data());  // created 0600, under a name nobody can guess
        tmp = name;
    } else {
        // A new name nobody can guess, made with 0666 so that the umask decides its mode.
        std::random_device random;
        for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
            tmp = file.parent_path() / ("." + file.filename().string() + "." + std::to_string(random()));
            fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) break;
        }
    }
    if (fd < 0) return Fail(error, Reason("cannot create", tmp, errno));
    // A file that already had the fixed name keeps its mode through O_TRUNC: closed again here.
    bool ok = (!ownerOnly || SetMode(fd, 0600)) && WriteLoop(fd, bytes) && ::fsync(fd) == 0;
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
