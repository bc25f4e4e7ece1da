/*
 * Lists a body's faces by handing the request to its MOD_BODY.
 */
#include "MILBody.h"

inline namespace FR_KERNEL_FAMILY
{
MILBody::MILBody(const MOD_BODY& body) : m_body(body) {}

void MILBody::GetAllFaces(MODENT_LIST& faces) const
{
    m_body.all_faces(faces);
}
} // namespace FR_KERNEL_FAMILY
