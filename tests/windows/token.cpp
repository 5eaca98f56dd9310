// Runs a program with an administrator's limited token, as before a UAC
// prompt is answered, or with the full one, as from a prompt run as
// administrator. Wine has no prompt and gives every program one of the two
// (Wine 8 the full one, Wine 10 the limited one); the other is its linked
// token. Ends with the program's exit status.
// usage: token.exe limited|full PROGRAM [ARGUMENTS...]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

TOKEN_ELEVATION_TYPE TypeOf(HANDLE token) {
    TOKEN_ELEVATION_TYPE type{};
    DWORD size = 0;
    GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size);
    return type;
}

// The command line after this program's own name and its first argument.
std::wstring Rest() {
    std::wstring line = GetCommandLineW();
    std::size_t i = 0;
    for (int skip = 0; skip < 2; ++skip) {
        bool quoted = false;
        for (; i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t')); ++i)
            if (line[i] == L'"')
                quoted = !quoted;
        i = line.find_first_not_of(L" \t", i);
        if (i == std::wstring::npos)
            return {};
    }
    return line.substr(i);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3)
        return 100;
    const bool full = std::wcscmp(argv[1], L"full") == 0;
    const TOKEN_ELEVATION_TYPE want = full ? TokenElevationTypeFull : TokenElevationTypeLimited;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY,
                          &token)) {
        std::fprintf(stderr, "token: cannot open the process's token (error %lu)\n",
                     GetLastError());
        return 101;
    }
    HANDLE use = token;
    if (TypeOf(token) != want) {
        TOKEN_LINKED_TOKEN linked{};
        DWORD size = 0;
        if (!GetTokenInformation(token, TokenLinkedToken, &linked, sizeof linked, &size) ||
            TypeOf(linked.LinkedToken) != want) {
            std::fprintf(stderr, "token: no %ls token to run with\n", argv[1]);
            return 102;
        }
        use = linked.LinkedToken;
    }
    HANDLE primary = nullptr;
    if (!DuplicateTokenEx(use, MAXIMUM_ALLOWED, nullptr, SecurityImpersonation, TokenPrimary,
                          &primary)) {
        std::fprintf(stderr, "token: cannot use the token (error %lu)\n", GetLastError());
        return 103;
    }
    std::wstring line = Rest();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessAsUserW(primary, nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              nullptr, &startup, &process)) {
        std::fprintf(stderr, "token: cannot start it (error %lu)\n", GetLastError());
        return 104;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
