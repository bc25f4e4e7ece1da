// A date and time as the automation date (days since 30 December 1899, the
// time of day as the fraction) with a validity status.
#pragma once

#include <wtypes.h>

class COleDateTime
{
public:
    enum DateTimeStatus
    {
        error = -1,
        valid = 0,
        invalid = 1,
        null = 2
    };

    COleDateTime() = default;
    COleDateTime(DATE date) : m_dt(date) {}
    // Invalid, with date 0, when a field is out of range (years 100 to 9999).
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }

    bool operator==(const COleDateTime& other) const
    {
        return m_dt == other.m_dt && m_status == other.m_status;
    }
    bool operator<(const COleDateTime& other) const { return m_dt < other.m_dt; }
    bool operator>(const COleDateTime& other) const { return other < *this; }

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

static_assert(sizeof(COleDateTime) == 16);
