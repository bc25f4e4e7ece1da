// The exports of a recognizer library that is already in memory, bound by name.
#pragma once

#include <IFeatureRecognizerCallback.h>
#include <QELDocument.h>
#include <RecognizerExports.h>
#include <VoPublished.h>
#include <atlbase.h>

namespace qelvane::hostcheck
{
class RecognizerLibrary
{
public:
    // The library of that module name among the loaded modules; an unbound library
    // (loaded() false) when it is not in memory.
    explicit RecognizerLibrary(const wchar_t* moduleName);

    bool loaded() const { return m_module != nullptr; }
    bool canProcess() const { return m_process != nullptr; }
    bool canTestSheetMetalBodies() const { return m_isValidSheetMetalBody != nullptr; }

    // Each export that the library lacks is skipped.
    void Initialize() const;
    // owner: the first member of the caller's check-run object, the host application.
    // The first call of a run creates the document.
    void process(CComPtr<IVortell>& owner, CComPtr<IBody>& body, LONG mode, QELDocument*& document,
                 IFeatureRecognizerCallback* callback) const;
    // Deletes the document and the run's recognizers.
    void Terminate(QELDocument*& document) const;
    bool IsValidSheetMetalBody(CComPtr<IModelDoc2>& part, CComPtr<IBody>& body) const;

private:
    HMODULE m_module;
    RecognizerInitializeFn m_initialize = nullptr;
    RecognizerProcessFn m_process = nullptr;
    RecognizerTerminateFn m_terminate = nullptr;
    IsValidSheetMetalBodyFn m_isValidSheetMetalBody = nullptr;
};
} // namespace qelvane::hostcheck
