/*
 * Runs the general tolerance rule over parts described in json and compares the texts of its
 * findings and the annotations they name. Small builders make dimensions, frame rows and scheme
 * tolerances, MarkedPart joins them into one part, and a ToleranceCase pairs that part with the
 * expected outcome. Check then opens the part, registers a rule with the document's unit codes,
 * sets the limits if the case has any, and runs it. Dimensions and scheme values are written in
 * metres and radians, whereas frame texts, limits and messages use the document's units.
 */
#include "MirelokRuleTest.h"
#include "TurnedPart.h"

#include <QELMTDocument.h>

#include <HostPart.h>

#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;

constexpr double kPi = std::numbers::pi;

// Annotations a0 .. a3: three dimension annotations and a tolerance frame.
json Annotations(const std::vector<json>& frameRows = {})
{
    // The order is part of the contract with Check: a case names an annotation by its place here,
    // so a2 is 2 and the frame is 3.
    return {{{"id", "a0"}, {"kind", "dimension"}},
            {{"id", "a1"}, {"kind", "dimension"}},
            {{"id", "a2"}, {"kind", "dimension"}},
            {{"id", "a3"}, {"kind", "frame"}, {"rows", frameRows}}};
}

// The bounds are in metres for lengths and in radians for angles, so +-0.1 mm is written as
// -0.0001 and 0.0001. Passing nullopt leaves the annotation key out, which differs from naming the
// default a0.
json Dimension(const std::string& kind, const std::string& toleranceKind, double lower,
               double upper, std::optional<std::string> annotation = "a0")
{
    json dimension = {{"kind", kind},
                      {"tolerance", {{"kind", toleranceKind}, {"lower", lower}, {"upper", upper}}}};
    if (annotation)
        dimension["annotation"] = *annotation;
    return dimension;
}

json Feature(std::vector<json> dimensions)
{
    return {{"type", "Revolve"}, {"dimensions", dimensions}};
}

// An absent text and an empty one are different inputs: nullopt leaves the key out, while ""
// writes a text that holds no number.
json Row(std::optional<std::string> tolerance, std::optional<std::string> second = std::nullopt)
{
    json row = json::object();
    if (tolerance)
        row["tolerance"] = *tolerance;
    if (second)
        row["secondTolerance"] = *second;
    return row;
}

// The names go into the part and the codes go to the rule. Nothing derives one from the other, so
// they must be kept in step: inch goes with length code 3, and the angle units deg-min,
// deg-min-sec and sextant go with 1, 2 and 3.
struct Units
{
    std::string length = "mm";
    std::string angle = "degrees";
    // Decides how a length reads in a message: 0.25 mm is 0.00984 inch, shown as 0.0098 with four
    // decimals and as 0.01 with two.
    int lengthDecimals = 2;
    LONG lengthCode = 0;
    LONG angleCode = 0;
};

// The shaft of the turning tests, without recognition records, with the markup.
json MarkedPart(const Units& units, const std::vector<json>& features, json annotations,
                std::optional<json> scheme = std::nullopt)
{
    // The two empty lists leave out the recognition records. The assignments below then replace
    // the units, features and annotations as a whole, and the scheme key is written only when a
    // scheme is given.
    json part = turned_part::TurnedPart({}, {}, units.length);
    part["units"]["angle"] = units.angle;
    part["units"]["lengthDecimals"] = units.lengthDecimals;
    part["features"] = features;
    part["annotations"] = std::move(annotations);
    if (scheme)
        part["toleranceScheme"] = *scheme;
    return part;
}

struct ToleranceCase
{
    const char* what;
    json part;
    // In the order in which the rule reports them; annotations runs parallel to this list.
    std::vector<std::wstring> messages;
    // The annotation each finding names, by its place in the file; -1 for none.
    std::vector<int> annotations;
    // The length limit comes first, then the angle limit; SetLimits refuses one without the other.
    // When empty, the rule keeps its defaults of 0.25 and 1 degree.
    std::optional<std::pair<double, double>> limits = {}; // given in the document's units
};

class GdtToleranceRuleTest : public MirelokRuleTest
{
protected:
    // Each call builds its own host, document and rule, so limits set for one case do not carry
    // over to the next. The units must be those the part was made with, because the part holds
    // only their names and the codes come from here.
    void Check(const ToleranceCase& c, const Units& units = {})
    {
        SCOPED_TRACE(c.what);
        // The decimal places are also set on s_mirelok, which outlives this call, so they have to
        // be set again for each case before the rule writes its messages.
        s_mirelok->setDecPlaces(units.lengthDecimals, 2);
        // Locals are destroyed in reverse order: the document and the model pointer are gone
        // before the host that opened the part.
        const qelvane::test::HostPart host(c.part);
        CComPtr<IModelDoc2> model = host.document();
        const QELMTDocument document(model);
        const RegisteredRule rule = Register(QEL_GENERIC_TOL, units.lengthCode, units.angleCode);
        if (c.limits)
        {
            // A failed ASSERT returns from Check alone; the loop in the calling test goes on with
            // its next case.
            ASSERT_EQ(rule.SetLimits({c.limits->first, c.limits->second}, units.lengthCode,
                                     units.angleCode),
                      0);
        }
        const auto results = rule.Run(document);
        EXPECT_EQ(Messages(*results), c.messages);
        EXPECT_EQ(results->getNumRuns(), results->getNumResults()) << "only findings count";
        const std::vector<CComPtr<IAnnotation>> annotations = AnnotationsOf(model);
        for (std::size_t i = 0; i < c.annotations.size() && i < c.messages.size(); ++i)
        {
            // For -1 the list stays empty, so the finding must name no entity at all. Otherwise it
            // must name just the one annotation, compared by its interface pointer.
            std::vector<QELEntityId> expected;
            if (c.annotations[i] >= 0)
                expected.emplace_back(annotations[static_cast<std::size_t>(c.annotations[i])].p);
            EXPECT_EQ(EntitiesOf(*results->getResult(static_cast<int>(i))), expected) << i;
        }
    }

    // Returns the annotations in the order of the markup, which the places in ToleranceCase count
    // on. The count is fetched first because the caller supplies the array that GetAnnotations
    // fills.
    static std::vector<CComPtr<IAnnotation>> AnnotationsOf(IModelDoc2* model)
    {
        CComPtr<IVoMarkup> markup;
        model->GetMarkup(&markup);
        LONG count = 0;
        markup->GetAnnotationCount(&count);
        std::vector<IAnnotation*> raw(static_cast<std::size_t>(count), nullptr);
        markup->GetAnnotations(count, raw.data());
        std::vector<CComPtr<IAnnotation>> annotations(raw.size());
        // Attach takes over a pointer without another AddRef, so the reference that came with it
        // is released once, when the vector goes.
        for (std::size_t i = 0; i < raw.size(); ++i)
            annotations[i].Attach(raw[i]);
        return annotations;
    }
};

// Value and limit are passed as they are shown, in the document's unit. Trailing zeros are dropped
// for lengths, so with two decimals 0.20 reads 0.2, while angles keep theirs, as in 0.50 deg.
std::wstring Linear(const std::wstring& value, const std::wstring& limit,
                    const std::wstring& unit = L"mm")
{
    return L"Tolerance of " + value + L" " + unit + L" is tighter than the limit of " + limit +
           L" " + unit;
}

// The width is the sum of the sizes of both bounds, not their difference: +0.05 and +0.15 mm count
// as 0.2, not 0.1. When one bound is zero, a symmetric tolerance doubles the other, so -0.08 mm
// becomes 0.16, while a bilateral one takes it as it is. Bounds of 0 and 5e-7 count as no
// tolerance.
TEST_F(GdtToleranceRuleTest, DimensionTolerancesAreMeasuredAsTheirKindSays)
{
    const Units mm;
    // A width equal to the limit passes, as 0.2 against 0.2 and 1 degree against 1 degree show.
    // Features are walked from last to first, but dimensions within a feature from first to last:
    // of two on one annotation the first is reported with 0.2, although the second is tighter at
    // 0.1.
    const ToleranceCase cases[] = {
        {"+-0.1 mm: 0.2 against 0.25",
         MarkedPart(mm, {Feature({Dimension("linear", "bilateral", -0.0001, 0.0001)})},
                    Annotations()),
         {Linear(L"0.2", L"0.25")},
         {0}},
        {"+-0.1 mm against a limit of 0.2 passes",
         MarkedPart(mm, {Feature({Dimension("linear", "bilateral", -0.0001, 0.0001)})},
                    Annotations()),
         {},
         {},
         std::pair{0.2, 1.0}},
        {"0 and +0.1 mm, symmetric: doubled",
         MarkedPart(mm, {Feature({Dimension("diameter", "symmetric", 0.0, 0.0001)})},
                    Annotations()),
         {Linear(L"0.2", L"0.25")},
         {0}},
        {"0 and +0.1 mm, bilateral",
         MarkedPart(mm, {Feature({Dimension("radial", "bilateral", 0.0, 0.0001)})}, Annotations()),
         {Linear(L"0.1", L"0.25")},
         {0}},
        {"-0.08 mm and 0, symmetric",
         MarkedPart(mm, {Feature({Dimension("linear", "symmetric", -0.00008, 0.0)})},
                    Annotations()),
         {Linear(L"0.16", L"0.25")},
         {0}},
        {"+0.05 and +0.15 mm: the sum",
         MarkedPart(mm, {Feature({Dimension("linear", "limit", 0.00005, 0.00015)})}, Annotations()),
         {Linear(L"0.2", L"0.25")},
         {0}},
        {"values within 1e-6 of zero: no tolerance",
         MarkedPart(mm, {Feature({Dimension("linear", "basic", 0.0, 5e-7)})}, Annotations()),
         {},
         {}},
        {"tolerance kind none",
         MarkedPart(mm, {Feature({Dimension("linear", "none", -0.0001, 0.0001)})}, Annotations()),
         {},
         {}},
        {"a dimension without unit",
         MarkedPart(mm, {Feature({Dimension("count", "bilateral", -0.0001, 0.0001)})},
                    Annotations()),
         {},
         {}},
        {"a dimension without annotation",
         MarkedPart(mm,
                    {Feature({Dimension("linear", "bilateral", -0.0001, 0.0001, std::nullopt)})},
                    Annotations()),
         {},
         {}},
        {"+-pi/360 rad: 1 degree passes",
         MarkedPart(mm, {Feature({Dimension("angular", "bilateral", -kPi / 360, kPi / 360)})},
                    Annotations()),
         {},
         {}},
        {"+-pi/720 rad: 0.5 degree",
         MarkedPart(mm, {Feature({Dimension("angular", "bilateral", -kPi / 720, kPi / 720)})},
                    Annotations()),
         {L"Tolerance of 0.50 deg is tighter than the limit of 1.00 deg"},
         {0}},
        {"two dimensions of one annotation: one finding",
         MarkedPart(mm,
                    {Feature({Dimension("linear", "bilateral", -0.0001, 0.0001),
                              Dimension("linear", "bilateral", -0.00005, 0.00005)})},
                    Annotations()),
         {Linear(L"0.2", L"0.25")},
         {0}},
        {"a hidden dimension is passed over, the next one checked",
         [&]
         {
             // At +-0.01 mm this would fail with 0.02 on annotation a1 if it were read. It stands
             // first, so the case also shows that a hidden dimension does not end the walk.
             json hidden = Dimension("linear", "bilateral", -0.00001, 0.00001, "a1");
             hidden["shown"] = false;
             return MarkedPart(
                 mm, {Feature({hidden, Dimension("linear", "bilateral", -0.0001, 0.0001)})},
                 Annotations());
         }(),
         {Linear(L"0.2", L"0.25")},
         {0}},
        {"features from the last to the first",
         MarkedPart(mm,
                    {Feature({Dimension("linear", "bilateral", -0.00005, 0.00005, "a1")}),
                     Feature({Dimension("linear", "bilateral", -0.0001, 0.0001, "a2")})},
                    Annotations()),
         {Linear(L"0.2", L"0.25"), Linear(L"0.1", L"0.25")},
         {2, 1}},
    };
    for (const ToleranceCase& c : cases)
        Check(c, mm);
}

// The parts here have no features, so each finding comes from the frame, annotation 3. The texts
// are numbers in the document's unit and are not scaled from metres.
TEST_F(GdtToleranceRuleTest, FrameTextsAreReadInTheDocumentsLengthUnit)
{
    const Units mm;
    // Four decimals, length code 3 and angle code 0. With two decimals the limit of 0.00984 inch
    // would read 0.01.
    const Units inch{"inch", "degrees", 4, 3, 0};
    const auto framed = [](const Units& units, const std::vector<json>& rows)
    { return MarkedPart(units, {}, Annotations(rows)); };
    // The values of a row are tried in order, then those of the next row, and the first one below
    // the limit ends the frame. In the rows 0.3, 0.2 and then 0.1, the 0.3 passes, 0.2 is reported
    // and 0.1 is not. An empty text gives no value, and the second one is still read.
    const ToleranceCase millimetres[] = {
        {"a frame value of 0.05", framed(mm, {Row("0.05")}), {Linear(L"0.05", L"0.25")}, {3}},
        {"an empty text, then 0.01",
         framed(mm, {Row("", "0.01")}),
         {Linear(L"0.01", L"0.25")},
         {3}},
        {"a text without a leading number", framed(mm, {Row("abc")}), {}, {}},
        {"a signed value counts by its size",
         framed(mm, {Row("-0.1")}),
         {Linear(L"0.1", L"0.25")},
         {3}},
        {"the first failing value of the frame only",
         framed(mm, {Row("0.3", "0.2"), Row("0.1")}),
         {Linear(L"0.2", L"0.25")},
         {3}},
        {"values that pass", framed(mm, {Row("0.3", "0.25")}), {}, {}},
    };
    for (const ToleranceCase& c : millimetres)
        Check(c, mm);

    // With the limit of 0.25 mm that a run hands over in inches: 0.005 inch is 0.127 mm,
    // tighter than the limit; 0.02 inch (0.508 mm) is not.
    const std::pair<double, double> limits{0.25 / 25.4, 1.0};
    const ToleranceCase inches[] = {
        {"0.005 inch",
         framed(inch, {Row("0.005")}),
         {Linear(L"0.005", L"0.0098", L"in")},
         {3},
         limits},
        {"0.02 inch passes", framed(inch, {Row("0.02")}), {}, {}, limits},
    };
    for (const ToleranceCase& c : inches)
        Check(c, inch);
}

// Scheme tolerances differ from dimensions in three ways: a size is the upper bound minus the
// lower, so 0.1 to 0.3 mm is 0.2 where the sum would be 0.4 and pass; a width of zero is reported;
// and a tolerance without an annotation still gives a finding, marked -1.
TEST_F(GdtToleranceRuleTest, SchemeTolerancesAreCheckedByTheirKind)
{
    const Units mm;
    // The argument is a json array of tolerances. The frame has no rows here, so it adds no
    // findings of its own.
    const auto scheme = [&](json tolerances)
    { return MarkedPart(mm, {}, Annotations(), std::move(tolerances)); };
    // The kind of size decides the limit: +-pi/720 is 0.5 degree for a cone or a chamfer without a
    // form and fails, while read as metres it would be about 8.7 mm and pass. A composite position
    // tries its widths in order and reports one. The last case shows that dimensions come before
    // the scheme: a0 keeps its 0.2 and the size on it adds nothing.
    const ToleranceCase cases[] = {
        {"a size of 0.1 to 0.3 mm",
         scheme({{{"kind", "size"}, {"lower", 0.0001}, {"upper", 0.0003}, {"annotation", "a2"}}}),
         {Linear(L"0.2", L"0.25")},
         {2}},
        {"a size without width: no near-zero test",
         scheme({{{"kind", "size"}, {"lower", 0.0}, {"upper", 0.0}}}),
         {Linear(L"0", L"0.25")},
         {-1}},
        {"a flatness of 0.02 mm",
         scheme({{{"kind", "flatness"}, {"width", 0.00002}, {"annotation", "a3"}}}),
         {Linear(L"0.02", L"0.25")},
         {3}},
        {"a runout without width counts as 0",
         scheme({{{"kind", "runout"}}}),
         {Linear(L"0", L"0.25")},
         {-1}},
        {"a position of 0.3 mm passes",
         scheme({{{"kind", "position"}, {"width", 0.0003}}}),
         {},
         {}},
        {"a chamfer of unknown form is an angle",
         scheme({{{"kind", "size"},
                  {"sizes", "chamfer"},
                  {"lower", -kPi / 720},
                  {"upper", kPi / 720}}}),
         {L"Tolerance of 0.50 deg is tighter than the limit of 1.00 deg"},
         {-1}},
        {"a chamfer given by two distances is a length",
         scheme({{{"kind", "size"},
                  {"sizes", "chamfer"},
                  {"chamferForm", "distances"},
                  {"lower", -0.0001},
                  {"upper", 0.0001}}}),
         {Linear(L"0.2", L"0.25")},
         {-1}},
        {"a cone's angle",
         scheme(
             {{{"kind", "size"}, {"sizes", "cone"}, {"lower", -kPi / 720}, {"upper", kPi / 720}}}),
         {L"Tolerance of 0.50 deg is tighter than the limit of 1.00 deg"},
         {-1}},
        {"a composite position reports its first failing width",
         scheme({{{"kind", "compositePosition"}, {"widths", {0.0001, 0.00005}}}}),
         {Linear(L"0.1", L"0.25")},
         {-1}},
        {"a composite position whose pattern width passes",
         scheme({{{"kind", "compositePosition"}, {"widths", {0.0003, 0.00005}}}}),
         {Linear(L"0.05", L"0.25")},
         {-1}},
        {"an annotation reported by a dimension is not reported again",
         MarkedPart(
             mm, {Feature({Dimension("linear", "bilateral", -0.0001, 0.0001)})}, Annotations(),
             json{{{"kind", "size"}, {"lower", -0.00005}, {"upper", 0.00005}, {"annotation", "a0"}},
                  {{"kind", "flatness"}, {"width", 0.00001}, {"annotation", "a1"}}}),
         {Linear(L"0.2", L"0.25"), Linear(L"0.01", L"0.25")},
         {0, 1}},
    };
    for (const ToleranceCase& c : cases)
        Check(c, mm);
}

// The messages of angular findings follow the document's angle unit; lengths its length unit.
TEST_F(GdtToleranceRuleTest, FindingTextsAreInTheDocumentsUnits)
{
    const auto angular = [](const Units& units, double degrees)
    {
        // The divisor is the number of degrees in a radian. For 0.5 degree the bounds are +-0.25
        // degree, about 0.00436 rad, and their sizes add up to 0.5 again.
        const double half = degrees / 2 / 57.295779513082320876798;
        return MarkedPart(units, {Feature({Dimension("angular", "bilateral", -half, half)})},
                          Annotations());
    };
    // No limit is set here, so the text also shows that the default stays one degree when angles
    // are given in minutes.
    const Units degMin{"mm", "deg-min", 2, 0, 1};
    Check({"degrees and minutes",
           angular(degMin, 0.5),
           {L"Tolerance of 0.00 deg 30.00 min is tighter than the limit of 1.00 deg 0.00 min"},
           {0}},
          degMin);
    // A limit of two degrees, given in seconds as the document shows angles.
    const Units degMinSec{"mm", "deg-min-sec", 2, 0, 2};
    // 1.51 degrees are 1 degree and 30.6 minutes, so 30 minutes and 36 seconds. The limit of 7200
    // seconds is needed, since 1.51 would pass against the default of one degree.
    Check({"degrees, minutes and seconds",
           angular(degMinSec, 1.51),
           {L"Tolerance of 1.00 deg 30.00 min 36.00 sec is tighter than the limit of 2.00 deg "
            L"0.00 min 0.00 sec"},
           {0},
           std::pair{0.25, 7200.0}},
          degMinSec);
    // A sextant is 60 degrees: 0.5 / 60 = 0.0083 is shown as 0.01, and the default limit of 1 / 60
    // = 0.0167 as 0.02.
    const Units sextant{"mm", "sextant", 2, 0, 3};
    Check({"sextants",
           angular(sextant, 0.5),
           {L"Tolerance of 0.01 sextant is tighter than the limit of 0.02 sextant"},
           {0}},
          sextant);
    // With two decimals both numbers read 0.01, yet there is a finding, because the comparison
    // uses the unrounded values: 0.2 mm is 0.00787 inch and the limit 0.00984.
    const Units inch{"inch", "degrees", 2, 3, 0};
    Check({"inches",
           MarkedPart(inch, {Feature({Dimension("linear", "bilateral", -0.0001, 0.0001)})},
                      Annotations()),
           {Linear(L"0.01", L"0.01", L"in")},
           {0},
           std::pair{0.25 / 25.4, 1.0}},
          inch);
}

// Limits arrive in the document's units and are kept in millimetres and degrees: the default
// 0.25 is an inch in an inch document (6.35 mm), and 0.01 inch is 0.254 mm.
TEST_F(GdtToleranceRuleTest, LimitsAreTakenInTheDocumentsUnits)
{
    const Units inch{"inch", "degrees", 3, 3, 0};
    // The bounds of +-2.5 mm make a width of 5 mm, and 5 / 25.4 is shown as 0.197 with three
    // decimals.
    const json part = MarkedPart(
        inch, {Feature({Dimension("linear", "bilateral", -0.0025, 0.0025)})}, Annotations());
    Check({"5 mm against the default of 0.25 inch", part, {Linear(L"0.197", L"0.25", L"in")}, {0}},
          inch);
    Check({"5 mm against 0.01 inch", part, {}, {}, std::pair{0.01, 1.0}}, inch);

    const RegisteredRule rule = Register(QEL_GENERIC_TOL, 3, 0);
    // The pointers are read again after SetLimits, so the test counts on the limits being changed
    // in place and not replaced by new parameters.
    const CQelParameter<double>* linear = rule.rule().GetDoubleItem(26);
    const CQelParameter<double>* angularLimit = rule.rule().GetDoubleItem(28);
    ASSERT_TRUE(linear && angularLimit);
    EXPECT_EQ(linear->m_values[0], 0.25);
    EXPECT_EQ(angularLimit->m_values[0], 1.0);
    // A refused call must leave the stored value alone, which the next line checks.
    EXPECT_EQ(rule.SetLimits({0.01}, 3, 0), -1) << "both limits are needed";
    EXPECT_EQ(linear->m_values[0], 0.25);
    ASSERT_EQ(rule.SetLimits({0.01, 1.0}, 3, 0), 0);
    // The stored limit is 0.01 * 25.4, so rounding is allowed for. The angle was given in degrees
    // already and stays as it is.
    EXPECT_NEAR(linear->m_values[0], 0.254, 1e-12);
    EXPECT_DOUBLE_EQ(angularLimit->m_values[0], 1.0);
}
} // namespace
