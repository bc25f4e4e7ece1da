/*
 * Shows COM property pages in a modal window with OK, Cancel and Apply buttons.
 * OleCreatePropertyFrame builds one PropertyFrame on its stack, has it create the pages and
 * connect them to the objects, then runs the window's message loop until a button or the close box
 * ends it. The pages report changes through the site interface, which enables Apply, and the
 * window procedure sends button presses back to them. Pages are released in the destructor, after
 * the window is gone.
 */
#include <objbase.h>
#include <proppage.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr wchar_t kFrameClass[] = L"QelvanePropertyFrame";
// Must differ from IDOK and IDCANCEL, as all three ids are told apart in one WM_COMMAND switch.
constexpr int kApplyId = 0x3021;
constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

// The modal frame of OleCreatePropertyFrame and the site of its pages. It lives on the
// caller's stack for the one call; pages hold references to it only while it runs.
class PropertyFrame final : public IPropertyPageSite
{
public:
    explicit PropertyFrame(LCID locale) : m_locale(locale) {}
    ~PropertyFrame() { ReleasePages(); }

    // Creates each page, then gives it its site before its objects. It stops at the first failure
    // and leaves the cleanup to the destructor.
    HRESULT MakePages(ULONG count, const CLSID* classes, ULONG objectCount, IUnknown** objects)
    {
        for (ULONG i = 0; i < count; ++i)
        {
            IPropertyPage* page = nullptr;
            HRESULT hr = CoCreateInstance(classes[i], nullptr, CLSCTX_INPROC_SERVER,
                                          __uuidof(IPropertyPage), reinterpret_cast<void**>(&page));
            if (FAILED(hr))
                return hr;
            // Stored before the next calls can fail, so that ReleasePages also releases a page
            // that was only half set up.
            m_pages.push_back(page);
            if (FAILED(hr = page->SetPageSite(this)) ||
                FAILED(hr = page->SetObjects(objectCount, objects)))
                return hr;
        }
        return S_OK;
    }

    // Measures the pages, opens the window, activates the first page, and blocks until the frame
    // is closed.
    void Run(HWND owner, int x, int y, LPCOLESTR caption)
    {
        SIZE pageSize{0, 0};
        // The page area takes the largest width and height found: pages of 200 by 100 and 150 by
        // 180 give 200 by 180. A page that cannot describe itself does not count.
        for (IPropertyPage* page : m_pages)
        {
            PROPPAGEINFO info{};
            info.cb = sizeof(info);
            if (FAILED(page->GetPageInfo(&info)))
                continue;
            pageSize.cx = std::max(pageSize.cx, info.size.cx);
            pageSize.cy = std::max(pageSize.cy, info.size.cy);
            // GetPageInfo passes ownership of these strings to the caller.
            CoTaskMemFree(info.pszTitle);
            CoTaskMemFree(info.pszDocString);
            CoTaskMemFree(info.pszHelpFile);
        }
        if (!CreateFrame(owner, x, y, caption, pageSize))
            return;
        if (!m_pages.empty())
        {
            const RECT pageRect{kMargin, kMargin, kMargin + pageSize.cx, kMargin + pageSize.cy};
            if (SUCCEEDED(m_pages.front()->Activate(m_frame, &pageRect, TRUE)))
            {
                // Set only after Activate succeeded, so the loop and the Deactivate below never
                // address an inactive page.
                m_active = m_pages.front();
                m_active->Show(SW_SHOW);
            }
        }
        RunModalLoop(owner);
        // The page must give up its own window before the parent frame is destroyed.
        if (m_active != nullptr)
            m_active->Deactivate();
        m_active = nullptr;
        // The window may already be gone, because the loop also ends when it is destroyed from
        // outside.
        if (IsWindow(m_frame))
            DestroyWindow(m_frame);
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IPropertyPageSite))
            return E_NOINTERFACE;
        *object = static_cast<IPropertyPageSite*>(this);
        AddRef();
        return S_OK;
    }
    // The frame belongs to the call, not to its references.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP OnStatusChange(DWORD flags) override
    {
        // A page may report a change before the window exists, for instance while MakePages is
        // setting it up; the null test covers that.
        if ((flags & PROPPAGESTATUS_DIRTY) != 0 && m_frame != nullptr)
            EnableWindow(GetDlgItem(m_frame, kApplyId), TRUE);
        return S_OK;
    }
    STDMETHODIMP GetLocaleID(LCID* locale) override
    {
        if (locale == nullptr)
            return E_POINTER;
        *locale = m_locale;
        return S_OK;
    }
    STDMETHODIMP GetPageContainer(IUnknown** container) override
    {
        if (container != nullptr)
            *container = nullptr;
        return E_NOTIMPL;
    }
    // S_FALSE tells the page that the site did not handle the key.
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }

private:
    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The pointer is stored only after CreateWindowExW returns, so messages sent during
        // creation find null and get default handling.
        auto* frame = reinterpret_cast<PropertyFrame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (frame == nullptr)
            return DefWindowProcW(window, message, wParam, lParam);
        switch (message)
        {
        case WM_COMMAND:
            switch (LOWORD(wParam))
            {
            case IDOK:
                frame->ApplyPages();
                frame->Close();
                return 0;
            case IDCANCEL:
                frame->Close();
                return 0;
            case kApplyId:
                frame->ApplyPages();
                // Apply stays disabled until a page next reports itself dirty through
                // OnStatusChange.
                EnableWindow(GetDlgItem(window, kApplyId), FALSE);
                return 0;
            default:
                break;
            }
            break;
        // Handled here because the default handling would destroy the window at once, before the
        // active page is deactivated.
        case WM_CLOSE:
            frame->Close();
            return 0;
        default:
            break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    bool CreateFrame(HWND owner, int x, int y, LPCOLESTR caption, SIZE pageSize)
    {
        WNDCLASSEXW frameClass{};
        frameClass.cbSize = sizeof(frameClass);
        // The class outlives a single frame, so later calls find it registered and skip this.
        if (!GetClassInfoExW(nullptr, kFrameClass, &frameClass))
        {
            frameClass.lpfnWndProc = FrameProc;
            frameClass.lpszClassName = kFrameClass;
            RegisterClassExW(&frameClass);
        }
        // The page and the buttons below it fill the client area.
        const int width = std::max<int>(pageSize.cx, 3 * kButtonWidth + 2 * kMargin) + 2 * kMargin;
        // Three margins: above the page, between page and buttons, and below the buttons. A page
        // 200 high gives 200 + 23 + 21 = 244.
        const int height = pageSize.cy + kButtonHeight + 3 * kMargin;
        constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        RECT frameRect{0, 0, width, height};
        // Turns the client size into a window size. The left and top edges can become negative,
        // hence the differences taken at creation.
        AdjustWindowRectEx(&frameRect, kStyle, FALSE, 0);
        // Stays zero without an owner, so x and y are then screen coordinates; otherwise they
        // count from the owner's top left corner.
        RECT ownerRect{};
        if (owner != nullptr)
            GetWindowRect(owner, &ownerRect);
        const std::wstring title =
            std::wstring(caption != nullptr ? caption : L"") + L" Properties";
        m_frame =
            CreateWindowExW(0, kFrameClass, title.c_str(), kStyle, ownerRect.left + x,
                            ownerRect.top + y, frameRect.right - frameRect.left,
                            frameRect.bottom - frameRect.top, owner, nullptr, nullptr, nullptr);
        if (m_frame == nullptr)
            return false;
        SetWindowLongPtrW(m_frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        const int top = height - kMargin - kButtonHeight;
        const struct
        {
            int id;
            const wchar_t* text;
            DWORD style;
        } buttons[] = {{IDOK, L"OK", BS_DEFPUSHBUTTON},
                       {IDCANCEL, L"Cancel", BS_PUSHBUTTON},
                       {kApplyId, L"Apply", BS_PUSHBUTTON | WS_DISABLED}};
        // Right-aligns the row. At the minimum width of 253 this is 253 - 7 - 225 - 14 = 7, and
        // the buttons start at 7, 89 and 171.
        int left = width - kMargin - 3 * kButtonWidth - 2 * kMargin;
        for (const auto& button : buttons)
        {
            CreateWindowExW(
                0, L"Button", button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | button.style, left,
                top, kButtonWidth, kButtonHeight, m_frame,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), nullptr, nullptr);
            left += kButtonWidth + kMargin;
        }
        return true;
    }

    void RunModalLoop(HWND owner)
    {
        // Remembers whether this call disabled the owner, so that an owner that was already
        // disabled stays so afterwards.
        const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
        if (disableOwner)
            EnableWindow(owner, FALSE);
        ShowWindow(m_frame, SW_SHOWNORMAL);
        MSG message;
        while (!m_done && IsWindow(m_frame))
        {
            if (!GetMessageW(&message, nullptr, 0, 0))
            {
                // WM_QUIT is meant for the outer message loop too, so it is posted again after
                // ending this one.
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            // The active page sees each message first; what it handles must not be dispatched a
            // second time.
            if (m_active != nullptr && m_active->TranslateAccelerator(&message) == S_OK)
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // The owner is enabled before Run destroys the frame, so that activation can return to it.
        if (disableOwner && IsWindow(owner))
            EnableWindow(owner, TRUE);
    }

    // Ends the modal loop; the posted message wakes it when its queue is empty.
    void Close()
    {
        // Set before posting, so the loop sees it as soon as the message wakes it. The window
        // itself is destroyed later, in Run.
        m_done = true;
        PostMessageW(m_frame, WM_NULL, 0, 0);
    }

    void ApplyPages()
    {
        for (IPropertyPage* page : m_pages)
            if (page->IsPageDirty() == S_OK)
                page->Apply();
    }

    void ReleasePages()
    {
        for (IPropertyPage* page : m_pages)
        {
            // The page drops its objects and then its site before the final Release, since it may
            // outlive this frame if someone else holds a reference.
            page->SetObjects(0, nullptr);
            page->SetPageSite(nullptr);
            page->Release();
        }
        m_pages.clear();
    }

    LCID m_locale;
    std::vector<IPropertyPage*> m_pages;
    IPropertyPage* m_active = nullptr;
    HWND m_frame = nullptr;
    bool m_done = false;
};
} // namespace

extern "C" HRESULT OleCreatePropertyFrame(HWND owner, UINT x, UINT y, LPCOLESTR caption,
                                          ULONG objectCount, IUnknown** objects, ULONG pageCount,
                                          const CLSID* pages, LCID locale, DWORD, LPVOID)
{
    if ((objectCount != 0 && objects == nullptr) || (pageCount != 0 && pages == nullptr))
        return E_POINTER;
    // Its destructor releases the pages on every return below.
    PropertyFrame frame(locale);
    if (const HRESULT hr = frame.MakePages(pageCount, pages, objectCount, objects); FAILED(hr))
        return hr;
    frame.Run(owner, static_cast<int>(x), static_cast<int>(y), caption);
    return S_OK;
}
