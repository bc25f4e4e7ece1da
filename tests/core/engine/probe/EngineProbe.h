// Shared by the engine tests and the test rule libraries: the tests script what the
// rules do, the rules and libraries record what happens to them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#define ENGINE_PROBE_API __attribute__((visibility("default")))

class ENGINE_PROBE_API EngineProbe
{
public:
    enum class GetRule
    {
        Create,
        Refuse,     // returns -1
        ReturnNull, // returns 0 without a rule
    };

    // Clears the script and the record.
    void reset();

    // What the rules and exports do, by rule id.
    std::map<int, std::wstring> names; // default: the name from DefaultName
    std::map<int, long> results;       // default: 0, or -5 for a null document
    std::map<int, GetRule> getRule;    // default: Create
    std::set<int> throwing;            // rules whose execute throws std::runtime_error
    // The rules keep the names their catalogue entries gave them instead of taking the
    // names above, as a rule library without a language module of its own leaves them.
    bool catalogueNames = false;

    std::wstring nameOf(int ruleType) const;
    long resultOf(int ruleType, bool hasDocument) const;
    GetRule getRuleOf(int ruleType) const;

    void record(std::string event);
    std::vector<std::string> events;

    static std::wstring DefaultName(int ruleType);
};

// Lives for the whole process, so that library unloads at exit can still be recorded.
ENGINE_PROBE_API EngineProbe& probe();
