// Opens a part file in a fresh stand-in host and hands out its bodies and entities by the
// ids the file gives them. Throws when the host cannot start or the file cannot be opened.
#pragma once

#include <VoPublished.h>
#include <atlbase.h>

#include <string>

class HostPart
{
public:
    // A part file of the fixtures folder of the test that includes this.
    explicit HostPart(const std::string& fixture) : HostPart(FIXTURES_DIR, fixture) {}
    // A part file anywhere.
    HostPart(const std::string& folder, const std::string& file);

    CComPtr<IVortell> application() const { return m_application; }
    CComPtr<IModelDoc2> document() const { return m_document; }
    CComPtr<IBody> body(int index) const;
    CComPtr<IFace> face(int body, const std::string& id) const;
    CComPtr<IEdge> edge(int body, const std::string& id) const;

private:
    CComPtr<IVortell> m_application;
    CComPtr<IModelDoc2> m_document;
};
