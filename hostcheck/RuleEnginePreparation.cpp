/*
 * Sets up the one engine that getEngine returns, in place, and gives the caller a reference to it,
 * so the settings outlast this call.
 */
#include "RuleEnginePreparation.h"

#include "DefaultLimits.h"

#include <RuleEngine.h>

namespace qelvane::hostcheck
{
RuleEngine& PrepareRuleEngine(const CheckProcess& process, const DocumentUnits& units)
{
    RuleEngine& engine = RuleEngine::getEngine();
    CString drillParameters[4];
    DefaultDrillParameters(drillParameters);
    engine.SetStdDrillparameters(drillParameters);
    // The rules are loaded here, before the default limits are set for the same process.
    engine.update(nullptr, process.partType, units.lengthUnit, units.angleUnit);
    engine.SetDecPlaces(units.lengthDecimals, units.angleDecimals);
    engine.setMaxDrillSize(engine.GetMaxDrillSize());
    engine.SetDrillParameters(process.partType, drillParameters);
    SetDefaultLimits(engine, process.partType, units);
    engine.ClearResultSet();
    return engine;
}
} // namespace qelvane::hostcheck
