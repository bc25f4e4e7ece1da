/*
 * Checks that model objects keep the COM rules of identity, interface queries and reference
 * counting, and that the application tracks its open documents. The tests reach one object by
 * several paths and compare the IUnknown pointers, since pointers to different interfaces of one
 * object may differ. Lifetimes are tested from both ends: counts are followed down to zero, and an
 * edge is still used after the fixture has let go of everything else. The last test needs no
 * fixture, so it can compare the number of live objects before and after an application's whole
 * life.
 */
#include "HostTest.h"

#include <vortell/RecognitionRecords.h>

#include <nlohmann/json.hpp>

namespace vortell::test
{
namespace
{
// COM requires a query for IID_IUnknown to give the same pointer whichever interface of an object
// is asked, so equal results mean one object. The result holds a reference, which keeps the
// address from being reused during a comparison.
CComPtr<IUnknown> Identity(IUnknown* object)
{
    CComPtr<IUnknown> identity;
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    return identity;
}

using VoIdentityTest = BlockWithHoleTest;

TEST_F(VoIdentityTest, EveryPathToAnEntityGivesOneIdentity)
{
    CComPtr<IFace> hole;
    ASSERT_EQ(FindFace(m_body, "hole", &hole), S_OK);
    // The query happens in the constructor and leaves the pointer null when it is refused, hence
    // the check before its first use.
    CComQIPtr<IEntity> entity(hole);
    ASSERT_TRUE(entity);
    EXPECT_EQ(Identity(hole), Identity(entity));
    LONG kind = 0, faceId = 0, entityId = 0;
    EXPECT_EQ(entity->GetEntityKind(&kind), S_OK);
    EXPECT_EQ(kind, voEntityFace);
    // The body is 1, its 14 edges 2 to 15, its faces from 16 in file order: "hole" is the 7th.
    EXPECT_EQ(hole->GetId(&faceId), S_OK);
    EXPECT_EQ(entity->GetId(&entityId), S_OK);
    // The first face is 16, so the seventh is 16 + 6 = 22. More edges in the fixture, or another
    // order of its faces, would change this number.
    EXPECT_EQ(faceId, 22);
    EXPECT_EQ(entityId, 22);

    // The same face reached through an edge, a coedge and a loop.
    CComPtr<IEdge> circle;
    ASSERT_EQ(FindEdge(m_body, 101, &circle), S_OK);
    CComPtr<IFace> throughEdge;
    // Index 1 is the hole's side of this edge; the coedge below is taken from the same side.
    ASSERT_EQ(circle->GetFace(1, &throughEdge), S_OK);
    CComPtr<ICoedge> coedge;
    ASSERT_EQ(circle->GetCoedge(1, &coedge), S_OK);
    CComPtr<IFace> throughCoedge;
    ASSERT_EQ(coedge->GetFace(&throughCoedge), S_OK);
    CComPtr<ILoop> loop;
    ASSERT_EQ(coedge->GetLoop(&loop), S_OK);
    CComPtr<IFace> throughLoop;
    ASSERT_EQ(loop->GetFace(&throughLoop), S_OK);
    EXPECT_EQ(Identity(throughEdge), Identity(hole));
    EXPECT_EQ(Identity(throughCoedge), Identity(hole));
    EXPECT_EQ(Identity(throughLoop), Identity(hole));

    // Edges, too, answer IEntity with their own identity and kind.
    CComQIPtr<IEntity> edgeEntity(circle);
    ASSERT_TRUE(edgeEntity);
    EXPECT_EQ(Identity(edgeEntity), Identity(circle));
    EXPECT_EQ(edgeEntity->GetEntityKind(&kind), S_OK);
    EXPECT_EQ(kind, voEntityEdge);
    EXPECT_NE(Identity(edgeEntity), Identity(hole));

    CComPtr<IBody> owner;
    ASSERT_EQ(hole->GetBody(&owner), S_OK);
    EXPECT_EQ(Identity(owner), Identity(m_body));

    // The document answers both document interfaces and the part interface as one object.
    CComQIPtr<IModelDoc> older(m_document);
    CComQIPtr<IVoPartDoc> part(older);
    ASSERT_TRUE(older);
    ASSERT_TRUE(part);
    EXPECT_EQ(Identity(older), Identity(m_document));
    EXPECT_EQ(Identity(part), Identity(m_document));
}

TEST_F(VoIdentityTest, InterfacesAnEntityLacksAreRefused)
{
    CComPtr<IFace> top;
    ASSERT_EQ(FindFace(m_body, "top", &top), S_OK);
    // A non-null start value makes the check below mean something: the refused query itself has to
    // write null. The value is never dereferenced.
    IEdge* edge = reinterpret_cast<IEdge*>(0x1);
    EXPECT_EQ(top->QueryInterface(__uuidof(IEdge), reinterpret_cast<void**>(&edge)), E_NOINTERFACE);
    EXPECT_EQ(edge, nullptr);
    CComQIPtr<IAnnotation> annotation(top);
    EXPECT_FALSE(annotation);
}

TEST_F(VoIdentityTest, ReferenceCountsRiseAndFallExactly)
{
    // Raw pointers, so that no smart pointer adds a count of its own. GetFace hands out the first
    // reference and AddRef makes it 2, which also shows that the body holds no counted reference
    // to the face.
    IFace* face = nullptr;
    ASSERT_EQ(m_body->GetFace(0, &face), S_OK);
    EXPECT_EQ(face->AddRef(), 2u);
    IEntity* entity = nullptr;
    ASSERT_EQ(face->QueryInterface(__uuidof(IEntity), reinterpret_cast<void**>(&entity)), S_OK);
    EXPECT_EQ(entity->AddRef(), 4u) << "one count for the whole object";
    IFace* again = nullptr;
    // The face is still alive, so the same object is handed out with one more reference: 4 becomes
    // 5, and the release below returns 4.
    ASSERT_EQ(m_body->GetFace(0, &again), S_OK);
    EXPECT_EQ(again, face);
    EXPECT_EQ(again->Release(), 4u);
    EXPECT_EQ(entity->Release(), 3u);
    EXPECT_EQ(entity->Release(), 2u);
    EXPECT_EQ(face->Release(), 1u);

    // Taken just before the last release, so that the difference of one can come from nothing but
    // the face.
    const LONG beforeLast = VortellLiveObjectCount();
    EXPECT_EQ(face->Release(), 0u);
    EXPECT_EQ(VortellLiveObjectCount(), beforeLast - 1) << "the last release destroys the face";
}

TEST_F(VoIdentityTest, EntitiesOutliveTheDocumentAndTheApplication)
{
    CComPtr<IEdge> circle;
    ASSERT_EQ(FindEdge(m_body, 102, &circle), S_OK);
    // Lets go of all the fixture's own references, leaving the edge as the only way back into the
    // model. The edge must therefore keep alive whatever its face, body and recognition records
    // need.
    m_body.Release();
    m_document.Release();
    m_app.Release();

    CComPtr<IFace> face;
    ASSERT_EQ(circle->GetFace(0, &face), S_OK);
    CComPtr<IBody> body;
    ASSERT_EQ(face->GetBody(&body), S_OK);
    LONG faces = 0;
    EXPECT_EQ(body->GetFaceCount(&faces), S_OK);
    EXPECT_EQ(faces, 7);
    EXPECT_TRUE(GetRecognitionRecords(body, "machining"));
}

TEST_F(VoIdentityTest, ApplicationOpensEachFileOnceAndTracksTheActiveDocument)
{
    CComPtr<IModelDoc2> active;
    EXPECT_EQ(m_app->GetActiveDocument(&active), S_OK);
    EXPECT_EQ(Identity(active), Identity(m_document));

    const auto copy = m_folder.write("copy.json", R"({"units": {"length": "mm", "angle": "degrees"},
                                                      "bodies": []})");
    CComPtr<IModelDoc2> second = Open(copy);
    // The address of a CComPtr may be taken only while it is empty; otherwise the reference it
    // holds would be overwritten and leaked.
    active.Release();
    EXPECT_EQ(m_app->GetActiveDocument(&active), S_OK);
    EXPECT_EQ(Identity(active), Identity(second));

    // Opening the first file again, by another spelling of its path, makes it active.
    const auto detour = FixturePath("../fixtures/block-with-hole.json");
    CComPtr<IModelDoc2> reopened = Open(detour);
    // The same document object comes back, not a second one loaded from the file.
    EXPECT_EQ(Identity(reopened), Identity(m_document));
    active.Release();
    EXPECT_EQ(m_app->GetActiveDocument(&active), S_OK);
    EXPECT_EQ(Identity(active), Identity(m_document));
}

TEST(VoApplicationTest, NewApplicationHasNoDocumentButItsRevisionLanguageAndModeller)
{
    // Counted outside the inner block, whose end releases the smart pointers, so that the count
    // after it must be back at this value.
    const LONG live = VortellLiveObjectCount();
    {
        CComPtr<IVortell> app;
        ASSERT_EQ(CreateVortellApplication(&app), S_OK);
        IModelDoc2* document = reinterpret_cast<IModelDoc2*>(0x1);
        // S_FALSE is a success code, so a caller testing only for failure would go on with a null
        // document.
        EXPECT_EQ(app->GetActiveDocument(&document), S_FALSE);
        EXPECT_EQ(document, nullptr);

        BSTR revision = nullptr, language = nullptr;
        EXPECT_EQ(app->GetRevision(&revision), S_OK);
        EXPECT_EQ(app->GetLanguage(&language), S_OK);
        EXPECT_EQ(TakeText(revision), L"26.0.0");
        EXPECT_EQ(TakeText(language), L"english");

        CComPtr<IModeler> modeler;
        ASSERT_EQ(app->GetGeometryEngine(&modeler), S_OK);
        double tolerance = 0;
        EXPECT_EQ(modeler->GetLengthTolerance(&tolerance), S_OK);
        EXPECT_DOUBLE_EQ(tolerance, 1e-6);

        EXPECT_EQ(app->OpenPart(nullptr, &document), E_POINTER);
        EXPECT_EQ(CreateVortellApplication(nullptr), E_POINTER);
    }
    EXPECT_EQ(VortellLiveObjectCount(), live);
}
} // namespace
} // namespace vortell::test
