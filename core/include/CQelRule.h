#pragma once

#include "CQelParamStorage.h"
#include "CQelParameter.h"
#include "QELRuleTypes.h"
#include "QelFpArray.h"
#include "QelParamTypes.h"
#include "TanvossApi.h"

#include <afx.h>
#include <afxdisp.h>
#include <windows.h>

#include <vector>

class QELDocument;
class QELResultSet;

// Base class of every rule of the rule libraries. A rule is constructed with its id, which
// fills its catalogue entry; the rule engine drives it through the virtual operations, the
// add-in reads its id, name and severity from the public fields.
class TANVOSS_API CQelRule
{
public:
    CQelRule();
    explicit CQelRule(const CString& name);
    CQelRule(QELRuleType_e ruleType, int ruleData, QELRuleStatus_e status,
             QELRuleLifeStatus_e lifeStatus, QELRuleSeverity_e severity);

    // Rules are not copied: values travel through operator=(const CQelRule*) and UpdateRule.
    CQelRule(const CQelRule&) = delete;
    CQelRule& operator=(const CQelRule&) = delete;

    // Virtual operations in the order of the rule libraries' table of them.
    virtual void initializeParamStorage();
    virtual const wchar_t* GetDescriptionPath() const;
    virtual LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const;
    virtual CQelRule& operator=(const CQelRule* other);
    virtual void RunRule();
    // Pushes this rule's name, texts and parameters into the other rule; true when a
    // parameter of the other rule changed.
    virtual bool UpdateRule(CQelRule* other);
    virtual void updateRule(LONG lengthUnit, LONG angleUnit);
    virtual void GetCheckArray(QelFpArray<CQelRule*>& rules);
    // Fills sizes with the enabled sizes of the chosen standard hole-size table (in its own
    // unit) and returns the maximum drill size in metres, 0 when the table has no size.
    virtual double ReadstdHoleSizesfromTextFile(CString sizeTableSystem,
                                                std::vector<double>& sizes) const;
    // The enabled sizes of the metric (millimetres) and the inch table, each file read once
    // and a file that cannot be opened reported once.
    void ReadStdHoleSizeTables(std::vector<double>& metric, std::vector<double>& inch) const;
    virtual void EditRule(CString& text);
    virtual ~CQelRule();
    virtual CQelParamStorage* FindParameterInArray(LONG nameId);
    virtual int AutoCorrect();

    // A new list entry of the given type holding a parameter whose name is loaded by its
    // string id; the caller appends it to a parameter list. A type outside 1 to 7 is reported
    // and gives an entry of type 0 without a parameter.
    static CQelParamStorage* CreateParamStorageObject(Type_e type, LONG nameId, QelOperator_e op,
                                                      QelParamType_e kind, bool flag);

    CQelParameter<int>* GetIntItem(LONG nameId);
    CQelParameter<LONG>* GetLongItem(LONG nameId);
    CQelParameter<bool>* GetBoolItem(LONG nameId);
    CQelParameter<double>* GetDoubleItem(LONG nameId);
    CQelParameter<CString*>* GetCStringPtrItem(LONG nameId);
    CQelParameter<COleDateTime*>* GetCOleDateTimePtrItem(LONG nameId);
    CQelParameter<COLORREF>* GetColorRefItem(LONG nameId);

    int SetUseDocCorrectionValuesInFailedChecks(int use);

    QELRuleType_e m_ruleType = QEL_RULE_NONE;
    CString m_name;
    CQelParameter<CQelRule*> m_checkRules;
    int m_ruleData = 0;
    QELRuleStatus_e m_status = QEL_RULE_STATUS_NONE;
    QELRuleLifeStatus_e m_lifeStatus = QEL_RULE_LIFE_STATUS_NONE;
    QelFpArray<CQelParamStorage*> m_paramArray;
    QELRuleSeverity_e m_severity = QEL_SEVERITY_NONE;
    CString m_description;
    CString m_library;
    std::vector<double> m_stdSizes;
    CString m_sizeTableSystem;
    bool m_active = false;

private:
    void PopulateFromCatalogue();
    void GetStdHoleSizesFolderPath(CString& folder) const;
};
