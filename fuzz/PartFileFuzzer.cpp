// Fuzzes the part-file reader and recognition: the input is a part file, which the rule run
// checks as a milled and as a turned part, and which the sheet-metal and moulding
// recognizers recognise body by body. Nothing may crash, and no message may show a number
// that is not finite.
#include "FuzzScratch.h"

#include <CheckProcess.h>
#include <CheckRun.h>
#include <IFeatureRecognizerCallback.h>
#include <QELDocument.h>
#include <QELResult.h>
#include <RecognizerExports.h>
#include <VoPublished.h>
#include <atlbase.h>
#include <vortell/HostStart.h>
#include <win32/observe.h>
#include <win32/utf8.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace qelvane::hostcheck;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "part-file fuzzer: %s\n", what.c_str());
    std::abort();
}

class QuietCallback final : public IFeatureRecognizerCallback
{
public:
    void Progress(int) override {}
    bool IsCancelled() override { return false; }
};

// The check-run object the recognizers are given: its first member is the host application.
struct Owner
{
    CComPtr<IVortell> application;
};

struct Recognizer
{
    RecognizerInitializeFn initialize = nullptr;
    RecognizerProcessFn process = nullptr;
    RecognizerTerminateFn terminate = nullptr;
};

Recognizer Bind(const wchar_t* name)
{
    HMODULE module = LoadLibraryW(name);
    if (module == nullptr)
        Fail("cannot load " + win32::toUtf8(name));
    Recognizer bound{reinterpret_cast<RecognizerInitializeFn>(GetProcAddress(module, "Initialize")),
                     reinterpret_cast<RecognizerProcessFn>(GetProcAddress(module, "process")),
                     reinterpret_cast<RecognizerTerminateFn>(GetProcAddress(module, "Terminate"))};
    if (!bound.initialize || !bound.process || !bound.terminate)
        Fail("the exports of " + win32::toUtf8(name) + " are missing");
    return bound;
}

// The file's own name is left out: only what the program says counts.
void CheckMessages(std::string text, const std::string& file)
{
    for (auto at = text.find(file); at != std::string::npos; at = text.find(file))
        text.erase(at, file.size());
    static const std::regex notFinite("\\b(inf|nan)\\b", std::regex::icase);
    if (std::regex_search(text, notFinite))
        Fail("a message shows a number that is not finite:\n" + text);
}

// Every text the run shows: its findings' messages, its errors and its message boxes.
void Check(const std::string& file, const char* process)
{
    CComPtr<IVortell> application;
    if (FAILED(CreateVortellApplication(&application)))
        Fail("the host does not start");
    std::ostringstream text;
    CComPtr<IModelDoc2> document;
    if (SUCCEEDED(application->OpenPart(win32::fromUtf8(file).c_str(), &document)) && document)
    {
        try
        {
            CheckRun run(application, *FindCheckProcess(process), text, false,
                         [] { return false; });
            for (const auto& set : run.run(document).sets)
                for (int i = 0; i < set->getNumResults(); ++i)
                    if (const QELResult* finding = set->getResult(i);
                        finding != nullptr && finding->getMessage() != nullptr)
                        text << win32::toUtf8(finding->getMessage()) << '\n';
        }
        catch (const std::exception& error)
        {
            text << error.what() << '\n';
        }
    }
    else
    {
        text << win32::toUtf8(vortell::GetLastOpenError()) << '\n';
    }
    for (const win32::observe::MessageBoxRecord& box : win32::observe::takeMessageBoxes())
        text << win32::toUtf8(box.text) << '\n';
    CheckMessages(text.str(), file);
}

void Recognise(const Recognizer& recognizer, const std::wstring& file)
{
    Owner owner;
    if (FAILED(CreateVortellApplication(&owner.application)))
        Fail("the host does not start");
    CComPtr<IModelDoc2> document;
    if (FAILED(owner.application->OpenPart(file.c_str(), &document)) || !document)
        return;
    CComQIPtr<IVoPartDoc> part(document);
    LONG count = 0;
    if (!part || FAILED(part->GetBodyCount(&count)))
        return;
    QuietCallback callback;
    QELDocument* processDocument = nullptr;
    recognizer.initialize();
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IBody> body;
        if (SUCCEEDED(part->GetBody(i, &body)) && body)
            recognizer.process(std::addressof(owner.application), std::addressof(body), 0,
                               &processDocument, &callback);
    }
    recognizer.terminate(&processDocument);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = qelvane::fuzz::Scratch() / "part.json";
    static const Recognizer sheetMetal = Bind(L"ombrith");
    static const Recognizer moulding = Bind(L"caldrune");
    qelvane::fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    Check(file.string(), "milled");
    Check(file.string(), "turned");
    const std::wstring wide = win32::fromUtf8(file.string());
    Recognise(sheetMetal, wide);
    Recognise(moulding, wide);
    win32::observe::clearMessageBoxes();
    return 0;
}
