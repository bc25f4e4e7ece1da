/*
 * Calls a recognizer through exports looked up by name in a module that is already loaded. Each
 * lookup may give null, and the call then does nothing, or answers false for the body test.
 */
#include "RecognizerLibrary.h"

#include <memory>

namespace qelvane::hostcheck
{
namespace
{
template <class Export>
Export FindExport(HMODULE module, const char* name)
{
    return module == nullptr ? nullptr : reinterpret_cast<Export>(GetProcAddress(module, name));
}
} // namespace

// GetModuleHandleW neither loads the module nor adds a reference, so the module must stay loaded
// by other means while this object is used. m_module has to be declared before the export
// pointers, which are looked up through it.
RecognizerLibrary::RecognizerLibrary(const wchar_t* moduleName)
    : m_module(GetModuleHandleW(moduleName)),
      m_initialize(FindExport<RecognizerInitializeFn>(m_module, "Initialize")),
      m_process(FindExport<RecognizerProcessFn>(m_module, "process")),
      m_terminate(FindExport<RecognizerTerminateFn>(m_module, "Terminate")),
      m_isValidSheetMetalBody(
          FindExport<IsValidSheetMetalBodyFn>(m_module, "IsValidSheetMetalBody"))
{
}

void RecognizerLibrary::Initialize() const
{
    if (m_initialize != nullptr)
        m_initialize();
}

void RecognizerLibrary::process(CComPtr<IVortell>& owner, CComPtr<IBody>& body, LONG mode,
                                QELDocument*& document, IFeatureRecognizerCallback* callback) const
{
    // CComPtr overloads operator&, so std::addressof is needed to pass the smart pointer's own
    // address; document is a plain pointer and takes &.
    if (m_process != nullptr)
        m_process(std::addressof(owner), std::addressof(body), mode, &document, callback);
}

void RecognizerLibrary::Terminate(QELDocument*& document) const
{
    if (m_terminate != nullptr)
        m_terminate(&document);
}

bool RecognizerLibrary::IsValidSheetMetalBody(CComPtr<IModelDoc2>& part, CComPtr<IBody>& body) const
{
    return m_isValidSheetMetalBody != nullptr &&
           m_isValidSheetMetalBody(std::addressof(part), std::addressof(body)) != 0;
}
} // namespace qelvane::hostcheck
