#include "core/platform_native.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <io.h>

#include <cstdint>

namespace vantor::platform::native {

namespace {

std::wstring wide(const char* utf8)
{
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), length);
    text.resize(static_cast<size_t>(length - 1));  // without the terminating zero
    return text;
}

std::string message(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr)
        return "Windows error " + std::to_string(code);
    std::wstring wideText(text, length);
    ::LocalFree(text);
    while (!wideText.empty() && (wideText.back() == L'\n' || wideText.back() == L'\r' || wideText.back() == L'.'))
        wideText.pop_back();
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wideText.data(), static_cast<int>(wideText.size()), nullptr,
                                           0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wideText.data(), static_cast<int>(wideText.size()), utf8.data(), size,
                              nullptr, nullptr);
    return utf8;
}

// Identity of a file: its volume and its index on that volume.
std::optional<BY_HANDLE_FILE_INFORMATION> identity(const char* utf8)
{
    // No access rights needed to read the identity; backup semantics let folders open too.
    const HANDLE handle = ::CreateFileW(wide(utf8).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return info;
}

// Locked far past the holder's number, so that a waiting writer can still read who holds it.
constexpr DWORD lockOffsetHigh = 0x100;

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Removes the name at once, as unlink does, even while others have the file open. Not every
// file system or Windows release can; then the file stays, which is harmless: the lock is the
// byte range, not the file.
void removeName(HANDLE handle)
{
    struct {
        DWORD Flags;
    } disposition {0x1 | 0x2};  // delete, with POSIX semantics
    constexpr auto fileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
    ::SetFileInformationByHandle(handle, fileDispositionInfoEx, &disposition, sizeof disposition);
}

} // namespace

FileLockAttempt tryLockFile(const char* utf8Path)
{
    FileLockAttempt attempt;
    const std::wstring path = wide(utf8Path);
    while (true) {
        // Not inherited by child processes: no security attributes.
        const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            attempt.error = message(::GetLastError());
            return attempt;
        }
        OVERLAPPED range {};
        range.OffsetHigh = lockOffsetHigh;
        if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
            // The holder before us may have removed the name between our open and our lock:
            // then we hold a lock on a file nobody else will see.
            BY_HANDLE_FILE_INFORMATION held {};
            const auto named = identity(utf8Path);
            if (::GetFileInformationByHandle(handle, &held) && named
                && held.dwVolumeSerialNumber == named->dwVolumeSerialNumber
                && held.nFileIndexHigh == named->nFileIndexHigh && held.nFileIndexLow == named->nFileIndexLow) {
                attempt.outcome = FileLockAttempt::Outcome::Taken;
                attempt.handle = reinterpret_cast<std::intptr_t>(handle);
                return attempt;
            }
            ::CloseHandle(handle);
            continue;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_LOCK_VIOLATION) {
            ::CloseHandle(handle);
            attempt.error = message(error);
            return attempt;
        }
        char text[32] = {};
        OVERLAPPED start {};
        DWORD length = 0;
        const bool read = ::ReadFile(handle, text, sizeof text - 1, &length, &start) != 0;
        ::CloseHandle(handle);
        attempt.outcome = FileLockAttempt::Outcome::Busy;
        if (read && length > 0)
            attempt.holder.assign(text, length);
        return attempt;
    }
}

void writeLockHolder(std::intptr_t handle, std::int64_t processId)
{
    // Of fixed width and never truncated, like the other platforms' lock files.
    std::string text = std::to_string(processId);
    text.resize(20, ' ');
    text += '\n';
    OVERLAPPED start {};
    DWORD written = 0;
    if (!::WriteFile(handleOf(handle), text.data(), static_cast<DWORD>(text.size()), &written, &start)) {
        // Only the holder's number is lost from the message of a second writer.
    }
}

void releaseLockFile(std::intptr_t handle, const char* /*utf8Path*/)
{
    // Through the handle, while still held: nobody locks a file about to go. Closing the
    // handle lets go of the lock.
    removeName(handleOf(handle));
    ::CloseHandle(handleOf(handle));
}

std::string flushToDisk(int descriptor)
{
    const intptr_t handle = ::_get_osfhandle(descriptor);
    if (handle == -1 || handle == -2)
        return message(ERROR_INVALID_HANDLE);
    if (::FlushFileBuffers(reinterpret_cast<HANDLE>(handle)))
        return {};
    return message(::GetLastError());
}

std::optional<bool> sameFile(const char* utf8A, const char* utf8B)
{
    const auto a = identity(utf8A);
    const auto b = identity(utf8B);
    if (!a || !b)
        return std::nullopt;
    return a->dwVolumeSerialNumber == b->dwVolumeSerialNumber && a->nFileIndexHigh == b->nFileIndexHigh
        && a->nFileIndexLow == b->nFileIndexLow;
}

} // namespace vantor::platform::native
