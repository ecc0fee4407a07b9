#pragma once
// How the event editor and the wizard read a date box: a date typed as
// m/d/yyyy or m-d-yyyy, or a bare number meaning 1 January of that year. The
// reading never follows the session's locale.

#include <string>

#include "model/dates.h"

namespace kv {

struct DateEntry {
    enum class Kind {
        Accepted,      // `date` and `text` hold the result
        NegativeYear,  // a number below 0
        NotADate,      // neither a date nor a number
        OutOfRange,    // a date or year outside firstEventDate()..lastEventDate()
    };
    Kind kind = Kind::NotADate;
    Date date = 0;
    // The entry as accepted: unchanged for a date, "1/1/" followed by the year
    // for a number (the year rounded to a whole number, halves to even).
    std::string text;
};

DateEntry readDateEntry(const std::string& entry);

// The range of dates an event may use. The two days before it (31 December
// 1899 and 1 January 1900) are the day numbers that stand for the Retirement
// Age and the Distribution Start Age, so a typed date may never become one of
// them; the plan file holds years up to 9999.
Date firstEventDate();
Date lastEventDate();
bool inEventDateRange(Date date);

// "<what> must lie between 1/2/1900 and 12/31/9999"
std::string dateRangeMessage(const std::string& what);

// The day of `from` + years x 365.25 days, cut to the whole day; false when the
// result is not a number or lies outside the event date range.
bool dateAfterYears(Date from, double years, Date& out);

}  // namespace kv
