// Prints the texts of the visible windows whose title starts with the given
// text, and of every control in them, one a line in UTF-8: what a user reads
// on an installer's page, for a test to check.
// usage: window_texts.exe TITLE_START
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring TextOf(HWND window) {
    wchar_t text[4096] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    std::wstring result(text, length);
    for (auto& c : result)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    return result;
}

void Print(const wchar_t* kind, HWND window) {
    wchar_t className[256] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    const std::wstring line =
        std::wstring(kind) + L"\t" + className + L"\t" + TextOf(window) + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), utf8.data(), size,
                        nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

BOOL CALLBACK Child(HWND window, LPARAM) {
    if (IsWindowVisible(window))
        Print(L"control", window);
    return TRUE;
}

BOOL CALLBACK TopLevel(HWND window, LPARAM start) {
    const std::wstring title = TextOf(window);
    if (IsWindowVisible(window) && title.rfind(reinterpret_cast<const wchar_t*>(start), 0) == 0) {
        Print(L"window", window);
        EnumChildWindows(window, Child, 0);
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2)
        return 2;
    EnumWindows(TopLevel, reinterpret_cast<LPARAM>(argv[1]));
    return 0;
}
