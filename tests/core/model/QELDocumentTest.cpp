#include <QELDocument.h>

#include <gtest/gtest.h>

namespace
{
class FakeModelDoc : public IModelDoc2
{
public:
    ULONG refs() const { return m_refs; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (riid != IID_IUnknown && riid != __uuidof(IModelDoc) && riid != __uuidof(IModelDoc2))
        {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IModelDoc2*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
    HRESULT STDMETHODCALLTYPE GetDocumentType(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetLengthUnitSettings(SHORT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAngleUnitSettings(SHORT*) override { return E_NOTIMPL; }

private:
    ULONG m_refs = 0;
};

TEST(QELDocumentTest, HoldsItsOwnReferenceToTheHostDocument)
{
    FakeModelDoc doc;
    {
        CComPtr<IModelDoc2> callers(&doc);
        QELDocument document(callers);
        EXPECT_EQ(doc.refs(), 2u);
        callers.Release();
        EXPECT_EQ(doc.refs(), 1u);

        EXPECT_TRUE(document.isValid());
        const CComPtr<IModelDoc2> held = document.getVODoc();
        EXPECT_EQ(held.p, &doc);
        EXPECT_EQ(doc.refs(), 2u);
    }
    EXPECT_EQ(doc.refs(), 0u);
}

TEST(QELDocumentTest, WithoutAHostDocumentItIsNotValid)
{
    CComPtr<IModelDoc2> none;
    QELDocument document(none);
    EXPECT_FALSE(document.isValid());
    EXPECT_EQ(document.getVODoc().p, nullptr);
}
} // namespace
