/*
 * Makes a uniquely named directory with mkdtemp and moves the whole process into it, so relative
 * paths used by a test land there; leaving goes back first and deletes second.
 */
#include "support/tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

TempDir TempDir_Enter() {
    TempDir dir;
    std::error_code error;
    dir.previous = std::filesystem::current_path(error).string();
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/morvane-test-XXXXXX";
    char* made = mkdtemp(pattern.data());
    if (made != nullptr) {
        dir.path = made;
        std::filesystem::current_path(dir.path, error);
    }
    return dir;
}

void TempDir_Leave(TempDir* dir) {
    std::error_code error;
    if (!dir->previous.empty()) {
        std::filesystem::current_path(dir->previous, error);
    }
    // An empty path means no directory was made; clearing it after the removal makes a second call
    // skip this step.
    if (!dir->path.empty()) {
        std::filesystem::remove_all(dir->path, error);
        dir->path.clear();
    }
}

std::string TempDir_Path(const TempDir& dir, const std::string& name) {
    return dir.path + "/" + name;
}
