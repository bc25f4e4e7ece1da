/*
 * Opens a part in the host and runs the recognizer on its first body; the destructor calls
 * Terminate in its body, before the host member goes.
 */
#include "RecognisedMachiningPart.h"

#include <RavenstokExports.h>

#include <memory>
#include <stdexcept>

RecognisedMachiningPart::RecognisedMachiningPart(const nlohmann::json& part) : host(part)
{
    CComPtr<IVortell> application = host.application();
    CComPtr<IBody> body = host.body(0);
    Initialize();
    process(std::addressof(application), std::addressof(body), 0, &m_document, nullptr);
    if (m_document == nullptr)
        throw std::runtime_error("the recognizer made no document");
}

RecognisedMachiningPart::~RecognisedMachiningPart()
{
    Terminate(&m_document);
}

// Looks only in body 0, the one body handed to process.
QELEntityId RecognisedMachiningPart::Face(const std::string& id) const
{
    return QELEntityId(host.face(0, id).p);
}
