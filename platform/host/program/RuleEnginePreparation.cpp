#include "RuleEnginePreparation.h"

#include "DefaultLimits.h"

#include <RuleEngine.h>

namespace qelvane::host
{
namespace
{
// The standard-drill texts of a new user: table system (the language module's name of the
// metric table), unit mode, size tolerance and unit.
void DefaultDrillParameters(CString (&parameters)[4])
{
    parameters[0] = L"Metric Unit";
    parameters[1] = L"DocumentUnit";
    parameters[2].Format(L"%lf", 0.01);
    parameters[3] = L"mm";
}
} // namespace

RuleEngine& PrepareRuleEngine(const CheckProcess& process, const DocumentUnits& units)
{
    RuleEngine& engine = RuleEngine::getEngine();
    CString drillParameters[4];
    DefaultDrillParameters(drillParameters);
    engine.SetStdDrillparameters(drillParameters);
    engine.update(nullptr, process.partType, units.lengthUnit, units.angleUnit);
    engine.SetDecPlaces(units.lengthDecimals, units.angleDecimals);
    engine.setMaxDrillSize(engine.GetMaxDrillSize());
    engine.SetDrillParameters(process.partType, drillParameters);
    SetDefaultLimits(engine, process.partType, units);
    engine.ClearResultSet();
    return engine;
}
} // namespace qelvane::host
