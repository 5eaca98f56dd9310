// Runs a program with the limited token that Windows gives an administrator
// until a program is elevated, as a user who has not said yes to a UAC
// prompt: Wine starts every program with the full token, and shows no
// prompt. Ends with the program's exit status.
// usage: limited.exe PROGRAM [ARGUMENTS...]
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t**) {
    if (argc < 2)
        return 100;
    HANDLE token = nullptr;
    TOKEN_LINKED_TOKEN linked{};
    DWORD size = 0;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) ||
        !GetTokenInformation(token, TokenLinkedToken, &linked, sizeof linked, &size)) {
        std::fprintf(stderr, "limited: no linked token (error %lu)\n", GetLastError());
        return 101;
    }
    TOKEN_ELEVATION_TYPE type{};
    GetTokenInformation(linked.LinkedToken, TokenElevationType, &type, sizeof type, &size);
    if (type != TokenElevationTypeLimited) {
        std::fprintf(stderr, "limited: the linked token is not the limited one (%d)\n", type);
        return 102;
    }
    HANDLE primary = nullptr;
    if (!DuplicateTokenEx(linked.LinkedToken, MAXIMUM_ALLOWED, nullptr, SecurityImpersonation,
                          TokenPrimary, &primary)) {
        std::fprintf(stderr, "limited: cannot use the token (error %lu)\n", GetLastError());
        return 103;
    }
    // The command line after this program's own name, as it was given.
    std::wstring line = GetCommandLineW();
    bool quoted = false;
    std::size_t i = 0;
    for (; i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t')); ++i)
        if (line[i] == L'"')
            quoted = !quoted;
    line = line.substr(line.find_first_not_of(L" \t", i));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessAsUserW(primary, nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &process)) {
        std::fprintf(stderr, "limited: cannot start it (error %lu)\n", GetLastError());
        return 104;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
