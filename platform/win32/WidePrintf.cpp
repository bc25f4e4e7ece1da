// The wide printf and scanf family of the Windows C runtime.
#include "wcrt.h"

#include "WideFormat.h"

#include <cerrno>
#include <cwchar>

namespace
{
// Copies text as _vsnwprintf does: the terminating null only when it fits.
int copyTruncating(wchar_t* buffer, std::size_t count, const std::wstring& text)
{
    // The null needs a slot of its own, so a text of 4 goes into a count of 5 with its null. A
    // text of 5 fills the buffer unterminated and returns 5, and a text of 6 leaves 5 characters
    // and returns -1.
    if (text.size() < count)
    {
        std::wmemcpy(buffer, text.c_str(), text.size() + 1);
        return static_cast<int>(text.size());
    }
    std::wmemcpy(buffer, text.data(), count);
    return text.size() == count ? static_cast<int>(count) : -1;
}

int formatInto(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args)
{
    // Formatting reads a copy, because walking a va_list uses it up and the caller's list would be
    // left in an unknown position.
    va_list copy;
    va_copy(copy, args);
    const auto text = win32::detail::formatWide(format, copy);
    va_end(copy);
    if (!text)
    {
        errno = EINVAL;
        if (buffer && count > 0)
            buffer[0] = 0;
        return -1;
    }
    if (!buffer)
    {
        // A null buffer with a count of zero asks for the length; with any other count it is an
        // error.
        if (count == 0)
            return static_cast<int>(text->size());
        errno = EINVAL;
        return -1;
    }
    return copyTruncating(buffer, count, *text);
}
} // namespace

extern "C"
{
    int _vscwprintf(const wchar_t* format, va_list args)
    {
        va_list copy;
        va_copy(copy, args);
        const auto text = win32::detail::formatWide(format, copy);
        va_end(copy);
        if (!text)
        {
            errno = EINVAL;
            return -1;
        }
        // The length leaves out the null, so a caller allocating from it adds one.
        return static_cast<int>(text->size());
    }

    int _vsnwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args)
    {
        return formatInto(buffer, count, format, args);
    }

    int _snwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, ...)
    {
        va_list args;
        va_start(args, format);
        const int result = formatInto(buffer, count, format, args);
        va_end(args);
        return result;
    }

    int swprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, ...)
    {
        if (!buffer || count == 0)
        {
            errno = EINVAL;
            return -1;
        }
        va_list args;
        va_start(args, format);
        const auto text = win32::detail::formatWide(format, args);
        va_end(args);
        // An equal size is refused too, since the null would not fit: 5 characters need a count of
        // 6.
        if (!text || text->size() >= count)
        {
            // The secure form never leaves a truncated text behind.
            errno = text ? ERANGE : EINVAL;
            buffer[0] = 0;
            return -1;
        }
        std::wmemcpy(buffer, text->c_str(), text->size() + 1);
        return static_cast<int>(text->size());
    }

    int swscanf_s(const wchar_t* text, const wchar_t* format, ...)
    {
        if (!text || !format)
        {
            errno = EINVAL;
            return -1;
        }
        va_list args;
        va_start(args, format);
        // scanWide takes the list by reference and advances this very object, so nothing but
        // va_end may use it afterwards.
        const int result = win32::detail::scanWide(text, format, args);
        va_end(args);
        return result;
    }
}
