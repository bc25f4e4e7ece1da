/*
 * Opens a real fixture part through the host application and watches its reference count while a
 * QELDocument wraps it. The count is taken before, during and after the wrapper's life, so a
 * missing or surplus reference shows as a difference.
 */
#include <QELDocument.h>

#include <vortell/HostStart.h>
#include <win32/utf8.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// The number of references the object holds, read without changing it.
ULONG RefCount(IUnknown* object)
{
    // AddRef comes first so that Release cannot reach zero: a count of 2 goes to 3 and back to 2,
    // which is returned.
    object->AddRef();
    return object->Release();
}

CComPtr<IModelDoc2> OpenFixture(IVortell* app)
{
    const auto path = std::filesystem::path(FIXTURES_DIR) / "one-face.json";
    CComPtr<IModelDoc2> document;
    EXPECT_EQ(app->OpenPart(path.wstring().c_str(), &document), S_OK)
        << win32::toUtf8(vortell::GetLastOpenError());
    return document;
}

TEST(QELDocumentTest, HoldsItsOwnReferenceToTheHostDocument)
{
    CComPtr<IVortell> app;
    ASSERT_EQ(CreateVortellApplication(&app), S_OK);
    CComPtr<IModelDoc2> callers = OpenFixture(app);
    ASSERT_TRUE(callers);
    // A raw pointer adds no reference of its own to the count.
    IModelDoc2* const doc = callers;
    const ULONG before = RefCount(doc);
    {
        QELDocument document(callers);
        EXPECT_EQ(RefCount(doc), before + 1);

        EXPECT_TRUE(document.isValid());
        const CComPtr<IModelDoc2> held = document.getVODoc();
        EXPECT_EQ(held.p, doc);
        // One reference belongs to the wrapper and one to held; both end with this block.
        EXPECT_EQ(RefCount(doc), before + 2);
    }
    EXPECT_EQ(RefCount(doc), before);
}

TEST(QELDocumentTest, WithoutAHostDocumentItIsNotValid)
{
    CComPtr<IModelDoc2> none;
    QELDocument document(none);
    EXPECT_FALSE(document.isValid());
    EXPECT_EQ(document.getVODoc().p, nullptr);
}
} // namespace
