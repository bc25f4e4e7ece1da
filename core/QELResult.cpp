/*
 * Holds the entities of one result in the order given. Display reports success without drawing,
 * and GetGraphicsData reports that there is no data and leaves the vector untouched.
 */
#include "QELResult.h"

#include <utility>

QELResult::QELResult(const std::vector<QELEntityId>& entities) : m_entities(entities) {}

QELResult::QELResult(std::vector<QELEntityId>&& entities) : m_entities(std::move(entities)) {}

QELResult::QELResult(const QELEntityId& entity) : m_entities{entity} {}

QELResult::QELResult(const QELResult& other) = default;

QELResult& QELResult::operator=(const QELResult& other) = default;

QELResult::~QELResult() = default;

bool QELResult::Display() const
{
    return true;
}

bool QELResult::GetGraphicsData(std::vector<double>&) const
{
    return false;
}

int QELResult::getNumEntities() const
{
    return static_cast<int>(m_entities.size());
}

const QELEntityId& QELResult::getEntity(int index) const
{
    // The index is not checked: it must be from 0 to getNumEntities() - 1.
    return m_entities[index];
}
