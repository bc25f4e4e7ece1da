// What every sheet-metal rule shares: the description page, the name reload at
// registration, the unit codes it makes library-wide and the checks it makes before it
// reads a sheet-metal document.
#pragma once

#include "SebrantApi.h"

#include <CQelRule.h>

class QELSMDocument;

class SEBRANT_API CQELSMRule : public CQelRule
{
public:
    ~CQELSMRule() override;

    // The rule's page under the language folder.
    const wchar_t* GetDescriptionPath() const override;
    // Makes the unit codes library-wide and reloads the rule's name; a name missing from
    // the language module keeps the catalogue's.
    void updateRule(LONG lengthUnit, LONG angleUnit) override;

    CString descriptionPath;

protected:
    CQELSMRule(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage);

    // 0 with the sheet-metal document; -5 without a document or result set,
    // otherProcessCode for a document of another process, -3 while the rule is inactive, -4
    // for a document without host document. The codes are tested in that order.
    LONG CheckedDocument(const QELDocument* document, const QELResultSet* resultSet,
                         LONG otherProcessCode, const QELSMDocument*& sheetMetal) const;

private:
    UINT m_nameId;
};
