// One check run of the active part, driving the rule engine and the recognizer library of
// the process in the order of the add-in's check run.
#pragma once

#include "CheckProcess.h"
#include "RecognizerLibrary.h"
#include "RunCallbacks.h"

#include <QELResultSet.h>
#include <VoPublished.h>
#include <atlbase.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qelvane::hostcheck
{
// The run could not be made: the text says why, for the user.
class CheckError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The user cancelled the run; nothing is reported.
class CheckCancelled : public std::runtime_error
{
public:
    CheckCancelled() : std::runtime_error("the check was cancelled") {}
};

struct CheckResults
{
    // One set per rule that ran, in the engine's order.
    std::vector<std::unique_ptr<QELResultSet>> sets;
    // The rule run stopped with a failure; the sets hold what ran before it.
    bool incomplete = false;
};

class CheckRun
{
public:
    // Warnings go to err, and so do the status texts when the run is verbose.
    CheckRun(IVortell* application, const CheckProcess& process, std::ostream& err, bool verbose,
             CancelQuery cancelRequested);

    // Checks the document with the default limits. Throws CheckError or CheckCancelled.
    CheckResults run(IModelDoc2* document);

private:
    // "the check of <the process's part> is not available: <reason>"
    CheckError unavailable(const std::string& reason) const;
    std::vector<CComPtr<IBody>> collectBodies(IModelDoc2* document) const;
    std::vector<CComPtr<IBody>> keepSheetMetalBodies(IModelDoc2* document,
                                                     const RecognizerLibrary& recognizer,
                                                     std::vector<CComPtr<IBody>> bodies) const;
    CheckResults recognizeAndRunRules(const RecognizerLibrary& recognizer,
                                      std::vector<CComPtr<IBody>>& bodies, LONG mode,
                                      const std::string& partFile);

    // The recognizers' owner argument is its address: they read it as a smart pointer to
    // the host application, as they read the add-in's check-run object.
    CComPtr<IVortell> m_application;
    CheckProcess m_process;
    std::ostream& m_err;
    bool m_verbose;
    CancelQuery m_cancelRequested;
};
} // namespace qelvane::hostcheck
