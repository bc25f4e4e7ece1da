// Fuzzes the part-file reader and recognition: the input is a part file, which the host
// opens, the rule run checks as a milled and as a turned part, and the sheet-metal and
// moulding recognizers recognise body by body; the part is closed again before the next
// input. Nothing may crash, and no message may show a number that is not finite. The host
// and the recognizer libraries are started once and serve every input, as they serve every
// part a user opens.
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

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Whether a whole word of the text is "inf" or "nan" in any letter case, other than a word
// the input holds itself: messages quote member names and text of the file.
bool ShowsANumberThatIsNotFinite(const std::string& text, const std::string& input)
{
    const std::string quoted = Lower(input);
    for (std::size_t at = 0; at < text.size();)
    {
        if (!IsWordChar(text[at]))
        {
            ++at;
            continue;
        }
        const std::size_t end =
            std::find_if_not(text.begin() + at, text.end(), IsWordChar) - text.begin();
        if (end - at == 3)
        {
            const std::string word = Lower(text.substr(at, 3));
            if ((word == "inf" || word == "nan") && quoted.find(word) == std::string::npos)
                return true;
        }
        at = end;
    }
    return false;
}

// The file's own name is left out: only what the program says counts.
void CheckMessages(std::string text, const std::string& file, const std::string& input)
{
    for (auto at = text.find(file); at != std::string::npos; at = text.find(file))
        text.erase(at, file.size());
    if (ShowsANumberThatIsNotFinite(text, input))
        Fail("a message shows a number that is not finite:\n" + text);
}

// Every text the run shows: its findings' messages, its errors and its message boxes.
void Check(IVortell* application, IModelDoc2* document, const std::string& file,
           const std::string& input, const char* process)
{
    std::ostringstream text;
    try
    {
        CheckRun run(application, *FindCheckProcess(process), text, false, [] { return false; });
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
    for (const win32::observe::MessageBoxRecord& box : win32::observe::takeMessageBoxes())
        text << win32::toUtf8(box.text) << '\n';
    CheckMessages(text.str(), file, input);
}

void Recognise(const Recognizer& recognizer, Owner& owner, IModelDoc2* document)
{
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

// The host and the libraries every input is checked with.
struct Session
{
    Session()
    {
        if (FAILED(CreateVortellApplication(&owner.application)))
            Fail("the host does not start");
    }

    Owner owner;
    Recognizer sheetMetal = Bind(L"ombrith");
    Recognizer moulding = Bind(L"caldrune");
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = qelvane::fuzz::Scratch() / "part.json";
    static Session session;
    const std::string input(reinterpret_cast<const char*>(data), size);
    qelvane::fuzz::WriteFile(file, input);

    IVortell* application = session.owner.application;
    CComPtr<IModelDoc2> document;
    if (FAILED(application->OpenPart(win32::fromUtf8(file.string()).c_str(), &document)) ||
        !document)
    {
        std::string text = win32::toUtf8(vortell::GetLastOpenError()) + '\n';
        for (const win32::observe::MessageBoxRecord& box : win32::observe::takeMessageBoxes())
            text += win32::toUtf8(box.text) + '\n';
        CheckMessages(text, file.string(), input);
        return 0;
    }
    Check(application, document, file.string(), input, "milled");
    Check(application, document, file.string(), input, "turned");
    Recognise(session.sheetMetal, session.owner, document);
    Recognise(session.moulding, session.owner, document);
    win32::observe::clearMessageBoxes();
    // The next input opens anew rather than finding this part open.
    if (FAILED(application->CloseDocument(document)))
        Fail("the part does not close");
    return 0;
}
