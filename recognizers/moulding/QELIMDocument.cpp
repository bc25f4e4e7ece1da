/*
 * Carries the moulding results from the recognizer, which stores them through the setters, to
 * readers that take them out through the getters. Copying and assignment pass on the base part and
 * the three results alike, so a new field must be added to both by hand.
 */
#include "QELIMDocument.h"

QELIMDocument::QELIMDocument(CComPtr<IModelDoc2>& doc) : QELDocument(doc) {}

QELIMDocument::QELIMDocument(const QELIMDocument& other)
    : QELDocument(other), m_ribs(other.m_ribs),
      m_nominalWallThickness(other.m_nominalWallThickness), m_analysis(other.m_analysis)
{
}

QELIMDocument& QELIMDocument::operator=(const QELIMDocument& other)
{
    QELDocument::operator=(other);
    m_ribs = other.m_ribs;
    m_nominalWallThickness = other.m_nominalWallThickness;
    m_analysis = other.m_analysis;
    return *this;
}

// m_analysis is a plain pointer that copies of the document share, so deleting it here would free
// it more than once.
QELIMDocument::~QELIMDocument() = default;

void QELIMDocument::SetRibs(IMViewFeatureList& ribs)
{
    m_ribs = ribs;
}

void QELIMDocument::GetRibs(IMViewFeatureList& ribs) const
{
    ribs = m_ribs;
}

void QELIMDocument::SetNominalWallThickness(double thickness)
{
    m_nominalWallThickness = thickness;
}

double QELIMDocument::GetNominalWallThickness() const
{
    return m_nominalWallThickness;
}

void QELIMDocument::SetWallThickness(IMViewWallThickness*& analysis)
{
    m_analysis = analysis;
}

void QELIMDocument::GetWallThickness(IMViewWallThickness*& analysis) const
{
    analysis = m_analysis;
}
