// A sheet-metal part opened in a fresh stand-in host, its bodies recognised by the
// sheet-metal recognizer into one process document, as a check run recognises them. The
// features of the bodies listed as without thickness go into the document without their
// body's thickness. The document lives as long as this.
#pragma once

#include <QELSMDocument.h>
#include <QELSMFeatureRecognizer.h>

#include <HostPart.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

class RecognisedSheet
{
public:
    explicit RecognisedSheet(const nlohmann::json& part, std::set<int> withoutThickness = {});
    ~RecognisedSheet();
    RecognisedSheet(const RecognisedSheet&) = delete;
    RecognisedSheet& operator=(const RecognisedSheet&) = delete;

    const QELSMDocument& document() const { return *m_document; }
    QELEntityId Face(const std::string& id, int body = 0) const;
    // The edge the two faces share.
    QELEntityId Edge(const std::string& face1, const std::string& face2, int body = 0) const;

    qelvane::test::HostPart host;

private:
    std::unique_ptr<QELSMDocument> m_document;
    std::vector<std::unique_ptr<QELSMDocument>> m_scratch;
    std::vector<std::unique_ptr<QELSMFeatureRecognizer>> m_recognizers;
};
