/*
 * Wraps a model document pointer; a wrapper around null counts as not valid.
 */
#include "QELDocument.h"

QELDocument::QELDocument(CComPtr<IModelDoc2>& doc) : m_doc(doc) {}

QELDocument::~QELDocument() = default;

bool QELDocument::isValid() const
{
    return m_doc != nullptr;
}

CComPtr<IModelDoc2> QELDocument::getVODoc() const
{
    return m_doc;
}
