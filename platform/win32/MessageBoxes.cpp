// Message boxes: recorded and answered, never shown.
#include "win32/observe.h"
#include "winuser.h"

#include <deque>
#include <mutex>
#include <utility>

namespace
{
using win32::observe::MessageBoxHook;
using win32::observe::MessageBoxRecord;

struct MessageBoxLog
{
    std::mutex mutex;
    std::vector<MessageBoxRecord> records;
    // Answers for coming boxes, used from the front, one for each box; when it is empty the
    // style's default button answers.
    std::deque<int> script;
    MessageBoxHook hook;
};

MessageBoxLog& boxLog()
{
    static MessageBoxLog instance;
    return instance;
}

std::vector<int> buttonsOf(UINT style)
{
    switch (style & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int defaultAnswer(UINT style)
{
    const std::vector<int> buttons = buttonsOf(style);
    // The default button's number sits in bits 8 to 11. MB_YESNO with MB_DEFBUTTON2 (0x100) gives
    // index 1, so IDNO; with MB_DEFBUTTON3 (0x200) it gives 2, past the two buttons, and the first
    // one, IDYES, is taken.
    const std::size_t index = (style & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}
} // namespace

namespace win32::observe
{
std::vector<MessageBoxRecord> takeMessageBoxes()
{
    std::lock_guard lock(boxLog().mutex);
    return std::exchange(boxLog().records, {});
}

void clearMessageBoxes()
{
    std::lock_guard lock(boxLog().mutex);
    // Unused answers go too, so they cannot reach a later box; the hook stays set.
    boxLog().records.clear();
    boxLog().script.clear();
}

void scriptMessageBoxAnswers(const std::vector<int>& answers)
{
    std::lock_guard lock(boxLog().mutex);
    // Appended, so answers left from an earlier call are used first.
    boxLog().script.insert(boxLog().script.end(), answers.begin(), answers.end());
}

void setMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard lock(boxLog().mutex);
    boxLog().hook = std::move(hook);
}
} // namespace win32::observe

extern "C" int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    MessageBoxRecord record{owner, text ? text : L"", caption ? caption : L"Error", type, 0};
    // The hook runs on a copy after the lock is released, so it may itself show a box or script
    // answers without deadlock. It sees the answer already chosen and cannot change it through the
    // record.
    MessageBoxHook hook;
    {
        std::lock_guard lock(boxLog().mutex);
        if (boxLog().script.empty())
        {
            record.answer = defaultAnswer(type);
        }
        else
        {
            // A scripted answer is returned as given, without a check that the box's style has
            // such a button.
            record.answer = boxLog().script.front();
            boxLog().script.pop_front();
        }
        boxLog().records.push_back(record);
        hook = boxLog().hook;
    }
    if (hook)
        hook(record);
    return record.answer;
}
