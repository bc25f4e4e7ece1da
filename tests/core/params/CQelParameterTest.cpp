/*
 * Checks the typed parameter template, which holds a name, an operator, a kind and a list of
 * values, and the storage entry that owns such a parameter. Plain values are copied as they are,
 * while texts and date-times are held by pointer and must be duplicated for each copy. UpdateFrom
 * compares first and copies only on a difference, and its result tells whether it did. Two small
 * makers build the parameters for the tests.
 */
#include <CQelParamStorage.h>
#include <CQelParameter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Meant for values held directly, as the pointer types need a new object for each entry. The
// values keep the order of the list.
template <class T>
CQelParameter<T> MakeParameter(QelOperator_e op, std::initializer_list<T> values)
{
    CQelParameter<T> parameter(L"limit", op, QelParam_Value);
    for (const T& value : values)
        parameter.m_values.Add(value);
    return parameter;
}

CQelParameter<CString*> MakeTexts(QelOperator_e op, std::initializer_list<const wchar_t*> texts)
{
    CQelParameter<CString*> parameter(L"texts", op, QelParam_Value);
    // The parameter owns what is added here and deletes it, so each text needs its own new object.
    for (const wchar_t* text : texts)
        parameter.m_values.Add(new CString(text));
    return parameter;
}

TEST(CQelParameterTest, StartsWithTheGivenNameOperatorAndKind)
{
    const CQelParameter<double> made(L"Depth", QelOp_AtMost, QelParam_Value);
    EXPECT_EQ(made.m_name, CString(L"Depth"));
    EXPECT_EQ(made.m_operator, QelOp_AtMost);
    EXPECT_EQ(made.m_kind, QelParam_Value);
    EXPECT_EQ(made.m_values.GetSize(), 0);

    // The default constructor marks operator and kind as unset instead of choosing a usable value.
    const CQelParameter<int> unset;
    EXPECT_TRUE(unset.m_name.IsEmpty());
    EXPECT_EQ(unset.m_operator, QelOp_Unset);
    EXPECT_EQ(unset.m_kind, QelParam_Unset);
}

TEST(CQelParameterTest, TextCopiesOwnTheirTexts)
{
    // Kept on the heap so that it can be destroyed before its copies are read.
    auto original = std::make_unique<CQelParameter<CString*>>(MakeTexts(QelOp_Equal, {L"a", L"b"}));
    const CQelParameter<CString*> copy(*original);
    // Starts with a text of its own, which the assignment has to free as well as replace.
    CQelParameter<CString*> assigned = MakeTexts(QelOp_Less, {L"old"});
    assigned = *original;
    const CQelParameter<CString*>& itself = assigned;
    // Assigning a parameter to itself must not delete the texts before they are copied.
    assigned = itself;

    ASSERT_EQ(copy.m_values.GetSize(), 2);
    // Different pointers with equal contents are what make it a deep copy; a shared pointer would
    // be deleted twice.
    EXPECT_NE(copy.m_values[0], original->m_values[0]);
    EXPECT_EQ(*copy.m_values[1], CString(L"b"));
    EXPECT_EQ(assigned.m_operator, QelOp_Equal);
    ASSERT_EQ(assigned.m_values.GetSize(), 2);
    EXPECT_NE(assigned.m_values[0], original->m_values[0]);

    // With the source gone, the reads that follow succeed only if both copies have their own
    // texts.
    original.reset();
    EXPECT_EQ(*copy.m_values[0], CString(L"a"));
    EXPECT_EQ(*assigned.m_values[1], CString(L"b"));
}

TEST(CQelParameterTest, DateTimeCopiesOwnTheirDateTimes)
{
    CQelParameter<COleDateTime*> original;
    original.m_values.Add(new COleDateTime(2026, 3, 1, 12, 30, 0));
    const CQelParameter<COleDateTime*> copy(original);
    CQelParameter<COleDateTime*> assigned;
    // The target already holds a date-time, so the assignment has to replace an entry and not just
    // fill an empty list.
    assigned.m_values.Add(new COleDateTime(2000, 1, 1, 0, 0, 0));
    assigned = original;

    EXPECT_NE(copy.m_values[0], original.m_values[0]);
    EXPECT_NE(assigned.m_values[0], original.m_values[0]);
    // Compares the date-times by value, as the pointers are expected to differ.
    EXPECT_TRUE(*assigned.m_values[0] == COleDateTime(2026, 3, 1, 12, 30, 0));
}

// Compare-and-copy: the target takes the source when they differ.
TEST(CQelParameterTest, UpdateFromCopiesNumbersOnlyWhenTheyDiffer)
{
    struct Case
    {
        const char* name;
        QelOperator_e sourceOp;
        std::initializer_list<double> source;
        QelOperator_e targetOp;
        std::initializer_list<double> target;
        bool differs;
    };
    // The comparison has no tolerance: 2.75 against 2.7500001 counts as different. NaN is unequal
    // even to itself, so two NaN values count as different on each update. Two empty lists with
    // one operator are equal.
    const Case cases[] = {
        {"same", QelOp_AtMost, {2.75}, QelOp_AtMost, {2.75}, false},
        {"value", QelOp_AtMost, {2.75}, QelOp_AtMost, {2.7500001}, true},
        {"operator", QelOp_AtLeast, {2.75}, QelOp_AtMost, {2.75}, true},
        {"count", QelOp_AtMost, {2.75, 3.0}, QelOp_AtMost, {2.75}, true},
        {"empty", QelOp_AtMost, {}, QelOp_AtMost, {}, false},
        {"nan", QelOp_AtMost, {std::nan("")}, QelOp_AtMost, {std::nan("")}, true},
    };
    for (const Case& c : cases)
    {
        const auto source = MakeParameter<double>(c.sourceOp, c.source);
        auto target = MakeParameter<double>(c.targetOp, c.target);
        EXPECT_EQ(target.UpdateFrom(source), c.differs) << c.name;
        // Holds in each case: after a difference the source was copied, and otherwise both were
        // alike already.
        EXPECT_EQ(target.m_operator, source.m_operator) << c.name;
        ASSERT_EQ(target.m_values.GetSize(), source.m_values.GetSize()) << c.name;
        for (int i = 0; i < source.m_values.GetSize(); ++i)
        {
            const double expected = source.m_values[i];
            const double held = target.m_values[i];
            // NaN needs its own check because held == expected would be false even after a correct
            // copy.
            EXPECT_TRUE(std::isnan(expected) ? std::isnan(held) : held == expected)
                << c.name << ": value " << i << " is " << held;
        }
    }
}

TEST(CQelParameterTest, UpdateFromComparesIntegersAndColours)
{
    auto ints = MakeParameter<int>(QelOp_Equal, {1, 2});
    // {1, 2} against {1, 3} differs in the second value, so the list is taken over. The same
    // update repeated below then finds nothing to do and returns false.
    EXPECT_TRUE(ints.UpdateFrom(MakeParameter<int>(QelOp_Equal, {1, 3})));
    EXPECT_EQ(ints.m_values[1], 3);
    EXPECT_FALSE(ints.UpdateFrom(MakeParameter<int>(QelOp_Equal, {1, 3})));

    // The type is spelled out because COLORREF is a plain integer type that the literal would not
    // select. As a COLORREF has red in its low byte, this goes from green to red.
    auto colours = MakeParameter<COLORREF>(QelOp_Equal, {0x00FF00u});
    EXPECT_TRUE(colours.UpdateFrom(MakeParameter<COLORREF>(QelOp_Equal, {0x0000FFu})));
    EXPECT_EQ(colours.m_values[0], 0x0000FFu);
}

TEST(CQelParameterTest, UpdateFromComparesTextsExactly)
{
    auto target = MakeTexts(QelOp_Equal, {L"Metric"});
    EXPECT_FALSE(target.UpdateFrom(MakeTexts(QelOp_Equal, {L"Metric"})));
    // Case matters: only the first letter differs, and that is enough for the text to be replaced.
    EXPECT_TRUE(target.UpdateFrom(MakeTexts(QelOp_Equal, {L"metric"})));
    EXPECT_EQ(*target.m_values[0], CString(L"metric"));
}

TEST(CQelParameterTest, UpdateFromNeverTouchesBoolsAndDateTimes)
{
    auto bools = MakeParameter<bool>(QelOp_Equal, {true});
    // Operator, number of values and values all differ here, and still the result is false and the
    // target keeps its single true.
    EXPECT_FALSE(bools.UpdateFrom(MakeParameter<bool>(QelOp_Less, {false, false})));
    ASSERT_EQ(bools.m_values.GetSize(), 1);
    EXPECT_TRUE(bools.m_values[0]);
    EXPECT_EQ(bools.m_operator, QelOp_Equal);

    CQelParameter<COleDateTime*> dates;
    CQelParameter<COleDateTime*> other(L"", QelOp_Less, QelParam_Value);
    other.m_values.Add(new COleDateTime(2026, 1, 1, 0, 0, 0));
    // The same holds for date-times: the source has one value and another operator, yet the target
    // stays empty.
    EXPECT_FALSE(dates.UpdateFrom(other));
    EXPECT_EQ(dates.m_values.GetSize(), 0);
}

TEST(CQelParamStorageTest, AnEntryDeletesItsParameterAndItsTexts)
{
    auto* entry = new CQelParamStorage;
    // The type tag has to match the parameter stored below, since code that uses an entry picks
    // the parameter's value type from this tag.
    entry->m_type = Type_CStringPtr;
    auto* parameter = new CQelParameter<CString*>;
    for (const wchar_t* text : {L"one", L"two", L"three"})
        parameter->m_values.Add(new CString(text));
    entry->m_pParameter = parameter;
    delete entry; // the leak checker proves the three texts and the parameter are freed

    const CQelParamStorage empty;
    EXPECT_EQ(empty.m_type, Type_None);
    EXPECT_EQ(empty.m_nameId, 0);
    EXPECT_FALSE(empty.m_flag);
    EXPECT_EQ(empty.m_pParameter, nullptr);
}
} // namespace
