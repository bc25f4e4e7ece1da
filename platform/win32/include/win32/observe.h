// What the stand-in platform did where Windows would show something: tests and
// the host program read it here.
#pragma once

#include "../windef.h"

#include <functional>
#include <string>
#include <vector>

namespace win32::observe
{
struct MessageBoxRecord
{
    HWND owner = nullptr;
    std::wstring text;
    std::wstring caption;
    UINT style = 0;
    int answer = 0;
};

// The boxes shown since the last take or clear, oldest first; taking empties the log.
WIN32_API std::vector<MessageBoxRecord> takeMessageBoxes();
// Empties the log and drops the answers not used yet.
WIN32_API void clearMessageBoxes();
// The next boxes take these answers in order; later boxes take their default button.
WIN32_API void scriptMessageBoxAnswers(const std::vector<int>& answers);

// Called for every box after it is answered (the host program prints it);
// an empty function removes the hook.
using MessageBoxHook = std::function<void(const MessageBoxRecord&)>;
WIN32_API void setMessageBoxHook(MessageBoxHook hook);
} // namespace win32::observe

namespace win32::observe
{
struct HtmlHelpRecord
{
    HWND owner = nullptr;
    std::wstring file;
    UINT command = 0;
    DWORD_PTR data = 0;
    // Whether the help file was there to be opened.
    bool fileFound = false;
};

// The HTML Help calls since the last take or clear, oldest first; taking empties the log.
WIN32_API std::vector<HtmlHelpRecord> takeHtmlHelpCalls();
WIN32_API void clearHtmlHelpCalls();

// Called for every HTML Help call (the host program prints it); an empty function
// removes the hook.
using HtmlHelpHook = std::function<void(const HtmlHelpRecord&)>;
WIN32_API void setHtmlHelpHook(HtmlHelpHook hook);
} // namespace win32::observe
