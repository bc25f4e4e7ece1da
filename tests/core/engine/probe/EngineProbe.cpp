/*
 * Keeps the script and the event record that the tests and the rule libraries share through one
 * process-wide object. Tests fill the maps before they call the engine, and the rules look
 * themselves up by id, with a default for ids that have no entry. Events pile up in call order
 * until the next reset.
 */
#include "EngineProbe.h"

void EngineProbe::reset()
{
    names.clear();
    results.clear();
    getRule.clear();
    throwing.clear();
    catalogueNames = false;
    events.clear();
}

std::wstring EngineProbe::nameOf(int ruleType) const
{
    const auto found = names.find(ruleType);
    return found == names.end() ? DefaultName(ruleType) : found->second;
}

long EngineProbe::resultOf(int ruleType, bool hasDocument) const
{
    const auto found = results.find(ruleType);
    // A scripted result also wins over the -5 for a null document.
    if (found != results.end())
        return found->second;
    return hasDocument ? 0 : -5;
}

EngineProbe::GetRule EngineProbe::getRuleOf(int ruleType) const
{
    const auto found = getRule.find(ruleType);
    return found == getRule.end() ? GetRule::Create : found->second;
}

void EngineProbe::record(std::string event)
{
    events.push_back(std::move(event));
}

std::wstring EngineProbe::DefaultName(int ruleType)
{
    return L"Rule " + std::to_wstring(ruleType);
}

EngineProbe& probe()
{
    static auto* const instance = new EngineProbe;
    return *instance;
}
