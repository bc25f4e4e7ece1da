#pragma once

#include "TanvossApi.h"

#include <VoPublished.h>
#include <atlbase.h>

// Base of every process document: a recognizer fills one, a rule reads it.
class TANVOSS_API QELDocument
{
public:
    explicit QELDocument(CComPtr<IModelDoc2>& doc);
    virtual ~QELDocument();

    virtual bool isValid() const;
    virtual CComPtr<IModelDoc2> getVODoc() const;

protected:
    // For the process documents' copies: each copy holds its own reference.
    QELDocument(const QELDocument&) = default;
    QELDocument& operator=(const QELDocument&) = default;

private:
    CComPtr<IModelDoc2> m_doc;
};
