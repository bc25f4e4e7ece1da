// Message maps: each class that handles window messages lists its handlers in a
// table (BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP); a message goes to the first
// matching entry of the most derived class, then of its base classes.
// Each entry's handler is a small function made by the entry macro, which unpacks
// the message's parameters and calls the member function.
#pragma once

#include <windows.h>

// Builds, for one class, a static table of entries that pair a message, a notification code and an
// id range with a small function. The entry macros write the rows between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP, which together form the body of the class's GetThisMessageMap. A lookup starts
// at the virtual GetMessageMap, reads rows up to the null closing entry and goes on through
// pfnGetBaseMap. The row's function casts the target to the class, unpacks wParam and lParam,
// stores an answer in *result where the message has one, and returns whether the message counts as
// handled. CPoint, CDC, CWnd and the handlers must be declared where a map is written.
class CCmdTarget;

#define afx_msg
#define PASCAL

// Messages that a parent hands back to the control that sent them.
#define WM_REFLECT_BASE 0xBC00
// Stands for every WM_CTLCOLOR* message in a message map.
#define WM_CTLCOLOR 0x0019

// These numbers are the distances of the real messages from WM_CTLCOLORMSGBOX (0x0132), so the
// colour entries get them by subtraction: WM_CTLCOLORSTATIC is 0x0138, and 0x0138 - 0x0132 = 6.
// The values and their order can't be changed freely.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Calls the handler; FALSE when the handler declined the message (the _EX forms).
using AFX_PMSG = BOOL (*)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* result);

// The entry macros fill this by position (message, code, first id, last id, function), so a field
// that is moved or inserted here changes the meaning of the rows without necessarily failing to
// compile.
struct AFX_MSGMAP_ENTRY
{
    // A plain message number, WM_CTLCOLOR for the whole colour group, or WM_REFLECT_BASE plus
    // either. A reflected WM_NOTIFY (0x004E) is thus listed as 0xBC4E and can't be mistaken for a
    // notification from one of the window's own children.
    UINT nMessage;
    // Notification codes such as NM_CLICK (-2) are stored as unsigned, here 0xFFFFFFFE, which is
    // also how NMHDR::code holds them.
    UINT nCode; // control notification code, for WM_COMMAND and WM_NOTIFY entries
    UINT nID;   // first and last control id, for WM_COMMAND and WM_NOTIFY entries
    // Belongs to the range, so ids 100 to 105 make six ids. Entries for a single control repeat
    // nID here; window messages and reflected ones leave both at 0.
    UINT nLastID;
    // Null in the closing entry, which END_MESSAGE_MAP adds.
    AFX_PMSG pfn;
};

// Both the table and this struct are function-local statics of GetThisMessageMap, so pointers to
// them stay valid after the call returns.
struct AFX_MSGMAP
{
    // A function instead of a pointer to the base's map: its address is known without running it,
    // so one class's map can be set up before the base's map has been built.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // There is no count beside it; a reader has to stop at the entry that END_MESSAGE_MAP appends.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The static function names the table of one given class, which the derived class's map needs for
// its link to the base; the virtual one finds the table of the object's real class. The override
// needs a base class with a virtual GetMessageMap. Members declared after the macro are protected
// until another access specifier follows.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens GetThisMessageMap and leaves its entry array unfinished, so END_MESSAGE_MAP has to follow
// in the same source file. The two aliases give the entry macros and the closing macro fixed names
// for the class and its base. As the entries' lambdas stand inside a member function, they may
// call protected and private handlers. A class name containing a comma, as with template
// arguments, would be split into two macro arguments.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                              \
    {                                                                                              \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                \
    {                                                                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The entry macros end in a comma, so the closing entry can follow directly, and a map without
// handlers still has one element. TheBaseClass may be a class without a map of its own: the name
// then resolves to the GetThisMessageMap it inherits.
#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, 0, 0, nullptr                                                                        \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// The handler of an entry, with self (the object), message, wParam, lParam and
// result in scope; it returns TRUE when it handled the message.
#define AFX_MSG_HANDLER(body)                                                                      \
    [](CCmdTarget* target, [[maybe_unused]] UINT message, [[maybe_unused]] WPARAM wParam,          \
       [[maybe_unused]] LPARAM lParam, [[maybe_unused]] LRESULT* result) -> BOOL                   \
    {                                                                                              \
        [[maybe_unused]] auto* self = static_cast<ThisClass*>(target);                             \
        body                                                                                       \
    }

// GET_X_LPARAM and GET_Y_LPARAM read the halves as signed numbers. Left of or above the origin, as
// on a second monitor or during mouse capture, a half of 0xFFF6 must become -10; LOWORD would give
// 65526.
#define AFX_POINT_OF(lParam) CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))

// Window messages
#define ON_WM_CREATE()                                                                             \
    {WM_CREATE, 0, 0, 0, AFX_MSG_HANDLER({                                                         \
         *result = self->OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam));                      \
         return TRUE;                                                                              \
     })},
// Handlers without a return value leave *result as the caller set it, here and in the entries
// below that don't assign it.
#define ON_WM_DESTROY()                                                                            \
    {WM_DESTROY, 0, 0, 0, AFX_MSG_HANDLER({                                                        \
         self->OnDestroy();                                                                        \
         return TRUE;                                                                              \
     })},
// The last message a window normally gets, after WM_DESTROY and after its children are gone, so an
// object tied to the window can let go of it here.
#define ON_WM_NCDESTROY()                                                                          \
    {WM_NCDESTROY, 0, 0, 0, AFX_MSG_HANDLER({                                                      \
         self->OnNcDestroy();                                                                      \
         return TRUE;                                                                              \
     })},
// Counts as handled whatever OnClose does. The window stays open unless OnClose destroys it or
// passes the message on to the default processing.
#define ON_WM_CLOSE()                                                                              \
    {WM_CLOSE, 0, 0, 0, AFX_MSG_HANDLER({                                                          \
         self->OnClose();                                                                          \
         return TRUE;                                                                              \
     })},
// wParam is the kind of sizing (SIZE_MINIMIZED and so on); the halves of lParam are the client
// area's new width and height, so 0x01E00280 calls OnSize with 640 and 480.
#define ON_WM_SIZE()                                                                               \
    {WM_SIZE, 0, 0, 0, AFX_MSG_HANDLER({                                                           \
         self->OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)),               \
                      static_cast<short>(HIWORD(lParam)));                                         \
         return TRUE;                                                                              \
     })},
// OnPaint has to validate the update region, normally through BeginPaint and EndPaint, because
// Windows keeps producing WM_PAINT while the region isn't empty.
#define ON_WM_PAINT()                                                                              \
    {WM_PAINT, 0, 0, 0, AFX_MSG_HANDLER({                                                          \
         self->OnPaint();                                                                          \
         return TRUE;                                                                              \
     })},
// The result tells Windows whether the background is done: with 0, BeginPaint reports in fErase
// that erasing is still to do.
#define ON_WM_ERASEBKGND()                                                                         \
    {WM_ERASEBKGND, 0, 0, 0, AFX_MSG_HANDLER({                                                     \
         *result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));             \
         return TRUE;                                                                              \
     })},
// The row is listed under WM_CTLCOLOR, but the handler must be called with the message that really
// arrived, since the kind of control is worked out from it: WM_CTLCOLOREDIT, 0x0133, gives 1,
// CTLCOLOR_EDIT. Passing the listed 0x0019 would give a meaningless number. The brush travels back
// as the message's result, and the entry reports the message handled even for a null brush.
#define ON_WM_CTLCOLOR()                                                                           \
    {WM_CTLCOLOR, 0, 0, 0, AFX_MSG_HANDLER({                                                       \
         *result = reinterpret_cast<LRESULT>(self->OnCtlColor(                                     \
             CDC::FromHandle(reinterpret_cast<HDC>(wParam)),                                       \
             CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLORMSGBOX));      \
         return TRUE;                                                                              \
     })},
// Unlike ON_WM_CTLCOLOR, a null brush from CtlColor declines the message, so a control can leave
// its colours to others. The subtraction expects message without WM_REFLECT_BASE, although the row
// is listed with it. *result is written in both cases, as 0 when declined.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, AFX_MSG_HANDLER({                                     \
         const HBRUSH brush = self->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),       \
                                             message - WM_CTLCOLORMSGBOX);                         \
         *result = reinterpret_cast<LRESULT>(brush);                                               \
         return brush != nullptr;                                                                  \
     })},
// wParam packs the scroll code in its low half and the thumb position in its high half. The
// position has just 16 bits: a thumb at 70000 arrives as 4464, so long ranges need GetScrollInfo.
// lParam is null when the bar belongs to the window itself and not to a scroll bar control. The
// reinterpret_cast neither checks the object's type nor adjusts the pointer.
#define ON_WM_VSCROLL()                                                                            \
    {WM_VSCROLL, 0, 0, 0, AFX_MSG_HANDLER({                                                        \
         self->OnVScroll(                                                                          \
             LOWORD(wParam), static_cast<short>(HIWORD(wParam)),                                   \
             reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));     \
         return TRUE;                                                                              \
     })},
// Packed like WM_VSCROLL. The SB_LINELEFT and SB_LINERIGHT codes equal SB_LINEUP and SB_LINEDOWN.
#define ON_WM_HSCROLL()                                                                            \
    {WM_HSCROLL, 0, 0, 0, AFX_MSG_HANDLER({                                                        \
         self->OnHScroll(                                                                          \
             LOWORD(wParam), static_cast<short>(HIWORD(wParam)),                                   \
             reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));     \
         return TRUE;                                                                              \
     })},
// Shared by the button and move messages, whose point is relative to the client area and whose
// wParam holds the MK_ flags of buttons and keys held down.
#define AFX_MOUSE_ENTRY(msg, handler)                                                              \
    {msg, 0, 0, 0, AFX_MSG_HANDLER({                                                               \
         self->handler(static_cast<UINT>(wParam), AFX_POINT_OF(lParam));                           \
         return TRUE;                                                                              \
     })},
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// Windows sends this to classes registered with CS_DBLCLKS, in place of the second button-down
// message; other classes get OnLButtonDown twice.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
// Here the point is in screen coordinates, unlike the other mouse entries, so it needs
// ScreenToClient before any hit test. The wheel's turn is the signed high half of wParam: 0xFF88
// is -120, one notch towards the user.
#define ON_WM_MOUSEWHEEL()                                                                         \
    {WM_MOUSEWHEEL, 0, 0, 0, AFX_MSG_HANDLER({                                                     \
         *result = self->OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), \
                                      AFX_POINT_OF(lParam));                                       \
         return TRUE;                                                                              \
     })},
// The point is in screen coordinates, and when the menu was asked for by keyboard lParam is -1, so
// the handler gets (-1, -1) and must choose a place itself. The window may be a child that passed
// the message up.
#define ON_WM_CONTEXTMENU()                                                                        \
    {WM_CONTEXTMENU, 0, 0, 0, AFX_MSG_HANDLER({                                                    \
         self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),                     \
                             AFX_POINT_OF(lParam));                                                \
         return TRUE;                                                                              \
     })},
// Splits lParam into repeat count and flags. In the flags the low 8 bits are the scan code, bit 8
// marks an extended key, bit 14 says that the key was down before and bit 15 that it is released:
// 0xC01E0001 gives count 1 and flags 0xC01E, the release of scan code 0x1E.
#define AFX_KEY_ENTRY(msg, handler)                                                                \
    {msg, 0, 0, 0, AFX_MSG_HANDLER({                                                               \
         self->handler(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));                 \
         return TRUE;                                                                              \
     })},
// Keys pressed together with Alt arrive as WM_SYSKEYDOWN and don't match this row.
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
// Here the first argument is a character code, not a virtual key: the A key gives 0x41 in
// OnKeyDown, but 0x61 here without Shift.
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
// lParam holds the hit-test code in its low half and the mouse message that caused the call in its
// high half. A nonzero result stops further processing, so the cursor set by the handler stays.
#define ON_WM_SETCURSOR()                                                                          \
    {WM_SETCURSOR, 0, 0, 0, AFX_MSG_HANDLER({                                                      \
         *result = self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),             \
                                     LOWORD(lParam), HIWORD(lParam));                              \
         return TRUE;                                                                              \
     })},
// The handler changes the limits in place, in the structure lParam points to. A sizable top-level
// window can get this message before WM_CREATE, so OnGetMinMaxInfo can't count on what OnCreate
// sets up.
#define ON_WM_GETMINMAXINFO()                                                                      \
    {WM_GETMINMAXINFO, 0, 0, 0, AFX_MSG_HANDLER({                                                  \
         self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));                             \
         return TRUE;                                                                              \
     })},
// wParam is the timer's id as given to SetTimer; it has pointer width, so it isn't cut to UINT.
#define ON_WM_TIMER()                                                                              \
    {WM_TIMER, 0, 0, 0, AFX_MSG_HANDLER({                                                          \
         self->OnTimer(static_cast<UINT_PTR>(wParam));                                             \
         return TRUE;                                                                              \
     })},
// wParam is the window that lost the focus, null when there was none.
#define ON_WM_SETFOCUS()                                                                           \
    {WM_SETFOCUS, 0, 0, 0, AFX_MSG_HANDLER({                                                       \
         self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));                       \
         return TRUE;                                                                              \
     })},
// wParam is the window that gets the focus, null when none does.
#define ON_WM_KILLFOCUS()                                                                          \
    {WM_KILLFOCUS, 0, 0, 0, AFX_MSG_HANDLER({                                                      \
         self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));                      \
         return TRUE;                                                                              \
     })},
// The second argument is 0 when ShowWindow caused the change; otherwise it tells the reason, such
// as the owner being minimised.
#define ON_WM_SHOWWINDOW()                                                                         \
    {WM_SHOWWINDOW, 0, 0, 0, AFX_MSG_HANDLER({                                                     \
         self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));                 \
         return TRUE;                                                                              \
     })},
// For messages without an entry macro of their own. The member gets both parameters raw and its
// return value becomes the result; 0 still counts as handled.
#define ON_MESSAGE(msg, memberFn)                                                                  \
    {msg, 0, 0, 0, AFX_MSG_HANDLER({                                                               \
         *result = self->memberFn(wParam, lParam);                                                 \
         return TRUE;                                                                              \
     })},

// Commands and control notifications (WM_COMMAND)
#define ON_COMMAND(id, memberFn)                                                                   \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AFX_MSG_HANDLER({                \
         self->memberFn();                                                                         \
         return TRUE;                                                                              \
     })},
// One member serves several ids, so it gets the id from the message itself: in a range of 100 to
// 105, the item 103 puts 103 into the low half of wParam. The first id must not be greater than
// the last.
#define ON_COMMAND_RANGE(id, lastId, memberFn)                                                     \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(lastId), AFX_MSG_HANDLER({            \
         self->memberFn(LOWORD(wParam));                                                           \
         return TRUE;                                                                              \
     })},
// The casts let negative constants and scoped enumerators into the row, since braces refuse a
// narrowing conversion. The member gets no argument, as the row already fixes both the control and
// the code.
#define ON_CONTROL(code, id, memberFn)                                                             \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),            \
     AFX_MSG_HANDLER({                                                                             \
         self->memberFn();                                                                         \
         return TRUE;                                                                              \
     })},
#define ON_CONTROL_RANGE(code, id, lastId, memberFn)                                               \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId),        \
     AFX_MSG_HANDLER({                                                                             \
         self->memberFn(LOWORD(wParam));                                                           \
         return TRUE;                                                                              \
     })},
// BN_CLICKED is 0, the code ON_COMMAND uses as well, so both macros make equal rows for one id,
// and the earlier one in the table gets the message. The same goes for STN_CLICKED.
#define ON_BN_CLICKED(id, memberFn) ON_CONTROL(BN_CLICKED, id, memberFn)
#define ON_EN_CHANGE(id, memberFn) ON_CONTROL(EN_CHANGE, id, memberFn)
#define ON_EN_SETFOCUS(id, memberFn) ON_CONTROL(EN_SETFOCUS, id, memberFn)
#define ON_EN_KILLFOCUS(id, memberFn) ON_CONTROL(EN_KILLFOCUS, id, memberFn)
#define ON_STN_CLICKED(id, memberFn) ON_CONTROL(STN_CLICKED, id, memberFn)

// Notifications (WM_NOTIFY)
#define ON_NOTIFY(code, id, memberFn)                                                              \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),             \
     AFX_MSG_HANDLER({                                                                             \
         self->memberFn(reinterpret_cast<NMHDR*>(lParam), result);                                 \
         return TRUE;                                                                              \
     })},
// The const pointer is for reading idFrom; the member gets a writable one, since many
// notifications expect an answer inside the larger structure that begins with NMHDR. It may also
// set *result.
#define ON_NOTIFY_RANGE(code, id, lastId, memberFn)                                                \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId),         \
     AFX_MSG_HANDLER({                                                                             \
         const auto* header = reinterpret_cast<NMHDR*>(lParam);                                    \
         self->memberFn(static_cast<UINT>(header->idFrom), reinterpret_cast<NMHDR*>(lParam),       \
                        result);                                                                   \
         return TRUE;                                                                              \
     })},
// The member's BOOL decides: FALSE declines the notification, which a plain ON_NOTIFY row can't
// do. Since *result is passed along directly, a member that declines should leave it alone.
#define ON_NOTIFY_EX(code, id, memberFn)                                                           \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),             \
     AFX_MSG_HANDLER({                                                                             \
         const auto* header = reinterpret_cast<NMHDR*>(lParam);                                    \
         return self->memberFn(static_cast<UINT>(header->idFrom),                                  \
                               reinterpret_cast<NMHDR*>(lParam), result);                          \
     })},
// A wide range suits senders whose ids aren't known beforehand, such as tooltips. With
// TTF_IDISHWND, idFrom is a window handle; the UINT argument holds its low 32 bits, and the header
// keeps the full value.
#define ON_NOTIFY_EX_RANGE(code, id, lastId, memberFn)                                             \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId),         \
     AFX_MSG_HANDLER({                                                                             \
         const auto* header = reinterpret_cast<NMHDR*>(lParam);                                    \
         return self->memberFn(static_cast<UINT>(header->idFrom),                                  \
                               reinterpret_cast<NMHDR*>(lParam), result);                          \
     })},

// Notifications a parent hands back to the control that sent them
#define ON_CONTROL_REFLECT(code, memberFn)                                                         \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, AFX_MSG_HANDLER({                \
         self->memberFn();                                                                         \
         return TRUE;                                                                              \
     })},
// Returning FALSE lets a control look at its own notification without taking it from the parent.
// The ids are 0 because the target is the sender itself.
#define ON_CONTROL_REFLECT_EX(code, memberFn)                                                      \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0,                                  \
     AFX_MSG_HANDLER({ return self->memberFn(); })},
#define ON_NOTIFY_REFLECT(code, memberFn)                                                          \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, AFX_MSG_HANDLER({                 \
         self->memberFn(reinterpret_cast<NMHDR*>(lParam), result);                                 \
         return TRUE;                                                                              \
     })},
// Combines both ways to answer: the return value says whether the control took the notification,
// and *result carries the value for the sender.
#define ON_NOTIFY_REFLECT_EX(code, memberFn)                                                       \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0,                                   \
     AFX_MSG_HANDLER({ return self->memberFn(reinterpret_cast<NMHDR*>(lParam), result); })},
