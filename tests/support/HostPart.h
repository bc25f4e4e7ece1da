// A part opened in a fresh stand-in host, handing out its bodies and entities by the ids
// the part file gives them. Throws when the host cannot start or the part cannot be opened.
#pragma once

#include "TempFolder.h"

#include <VoPublished.h>
#include <atlbase.h>
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qelvane::test
{
class HostPart
{
public:
#ifdef FIXTURES_DIR
    // A part file of the fixtures folder of the test that includes this.
    explicit HostPart(const char* fixture)
    {
        open(std::filesystem::path(FIXTURES_DIR) / fixture);
    }
#endif
    // The part, written as a part file to a temporary folder that lives as long as this.
    explicit HostPart(const nlohmann::json& part);

    CComPtr<IVortell> application() const
    {
        return m_application;
    }
    CComPtr<IModelDoc2> document() const
    {
        return m_document;
    }
    CComPtr<IBody> body(int index) const;
    // The body's faces, in the host's order.
    std::vector<CComPtr<IFace>> faces(int body) const;
    CComPtr<IFace> face(int body, const std::string& id) const;
    CComPtr<IEdge> edge(int body, const std::string& id) const;

private:
    void open(const std::filesystem::path& file);

    std::optional<TempFolder> m_folder;
    CComPtr<IVortell> m_application;
    CComPtr<IModelDoc2> m_document;
};
} // namespace qelvane::test
