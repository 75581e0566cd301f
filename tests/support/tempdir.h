// A fresh temporary directory for one test, made current while it lives and removed after.
#pragma once

#include <string>

struct TempDir {
    std::string path;      // absolute path of the directory
    std::string previous;  // working directory before it was entered
};

TempDir TempDir_Enter();            // create a fresh directory under $TMPDIR and chdir into it
void TempDir_Leave(TempDir* dir);   // chdir back and remove the directory with its contents
std::string TempDir_Path(const TempDir& dir, const std::string& name);  // path of a file inside it

// Scoped form for tests: enters on construction, leaves on destruction.
struct ScopedTempDir {
    TempDir dir;
    ScopedTempDir() : dir(TempDir_Enter()) {}
    ~ScopedTempDir() { TempDir_Leave(&dir); }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;
    std::string File(const std::string& name) const { return TempDir_Path(dir, name); }
};
