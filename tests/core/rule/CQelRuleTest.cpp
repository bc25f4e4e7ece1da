/*
 * Checks the rule base class: making typed parameters, finding them by id, pushing changes to
 * another rule with UpdateRule and copying with assignment. Parameters sit in m_paramArray as
 * entries with a type tag, and each use must cast the stored pointer to the type that the tag
 * names. The helpers turn that tag into a template type, so a single table can drive all seven
 * types through text. Message boxes are recorded by the Win32 layer and shared between tests, so
 * the fixture clears them and counts those raised for illegal types.
 */
#include <CQelRule.h>
#include <QELResultSet.h>

#include <win32/observe.h>
#include <win32/utf8.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
// A rule with a hand-made parameter list, as a rule library's initializeParamStorage makes it.
class TestRule : public CQelRule
{
public:
    TestRule() : CQelRule(CString(L"Test rule")) {}
    using CQelRule::operator=;

    // The new entry goes to the end of the list. The order of calls matters, because UpdateRule
    // and assignment pair the entries of two rules by position and not by id.
    void AddParameter(Type_e type, LONG nameId, QelOperator_e op = QelOp_AtLeast)
    {
        m_paramArray.Add(CreateParamStorageObject(type, nameId, op, QelParam_Value, false));
    }

    void AddLimit(LONG nameId, double value)
    {
        AddParameter(Type_Double, nameId);
        // The getter finds the first entry with the id. If an id is added twice, the second value
        // therefore joins the first entry's list and the new entry stays empty.
        GetDoubleItem(nameId)->m_values.Add(value);
    }
};

// Calls action with the value type of a parameter type, as a std::type_identity.
template <class Action>
void WithValueType(Type_e type, Action action)
{
    // This turns the run-time tag into a compile-time type. The type_identity object only carries
    // the type, so no value has to be made for it.
    switch (type)
    {
    case Type_Int:
        return action(std::type_identity<int>());
    case Type_Long:
        return action(std::type_identity<LONG>());
    case Type_Bool:
        return action(std::type_identity<bool>());
    case Type_Double:
        return action(std::type_identity<double>());
    case Type_CStringPtr:
        return action(std::type_identity<CString*>());
    case Type_COleDateTimePtr:
        return action(std::type_identity<COleDateTime*>());
    case Type_ColorRef:
        return action(std::type_identity<COLORREF>());
    default:
        // FAIL records the failure and returns, so action is not called. Described then gives an
        // empty list.
        FAIL() << "no value type for " << type;
    }
}

// Values of every type are written and read as text, so that one table covers all seven.
// A date-time is its day number.
template <class T>
T ValueFromText(const std::string& text)
{
    // The pointer types make a new object for each value, and the parameter it is added to becomes
    // its owner. For integers, base 0 lets stoll read the prefix, so "0xFF" gives 255 and "5"
    // gives 5, while a bool becomes false for "0" and true for "1". stod also accepts "nan".
    if constexpr (std::is_same_v<T, CString*>)
        return new CString(win32::fromUtf8(text).c_str());
    else if constexpr (std::is_same_v<T, COleDateTime*>)
        return new COleDateTime(std::stod(text));
    else if constexpr (std::is_same_v<T, double>)
        return std::stod(text);
    else
        return static_cast<T>(std::stoll(text, nullptr, 0));
}

template <class T>
std::string ValueText(const T& value)
{
    // A text is returned as it is and a date-time goes through its double m_dt, so both are
    // compared by content and not by pointer.
    if constexpr (std::is_same_v<T, CString*>)
        return win32::toUtf8(value->GetString());
    else if constexpr (std::is_same_v<T, COleDateTime*>)
        return ValueText(value->m_dt);
    else
    {
        std::ostringstream text;
        // Seventeen significant digits tell any two doubles apart. With the default six, 2.7500001
        // would print as 2.75 and a missed update would go unseen.
        text.precision(17);
        text << value;
        return text.str();
    }
}

void FillParameter(CQelParamStorage& entry, QelOperator_e op,
                   const std::vector<std::string>& values)
{
    WithValueType(entry.m_type,
                  [&]<class T>(std::type_identity<T>)
                  {
                      // The cast is valid because T was chosen from the tag of this same entry.
                      // Values are appended, so the entry should be fresh when it comes here.
                      auto& parameter = *static_cast<CQelParameter<T>*>(entry.m_pParameter);
                      parameter.m_operator = op;
                      for (const std::string& value : values)
                          parameter.m_values.Add(ValueFromText<T>(value));
                  });
}

// The operator and the values of an entry's parameter, as text.
std::vector<std::string> Described(const CQelParamStorage& entry)
{
    std::vector<std::string> description;
    WithValueType(entry.m_type,
                  [&]<class T>(std::type_identity<T>)
                  {
                      const auto& parameter =
                          *static_cast<const CQelParameter<T>*>(entry.m_pParameter);
                      // The operator comes first, so a change of operator alone also makes two
                      // descriptions differ. An entry with no values still gives this one line.
                      description.push_back("operator " + std::to_string(parameter.m_operator));
                      for (int i = 0; i < parameter.m_values.GetSize(); ++i)
                          description.push_back(ValueText(parameter.m_values[i]));
                  });
    return description;
}

class CQelRuleTest : public ::testing::Test
{
protected:
    // Cleared on both sides of a test, so that a box left by earlier code is not counted and none
    // is passed on.
    void SetUp() override { win32::observe::clearMessageBoxes(); }
    void TearDown() override { win32::observe::clearMessageBoxes(); }

    static void ExpectIllegalTypeBoxes(size_t count)
    {
        // Taking the boxes also empties the record, so a test can call this after each step and
        // count just the boxes raised since the last call.
        const auto boxes = win32::observe::takeMessageBoxes();
        ASSERT_EQ(boxes.size(), count);
        for (const auto& box : boxes)
        {
            EXPECT_EQ(box.text, L"Illegal Param DataType Defined");
            EXPECT_EQ(box.caption, L"");
            EXPECT_EQ(box.style, static_cast<UINT>(MB_OK));
        }
    }
};

TEST_F(CQelRuleTest, ConstructorsStartEmptyAndInactive)
{
    const CQelRule plain;
    EXPECT_EQ(plain.m_ruleType, QEL_RULE_NONE);
    EXPECT_TRUE(plain.m_name.IsEmpty());
    EXPECT_EQ(plain.m_severity, QEL_SEVERITY_NONE);
    EXPECT_FALSE(plain.m_active);

    const CQelRule named(CString(L"Named"));
    EXPECT_EQ(named.m_name, CString(L"Named"));
    EXPECT_EQ(named.m_ruleType, QEL_RULE_NONE);
    EXPECT_EQ(named.m_paramArray.GetSize(), 0);
    EXPECT_TRUE(named.m_stdSizes.empty());
    EXPECT_TRUE(named.m_sizeTableSystem.IsEmpty());
}

TEST_F(CQelRuleTest, BaseOperationsDoNothing)
{
    CQelRule rule;
    const QELDocument* document = nullptr;
    QELResultSet set(&rule);
    QELResultSet* setPointer = &set;
    // The base rule accepts a null document and adds no run to the set, so a derived rule has to
    // do both the checking and the counting itself.
    EXPECT_EQ(rule.execute(document, setPointer), 0);
    EXPECT_EQ(set.getNumRuns(), 0);
    EXPECT_EQ(rule.GetDescriptionPath(), nullptr);
    EXPECT_EQ(rule.AutoCorrect(), 0);
    EXPECT_EQ(rule.SetUseDocCorrectionValuesInFailedChecks(1), 0);
}

TEST_F(CQelRuleTest, CreateParamStorageObjectMakesTheTypedParameter)
{
    const auto check = [](Type_e type)
    {
        // The caller owns the returned entry, which in turn owns its typed parameter. No rule
        // object is needed for the call.
        std::unique_ptr<CQelParamStorage> entry(
            CQelRule::CreateParamStorageObject(type, 61463, QelOp_AtMost, QelParam_Value, false));
        EXPECT_EQ(entry->m_type, type);
        EXPECT_EQ(entry->m_nameId, 61463);
        EXPECT_NE(entry->m_pParameter, nullptr);
    };
    for (Type_e type : {Type_Int, Type_Long, Type_Bool, Type_Double, Type_CStringPtr,
                        Type_COleDateTimePtr, Type_ColorRef})
        check(type);

    std::unique_ptr<CQelParamStorage> entry(
        CQelRule::CreateParamStorageObject(Type_Double, 16, QelOp_AtMost, QelParam_Value, true));
    const auto* parameter = static_cast<CQelParameter<double>*>(entry->m_pParameter);
    EXPECT_TRUE(entry->m_flag);
    // The id is kept twice, in the entry and in the parameter, and both have to agree.
    EXPECT_EQ(parameter->m_nameId, 16);
    EXPECT_EQ(parameter->m_operator, QelOp_AtMost);
    EXPECT_EQ(parameter->m_kind, QelParam_Value);
    ExpectIllegalTypeBoxes(0);
}

TEST_F(CQelRuleTest, AnIllegalTypeIsReportedAndGivesNoParameter)
{
    // The value 8 is none of the seven types handled. The call still returns an entry with the id,
    // but with Type_None and a null parameter, so callers must look at the type before they use
    // it.
    std::unique_ptr<CQelParamStorage> entry(CQelRule::CreateParamStorageObject(
        static_cast<Type_e>(8), 16, QelOp_AtMost, QelParam_Value, false));
    EXPECT_EQ(entry->m_type, Type_None);
    EXPECT_EQ(entry->m_nameId, 16);
    EXPECT_EQ(entry->m_pParameter, nullptr);
    ExpectIllegalTypeBoxes(1);
}

TEST_F(CQelRuleTest, FindParameterInArrayReturnsTheFirstEntryOfAnId)
{
    TestRule rule;
    rule.AddLimit(19, 1.0);
    rule.AddLimit(21, 2.0);
    rule.AddLimit(19, 3.0);
    // Entries 0 and 2 share id 19, and the search stops at the first.
    EXPECT_EQ(rule.FindParameterInArray(19), rule.m_paramArray[0]);
    EXPECT_EQ(rule.FindParameterInArray(21), rule.m_paramArray[1]);
    EXPECT_EQ(rule.FindParameterInArray(23), nullptr);
}

TEST_F(CQelRuleTest, TypedGettersAnswerOnlyForTheirType)
{
    TestRule rule;
    const LONG ids[] = {1, 2, 3, 4, 5, 6, 7};
    const Type_e types[] = {Type_Int,     Type_Long,       Type_Bool,
                            Type_Double,  Type_CStringPtr, Type_COleDateTimePtr,
                            Type_ColorRef};
    for (int i = 0; i < 7; ++i)
        rule.AddParameter(types[i], ids[i]);

    EXPECT_NE(rule.GetIntItem(1), nullptr);
    EXPECT_NE(rule.GetLongItem(2), nullptr);
    EXPECT_NE(rule.GetBoolItem(3), nullptr);
    EXPECT_NE(rule.GetDoubleItem(4), nullptr);
    EXPECT_NE(rule.GetCStringPtrItem(5), nullptr);
    EXPECT_NE(rule.GetCOleDateTimePtrItem(6), nullptr);
    EXPECT_NE(rule.GetColorRefItem(7), nullptr);

    // These ids exist, but under another type. The getters answer null rather than cast the
    // parameter to the wrong type, and give the same answer for an id that is absent, such as 99.
    EXPECT_EQ(rule.GetIntItem(4), nullptr);
    EXPECT_EQ(rule.GetDoubleItem(1), nullptr);
    EXPECT_EQ(rule.GetBoolItem(5), nullptr);
    EXPECT_EQ(rule.GetColorRefItem(6), nullptr);
    EXPECT_EQ(rule.GetDoubleItem(99), nullptr);
}

TEST_F(CQelRuleTest, AGetterDoesNotLookPastAnEntryOfAnotherType)
{
    TestRule rule;
    rule.AddParameter(Type_Int, 19);
    rule.AddParameter(Type_Double, 19);
    // The first entry with id 19 is an int, and that settles the answer: the double behind it is
    // not reached. An id should therefore appear once in a list.
    EXPECT_EQ(rule.GetDoubleItem(19), nullptr);
}

TEST_F(CQelRuleTest, UpdateRulePushesTextsAndChangedLimits)
{
    TestRule source;
    source.m_name = L"Hole ratio";
    source.m_description = L"Detects";
    source.m_library = L"mirelok";
    source.m_severity = QEL_SEVERITY_LOW;
    source.AddLimit(61463, 2.75);
    TestRule target;
    target.AddLimit(61463, 3.0);

    // UpdateRule pushes from the rule it is called on into its argument, the reverse direction of
    // an assignment or UpdateFrom. The limit 3.0 differs from 2.75, so the result is true.
    EXPECT_TRUE(source.UpdateRule(&target));
    EXPECT_EQ(target.m_name, CString(L"Hole ratio"));
    EXPECT_EQ(target.m_description, CString(L"Detects"));
    EXPECT_EQ(target.m_library, CString(L"mirelok"));
    EXPECT_EQ(target.m_severity, QEL_SEVERITY_LOW);
    EXPECT_EQ(target.GetDoubleItem(61463)->m_values[0], 2.75);

    // Everything is equal after the first call, so the second reports no change.
    EXPECT_FALSE(source.UpdateRule(&target));
    EXPECT_EQ(source.GetDoubleItem(61463)->m_values[0], 2.75);
}

// Each parameter type through the rule's list entries: UpdateRule copies only what it finds
// different, and never bools and date-times; assignment copies every type. Texts and
// date-times are read after the source is gone, so a shared pointer would show.
TEST_F(CQelRuleTest, UpdateRuleAndAssignmentHandleEachParameterType)
{
    struct Case
    {
        const char* name;
        Type_e type;
        QelOperator_e sourceOp;
        std::vector<std::string> source;
        QelOperator_e targetOp;
        std::vector<std::string> target;
        bool differs; // and the target takes the source
    };
    // In the count row the target shrinks from {5, 6} to {5}. The bool and date-time rows differ
    // in operator and values but are expected to report nothing, as UpdateRule leaves those types
    // alone.
    const Case cases[] = {
        {"int same", Type_Int, QelOp_Equal, {"1", "2"}, QelOp_Equal, {"1", "2"}, false},
        {"int value", Type_Int, QelOp_Equal, {"1", "3"}, QelOp_Equal, {"1", "2"}, true},
        {"long count", Type_Long, QelOp_AtLeast, {"5"}, QelOp_AtLeast, {"5", "6"}, true},
        {"long operator", Type_Long, QelOp_AtMost, {"5"}, QelOp_AtLeast, {"5"}, true},
        {"colour same", Type_ColorRef, QelOp_Equal, {"0xFF00"}, QelOp_Equal, {"0xFF00"}, false},
        {"colour value", Type_ColorRef, QelOp_Equal, {"0xFF"}, QelOp_Equal, {"0xFF00"}, true},
        {"double same", Type_Double, QelOp_AtMost, {"2.75"}, QelOp_AtMost, {"2.75"}, false},
        {"double last digits",
         Type_Double,
         QelOp_AtMost,
         {"2.75"},
         QelOp_AtMost,
         {"2.7500001"},
         true},
        {"double nan", Type_Double, QelOp_AtMost, {"nan"}, QelOp_AtMost, {"nan"}, true},
        {"text same", Type_CStringPtr, QelOp_Equal, {"Metric"}, QelOp_Equal, {"Metric"}, false},
        {"text case", Type_CStringPtr, QelOp_Equal, {"metric"}, QelOp_Equal, {"Metric"}, true},
        {"bool", Type_Bool, QelOp_Less, {"0", "0"}, QelOp_Equal, {"1"}, false},
        {"date-time", Type_COleDateTimePtr, QelOp_Less, {"46000"}, QelOp_Equal, {"45000.5"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto source = std::make_unique<TestRule>();
        source->AddParameter(c.type, 19);
        FillParameter(*source->m_paramArray[0], c.sourceOp, c.source);
        TestRule updated;
        updated.AddParameter(c.type, 19);
        FillParameter(*updated.m_paramArray[0], c.targetOp, c.target);
        // Starts with the same contents as updated, so one source and one starting state serve
        // both ways of copying.
        TestRule assigned;
        assigned.AddParameter(c.type, 19);
        FillParameter(*assigned.m_paramArray[0], c.targetOp, c.target);
        // Both states are kept as text before either call. As text, "nan" equals "nan", which a
        // comparison of doubles would deny.
        const auto sourceBefore = Described(*source->m_paramArray[0]);
        const auto targetBefore = Described(*updated.m_paramArray[0]);

        EXPECT_EQ(source->UpdateRule(&updated), c.differs);
        // The operator takes a rule pointer. It is reachable only through the using declaration in
        // TestRule, whose own implicit assignment would otherwise hide it.
        assigned = source.get();
        source.reset();

        // An update gives either the full source or the untouched target, with nothing in between,
        // while the assignment below gives the source in each case.
        EXPECT_EQ(Described(*updated.m_paramArray[0]), c.differs ? sourceBefore : targetBefore);
        EXPECT_EQ(Described(*assigned.m_paramArray[0]), sourceBefore);
    }
    ExpectIllegalTypeBoxes(0);
}

TEST_F(CQelRuleTest, UpdateRuleSkipsPositionsOfAnotherTypeOrMissing)
{
    TestRule source;
    source.AddLimit(19, 1.0);
    source.AddLimit(21, 2.0);
    TestRule target;
    target.AddParameter(Type_Int, 19);
    // At position 0 a double meets an int, and position 1 does not exist in the target. Both are
    // passed over without a change, and no entry is added to make up for the missing one.
    EXPECT_FALSE(source.UpdateRule(&target));
    EXPECT_EQ(target.GetIntItem(19)->m_values.GetSize(), 0);
    EXPECT_EQ(target.m_paramArray.GetSize(), 1);
}

TEST_F(CQelRuleTest, IllegalEntriesAreReportedAndCountAsNoChange)
{
    TestRule source;
    source.AddParameter(static_cast<Type_e>(0), 19);
    TestRule target;
    target.AddParameter(static_cast<Type_e>(0), 19);
    // One box for each of the two entries made above. They have to be taken here, or they would be
    // added to the counts below.
    ExpectIllegalTypeBoxes(2);

    EXPECT_FALSE(source.UpdateRule(&target));
    // A pair of illegal entries raises one box and not two, and the same goes for the assignment
    // that follows.
    ExpectIllegalTypeBoxes(1);
    target = &source;
    ExpectIllegalTypeBoxes(1);
}

TEST_F(CQelRuleTest, AssignmentCopiesIdentityAndTheCommonPositions)
{
    CQelRule source(QEL_TURN_ASPECT_RATIO, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE,
                    QEL_SEVERITY_NONE);
    // This constructor has already set up a double parameter with id 19, so the test only supplies
    // its value. It also fills in the library and severity that are checked below, although no
    // severity was passed.
    source.GetDoubleItem(19)->m_values.Add(4.0);
    source.m_ruleData = 3;
    // The list holds plain rule pointers, so the rule can refer to itself and an assignment copies
    // just the address.
    source.m_checkRules.m_values.Add(&source);

    TestRule target;
    target.AddLimit(19, 1.0);
    // This second entry lies beyond what the rules have in common, so it should keep its 7.0 after
    // the assignment.
    target.AddLimit(21, 7.0);
    target.m_stdSizes = {1.0};
    target = &source;

    EXPECT_EQ(target.m_ruleType, QEL_TURN_ASPECT_RATIO);
    EXPECT_EQ(target.m_ruleData, 3);
    EXPECT_EQ(target.m_name, source.m_name);
    EXPECT_EQ(target.m_description, source.m_description);
    EXPECT_EQ(target.m_library, CString(L"mirelok"));
    EXPECT_EQ(target.m_severity, QEL_SEVERITY_MEDIUM);
    ASSERT_EQ(target.m_checkRules.m_values.GetSize(), 1);
    EXPECT_EQ(target.m_checkRules.m_values[0], &source);
    EXPECT_EQ(target.m_paramArray[0]->m_nameId, 19);
    // The old 1.0 is replaced by the source's 4.0 and not joined by it.
    EXPECT_EQ(target.GetDoubleItem(19)->m_values[0], 4.0);
    EXPECT_EQ(target.GetDoubleItem(19)->m_operator, QelOp_AtLeast);
    EXPECT_EQ(target.GetDoubleItem(21)->m_values[0], 7.0);
    // The standard sizes are not part of the assignment, so the target keeps its own.
    EXPECT_EQ(target.m_stdSizes, std::vector<double>{1.0});

    // The pointer names the target itself, and its values must survive the copy.
    target = &target;
    EXPECT_EQ(target.GetDoubleItem(19)->m_values[0], 4.0);
}
} // namespace
