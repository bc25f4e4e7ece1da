#include "ATLComTime.h"

namespace
{
// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
long long daysFromCivil(int year, int month, int day)
{
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// 1899-12-30, day 0 of the automation date.
const long long kAutomationEpoch = daysFromCivil(1899, 12, 30);
} // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
    {
        m_status = invalid;
        return;
    }
    const auto days = static_cast<double>(daysFromCivil(year, month, day) - kAutomationEpoch);
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before day 0 the whole part counts backwards while the time of day still
    // counts forwards: -1.25 is 29 December 1899, 6:00.
    m_dt = days >= 0 ? days + fraction : days - fraction;
}
