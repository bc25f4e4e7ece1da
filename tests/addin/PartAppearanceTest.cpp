// The result display of a part in the stand-in host: every face half transparent while a
// finding is shown, and each face back to what it showed before afterwards.
#include <QELPartAppearance.h>

#include <BodyFaces.h>
#include <VoDisplay.h>
#include <vortell/DocumentControl.h>
#include <vortell/HostStart.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
using Values = std::array<double, 9>;

// Works on the part alone, with no engine or pane. m_part holds the part's nine appearance values,
// the baseline for each face without an appearance of its own.
class PartAppearanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateVortellApplication(&m_host), S_OK);
        ASSERT_EQ(m_host->OpenPart(QELVANE_BLOCK_PART, &m_document), S_OK);
        m_control = vortell::GetDocumentControl(m_document);
        CComQIPtr<IVoPartDoc> part(m_document);
        CComPtr<IBody> body;
        ASSERT_EQ(part->GetBody(0, &body), S_OK);
        m_faces = qelvane::test::BodyFaces(body);
        // Face 1 gets its own appearance in two tests; the others must remain to show the part's.
        ASSERT_GE(m_faces.size(), 3u);
        // The assignment queries the document for the display interface and leaves the pointer
        // null if there is none.
        m_display = m_document;
        ASSERT_EQ(m_display->GetAppearance(m_part.data()), S_OK);
    }

    void TearDown() override
    {
        // Faces and display are let go before the document, and the document before the host they
        // all came from.
        m_faces.clear();
        m_display.Release();
        m_document.Release();
        m_host.Release();
    }

    // A face's values and whether they are its own.
    std::pair<Values, bool> shown(IFace* face)
    {
        Values values{};
        // Only S_OK marks the values as the face's own; for a face that merely shows the part's
        // appearance the status differs.
        const HRESULT status = CComQIPtr<IVoFaceAppearance>(face)->GetAppearance(values.data());
        return {values, status == S_OK};
    }

    VARIANT_BOOL culling()
    {
        CComPtr<IVoDisplaySettings> settings;
        m_display->GetDisplaySettings(&settings);
        // Starts as off, so a getter that fails without writing would read as culling off.
        VARIANT_BOOL on = VARIANT_FALSE;
        settings->GetCullBehindTransparent(&on);
        return on;
    }

    static Values with(Values values, double transparency)
    {
        // Element 7 is the transparency. The array is passed by value, so the caller's stays as it
        // was.
        values[7] = transparency;
        return values;
    }

    CComPtr<IVortell> m_host;
    CComPtr<IModelDoc2> m_document;
    CComQIPtr<IVoDocumentDisplay> m_display;
    // A plain pointer without a reference count; it is used only while m_document is held.
    vortell::DocumentControl* m_control = nullptr;
    std::vector<CComPtr<IFace>> m_faces;
    Values m_part{};
};

TEST_F(PartAppearanceTest, ModifyMakesEveryFaceHalfTransparentAndRestorePutsEachBack)
{
    // One face with its own colour and transparency 0.2.
    const Values own{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.2, 0.9};
    ASSERT_EQ(CComQIPtr<IVoFaceAppearance>(m_faces[1])->SetAppearance(own.data()), S_OK);

    QELPartAppearance appearance;
    appearance.Modify(m_document);
    EXPECT_TRUE(appearance.IsModified());
    EXPECT_EQ(culling(), VARIANT_FALSE);
    for (std::size_t i = 0; i < m_faces.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Only the transparency changes: face 1 goes from 0.2 to 0.5 and keeps its colours. The
        // flag is true for the other faces too, since Modify gives them an appearance of their
        // own.
        EXPECT_EQ(shown(m_faces[i]), std::make_pair(with(i == 1 ? own : m_part, 0.5), true));
    }

    // A second modify records nothing over the first.
    appearance.Modify(m_document);
    // Had the second Modify recorded again, face 1 would come back with 0.5 instead of 0.2.
    appearance.Restore(m_document);
    EXPECT_FALSE(appearance.IsModified());
    EXPECT_EQ(culling(), VARIANT_TRUE);
    for (std::size_t i = 0; i < m_faces.size(); ++i)
    {
        SCOPED_TRACE(i);
        if (i == 1)
            EXPECT_EQ(shown(m_faces[i]), std::make_pair(own, true));
        else
            EXPECT_EQ(shown(m_faces[i]), std::make_pair(m_part, false));
    }

    // A second restore changes nothing.
    m_control->ClearCallLog();
    // The log was cleared just before, so an empty one means this call did not reach the document
    // at all.
    appearance.Restore(m_document);
    EXPECT_TRUE(m_control->CallLog().empty());
}

TEST_F(PartAppearanceTest, AfterTheModelStateChangedEveryFaceShowsThePartsAppearanceAgain)
{
    const Values own{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.2, 0.9};
    ASSERT_EQ(CComQIPtr<IVoFaceAppearance>(m_faces[1])->SetAppearance(own.data()), S_OK);
    QELPartAppearance appearance;
    appearance.Modify(m_document);
    // The switch has to fall between Modify and Restore, so that what was recorded belongs to
    // another model state than the one restored.
    m_control->ActivateModelState(L"Machined");
    appearance.Restore(m_document);
    for (std::size_t i = 0; i < m_faces.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The face recorded with its own appearance gets its own transparency back over the
        // values it shows now.
        if (i == 1)
            EXPECT_EQ(shown(m_faces[i]), std::make_pair(with(m_part, 0.2), true));
        else
            EXPECT_EQ(shown(m_faces[i]), std::make_pair(m_part, false));
    }
}

TEST_F(PartAppearanceTest, CullingAlreadyOffIsLeftOffAndNothingIsRecordedWithoutADocument)
{
    CComPtr<IVoDisplaySettings> settings;
    m_display->GetDisplaySettings(&settings);
    // Turned off before Modify: a Restore that always switched culling on would fail the check
    // below.
    settings->SetCullBehindTransparent(VARIANT_FALSE);
    QELPartAppearance appearance;
    // A Restore with nothing recorded and a Modify without a document must both leave the object
    // unmodified and usable for the real pair that follows.
    appearance.Restore(m_document);
    appearance.Modify(nullptr);
    EXPECT_FALSE(appearance.IsModified());
    appearance.Modify(m_document);
    appearance.Restore(m_document);
    EXPECT_EQ(culling(), VARIANT_FALSE);
    EXPECT_EQ(QELPartAppearance::ModelStateText(nullptr), CString());
    EXPECT_EQ(QELPartAppearance::ModelStateText(m_document), CString(L"Default"));
}
} // namespace
