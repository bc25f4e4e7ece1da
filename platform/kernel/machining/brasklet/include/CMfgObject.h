// Root of every object the manufacturing view recognises.
#pragma once

#include "BraskletApi.h"

class BRASKLET_API CMfgObject
{
public:
    explicit CMfgObject(int type) : m_type(type) {}
    virtual ~CMfgObject();
    CMfgObject(const CMfgObject&) = delete;
    CMfgObject& operator=(const CMfgObject&) = delete;

    // The kernel's feature type code (1 single hole, 2 hole chain, 14 simple hole, ...).
    virtual int GetType() const;

private:
    int m_type;
};
