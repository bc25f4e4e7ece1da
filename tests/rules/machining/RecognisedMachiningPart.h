// A part opened in a fresh stand-in host and recognised by the machining recognizer's
// exports in milling mode, as a check run recognises it; the process document lives until
// this is destroyed. The fixtures of the milled parts build on it.
#pragma once

#include <QELMTDocument.h>

#include <HostPart.h>

#include <nlohmann/json.hpp>

#include <string>

class RecognisedMachiningPart
{
public:
    explicit RecognisedMachiningPart(const nlohmann::json& part);
    ~RecognisedMachiningPart();
    RecognisedMachiningPart(const RecognisedMachiningPart&) = delete;
    RecognisedMachiningPart& operator=(const RecognisedMachiningPart&) = delete;

    const QELMTDocument* document() const { return m_document; }
    QELEntityId Face(const std::string& id) const;

    qelvane::test::HostPart host;

private:
    QELMTDocument* m_document = nullptr;
};
