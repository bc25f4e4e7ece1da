// A test of a window made from the staged English language module: the module loaded for
// the suite, MFC's resources taken from it during each test, and a visible top-level window
// that stands for the host's window the tested one belongs to.
#pragma once

#include <EnglishModuleTest.h>
#include <HeadlessTest.h>
#include <afxwin.h>

#include <gtest/gtest.h>

namespace qelvane::test
{
class EnglishDialogTest : public EnglishModuleTestOn<HeadlessTest>
{
protected:
    void SetUp() override
    {
        m_previousResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_english);
    }

    void TearDown() override
    {
        DestroyHostWindow();
        AfxSetResourceHandle(m_previousResources);
        HeadlessTest::TearDown();
    }

    // Makes m_host: a visible popup window of a class of its own with that procedure.
    void CreateHostWindow(const wchar_t* className, const wchar_t* title, WNDPROC procedure,
                          const RECT& place)
    {
        WNDCLASSEXW hostClass{};
        hostClass.cbSize = sizeof(hostClass);
        hostClass.lpfnWndProc = procedure;
        hostClass.lpszClassName = className;
        RegisterClassExW(&hostClass);
        m_host = CreateWindowExW(0, className, title, WS_POPUP | WS_VISIBLE, place.left, place.top,
                                 place.right - place.left, place.bottom - place.top, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
    }

    void DestroyHostWindow()
    {
        if (m_host != nullptr)
            DestroyWindow(m_host);
        m_host = nullptr;
    }

    HINSTANCE m_previousResources = nullptr;
    HWND m_host = nullptr;
};
} // namespace qelvane::test
