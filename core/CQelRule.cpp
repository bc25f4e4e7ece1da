#include "CQelRule.h"

#include <afxwin.h>

namespace
{
bool IsKnownType(Type_e type)
{
    return type >= Type_Int && type <= Type_ColorRef;
}

void ReportIllegalType()
{
    MessageBoxW(nullptr, L"Illegal Param DataType Defined", L"", MB_OK);
}

template <class T>
CQelParameterBase* NewParameter(LONG nameId, QelOperator_e op, QelParamType_e kind)
{
    auto* parameter = new CQelParameter<T>(CString(), QelOp_Unset, QelParam_Unset);
    parameter->m_name.LoadString(nameId);
    parameter->m_nameId = nameId;
    parameter->m_operator = op;
    parameter->m_kind = kind;
    return parameter;
}

CQelParameterBase* NewParameterOfType(Type_e type, LONG nameId, QelOperator_e op,
                                      QelParamType_e kind)
{
    switch (type)
    {
    case Type_Int:
        return NewParameter<int>(nameId, op, kind);
    case Type_Long:
        return NewParameter<LONG>(nameId, op, kind);
    case Type_Bool:
        return NewParameter<bool>(nameId, op, kind);
    case Type_Double:
        return NewParameter<double>(nameId, op, kind);
    case Type_CStringPtr:
        return NewParameter<CString*>(nameId, op, kind);
    case Type_COleDateTimePtr:
        return NewParameter<COleDateTime*>(nameId, op, kind);
    case Type_ColorRef:
        return NewParameter<COLORREF>(nameId, op, kind);
    default:
        return nullptr;
    }
}

// Positions both lists have whose entries share a type that holds a parameter; a shared
// type outside 1 to 7 is reported and the position skipped.
template <class Visit>
void ForCommonParameters(const QelFpArray<CQelParamStorage*>& mine,
                         const QelFpArray<CQelParamStorage*>& theirs, Visit visit)
{
    const int count = std::min(mine.GetSize(), theirs.GetSize());
    for (int i = 0; i < count; ++i)
    {
        CQelParamStorage* a = mine[i];
        CQelParamStorage* b = theirs[i];
        if (!a || !b || a->m_type != b->m_type)
            continue;
        if (!IsKnownType(a->m_type))
            ReportIllegalType();
        else if (a->m_pParameter && b->m_pParameter)
            visit(*a, *b);
    }
}
} // namespace

CQelRule::CQelRule() = default;

CQelRule::CQelRule(const CString& name) : m_name(name) {}

CQelRule::CQelRule(QELRuleType_e ruleType, int ruleData, QELRuleStatus_e status,
                   QELRuleLifeStatus_e lifeStatus, QELRuleSeverity_e severity)
    : m_ruleType(ruleType), m_ruleData(ruleData), m_status(status), m_lifeStatus(lifeStatus),
      m_severity(severity)
{
    PopulateFromCatalogue();
}

CQelRule::~CQelRule()
{
    for (int i = 0; i < m_paramArray.GetSize(); ++i)
        delete m_paramArray[i];
}

void CQelRule::initializeParamStorage() {}

const wchar_t* CQelRule::GetDescriptionPath() const
{
    return nullptr;
}

LONG CQelRule::execute(const QELDocument*&, QELResultSet*&) const
{
    return 0;
}

CQelRule& CQelRule::operator=(const CQelRule* other)
{
    if (!other || other == this)
        return *this;
    m_ruleData = other->m_ruleData;
    m_ruleType = other->m_ruleType;
    m_checkRules = other->m_checkRules;
    m_name = other->m_name;
    m_severity = other->m_severity;
    m_description = other->m_description;
    m_library = other->m_library;
    ForCommonParameters(m_paramArray, other->m_paramArray,
                        [](CQelParamStorage& mine, const CQelParamStorage& theirs)
                        { mine.AssignParameter(theirs); });
    return *this;
}

void CQelRule::RunRule() {}

bool CQelRule::UpdateRule(CQelRule* other)
{
    if (!other || other == this)
        return false;
    other->m_name = m_name;
    other->m_severity = m_severity;
    other->m_description = m_description;
    other->m_library = m_library;
    bool changed = false;
    ForCommonParameters(m_paramArray, other->m_paramArray,
                        [&](const CQelParamStorage& mine, CQelParamStorage& theirs)
                        {
                            if (theirs.UpdateParameter(mine))
                                changed = true;
                        });
    return changed;
}

void CQelRule::updateRule(LONG, LONG) {}

void CQelRule::GetCheckArray(QelFpArray<CQelRule*>&) {}

void CQelRule::EditRule(CString&) {}

CQelParamStorage* CQelRule::FindParameterInArray(LONG nameId)
{
    for (int i = 0; i < m_paramArray.GetSize(); ++i)
    {
        if (m_paramArray[i] && m_paramArray[i]->m_nameId == nameId)
            return m_paramArray[i];
    }
    return nullptr;
}

int CQelRule::AutoCorrect()
{
    return 0;
}

CQelParamStorage* CQelRule::CreateParamStorageObject(Type_e type, LONG nameId, QelOperator_e op,
                                                     QelParamType_e kind, bool flag)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    auto* entry = new CQelParamStorage;
    entry->m_nameId = nameId;
    entry->m_flag = flag;
    if (IsKnownType(type))
    {
        entry->m_type = type;
        entry->m_pParameter = NewParameterOfType(type, nameId, op, kind);
    }
    else
    {
        ReportIllegalType();
    }
    return entry;
}

template <class T>
CQelParameter<T>* CQelRule::GetTypedItem(LONG nameId, Type_e type)
{
    CQelParamStorage* entry = FindParameterInArray(nameId);
    if (!entry || entry->m_type != type)
        return nullptr;
    return static_cast<CQelParameter<T>*>(entry->m_pParameter);
}

CQelParameter<int>* CQelRule::GetIntItem(LONG nameId)
{
    return GetTypedItem<int>(nameId, Type_Int);
}

CQelParameter<LONG>* CQelRule::GetLongItem(LONG nameId)
{
    return GetTypedItem<LONG>(nameId, Type_Long);
}

CQelParameter<bool>* CQelRule::GetBoolItem(LONG nameId)
{
    return GetTypedItem<bool>(nameId, Type_Bool);
}

CQelParameter<double>* CQelRule::GetDoubleItem(LONG nameId)
{
    return GetTypedItem<double>(nameId, Type_Double);
}

CQelParameter<CString*>* CQelRule::GetCStringPtrItem(LONG nameId)
{
    return GetTypedItem<CString*>(nameId, Type_CStringPtr);
}

CQelParameter<COleDateTime*>* CQelRule::GetCOleDateTimePtrItem(LONG nameId)
{
    return GetTypedItem<COleDateTime*>(nameId, Type_COleDateTimePtr);
}

CQelParameter<COLORREF>* CQelRule::GetColorRefItem(LONG nameId)
{
    return GetTypedItem<COLORREF>(nameId, Type_ColorRef);
}

int CQelRule::SetUseDocCorrectionValuesInFailedChecks(int)
{
    return 0;
}
