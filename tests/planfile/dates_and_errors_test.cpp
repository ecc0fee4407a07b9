/*
 * Checks the plan file's date numbers, file error texts, error report and header version parsing
 * against worked values. Dates travel as MMDDYYYY numbers, with 0 standing for no date. A number
 * whose parts form no date raises PlanFileError rather than giving a value.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include "planfile/file_errors.h"
#include "planfile/open_plan.h"
#include "planfile/plan_dates.h"
#include "planfile_test_support.h"

namespace kv {
namespace {

TEST(DateNumbers, WorkedNumbers) {
    // 12/31/2005 becomes 12*1000000 + 31*10000 + 2005 = 12312005.
    EXPECT_EQ(dateToNumber(makeDate(2005, 12, 31)), 12312005.0f);
    EXPECT_EQ(numberToDate(12312005.0), makeDate(2005, 12, 31));
    // 1052010 splits into month 1, day 05 and year 2010, so a one-digit month needs no leading
    // zero.
    EXPECT_EQ(numberToDate(1052010.0), makeDate(2010, 1, 5));
    EXPECT_EQ(numberToDate(0.0), std::nullopt);
    // The time of day plays no part.
    EXPECT_EQ(dateToNumber(makeDate(2011, 3, 15) + 0.75), 3152011.0f);
    // The two special event dates are ordinary dates in a file.
    EXPECT_EQ(dateToNumber(kRetirementAgeDate), 12311899.0f);
    // These two cases show that kRetirementAgeDate is 12/31/1899 and kDistStartAgeDate is
    // 1/1/1900.
    EXPECT_EQ(numberToDate(12311899.0), kRetirementAgeDate);
    EXPECT_EQ(numberToDate(1011900.0), kDistStartAgeDate);
}

TEST(DateNumbers, TextsAndValuesThatAreNoDate) {
    EXPECT_EQ(dateToNumber(std::string("12/31/2005")), 12312005.0f);
    EXPECT_EQ(dateToNumber(std::string("not a date")), 0.0f);
    // February has no 30th, so text that parses but names no real day gives 0, the same as
    // unreadable text.
    EXPECT_EQ(dateToNumber(std::string("2/30/2011")), 0.0f);
    EXPECT_EQ(dateToNumber(std::nan("")), 0.0f);
    // A five-digit year cannot fit in the four year places, so it gives 0.
    EXPECT_EQ(dateToNumber(makeDate(12000, 1, 1)), 0.0f);
}

TEST(DateNumbers, NumbersWhosePartsFormNoDateFailTheRead) {
    // The cases are month 13, February 30, day 0, a fraction, a negative number, year 50, NaN, a
    // huge value, and 2^24 + 1, which is one past the largest run of integers a float holds
    // exactly.
    for (double n : {13012005.0, 2302011.0, 1002011.0, 12312005.5, -1052010.0, 1010050.0,
                     std::nan(""), 1e30, 16777217.0}) {
        EXPECT_THROW(numberToDate(n), PlanFileError) << n;
    }
    // The throw carries the same text as the bad file format rows of the error table.
    try {
        numberToDate(2302011.0);
    } catch (const PlanFileError& e) {
        EXPECT_EQ(e.messageText(), "Bad file format - Unable to read file from disk");
    }
}

TEST(DateNumbers, ShortForm) {
    EXPECT_EQ(shortNumberToDate(123195.0), makeDate(1995, 12, 31));
    EXPECT_EQ(shortNumberToDate(10105.0), makeDate(2005, 1, 1));
    EXPECT_EQ(shortNumberToDate(123120.0), makeDate(2020, 12, 31));
    // Two-digit years 00 to 20 land in the 2000s and 21 to 99 in the 1900s, so 20 gives 2020 and
    // 21 gives 1921.
    EXPECT_EQ(shortNumberToDate(123121.0), makeDate(1921, 12, 31));
    EXPECT_EQ(shortNumberToDate(52020.0), makeDate(2020, 5, 20));
    EXPECT_EQ(shortNumberToDate(10121.0), makeDate(1921, 1, 1));
    EXPECT_EQ(shortNumberToDate(0.0), std::nullopt);
    EXPECT_THROW(shortNumberToDate(133195.0), PlanFileError);
}

TEST(DateNumbers, VarMod) {
    // The result keeps the sign of the dividend, works on fractions, and is NaN for a zero
    // divisor; 12312005 mod 10000 takes out the year part.
    EXPECT_EQ(varMod(-7, 3), -1);
    EXPECT_EQ(varMod(7.5, 2), 1.5);
    EXPECT_EQ(varMod(12312005, 10000), 2005);
    EXPECT_TRUE(std::isnan(varMod(1, 0)));
}

TEST(FileErrors, TextOfEveryNumber) {
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {53, "File or path not found"},
        {75, "File or path not found"},
        {76, "File or path not found"},
        {54, "Bad file format - Unable to read file from disk"},
        {62, "Bad file format - Unable to read file from disk"},
        {63, "Bad file format - Unable to read file from disk"},
        {321, "Bad file format - Unable to read file from disk"},
        {57, "Disk I/O Error"},
        {61, "Disk full"},
        {67, "Disk full"},
        {64, "Bad filename specification"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {13, "Unable to complete disk I/O - Error 13"},
        {0, "Unable to complete disk I/O - Error 0"},
    };
    // Several numbers share one text, and any number without a row falls back to "Unable to
    // complete disk I/O - Error N".
    for (const auto& c : cases) EXPECT_EQ(fileErrorText(c.number), c.text) << c.number;
}

TEST(FileErrors, SystemErrorsMapOntoTheRows) {
    EXPECT_EQ(fileErrorText(errorNumberFromErrno(ENOENT)), "File or path not found");
    EXPECT_EQ(fileErrorText(errorNumberFromErrno(ENOTDIR)), "File or path not found");
    EXPECT_EQ(fileErrorText(errorNumberFromErrno(EACCES)), "Permission denied");
    EXPECT_EQ(fileErrorText(errorNumberFromErrno(EROFS)), "Permission denied");
    EXPECT_EQ(fileErrorText(errorNumberFromErrno(ENOSPC)), "Disk full");
    EXPECT_EQ(fileErrorText(errorNumberFromErrno(EIO)), "Disk I/O Error");
    EXPECT_EQ(fileErrorText(errorNumberFromErrno(ENAMETOOLONG)), "Bad filename specification");
    // A system error without a row never borrows the text of another row.
    EXPECT_EQ(fileErrorText(errorNumberFromErrno(ENODATA)),
              "Unable to complete disk I/O - Error " + std::to_string(1000 + ENODATA));
}

TEST(FileErrors, ReportShowsTextLineFeedAndPathAndResetsThePointer) {
    test::RecordingHost host;
    host.setBusyPointer(true);
    // The report joins the error text and the path with a line feed, and it clears the busy
    // pointer that was set just before.
    reportFileError(host, "/plans/mine.tdw", 13);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Unable to complete disk I/O - Error 13\n/plans/mine.tdw");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_FALSE(host.busy);
}

TEST(Version, LastFourCharactersOfTheHeader) {
    const struct {
        const char* text;
        int version;
    } cases[] = {
        {"Kestrelvane Desk Release 2011 ", 2011},
        {"Kestrelvane Desk Release 2011", 2011},
        {"Tidewell Desk Release 2008     ", 2008},
        {"Kestrelvane Desk Release 2012", 2012},
        {"Kestrelvane Desk Release 9999", 9999},
        {"Kestrelvane version three  3  ", 0},
        {"Kestrelvane release    3  ", 3},
        {"Kestrelvane no number here", 0},
        {"Kestrelvane 12.5", 12},
        {"Kestrelvane v-17", 0},
        {"Kestrelvane  -17", -17},
        {"", 0},
        {"7", 7},
    };
    // The cases show trailing spaces dropped first, then the last four characters read as a
    // leading signed integer: "2011 " gives 2011, "12.5" gives 12, " -17" gives -17, "e  3" and
    // "v-17" give 0, and text shorter than four characters is read whole.
    for (const auto& c : cases) EXPECT_EQ(parseVersion(c.text), c.version) << c.text;
}

}  // namespace
}  // namespace kv
