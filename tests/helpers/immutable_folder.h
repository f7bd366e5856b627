#pragma once
// A folder nothing can be made in, for tests of what Pelvane does there. Wine runs as root, for
// whom a read-only mode or a denying ACL stops nothing, so the folder is made immutable on the
// Linux side (chattr +i) and made writable again when this goes out of scope.
#include <string>

class ImmutableFolder {
public:
    explicit ImmutableFolder(const std::string& folder);
    ~ImmutableFolder();
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    // True once a file can no longer be made in the folder.
    [[nodiscard]] bool Set() const { return set_; }

private:
    std::string folder_;
    bool set_ = false;
};

// Whether a file can be made in the folder now.
[[nodiscard]] bool CanMakeFileIn(const std::string& folder);
// Sets or lifts the Linux immutable mark of a file or folder; false when chattr could not be started.
// The change shows a moment later: wait for what it changes.
[[nodiscard]] bool MarkImmutable(const std::string& path, bool immutable);
