/*
 * Exercises the class records behind CObject and the archive format that relies on them. The first
 * tests read records directly: name, size, schema, base chain, creation and lookup by name. The
 * ArchiveTest cases then store objects or hand-made bytes in a file in a temporary folder and load
 * them again, where the class name and schema in the data decide what is created or refused. The
 * small classes differ in their DECLARE macro, which sets how much each record can do.
 */
#include <afx.h>

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class Shape : public CObject
{
    DECLARE_SERIAL(Shape)

public:
    Shape() = default;
};

class Circle : public Shape
{
    DECLARE_SERIAL(Circle)

public:
    Circle() = default;

    // Moves the radius as raw bytes, so both directions must use the same size and order. The base
    // is not called because Shape holds no data of its own.
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring())
            archive.Write(&radius, sizeof radius);
        else
        {
            // The versionable flag lets a class see which schema the data was stored with, so the
            // number is kept here for the test to check.
            loadedSchema = archive.GetObjectSchema();
            archive.Read(&radius, sizeof radius);
        }
    }

    double radius = 0.0;
    UINT loadedSchema = 0;
};

// Not storable: a class record without schema or creation function.
class Marker : public CObject
{
    DECLARE_DYNAMIC(Marker)
};

class Tool : public CObject
{
    DECLARE_DYNCREATE(Tool)
};

// Stored under one fixed schema: older data is refused.
class Strict : public CObject
{
    DECLARE_SERIAL(Strict)
};

// Each macro must match the DECLARE macro in its class. VERSIONABLE_SCHEMA is a flag bit combined
// with the schema number, so a plain number, as Strict has, accepts that schema alone.
IMPLEMENT_SERIAL(Shape, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(Circle, Shape, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_DYNAMIC(Marker, CObject)
IMPLEMENT_DYNCREATE(Tool, CObject)
IMPLEMENT_SERIAL(Strict, CObject, 3)

TEST(CRuntimeClassTest, RecordsNameSizeSchemaAndBase)
{
    const CRuntimeClass* record = RUNTIME_CLASS(Circle);
    EXPECT_STREQ("Circle", record->m_lpszClassName);
    EXPECT_EQ(static_cast<int>(sizeof(Circle)), record->m_nObjectSize);
    // The record keeps the flag together with the number, whereas an archive hands back the bare
    // 2.
    EXPECT_EQ(VERSIONABLE_SCHEMA | 2u, record->m_wSchema);
    EXPECT_EQ(RUNTIME_CLASS(Shape), record->m_pfnGetBaseClass());
    EXPECT_EQ(RUNTIME_CLASS(CObject), RUNTIME_CLASS(Shape)->m_pfnGetBaseClass());
    // A schema of 0xFFFF marks a class that cannot be stored.
    EXPECT_EQ(0xFFFFu, RUNTIME_CLASS(Marker)->m_wSchema);
}

TEST(CRuntimeClassTest, IsKindOfFollowsTheBaseChain)
{
    Circle circle;
    Marker marker;
    struct Case
    {
        const CObject* object;
        const CRuntimeClass* wanted;
        bool expected;
    };
    const Case cases[] = {
        {&circle, RUNTIME_CLASS(Circle), true},  {&circle, RUNTIME_CLASS(Shape), true},
        {&circle, RUNTIME_CLASS(CObject), true}, {&circle, RUNTIME_CLASS(Marker), false},
        {&marker, RUNTIME_CLASS(Shape), false},  {&marker, RUNTIME_CLASS(CObject), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, static_cast<bool>(c.object->IsKindOf(c.wanted)))
            << c.object->GetRuntimeClass()->m_lpszClassName << " as " << c.wanted->m_lpszClassName;
    // GetRuntimeClass is virtual, so a reference to the base still reports the class of the object
    // itself.
    const CObject& asBase = circle;
    EXPECT_EQ(RUNTIME_CLASS(Circle), asBase.GetRuntimeClass());
    EXPECT_TRUE(circle.IsSerializable());
    EXPECT_FALSE(marker.IsSerializable());
}

TEST(CRuntimeClassTest, CreateObjectMakesTheDynamicClass)
{
    // CreateObject returns a new heap object that the caller owns; the unique_ptr deletes it
    // through CObject's virtual destructor.
    const std::unique_ptr<CObject> circle(RUNTIME_CLASS(Circle)->CreateObject());
    ASSERT_NE(nullptr, circle);
    EXPECT_EQ(RUNTIME_CLASS(Circle), circle->GetRuntimeClass());
    const std::unique_ptr<CObject> tool(RUNTIME_CLASS(Tool)->CreateObject());
    ASSERT_NE(nullptr, tool);
    EXPECT_TRUE(tool->IsKindOf(RUNTIME_CLASS(Tool)));
    // Marker's record has no creation function, and CObject cannot be created by its record
    // either; both give null instead of an exception.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(Marker)->CreateObject());
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->CreateObject());
}

TEST(CRuntimeClassTest, StorableClassesAreFoundByName)
{
    EXPECT_EQ(RUNTIME_CLASS(Circle), CRuntimeClass::FromName("Circle"));
    // Only its record exists: Marker was declared without serial support, so the lookup by name
    // does not find it. The next check shows that the lookup is case-sensitive.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("Marker"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("circle"));
}

class ArchiveTest : public testing::Test
{
protected:
    CString Path() const { return CString((m_folder.path() / "archive.bin").c_str()); }

    // Creates or truncates the archive file and lets the callback fill it. The archive is declared
    // after the file and so is destroyed first, which flushes its buffer while the file is still
    // open.
    template <class Write>
    void Store(Write write)
    {
        CFile file(Path(), CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        write(archive);
    }

    qelvane::test::TempFolder m_folder{"archive"};
};

TEST_F(ArchiveTest, ObjectsReadBackAsTheirOwnClass)
{
    Store(
        [](CArchive& archive)
        {
            Circle circle;
            circle.radius = 2.5;
            archive << &circle;
            // The cast gives the null pointer the type that the insertion operator needs. A null
            // object is stored too and must read back as null.
            archive << static_cast<const CObject*>(nullptr);
        });
    CFile file(Path(), CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    Shape* shape = nullptr;
    // Extraction into a Shape pointer accepts Shape and classes derived from it; the object
    // created is the stored Circle.
    archive >> shape;
    // Takes ownership before the first ASSERT, which may leave the test early.
    const std::unique_ptr<Shape> owned(shape);
    ASSERT_NE(nullptr, shape);
    ASSERT_TRUE(shape->IsKindOf(RUNTIME_CLASS(Circle)));
    EXPECT_EQ(2.5, static_cast<Circle*>(shape)->radius);
    EXPECT_EQ(2u, static_cast<Circle*>(shape)->loadedSchema);
    EXPECT_EQ(nullptr, archive.ReadObject(RUNTIME_CLASS(Shape)));
}

TEST_F(ArchiveTest, UnexpectedClassAndSchemaAreRefused)
{
    Store(
        [](CArchive& archive)
        {
            Strict strict;
            archive << &strict;
        });
    {
        // The inner block closes this archive and file before the second Store truncates the same
        // path.
        CFile file(Path(), CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        Shape* shape = nullptr;
        try
        {
            archive >> shape;
            FAIL() << "a Strict object was read as a Shape";
        }
        catch (CArchiveException* error)
        {
            EXPECT_EQ(CArchiveException::badClass, error->m_cause);
            // MFC exceptions are thrown as pointers, so the handler that ends one has to delete
            // it.
            error->Delete();
        }
        EXPECT_EQ(nullptr, shape);
    }

    // The same record with schema 2, which the class does not read.
    Store(
        [](CArchive& archive)
        {
            // A class record is the name length as a WORD, the name without its terminator, then
            // the schema as a UINT: 2 + 6 + 4 = 12 bytes here.
            const WORD length = 6;
            const UINT schema = 2;
            archive.Write(&length, sizeof length);
            archive.Write("Strict", length);
            archive.Write(&schema, sizeof schema);
        });
    CFile file(Path(), CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    try
    {
        archive.ReadObject(RUNTIME_CLASS(Strict));
        FAIL() << "schema 2 of a class with schema 3 was read";
    }
    catch (CArchiveException* error)
    {
        EXPECT_EQ(CArchiveException::badSchema, error->m_cause);
        wchar_t text[200];
        EXPECT_TRUE(error->GetErrorMessage(text, 200));
        // The message names the archive file, so a user can tell which one was refused.
        EXPECT_NE(nullptr, std::wcsstr(text, Path().GetString()));
        error->Delete();
    }
}

TEST_F(ArchiveTest, TruncatedDataEndsWithEndOfFile)
{
    Store(
        [](CArchive& archive)
        {
            // The length promises six bytes of name but only three follow, so the data ends in the
            // middle of the record.
            const WORD length = 6;
            archive.Write(&length, sizeof length);
            archive.Write("Cir", 3);
        });
    CFile file(Path(), CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    try
    {
        // A null class means that no particular class is expected, so the failure can only come
        // from the data.
        archive.ReadObject(nullptr);
        FAIL() << "a truncated record was read";
    }
    catch (CArchiveException* error)
    {
        EXPECT_EQ(CArchiveException::endOfFile, error->m_cause);
        error->Delete();
    }
}
} // namespace
