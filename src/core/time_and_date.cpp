/*
 * Turns time stamps into day numbers and day numbers into calendar fields; the local zone is
 * applied only in the first step, so the fields are then read in UTC.
 */
#include "core/time_and_date.h"

#include "core/log.h"

#include <ctime>

namespace TimeAndDate {

namespace {

bool Breakdown(int day, std::tm& tm) {
    std::time_t t = std::time_t(day) * 86400 + 10;
    return gmtime_r(&t, &tm) != nullptr;
}

int WeekdayFromDay(int day) {
    std::tm tm{};
    return Breakdown(day, tm) ? tm.tm_wday : 0;
}

}  // namespace

int LocalDayFromTimeStamp(long long time_stamp) {
    std::time_t t = std::time_t(time_stamp);
    std::tm local{};
    std::tm universal{};
    if (time_stamp < 0 || !localtime_r(&t, &local) || !gmtime_r(&t, &universal)) {
        VT_LOG(MSG_WARNING, "Invalid timestamp in TimeAndDate::LocalDayFromTimeStamp");
        return 0;
    }
    // Both mktime calls read their fields as local time, so their difference is the zone offset:
    // one hour ahead of UTC, 84600 + 84600 - 81000 = 88200, day 1.
    long long shifted =
        (long long)std::mktime(&local) + time_stamp - (long long)std::mktime(&universal);
    return int(shifted / 86400);
}

int Today() { return LocalDayFromTimeStamp((long long)std::time(nullptr)); }

int FirstDayOfWeek(int day, bool sunday_first) {
    int w = WeekdayFromDay(day);
    if (sunday_first) return day - w;
    // Sunday (0) ends a Monday week: day 3 gives -3.
    return w == 0 ? day - 6 : day - (w - 1);
}

int MonthFromDay(int day) {
    std::tm tm{};
    return Breakdown(day, tm) ? tm.tm_mon : 0;
}

int DayOfMonthFromDay(int day) {
    std::tm tm{};
    return Breakdown(day, tm) ? tm.tm_mday : 1;
}

}  // namespace TimeAndDate
