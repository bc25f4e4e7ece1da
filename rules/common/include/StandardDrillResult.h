// The finding of the standard drill rules: the hole's faces and a message, formatted once,
// that gives the hole's diameters with the nearest smaller and larger standard sizes, all in
// the unit of the given length unit code.
#pragma once

#include <QELResult.h>
#include <afx.h>

#include <vector>

class StandardDrillResult : public QELResult
{
public:
    StandardDrillResult(const std::vector<QELEntityId>& entities,
                        const std::vector<double>& diameters,
                        const std::vector<double>& smallerSizes,
                        const std::vector<double>& largerSizes, LONG lengthUnit);
    ~StandardDrillResult() override;

    const wchar_t* getMessage() const override;

    CString message;
};
