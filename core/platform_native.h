#pragma once

// The system calls behind core/platform.h. Only the standard library here, so that each
// implementation compiles on its own (the Windows one is checked with a cross compiler).

#include <cstdint>
#include <optional>
#include <string>

namespace vantor::platform::native {

// Flushes an open file, given as its C runtime descriptor, to the disk. Empty on success,
// else the system's message (UTF-8).
std::string flushToDisk(int descriptor);

// Whether two paths (UTF-8) name one file on one device; nullopt when either cannot be examined.
std::optional<bool> sameFile(const char* utf8A, const char* utf8B);

// An exclusive lock on a lock file, taken without waiting. The system drops it when its holder
// dies. `handle` is the system's handle of the open, locked file (a descriptor or a HANDLE).
struct FileLockAttempt {
    enum class Outcome { Taken, Busy, Failed };
    Outcome outcome = Outcome::Failed;
    std::intptr_t handle = -1;  // Taken
    std::string holder;         // Busy: the start of what the holder wrote; empty when unknown
    std::string error;          // Failed: the system's message
};

// Opens (making it when missing) and locks the lock file at a UTF-8 path.
FileLockAttempt tryLockFile(const char* utf8Path);

// Writes the holder's process number at the start of a taken lock file.
void writeLockHolder(std::intptr_t handle, std::int64_t processId);

// Removes the lock file while still holding it, so nobody locks a file about to go, then lets go.
void releaseLockFile(std::intptr_t handle, const char* utf8Path);

} // namespace vantor::platform::native
