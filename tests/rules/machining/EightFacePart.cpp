#include "EightFacePart.h"

#include <vortell/VortellApplication.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{
std::runtime_error Failure(const std::string& what)
{
    return std::runtime_error("eight-faces.json: " + what);
}
} // namespace

EightFacePart::EightFacePart()
{
    if (CreateVortellApplication(&host) != S_OK)
        throw Failure("no host");
    const std::wstring path = (std::filesystem::path(FIXTURES_DIR) / "eight-faces.json").wstring();
    if (host->OpenPart(path.c_str(), &part) != S_OK)
        throw Failure(std::filesystem::path(vortell::GetLastOpenError()).string());
    CComQIPtr<IVoPartDoc> partDoc(part);
    CComPtr<IBody> body;
    LONG count = 0;
    if (!partDoc || partDoc->GetBody(0, &body) != S_OK || body->GetFaceCount(&count) != S_OK)
        throw Failure("no body");
    faces.resize(count);
    for (LONG i = 0; i < count; ++i)
    {
        if (body->GetFace(i, &faces[i]) != S_OK)
            throw Failure("no face " + std::to_string(i));
    }
    if (faces.size() != 8)
        throw Failure("not eight faces");
}
