// A fillet that recognition found along the edges of a milled feature or in a fillet chain
// (type code 9).
#pragma once

#include "CMfgFeature.h"

class BRASKLET_API CMfgFilletFeature : public CMfgFeature
{
public:
    struct Recognition
    {
        int geomType = 0;               // the kernel's fillet geometry code; 1 is a constant radius
        int angleType = 0;              // the kernel's MfgFilletAngleType code
        std::vector<double> parameters; // for a constant radius, the radius first
    };

    CMfgFilletFeature(int type, FeatureFaces faces, const FRVector& axis, Recognition recognition);

    int GetGeomType() const { return m_recognition.geomType; }
    int GetAngleType() const { return m_recognition.angleType; }
    int GetParamSize() const { return static_cast<int>(m_recognition.parameters.size()); }
    // Copies the GetParamSize parameters into the buffer.
    void GetParameters(double* parameters) const;

private:
    Recognition m_recognition;
};
