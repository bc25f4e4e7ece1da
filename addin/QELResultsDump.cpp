/*
 * Turns the result sets of a run into a plain text report and stores it beside the part.
 * DumpResults asks the host for the active document's path, ResultsDumpPath derives the report's
 * name from it, and WriteResultsDump writes the text that ResultsDumpText builds. The sets are
 * only read, and failures come back as E_FAIL.
 */
#include "QELResultsDump.h"

#include "QELEngine.h"

#include <CQelRule.h>
#include <QELResult.h>
#include <QELResultSet.h>
#include <win32/utf8.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
constexpr const wchar_t* kDumpExtension = L".QELResult";
constexpr const char* kRuleLine =
    "================================================================\n";

// A null message becomes an empty string, so its summary line is still written, with nothing after
// the label.
std::string Narrow(const wchar_t* text)
{
    return text != nullptr ? win32::toUtf8(text) : std::string();
}

// The set must have a rule; both loops that call this skip sets without one first.
std::string RuleName(const QELResultSet& set)
{
    return win32::toUtf8(set.getRule()->m_name.GetString());
}

// printf with one or two numbers into a line.
template <class... Numbers>
std::string Line(const char* format, Numbers... numbers)
{
    // The longest format with two full-length ints needs 39 characters, so 64 are enough. Names
    // and messages can be longer and are therefore joined on outside.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, numbers...);
    return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}
} // namespace

// ReverseFind gives -1 when nothing is found. For "/parts/plate.x" the dot follows the slash and
// the result is "/parts/plate.QELResult"; for "/a.b/plate" the dot belongs to the folder, so the
// ending is just added.
CString ResultsDumpPath(const CString& partPath)
{
    const int slash = partPath.ReverseFind(L'/');
    const int dot = partPath.ReverseFind(L'.');
    if (dot > slash)
        return partPath.Left(dot) + kDumpExtension;
    return partPath + kDumpExtension;
}

std::string ResultsDumpText(const std::vector<const QELResultSet*>& sets)
{
    // The total counts every entry, also null ones and sets without a rule. With one failed, one
    // passed and one null set the report says failed 1/3 and passed 1/3.
    const int total = static_cast<int>(sets.size());
    int failed = 0;
    int passed = 0;
    for (const QELResultSet* set : sets)
    {
        if (set == nullptr || set->getRule() == nullptr)
            continue;
        (set->getNumResults() > 0 ? failed : passed) += 1;
    }

    std::string text = kRuleLine;
    text += "This file contains resultant information after running QEL rules\n";
    text += kRuleLine;
    text += Line("Rules failed[%d/%d]\n", failed, total);
    for (const QELResultSet* set : sets)
    {
        if (set == nullptr || set->getRule() == nullptr || set->getNumResults() == 0)
            continue;
        text += "\t" + RuleName(*set) +
                Line(" [Failed %d/%d]\n", set->getNumResults(), set->getNumRuns());
        for (int j = 0; j < set->getNumResults(); ++j)
        {
            const QELResult* finding = set->getResult(j);
            if (finding == nullptr)
                continue;
            // Numbers follow the position in the set, starting at 1: if the second of three
            // findings is null, instances 1 and 3 are listed.
            text += Line("\t\tInstance[%d]\n", j + 1);
            text += "\t\t\tSummary: " + Narrow(finding->getMessage()) + "\n";
        }
    }
    text += Line("\nRules passed[%d/%d]\n", passed, total);
    for (const QELResultSet* set : sets)
    {
        if (set == nullptr || set->getRule() == nullptr || set->getNumResults() != 0)
            continue;
        // A rule that found nothing may also have had no runs; then its name stands without a
        // count.
        if (set->getNumRuns() != 0)
            text += "\t" + RuleName(*set) +
                    Line(" Passed[%d/%d]\n", set->getNumRuns(), set->getNumRuns());
        else
            text += "\t" + RuleName(*set) + "\n";
    }
    return text;
}

HRESULT WriteResultsDump(const CString& path, const std::vector<const QELResultSet*>& sets)
{
    if (path.IsEmpty())
        return E_FAIL;
    const std::filesystem::path target(win32::toUtf8(path.GetString()));
    std::filesystem::path temporary = target;
    // The temporary file lies in the target's folder, so the rename below needs no move to another
    // volume, and an earlier report stays whole until the new one is complete.
    temporary += ".tmp";
    const std::string text = ResultsDumpText(sets);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return E_FAIL;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes what is still buffered, so a write that fails only now is noticed by the
        // test that follows.
        out.close();
        if (!out)
        {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return E_FAIL;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error)
    {
        std::filesystem::remove(temporary, error);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT QELEngine::DumpResults(const std::vector<const QELResultSet*>& sets)
{
    CString partPath;
    CComPtr<IModelDoc2> document;
    if (m_host && m_host->GetActiveDocument(&document) == S_OK && document)
    {
        BSTR path = nullptr;
        if (SUCCEEDED(document->GetFilePath(&path)) && path != nullptr)
            partPath = path;
        // The CString has its own copy by now. Freeing a null string is allowed, so this also
        // covers a call that returned no path.
        SysFreeString(path);
    }
    if (partPath.IsEmpty())
        return E_FAIL;
    return WriteResultsDump(ResultsDumpPath(partPath), sets);
}
