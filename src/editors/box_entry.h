#pragma once
// How the event editor and the wizard read their boxes: a date typed as
// m/d/yyyy or m-d-yyyy, or a bare number meaning 1 January of that year; an
// amount or rate, an empty box counting as 0. The reading never follows the
// session's locale.

#include <string>

#include "model/check.h"
#include "model/dates.h"
#include "model/format.h"

namespace kv {

struct Plan;

// The dates the plan's ages stand for, as the date boxes show them.
enum class PlanAge { Retirement, DistributionStart, Death };
Date planAgeDate(const Plan& plan, PlanAge age);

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

// What a date box shows once its mode is chosen: the text, whether the box is
// enabled, and whether it is committed at once (every mode that shows a date)
// or waits for the user's entry (an age or a number of years). `end` tells the
// end modes (Combo3's entries) from the start modes (Combo2's); `own` is the
// box's date as last committed, `start` the start date.
struct ModeBox {
    std::string text;
    bool enabled = true;
    bool commit = true;
};
ModeBox modeBoxFor(const Plan& plan, bool end, int mode, Date own, Date start);

// An age or a number of years typed into a date box: the day of
// from + (years + the entry) x 365.25 days, cut to the whole day. A text that
// is no number is refused without a message (the box simply takes the focus
// back); a day outside the event date range with the range message.
Check readYearsEntry(const std::string& text, Date from, double years, const std::string& what, Date& out);

}  // namespace kv
