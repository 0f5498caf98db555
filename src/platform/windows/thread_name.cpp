#include "platform/thread_name.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace tabrino::platform {

void nameThisThread(const char* name) {
    // Looked up by name: systems older than Windows 10 1607 lack it.
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    const FARPROC found = kernel ? ::GetProcAddress(kernel, "SetThreadDescription") : nullptr;
    if (!found) return;
    // Through void(*)(), the one function type any other may be cast from.
    const auto set = reinterpret_cast<SetDescription>(reinterpret_cast<void (*)()>(found));
    const std::string narrow(name);
    set(::GetCurrentThread(), std::wstring(narrow.begin(), narrow.end()).c_str());
}

}  // namespace tabrino::platform
