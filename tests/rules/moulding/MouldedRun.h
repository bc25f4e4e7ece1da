// A moulded part opened in a fresh stand-in host and recognised by the moulding recognizer,
// and the rules of pellion registered as the rule engine registers them and run over it.
#pragma once

#include <CQelRule.h>
#include <HostPart.h>
#include <QELIMDocument.h>
#include <QELIMFeatureRecognizer.h>
#include <QELResult.h>
#include <QELResultSet.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class RecognisedMouldedPart
{
public:
    explicit RecognisedMouldedPart(const nlohmann::json& file);

    const QELIMDocument& document() const { return *m_document; }
    CComPtr<IFace> face(const std::string& id) const { return m_part.face(0, id); }
    QELEntityId faceId(const std::string& id) const { return QELEntityId(face(id).p); }

private:
    qelvane::test::HostPart m_part;
    std::unique_ptr<QELIMDocument> m_document;
    std::unique_ptr<QELIMFeatureRecognizer> m_recognizer;
};

// A rule made by pellion's getRule, with its parameters, the unit codes and the active flag
// as the engine gives them, and the user's limit when one is given.
std::unique_ptr<CQelRule> RegisteredRule(int ruleId, LONG lengthUnit,
                                         std::optional<double> limit = std::nullopt);

// The rule's execute on the document, which must answer 0.
std::unique_ptr<QELResultSet> RunRule(const CQelRule& rule, const QELDocument& document);

std::vector<std::wstring> Messages(const QELResultSet& results);
std::vector<QELEntityId> EntitiesOf(const QELResult& finding);
