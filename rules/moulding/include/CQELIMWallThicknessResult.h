// A face whose wall fails a wall-thickness limit: its faces, the message naming the thickness
// and the limit with their unit, and the segment the wall was measured along, which Display
// draws into the model view's current OpenGL context as a marker.
#pragma once

#include "PellionApi.h"

#include <QELResult.h>
#include <afxwin.h>

#include <vector>

class PELLION_API CQELIMWallThicknessResult : public QELResult
{
public:
    ~CQELIMWallThicknessResult() override;

    const wchar_t* getMessage() const override;
    // Draws the marker; true, even when there was nothing to draw.
    bool Display() const override;
    // Appends the first point's x, y, z, then the second point's (metres).
    bool GetGraphicsData(std::vector<double>& data) const override;
    // Findings with the same message are the same.
    bool operator==(const QELResult& other) const;

    CString message;
    // In the document's length unit.
    double thickness;
    // The thickness in metres: how long the marker is drawn.
    double segmentLength;
    // The measured segment, in metres.
    double firstPoint[3];
    double secondPoint[3];

protected:
    // thickness and limit in the document's length unit, points in millimetres.
    CQELIMWallThicknessResult(UINT messageId, const std::vector<QELEntityId>& ids, double thickness,
                              double limit, const double firstPoint[3],
                              const double secondPoint[3]);
};
