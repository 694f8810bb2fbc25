// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramConsole.h"

#include <windows.h>

#include <shellapi.h>

namespace kviz {

QStringList programArguments(int, char**) {
    // argv holds the arguments in the ANSI code page, which lacks most letters of other
    // languages; the system keeps the command line as typed.
    QStringList arguments;
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments << QString::fromWCharArray(words[i]);
    LocalFree(words);
    return arguments;
}

void printLine(const QString& line) {
    // Output sent to a file or pipe arrives as a handle; started from a console without that, a
    // window program has none and borrows its parent's console.
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS))
        out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return;
    const QString text = line + QStringLiteral("\r\n");
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
        // A console shows UTF-16 whatever its code page.
        WriteConsoleW(out, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()),
                      &written, nullptr);
    } else {
        const QByteArray utf8 = text.toUtf8();
        WriteFile(out, utf8.constData(), DWORD(utf8.size()), &written, nullptr);
    }
}

QString manualHint(const QString&) {
    return {};
}

} // namespace kviz
