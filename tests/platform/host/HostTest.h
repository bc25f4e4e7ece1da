// A test with a fresh host application, a folder for part files it writes, and
// a check that every host object it made is released by the end.
#pragma once

#include <TempFolder.h>
#include <VoPublished.h>
#include <atlbase.h>
#include <oleauto.h>
#include <vortell/HostDiagnostics.h>
#include <vortell/HostStart.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace vortell::test
{
inline std::filesystem::path FixturePath(const std::string& name)
{
    return std::filesystem::path(HOST_FIXTURES_DIR) / name;
}

// The text of a BSTR that a host call gave, which this frees.
inline std::wstring TakeText(BSTR text)
{
    std::wstring copy(text != nullptr ? text : L"", text != nullptr ? SysStringLen(text) : 0);
    SysFreeString(text);
    return copy;
}

// A non-null out argument, so that a call that fails without clearing it is seen.
template <class T>
T* Sentinel()
{
    return reinterpret_cast<T*>(std::uintptr_t{1});
}

class HostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_liveAtStart = VortellLiveObjectCount();
        ASSERT_EQ(CreateVortellApplication(&m_app), S_OK);
    }

    void TearDown() override
    {
        m_app.Release();
        EXPECT_EQ(VortellLiveObjectCount(), m_liveAtStart) << "host objects left alive";
    }

    CComPtr<IModelDoc2> Open(const std::filesystem::path& path)
    {
        CComPtr<IModelDoc2> document;
        EXPECT_EQ(m_app->OpenPart(path.wstring().c_str(), &document), S_OK)
            << path << ": " << std::filesystem::path(GetLastOpenError()).string();
        return document;
    }

    static CComPtr<IBody> FirstBody(IModelDoc2* document)
    {
        CComQIPtr<IVoPartDoc> part(document);
        CComPtr<IBody> body;
        EXPECT_TRUE(part);
        if (part)
        {
            EXPECT_EQ(part->GetBody(0, &body), S_OK);
        }
        return body;
    }

    CComPtr<IVortell> m_app;
    // For the part files a test writes.
    qelvane::test::TempFolder m_folder{"vortell-test"};

private:
    LONG m_liveAtStart = 0;
};

// The host with the hand-written block-with-hole fixture open.
class BlockWithHoleTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_document = Open(FixturePath("block-with-hole.json"));
        ASSERT_TRUE(m_document);
        m_body = FirstBody(m_document);
        ASSERT_TRUE(m_body);
    }

    void TearDown() override
    {
        m_body.Release();
        m_document.Release();
        HostTest::TearDown();
    }

    CComPtr<IModelDoc2> m_document;
    CComPtr<IBody> m_body;
};
} // namespace vortell::test
