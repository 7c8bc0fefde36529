// The Windows headers, and what every user of them needs.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <memory>
#include <windows.h>

namespace tessary {

struct CloseWindowsHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

using Handle = std::unique_ptr<void, CloseWindowsHandle>;

// A function that older systems lack; null when this one does.
template <typename Function>
Function* look_up_in_kernel32(const char* name) {
    using AnyFunction = void (*)();
    const FARPROC address = GetProcAddress(GetModuleHandleA("kernel32.dll"), name);
    return reinterpret_cast<Function*>(reinterpret_cast<AnyFunction>(address));
}

} // namespace tessary
