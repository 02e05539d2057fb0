#include "core/base/Tool.h"

QString Tool::DateTimeToText(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return QString();
    // Composed from the numbers: Qt's format parser gives an empty text when
    // threads use it for the first time together, and records are stamped
    // from several threads.
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return QString::asprintf("%04d%02d%02d%02d%02d%02d", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second());
}

bool Tool::IsLeapYear(int year)
{
    if (year % 4 != 0)
        return false;
    if (year % 100 != 0)
        return true;
    return year % 400 == 0;
}

int Tool::GetDaysOfMonth(int year, int month)
{
    switch (unsigned(month)) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return IsLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

bool Tool::IsValidDate(int year, int month, int day)
{
    return day >= 1 && day <= GetDaysOfMonth(year, month);
}
