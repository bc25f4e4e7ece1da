#pragma once

#include "QELEntityId.h"
#include "TanvossApi.h"

#include <vector>

// Base of every finding: the entities it names and the text the rule formatted for it.
class TANVOSS_API QELResult
{
public:
    explicit QELResult(const std::vector<QELEntityId>& entities);
    explicit QELResult(std::vector<QELEntityId>&& entities);
    explicit QELResult(const QELEntityId& entity);
    QELResult(const QELResult& other);
    QELResult& operator=(const QELResult& other);

    virtual ~QELResult();
    virtual const wchar_t* getMessage() const = 0;
    // Draws the finding into the host view; the base has nothing to draw.
    virtual bool Display() const;
    virtual bool GetGraphicsData(std::vector<double>& data) const;

    int getNumEntities() const;
    const QELEntityId& getEntity(int index) const;

private:
    std::vector<QELEntityId> m_entities;
};
