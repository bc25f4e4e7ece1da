// A hole too deep for its diameter: its faces, its depth-to-diameter ratio and the message
// naming the ratio and the limit.
#pragma once

#include "MirelokApi.h"

#include <MessagePattern.h>
#include <QELResult.h>

#include <memory>
#include <unordered_map>
#include <vector>

// A large part has thousands of holes of one size and depth: their findings share one
// message instead of each holding a copy.
class MIRELOK_API HoleRatioResult : public QELResult
{
public:
    // The messages of one run of the rule. The limit is filled in once; each ratio's message
    // is formatted when its first finding is made, so later changes of decimal places or
    // language leave it as it is.
    class Messages
    {
    public:
        explicit Messages(double limit);

        std::shared_ptr<const CString> For(double ratio);

    private:
        MessagePattern m_pattern;
        std::unordered_map<double, std::shared_ptr<const CString>> m_made;
    };

    HoleRatioResult(std::vector<QELEntityId> faces, double ratio,
                    std::shared_ptr<const CString> message);
    ~HoleRatioResult() override;

    const wchar_t* getMessage() const override;

    double ratio;

private:
    std::shared_ptr<const CString> m_message;
};
