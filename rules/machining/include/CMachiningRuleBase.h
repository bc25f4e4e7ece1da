// What every machining rule shares: the description page, the name reload at registration,
// the unit codes it makes library-wide and the checks it makes before it reads a machining
// document.
#pragma once

#include "MirelokApi.h"

#include <CQelRule.h>

class QELMTDocument;

class MIRELOK_API CMachiningRuleBase : public CQelRule
{
public:
    ~CMachiningRuleBase() override;

    // The rule's page under the language folder.
    const wchar_t* GetDescriptionPath() const override;
    // Makes the unit codes library-wide and reloads the rule's name; a name missing from
    // the language module keeps the catalogue's.
    void updateRule(LONG lengthUnit, LONG angleUnit) override;

    CString descriptionPath;

protected:
    CMachiningRuleBase(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage);

    // The last rule registered sets the unit codes for the whole library.
    static void StoreUnitCodes(LONG lengthUnit, LONG angleUnit);
    // 0 with the machining document; -5 without a document or result set, -4 for a
    // document that is not a machining document, -3 while the rule is inactive, -4 for a
    // document without host document. The codes are tested in that order.
    LONG CheckedDocument(const QELDocument* document, const QELResultSet* resultSet,
                         const QELMTDocument*& machining) const;

private:
    UINT m_nameId;
};
