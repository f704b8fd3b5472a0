// TimeAndDate: day numbers (whole days since 1 January 1970, day 0) and their calendar fields,
// for the calendar widget.
#pragma once

namespace TimeAndDate {

// The local day of a time stamp (seconds since 1970): the stamp shifted by the local zone's
// standard-time offset, divided by 86400. A negative stamp is logged and gives 0.
int LocalDayFromTimeStamp(long long time_stamp);
int Today();
// The first day of the week holding `day`, weeks starting on Sunday or on Monday.
int FirstDayOfWeek(int day, bool sunday_first);
int MonthFromDay(int day);       // 0..11
int DayOfMonthFromDay(int day);  // 1..31

}  // namespace TimeAndDate
