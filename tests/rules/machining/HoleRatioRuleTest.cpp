/*
 * Runs the hole ratio rule over hand-made hole features and compares what it records with
 * hand-worked numbers. Each test gets a part, a document and a registered rule from the fixture,
 * adds features under their type codes and calls Run, which executes the rule into a new result
 * set. Two counts are then read: getNumRuns grows by one for a hole that was measured, pass or
 * fail, while getNumResults counts the failures. A hole left out therefore shows as no run, not as
 * a pass. Drill size and decimal places are set on the shared s_mirelok and must be set before the
 * Run they are meant for.
 */
#include "EightFacePart.h"
#include "MirelokRuleTest.h"

#include <QELMTDocument.h>
#include <QELResult.h>
#include <QELResultSet.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// The name id of the rule's one parameter, by which GetDoubleItem finds the limit.
constexpr LONG kRatioParameter = 61463;

// Takes both numbers as text, so a test fixes their formatting too: a ratio of 3 must read 3,
// without trailing zeros.
std::wstring Finding(const wchar_t* ratio, const wchar_t* limit)
{
    return std::wstring(L"Hole depth to diameter ratio ") + ratio + L" exceeds the limit " + limit;
}

// A document that is not of the machining process.
class OtherProcessDocument : public QELDocument
{
public:
    // Takes the same host document as the machining one, so that in the test of execute only the
    // class of the document differs.
    explicit OtherProcessDocument(CComPtr<IModelDoc2>& doc) : QELDocument(doc) {}
};

// Rule 1001 made by the library's getRule and registered as the engine registers it, over a
// machining document whose features the tests add.
class HoleRatioRuleTest : public MirelokRuleTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function only leaves that function; the wrapper stops
        // this set-up as well, before s_mirelok is used.
        ASSERT_NO_FATAL_FAILURE(MirelokRuleTest::SetUp());
        m_document = std::make_unique<QELMTDocument>(m_part.part);
        m_rule = RegisterRule(*s_mirelok, QEL_HOLE_RATIO);
        ASSERT_TRUE(m_rule);
    }

    const Faces& faces() const { return m_part.faces; }

    // Stores the feature in the document under the type code; the test keeps it alive.
    template <class Feature>
    Feature* Add(int type, std::unique_ptr<Feature> feature)
    {
        // Taken before the move below, which leaves the unique_ptr empty.
        Feature* added = feature.get();
        m_document->addMillFeature(type, added);
        m_features.push_back(std::move(feature));
        return added;
    }

    // Keeps a chain member alive without storing it in the document.
    CMfgObject* Member(std::unique_ptr<CMfgObject> member)
    {
        CMfgObject* kept = member.get();
        m_features.push_back(std::move(member));
        return kept;
    }

    // Executes the rule on the current document and expects success. The result set is new for
    // each call, so the counts of one run never add to those of another; refusals are tested by
    // calling execute directly.
    std::unique_ptr<QELResultSet> Run()
    {
        auto results = std::make_unique<QELResultSet>(m_rule.get());
        const QELDocument* examined = m_document.get();
        QELResultSet* set = results.get();
        EXPECT_EQ(m_rule->execute(examined, set), 0);
        return results;
    }

    // Sets the limit by way of the library's setRule instead of writing to the parameter: an array
    // of one rule, one value and two unit codes. Returns what setRule returns, 0 on success.
    int SetLimit(double value)
    {
        CQelRule* pointer = m_rule.get();
        return s_mirelok->setRule(&pointer, 1, &value, 3, 1);
    }

    // Gives the text as a wstring so that it is compared by its characters with what Finding
    // builds. The index must be below getNumResults, which callers assert first.
    static std::wstring MessageOf(const QELResultSet& results, int index)
    {
        return results.getResult(index)->getMessage();
    }

    // The order of these members matters: they are destroyed from last to first, so the rule and
    // the document go before the features the document points to, and the part with its faces goes
    // last.
    EightFacePart m_part;
    std::vector<std::unique_ptr<CMfgObject>> m_features;
    std::unique_ptr<QELMTDocument> m_document;
    std::unique_ptr<CQelRule> m_rule;
};

TEST_F(HoleRatioRuleTest, GetRuleMakesTheHoleRatioRuleWithItsNameAndPage)
{
    const CQelRule& rule = *m_rule;
    // The dynamic type is looked for as a part of the name because the text of type_info::name is
    // up to the compiler and may hold more than the class name.
    EXPECT_NE(std::string(typeid(rule).name()).find("HoleRatioRule"), std::string::npos);
    EXPECT_EQ(m_rule->m_ruleType, QEL_HOLE_RATIO);
    EXPECT_EQ(m_rule->m_name, CString(L"Hole Depth to Diameter Ratio"));
    const std::wstring page = m_rule->GetDescriptionPath();
    EXPECT_TRUE(page.ends_with(L"/Lang/english/qelvane/holeratiorule.html")) << page;

    ASSERT_EQ(m_rule->m_paramArray.GetSize(), 1);
    const CQelParameter<double>* limit = m_rule->GetDoubleItem(kRatioParameter);
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->m_operator, QelOp_AtMost);
    EXPECT_EQ(limit->m_kind, QelParam_Value);
    ASSERT_EQ(limit->m_values.GetSize(), 1);
    EXPECT_EQ(limit->m_values[0], 2.75);
}

// Registering twice must not pile up parameters: the list is rebuilt each time.
TEST_F(HoleRatioRuleTest, InitializeParamStorageReplacesTheParameterList)
{
    m_rule->initializeParamStorage();
    m_rule->initializeParamStorage();
    EXPECT_EQ(m_rule->m_paramArray.GetSize(), 1);
    EXPECT_EQ(m_rule->m_paramArray[0]->m_nameId, kRatioParameter);
}

// One row of the table below. Entries and finding together tell three outcomes apart: 0 and empty
// is a hole left out, 1 and empty a pass, 1 and a text a failure.
struct SingleHoleCase
{
    const char* what;
    int type;
    // A maker, not a feature: a unique_ptr could not be copied out of the initializer list, and
    // the faces are known only once the fixture has its part.
    std::function<std::unique_ptr<CMfgFeature>(Faces)> make;
    int entries;
    std::wstring finding; // empty when the hole passes or adds nothing
};

TEST_F(HoleRatioRuleTest, MeasuresEachHoleKindAgainstTheDefaultLimit)
{
    // Lengths are in metres. Rows at a border come in pairs: 45 mm is still measured (90 / 45 = 2)
    // and 45.1 mm is left out; a diameter of 1e-6 is measured, giving 0.03 / 1e-6 = 30000, and
    // 9e-7 is left out. The row of 0.0275 / 0.01 needs the tolerance because the quotient need not
    // be exactly 2.75 in binary.
    const SingleHoleCase cases[] = {
        {"simple hole 10 x 30 mm", 14, [](Faces f) { return SimpleHole(14, f, 0.01, 0.03); }, 1,
         Finding(L"3", L"2.75")},
        {"simple hole at the limit within tolerance", 14,
         [](Faces f) { return SimpleHole(14, f, 0.01, 0.0275); }, 1, L""},
        {"simple hole as wide as the maximum drill", 14,
         [](Faces f) { return SimpleHole(14, f, 0.045, 0.09); }, 1, L""},
        {"simple hole wider than the maximum drill", 14,
         [](Faces f) { return SimpleHole(14, f, 0.0451, 0.3); }, 0, L""},
        {"simple hole of zero diameter", 14, [](Faces f) { return SimpleHole(14, f, 0.0, 0.03); },
         0, L""},
        {"simple hole just narrower than the tolerance", 14,
         [](Faces f) { return SimpleHole(14, f, 9e-7, 0.03); }, 0, L""},
        {"simple hole as narrow as the tolerance", 14,
         [](Faces f) { return SimpleHole(14, f, 1e-6, 0.03); }, 1, Finding(L"30000", L"2.75")},
        {"counterbore: (20 + 5) / 10", 11,
         [](Faces f) {
             // The two diameters come first, then the two depths, which are added: 25 / 10 = 2.5
             // passes.
             return CounterBoreHole(f, {0.01, 0.02, 0.02, 0.005});
         },
         1, L""},
        {"counterbore failing", 11,
         [](Faces f) {
             // With 5 mm more depth the sum is 30 mm and the ratio 3.
             return CounterBoreHole(f, {0.01, 0.02, 0.025, 0.005});
         },
         1, Finding(L"3", L"2.75")},
        {"counterbore of zero diameter", 11,
         [](Faces f) {
             return CounterBoreHole(f, {0.0, 0.02, 0.02, 0.005});
         },
         0, L""},
        {"counterbore with a bore wider than the maximum drill", 11,
         [](Faces f) {
             // The ratio would be (30 + 5) / 10 = 3.5, a failure, so it is the 50 mm bore alone
             // that takes this hole out.
             return CounterBoreHole(f, {0.01, 0.05, 0.03, 0.005});
         },
         0, L""},
        {"counterdrill: (20 + 5 + 10) / 10", 12,
         [](Faces f) {
             return CounterDrillHole(f, {0.01, 0.02, 0.02, 0.005, 0.01});
         },
         1, Finding(L"3.5", L"2.75")},
        {"counterdrill of zero diameter", 12,
         [](Faces f) {
             return CounterDrillHole(f, {0.0, 0.02, 0.02, 0.005, 0.01});
         },
         0, L""},
        {"counterdrill with a drill wider than the maximum drill", 12,
         [](Faces f) {
             // By its depths this would fail with 3.5 like the first counterdrill; only the 50 mm
             // drill diameter differs.
             return CounterDrillHole(f, {0.01, 0.05, 0.02, 0.005, 0.01});
         },
         0, L""},
        {"countersunk: (20 + 10) / 10", 13,
         [](Faces f) {
             return CounterSunkHole(f, {0.01, 0.02, 0.02, 0.01});
         },
         1, Finding(L"3", L"2.75")},
        {"countersunk with a sink wider than the maximum drill", 13,
         [](Faces f) {
             // Again a ratio of 3 that would fail, were the 50 mm sink not over the maximum.
             return CounterSunkHole(f, {0.01, 0.05, 0.02, 0.01});
         },
         0, L""},
        {"countersunk of zero diameter", 13,
         [](Faces f) {
             return CounterSunkHole(f, {0.0, 0.02, 0.02, 0.01});
         },
         0, L""},
        {"taper hole 10 x 30 mm", 15, [](Faces f) { return TaperHole(f, 0.01, 0.03); }, 1,
         Finding(L"3", L"2.75")},
        {"taper hole 10 x 20 mm", 15, [](Faces f) { return TaperHole(f, 0.01, 0.02); }, 1, L""},
        {"taper hole of zero diameter", 15, [](Faces f) { return TaperHole(f, 0.0, 0.03); }, 0,
         L""},
        {"taper hole wider than the maximum drill", 15,
         [](Faces f) { return TaperHole(f, 0.05, 0.3); }, 0, L""},
        {"single hole (type 1)", 1, [](Faces f) { return PlainHole(f, 0.01, 0.03); }, 0, L""},
        {"hole kind 10", 10, [](Faces f) { return HoleChain(10, f, {}); }, 0, L""},
        {"hole kind 16", 16, [](Faces f) { return SimpleHole(16, f, 0.01, 0.03); }, 0, L""},
    };
    for (const SingleHoleCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new document for each case, so that the holes of earlier cases are not counted again.
        m_document = std::make_unique<QELMTDocument>(m_part.part);
        // Two faces that are not neighbours in the list, so the entity checks below would notice a
        // wrong face or a changed order.
        Add(c.type, c.make({faces()[2], faces()[5]}));
        const auto results = Run();
        EXPECT_EQ(results->getNumRuns(), c.entries);
        // Fatal because getResult(0) below needs a finding to exist; a wrong count ends the whole
        // test, later cases included.
        ASSERT_EQ(results->getNumResults(), c.finding.empty() ? 0 : 1);
        if (c.finding.empty())
            continue;
        EXPECT_EQ(MessageOf(*results, 0), c.finding);
        const QELResult& finding = *results->getResult(0);
        ASSERT_EQ(finding.getNumEntities(), 2);
        EXPECT_EQ(finding.getEntity(0), QELEntityId(faces()[2].p));
        EXPECT_EQ(finding.getEntity(1), QELEntityId(faces()[5].p));
    }
}

// Holes of 20, 30, 40 and 50 mm; a size that is not positive selects 45 mm.
TEST_F(HoleRatioRuleTest, MaxDrillSizeDecidesWhichHolesAreExamined)
{
    for (int i = 0; i < 4; ++i)
    {
        const double diameter = 0.02 + 0.01 * i;
        // Twice as deep as wide gives a ratio of 2 for each hole, so all pass and only the number
        // examined changes.
        Add(14, SimpleHole(14, {faces()[i]}, diameter, 2 * diameter));
    }
    // A hole exactly as wide as the size still counts: 20 mm examines one hole and 50 mm all four,
    // while the fallback leaves out only the widest.
    const struct
    {
        double size;
        int examined;
    } cases[] = {{0.02, 1}, {0.0, 3}, {-1.0, 3}, {0.05, 4}};
    for (const auto& c : cases)
    {
        s_mirelok->setMaxDrillSize(c.size);
        EXPECT_EQ(Run()->getNumRuns(), c.examined) << c.size;
    }
}

// A row has no finding text because none is expected: where the radius is 5 mm, a depth of 20 mm
// gives 20 / 10 = 2, under the limit, and the other rows are left out.
struct MemberCase
{
    const char* what;
    int type;
    CMfgHoleFeature::Measures measures; // radius, at extent 1, at extent 2, depth, fillet chain
    int entries;
};

TEST_F(HoleRatioRuleTest, ExaminesEachPlainHoleMemberOfAChain)
{
    // Measures are radii, so they double before they are compared: 0.0226 makes 45.2 mm, over the
    // maximum, 0.0225 makes exactly 45 mm, and 4e-7 makes 8e-7, under the 1e-6 tolerance.
    const MemberCase cases[] = {
        {"plain hole passing", 1, {0.005, 0.005, 0.005, 0.02, false}, 1},
        {"wider than the maximum drill at extent 1", 1, {0.005, 0.0226, 0.005, 0.02, false}, 0},
        {"wider than the maximum drill at extent 2", 1, {0.005, 0.005, 0.0226, 0.02, false}, 0},
        {"as wide as the maximum drill at both extents",
         1,
         {0.005, 0.0225, 0.0225, 0.02, false},
         1},
        {"part of a fillet chain", 1, {0.005, 0.005, 0.005, 0.02, true}, 0},
        {"zero radius", 1, {0.0, 0.005, 0.005, 0.02, false}, 0},
        {"radius below the tolerance", 1, {4e-7, 0.005, 0.005, 0.02, false}, 0},
        {"member that is not a single hole", 14, {0.005, 0.005, 0.005, 0.02, false}, 0},
    };
    for (const MemberCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_document = std::make_unique<QELMTDocument>(m_part.part);
        CMfgObject* member = Member(HoleMember(c.type, {faces()[1]}, c.measures));
        Add(2, HoleChain(2, {faces()[0]}, {member}));
        const auto results = Run();
        EXPECT_EQ(results->getNumRuns(), c.entries);
        EXPECT_EQ(results->getNumResults(), 0);
    }
}

TEST_F(HoleRatioRuleTest, AFailingMemberIsReportedWithItsOwnFaces)
{
    CMfgObject* member = Member(PlainHole({faces()[3], faces()[4]}, 0.01, 0.03));
    // The chain has a face of its own, face 0, which must not turn up among the two entities of
    // the finding.
    Add(2, HoleChain(2, {faces()[0]}, {member}));
    const auto results = Run();
    ASSERT_EQ(results->getNumResults(), 1);
    EXPECT_EQ(MessageOf(*results, 0), Finding(L"3", L"2.75"));
    const QELResult& finding = *results->getResult(0);
    ASSERT_EQ(finding.getNumEntities(), 2);
    EXPECT_EQ(finding.getEntity(0), QELEntityId(faces()[3].p));
    EXPECT_EQ(finding.getEntity(1), QELEntityId(faces()[4].p));
}

TEST_F(HoleRatioRuleTest, AChainOfThreeHolesAddsOneEntryPerHole)
{
    std::vector<CMfgObject*> members;
    // Ratios 3, 2 and 4: the passing hole in the middle leaves an entry but no finding and does
    // not stop the walk, and the findings keep the order of the members.
    for (double depth : {0.03, 0.02, 0.04})
        members.push_back(Member(PlainHole({faces()[1]}, 0.01, depth)));
    Add(2, HoleChain(2, {faces()[0]}, members));
    const auto results = Run();
    EXPECT_EQ(results->getNumRuns(), 3);
    ASSERT_EQ(results->getNumResults(), 2);
    EXPECT_EQ(MessageOf(*results, 0), Finding(L"3", L"2.75"));
    EXPECT_EQ(MessageOf(*results, 1), Finding(L"4", L"2.75"));
}

// Holes of one ratio share their findings' message: each finding still names its own ratio.
TEST_F(HoleRatioRuleTest, RepeatedRatiosEachNameTheirOwnRatio)
{
    // The ratios alternate between 3 and 4, so a finding that took its text from the hole before
    // it or from the last one would show.
    const double depths[] = {0.03, 0.04, 0.03, 0.04, 0.03};
    for (double depth : depths)
        Add(14, SimpleHole(14, {faces()[0]}, 0.01, depth));
    const auto results = Run();
    ASSERT_EQ(results->getNumResults(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(MessageOf(*results, i), Finding(i % 2 == 0 ? L"3" : L"4", L"2.75")) << i;
}

// Null members and objects of the single-hole code that are no hole features are passed
// over; the members after them are still examined.
TEST_F(HoleRatioRuleTest, UnreadableMembersAreSkipped)
{
    // Has the type code of a single hole but not its class: the code alone does not prove that
    // there are measures to read.
    CMfgObject* notAHole = Member(std::make_unique<CMfgObject>(1));
    CMfgObject* hole = Member(PlainHole({faces()[1]}, 0.01, 0.03));
    // The real hole stands last, so it is counted only if the walk goes on after both unusable
    // members.
    Add(2, HoleChain(2, {faces()[0]}, {nullptr, notAHole, hole}));
    const auto results = Run();
    EXPECT_EQ(results->getNumRuns(), 1);
    EXPECT_EQ(results->getNumResults(), 1);
}

// An empty chain is passed over; it does not end the walk over the chains after it.
TEST_F(HoleRatioRuleTest, AnEmptyFirstChainLeavesTheLaterChainsExamined)
{
    Add(2, HoleChain(2, {faces()[0]}, {}));
    CMfgObject* hole = Member(PlainHole({faces()[2]}, 0.01, 0.03));
    Add(2, HoleChain(2, {faces()[1]}, {hole}));
    Add(14, SimpleHole(14, {faces()[3]}, 0.01, 0.02));
    const auto results = Run();
    // One entry for the chain's hole with ratio 3 and one for the simple hole, which passes with
    // 2.
    EXPECT_EQ(results->getNumRuns(), 2);
    ASSERT_EQ(results->getNumResults(), 1);
    EXPECT_EQ(results->getResult(0)->getEntity(0), QELEntityId(faces()[2].p));
}

// Ratios of 5 and 6 would fail, so the zero counts show that type 1 holes stored directly in the
// document are not examined, although the same kind is measured as a member of a type 2 chain.
TEST_F(HoleRatioRuleTest, PartWithOnlySingleHolesEndsWithoutEntries)
{
    Add(1, PlainHole({faces()[0]}, 0.01, 0.05));
    Add(1, PlainHole({faces()[1]}, 0.01, 0.06));
    const auto results = Run();
    EXPECT_EQ(results->getNumRuns(), 0);
    EXPECT_EQ(results->getNumResults(), 0);
}

TEST_F(HoleRatioRuleTest, TheUsersLimitComesThroughSetRule)
{
    // The ratio is (20 + 5) / 10 = 2.5, between the two limits used here: it passes at 2.75 and
    // fails at 2.
    Add(11, CounterBoreHole({faces()[0]}, {0.01, 0.02, 0.02, 0.005}));
    EXPECT_EQ(Run()->getNumResults(), 0);

    ASSERT_EQ(SetLimit(2.0), 0);
    const CQelParameter<double>* limit = m_rule->GetDoubleItem(kRatioParameter);
    EXPECT_EQ(limit->m_values[0], 2.0) << "stored as given, whatever the unit codes";
    EXPECT_EQ(limit->m_operator, QelOp_AtMost);
    const auto failing = Run();
    ASSERT_EQ(failing->getNumResults(), 1);
    EXPECT_EQ(MessageOf(*failing, 0), Finding(L"2.5", L"2"));

    // Brings back the default. The pointer fetched above is read again afterwards, so the test
    // relies on the parameter object staying the same and only its value changing.
    m_rule->updateRule(0, 0);
    EXPECT_EQ(limit->m_values[0], 2.75);
    EXPECT_EQ(Run()->getNumResults(), 0);
}

// A rule object of the id that this library did not make has no limit to set.
TEST_F(HoleRatioRuleTest, SetRuleRefusesWhatItCannotSet)
{
    CQelRule foreign(QEL_HOLE_RATIO, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE,
                     QEL_SEVERITY_NONE);
    CQelRule* pointer = &foreign;
    double value = 2.0;
    EXPECT_EQ(s_mirelok->setRule(&pointer, 1, &value, 0, 0), -1);
    pointer = m_rule.get();
    // Now the rule is one that can be set and the value array is null, the reverse of the first
    // call.
    EXPECT_EQ(s_mirelok->setRule(&pointer, 1, nullptr, 0, 0), -1);
    EXPECT_EQ(m_rule->GetDoubleItem(kRatioParameter)->m_values[0], 2.75);
}

TEST_F(HoleRatioRuleTest, MessagesUseTheDecimalPlacesOfTheirMoment)
{
    Add(14, SimpleHole(14, {faces()[0]}, 0.01, 0.034));
    // With no decimals both 3.4 and 2.75 are written as 3, so the message says that 3 exceeds 3;
    // the comparison itself uses the unrounded values.
    s_mirelok->setDecPlaces(0, 0);
    const auto rounded = Run();
    // Changed before the first message is read: the text must already have been fixed during Run.
    s_mirelok->setDecPlaces(4, 4);
    ASSERT_EQ(rounded->getNumResults(), 1);
    EXPECT_EQ(MessageOf(*rounded, 0), Finding(L"3", L"3"));
    const auto precise = Run();
    ASSERT_EQ(precise->getNumResults(), 1);
    EXPECT_EQ(MessageOf(*precise, 0), Finding(L"3.4", L"2.75"));
}

// A count outside 0 to 15 would make no usable format: it is brought to the nearest end.
TEST_F(HoleRatioRuleTest, DecimalPlacesAreKeptBetweenZeroAndFifteen)
{
    // 100 / 30 never ends in decimals, so the number of threes shows how many places were used,
    // while 2.75 gets no zeros added.
    Add(14, SimpleHole(14, {faces()[0]}, 0.03, 0.1));
    const struct
    {
        int places;
        std::wstring finding;
    } cases[] = {
        {-4, Finding(L"3", L"3")},
        {0, Finding(L"3", L"3")},
        {15, Finding(L"3.333333333333333", L"2.75")},
        {40, Finding(L"3.333333333333333", L"2.75")},
    };
    for (const auto& c : cases)
    {
        // Both counts get the same value, so the test does not depend on which of them a message
        // uses.
        s_mirelok->setDecPlaces(c.places, c.places);
        const auto results = Run();
        ASSERT_EQ(results->getNumResults(), 1) << c.places;
        EXPECT_EQ(MessageOf(*results, 0), c.finding) << c.places;
    }
}

TEST_F(HoleRatioRuleTest, ExecuteRefusesInTheOrderOfItsChecks)
{
    CComPtr<IModelDoc2> noHostDocument;
    QELMTDocument machining(m_part.part);
    QELMTDocument withoutHost(noHostDocument);
    OtherProcessDocument otherProcess(m_part.part);
    QELResultSet set(m_rule.get());
    // Each row breaks one or two conditions, and the code returned shows which check came first: a
    // null argument gives -5, another process -4, an inactive rule -3, and only then a missing
    // host document -4. The last two checks stand the other way round in the rule for holes
    // crossing a cavity.
    const struct
    {
        const char* what;
        const QELDocument* document;
        QELResultSet* results;
        bool active;
        LONG expected;
    } cases[] = {
        {"no document, inactive", nullptr, &set, false, -5},
        {"no result set", &machining, nullptr, true, -5},
        {"other process, inactive", &otherProcess, &set, false, -4},
        {"no host document, inactive", &withoutHost, &set, false, -3},
        {"no host document, active", &withoutHost, &set, true, -4},
        {"machining document, inactive", &machining, &set, false, -3},
        {"machining document, active", &machining, &set, true, 0},
    };
    for (const auto& c : cases)
    {
        m_rule->m_active = c.active;
        const QELDocument* document = c.document;
        QELResultSet* results = c.results;
        EXPECT_EQ(m_rule->execute(document, results), c.expected) << c.what;
    }
    // The refusals add nothing, and the one run that succeeds meets a document without holes.
    EXPECT_EQ(set.getNumRuns(), 0);
}
} // namespace
