// Binds a recognizer's exports by name from its loaded library, as the add-in does, and runs
// them on host bodies into the run's process document.
#pragma once

#include <FRInitialize.h>
#include <RecognizerExports.h>

#include <gtest/gtest.h>

#include <memory>

template <class Document>
class RecognizerExportsTest : public testing::Test
{
protected:
    explicit RecognizerExportsTest(const wchar_t* library) : m_library(library) {}

    void SetUp() override
    {
        m_module = GetModuleHandleW(m_library);
        ASSERT_NE(m_module, nullptr);
        m_initialize =
            reinterpret_cast<RecognizerInitializeFn>(GetProcAddress(m_module, "Initialize"));
        m_process = reinterpret_cast<RecognizerProcessFn>(GetProcAddress(m_module, "process"));
        m_terminate =
            reinterpret_cast<RecognizerTerminateFn>(GetProcAddress(m_module, "Terminate"));
        m_isValid = reinterpret_cast<IsValidSheetMetalBodyFn>(
            GetProcAddress(m_module, "IsValidSheetMetalBody"));
        ASSERT_NE(m_initialize, nullptr);
        ASSERT_NE(m_process, nullptr);
        ASSERT_NE(m_terminate, nullptr);
        m_kernelStarts = FRGetInitializeCount();
    }

    // The owner is the add-in's check-run object, whose first member is the host: the
    // recognizers read only that.
    void RunProcess(CComPtr<IVortell> host, CComPtr<IBody> body, LONG mode,
                    IFeatureRecognizerCallback* callback)
    {
        struct CheckRun
        {
            CComPtr<IVortell> host;
            int otherState = 0;
        } run{host};
        // The exports take the document as its base, as the add-in holds it; CComPtr's
        // operator& would give the raw pointer, not the smart pointer's address.
        QELDocument* document = m_document;
        m_process(reinterpret_cast<CComPtr<IVortell>*>(&run), std::addressof(body), mode, &document,
                  callback);
        m_document = static_cast<Document*>(document);
    }

    void Terminate()
    {
        QELDocument* document = m_document;
        m_terminate(&document);
        m_document = static_cast<Document*>(document);
    }

    int LiveRecognizers() const { return FRGetInitializeCount() - m_kernelStarts; }

    const wchar_t* m_library;
    HMODULE m_module = nullptr;
    RecognizerInitializeFn m_initialize = nullptr;
    RecognizerProcessFn m_process = nullptr;
    RecognizerTerminateFn m_terminate = nullptr;
    // Null for a recognizer that does not export it.
    IsValidSheetMetalBodyFn m_isValid = nullptr;
    Document* m_document = nullptr;
    int m_kernelStarts = 0;
};
