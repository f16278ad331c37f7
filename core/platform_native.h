#pragma once

// The system calls behind core/platform.h. Only the standard library here, so that each
// implementation compiles on its own (the Windows one is checked with a cross compiler).

#include <optional>
#include <string>

namespace vantor::platform::native {

// Flushes an open file, given as its C runtime descriptor, to the disk. Empty on success,
// else the system's message (UTF-8).
std::string flushToDisk(int descriptor);

// Whether two paths (UTF-8) name one file on one device; nullopt when either cannot be examined.
std::optional<bool> sameFile(const char* utf8A, const char* utf8B);

} // namespace vantor::platform::native
