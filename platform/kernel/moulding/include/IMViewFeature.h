// Features the moulding view module finds on a body; they belong to its view manager.
#pragma once

#include <AFRList.h>
#include <KernelApi.h>
#include <MODENT_LIST.h>
#include <MOD_FACE.h>

#include <vector>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API IMViewFeature
{
public:
    explicit IMViewFeature(std::vector<MOD_FACE> faces);
    virtual ~IMViewFeature();
    IMViewFeature(const IMViewFeature&) = delete;
    IMViewFeature& operator=(const IMViewFeature&) = delete;

    // Appends the feature's faces (IFace).
    void GetFaces(MODENT_LIST& faces) const;
    const std::vector<MOD_FACE>& faces() const { return m_faces; }

private:
    std::vector<MOD_FACE> m_faces;
};

using IMViewFeatureList = AFRList<IMViewFeature*, 0, 1, voidkey<IMViewFeature*>>;

// A rib: a thin wall standing out of the part, with the faces at its ends.
class FR_KERNEL_API IMViewRib : public IMViewFeature
{
public:
    IMViewRib(std::vector<MOD_FACE> faces, std::vector<MOD_FACE> endFaces);

    // Appends the faces at the rib's ends (IFace).
    void GetRibEndFaces(MODENT_LIST& faces) const;

private:
    std::vector<MOD_FACE> m_endFaces;
};
} // namespace FR_KERNEL_FAMILY
