#pragma once

#include "CQelParameterBase.h"
#include "QelFpArray.h"
#include "QelParamTypes.h"

#include <afx.h>
#include <afxdisp.h>
#include <windows.h>

#include <type_traits>

// A rule parameter: localized name, comparison operator and a list of values of type T.
// Texts and date-times (T = CString* or COleDateTime*) belong to the parameter: copies
// take copies of them, and the parameter deletes them.
template <class T>
class CQelParameter : public CQelParameterBase
{
public:
    explicit CQelParameter(const CString& name = CString(), QelOperator_e op = QelOp_Unset,
                           QelParamType_e kind = QelParam_Unset)
        : m_name(name), m_operator(op), m_kind(kind)
    {
    }

    CQelParameter(const CQelParameter& other)
        : CQelParameterBase(other), m_name(other.m_name), m_operator(other.m_operator),
          m_values(other.m_values), m_kind(other.m_kind)
    {
        if constexpr (kOwnsValues)
            CloneValues();
    }

    CQelParameter& operator=(const CQelParameter& other)
    {
        if (this != &other)
        {
            DeleteValues();
            m_name = other.m_name;
            m_operator = other.m_operator;
            m_values = other.m_values;
            m_kind = other.m_kind;
            if constexpr (kOwnsValues)
                CloneValues();
        }
        return *this;
    }

    ~CQelParameter() override { DeleteValues(); }

    // The step UpdateRule runs per parameter: copies the source into this parameter when
    // they differ and returns whether they did. Bool and date-time parameters are never
    // compared nor copied.
    bool UpdateFrom(const CQelParameter& source)
    {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, COleDateTime*>)
        {
            return false;
        }
        else
        {
            if (!DiffersFrom(source))
                return false;
            *this = source;
            return true;
        }
    }

    CString m_name;
    QelOperator_e m_operator;
    QelFpArray<T> m_values;
    QelParamType_e m_kind;
    LONG m_nameId = 0;

private:
    static constexpr bool kOwnsValues =
        std::is_same_v<T, CString*> || std::is_same_v<T, COleDateTime*>;

    bool DiffersFrom(const CQelParameter& other) const
    {
        if (m_operator != other.m_operator || m_values.GetSize() != other.m_values.GetSize())
            return true;
        for (int i = 0; i < m_values.GetSize(); ++i)
        {
            if (!SameValue(m_values[i], other.m_values[i]))
                return true;
        }
        return false;
    }

    static bool SameValue(const T& a, const T& b)
    {
        if constexpr (std::is_same_v<T, CString*>)
            return a == b || (a && b && *a == *b);
        else
            return a == b;
    }

    void CloneValues()
    {
        for (int i = 0; i < m_values.GetSize(); ++i)
        {
            if (m_values[i])
                m_values[i] = new std::remove_pointer_t<T>(*m_values[i]);
        }
    }

    void DeleteValues()
    {
        if constexpr (kOwnsValues)
        {
            for (int i = 0; i < m_values.GetSize(); ++i)
                delete m_values[i];
        }
    }
};
