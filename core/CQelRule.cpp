/*
 * Creates a rule's parameter entries, finds them again and carries settings from one rule to
 * another. Each entry built here pairs a type tag with a parameter object of that type, and the
 * typed getters compare the tag before they cast. Lookups go by name id, while copying between
 * rules goes by position in the list. Several methods are plain defaults that do nothing or return
 * zero or null.
 */
#include "CQelRule.h"

#include "ParamTypeDispatch.h"

#include <afxwin.h>

namespace
{
void ReportIllegalType()
{
    MessageBoxW(nullptr, L"Illegal Param DataType Defined", L"", MB_OK);
}

// Builds the parameter unset and then fills it in. The name is loaded through MFC's current
// resource handle, so the caller must have switched the module state first, as
// CreateParamStorageObject does.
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

// Null for a type outside the seven.
CQelParameterBase* NewParameterOfType(Type_e type, LONG nameId, QelOperator_e op,
                                      QelParamType_e kind)
{
    return ForType(type,
                   [&]<Type_e Type>(ParamType<Type>) -> CQelParameterBase*
                   { return NewParameter<ParamValue<Type>>(nameId, op, kind); });
}

// Null means either that no entry has the id or that its type differs; nothing is converted.
// Asking for an int where the entry holds a double gives null.
template <Type_e Type>
CQelParameter<ParamValue<Type>>* TypedItem(CQelRule& rule, LONG nameId)
{
    CQelParamStorage* entry = rule.FindParameterInArray(nameId);
    if (!entry || entry->m_type != Type)
        return nullptr;
    return ParameterOf<Type>(*entry);
}

// Positions both lists have whose entries share a type that holds a parameter; a shared
// type outside 1 to 7 is reported and the position skipped.
template <class Visit>
void ForCommonParameters(const QelFpArray<CQelParamStorage*>& mine,
                         const QelFpArray<CQelParamStorage*>& theirs, Visit visit)
{
    // Surplus entries of the longer list are left alone: with three against two, positions 0 and 1
    // are visited.
    const int count = std::min(mine.GetSize(), theirs.GetSize());
    for (int i = 0; i < count; ++i)
    {
        CQelParamStorage* a = mine[i];
        CQelParamStorage* b = theirs[i];
        if (!a || !b || a->m_type != b->m_type)
            continue;
        // The type is tested first because the visitors dispatch on it. A known type with a
        // parameter missing on either side is passed over without a message.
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
    // Needs m_ruleType, which the initialiser list has set by now. A catalogue hit replaces the
    // severity passed in.
    PopulateFromCatalogue();
}

// The rule owns its entries, and each entry deletes its own parameter.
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

// Takes a pointer, so null and self-assignment both have to be caught. Status and life status keep
// their values, and no parameter entries are added or removed; values are copied into those
// already here.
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

// Works in the opposite direction to operator=: this rule's settings are written into `other`. The
// result speaks for the parameters alone, so a changed name or severity by itself still gives
// false.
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

// With duplicate ids the first entry wins. Null slots are skipped.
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
    // Makes the name lookup in NewParameter use this library's resources.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    auto* entry = new CQelParamStorage;
    entry->m_nameId = nameId;
    entry->m_flag = flag;
    entry->m_pParameter = NewParameterOfType(type, nameId, op, kind);
    // The tag is set only once a parameter exists, which keeps tag and object in step. For an
    // unknown type the entry is still returned, without a parameter, and the caller owns it either
    // way.
    if (entry->m_pParameter)
        entry->m_type = type;
    else
        ReportIllegalType();
    return entry;
}

CQelParameter<int>* CQelRule::GetIntItem(LONG nameId)
{
    return TypedItem<Type_Int>(*this, nameId);
}

CQelParameter<LONG>* CQelRule::GetLongItem(LONG nameId)
{
    return TypedItem<Type_Long>(*this, nameId);
}

CQelParameter<bool>* CQelRule::GetBoolItem(LONG nameId)
{
    return TypedItem<Type_Bool>(*this, nameId);
}

CQelParameter<double>* CQelRule::GetDoubleItem(LONG nameId)
{
    return TypedItem<Type_Double>(*this, nameId);
}

CQelParameter<CString*>* CQelRule::GetCStringPtrItem(LONG nameId)
{
    return TypedItem<Type_CStringPtr>(*this, nameId);
}

CQelParameter<COleDateTime*>* CQelRule::GetCOleDateTimePtrItem(LONG nameId)
{
    return TypedItem<Type_COleDateTimePtr>(*this, nameId);
}

CQelParameter<COLORREF>* CQelRule::GetColorRefItem(LONG nameId)
{
    return TypedItem<Type_ColorRef>(*this, nameId);
}

int CQelRule::SetUseDocCorrectionValuesInFailedChecks(int)
{
    return 0;
}
