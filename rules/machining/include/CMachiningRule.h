// Base of the machining rules: the description page, the name reload at registration and
// the checks every rule makes before it reads a machining document.
#pragma once

#include "MirelokApi.h"

#include <CQelRule.h>

class QELMTDocument;

class MIRELOK_API CMachiningRule : public CQelRule
{
public:
    ~CMachiningRule() override;

    // The rule's page under the language folder.
    const wchar_t* GetDescriptionPath() const override;
    // 0 when it ran; -5 without a document or result set, -4 for a document that is not a
    // machining document, -3 while the rule is inactive, -4 for a document without host
    // document. The codes are tested in that order.
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override;
    // Makes the unit codes library-wide and reloads the rule's name; a name missing from
    // the language module keeps the catalogue's.
    void updateRule(LONG lengthUnit, LONG angleUnit) override;

    CString descriptionPath;

protected:
    CMachiningRule(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage);

    // Adds the rule's entries for the features of a valid machining document.
    virtual void Examine(const QELMTDocument& document, QELResultSet& results) const = 0;

private:
    UINT m_nameId;
};
