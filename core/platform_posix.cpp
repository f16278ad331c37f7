#include "core/platform_native.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::platform::native {

std::string flushToDisk(int descriptor)
{
    if (::fsync(descriptor) == 0)
        return {};
    return std::strerror(errno);
}

std::optional<bool> sameFile(const char* utf8A, const char* utf8B)
{
    struct stat statA {}, statB {};
    if (::stat(utf8A, &statA) != 0 || ::stat(utf8B, &statB) != 0)
        return std::nullopt;
    return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
}

} // namespace vantor::platform::native
