/*
 * Hands back an object's stored type code.
 */
#include "CMfgObject.h"

CMfgObject::~CMfgObject() = default;

int CMfgObject::GetType() const
{
    return m_type;
}
