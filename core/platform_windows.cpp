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

} // namespace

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
