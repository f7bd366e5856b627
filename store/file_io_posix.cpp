#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "store/file_io.h"

namespace store {
namespace {

int Fd(intptr_t handle) { return static_cast<int>(handle); }

// A descriptor used within one function: the folder to sync, the random source.
class ScopedFd {
public:
    explicit ScopedFd(int fd) : fd_(fd) {}
    ~ScopedFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Makes a finished rename survive a power cut, not just a kill.
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const ScopedFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) (void)::fsync(fd.get());
}

void AppendPart(std::vector<std::string>& parts, const std::string& part) {
    if (part.empty() || part == ".") return;
    if (part == "..") {
        if (!parts.empty()) parts.pop_back();
        return;
    }
    parts.push_back(part);
}

}  // namespace

File::File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = kInvalid; }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        other.handle_ = kInvalid;
    }
    return *this;
}

void File::Close() {
    if (handle_ != kInvalid) ::close(Fd(handle_));
    handle_ = kInvalid;
}

bool File::OpenExisting(const std::string& path, FileAccess access) {
    Close();
    const int flags = (access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    handle_ = fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        return false;
    }
    return true;
}

bool File::CreateAlways(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    handle_ = fd;
    return true;
}

bool File::ReadAt(uint64_t offset, void* data, size_t size) const {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::pread(Fd(handle_), p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

bool File::WriteAt(uint64_t offset, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::pwrite(Fd(handle_), p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

bool File::Size(uint64_t& size) const {
    struct stat st {};
    if (::fstat(Fd(handle_), &st) != 0) return false;
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool File::Sync() { return ::fsync(Fd(handle_)) == 0; }

bool AtomicReplace(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    SyncFolderOf(to);
    return true;
}

void RemoveFileQuietly(const std::string& path) { (void)::unlink(path.c_str()); }

void RemoveFilesBesideEndingWith(const std::string& path, const std::string& suffix) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> doomed;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        struct stat st {};
        if (::stat((folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) doomed.push_back(folder + name);
    }
    ::closedir(dir);
    for (const std::string& file : doomed) (void)::unlink(file.c_str());
}

void FillRandom(void* out, size_t size) {
    auto* p = static_cast<unsigned char*>(out);
    const ScopedFd fd(::open("/dev/urandom", O_RDONLY | O_CLOEXEC));
    size_t got = 0;
    while (fd.get() >= 0 && got < size) {
        const ssize_t n = ::read(fd.get(), p + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got == size) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const uint64_t mix[] = {static_cast<uint64_t>(now.tv_sec), static_cast<uint64_t>(now.tv_nsec),
                            static_cast<uint64_t>(::getpid())};
    for (size_t i = got; i < size; ++i) {
        p[i] = static_cast<unsigned char>(mix[i % 3] >> (8 * (i / 3 % 8)));
    }
}

bool MakeFullPath(const std::string& path, std::string& full) {
    if (path.empty()) return false;
    std::string joined = path;
    if (path[0] != '/') {
        std::vector<char> cwd(4096);
        if (::getcwd(cwd.data(), cwd.size()) == nullptr) return false;
        joined = std::string(cwd.data()) + "/" + path;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t slash = joined.find('/', start);
        if (slash == std::string::npos) slash = joined.size();
        AppendPart(parts, joined.substr(start, slash - start));
        start = slash + 1;
    }
    full.clear();
    for (const std::string& part : parts) full += "/" + part;
    if (full.empty()) full = "/";
    return true;
}

}  // namespace store
