#pragma once
// The tax-table file "KVTables.txt": newer federal tax tables and the 15
// historical average returns, and the update that fetches a fresh copy of the
// file from the maker's server. The engine never touches the network: the
// fetch goes through TableDownloader, which the platform implements.
//
// The file holds 53 numbers separated by commas or line breaks (blanks around
// a value ignored, the point as decimal separator whatever the locale): the
// table year; the tops of brackets 1 to 5 of Single, Joint and Head of
// household; the six bracket rates as fractions; the exemption; the standard
// deduction, the deduction from 65, the Social Security base, the exemption
// phase-out (whole numbers) and the status limits, each by status; and the
// average returns in percent of stocks, bonds and cash from 1926, 1960, 1969,
// 1979 and 1989.

#include <array>
#include <string>
#include <string_view>

#include "model/tax_tables.h"

namespace kv {

struct PlanDocument;
class SettingsStore;
class Clock;

inline constexpr const char* kTablesFileName = "KVTables.txt";
inline constexpr int kTablesFileValues = 53;
inline constexpr int kHistoricalAverages = 15;
// A table year is accepted only below this one.
inline constexpr int kTablesYearLimit = 2100;

// Settings-store keys (section "Settings"): the address of the maker's server,
// at whose root "KVTables.txt" lies (no built-in default: without one no
// update is available), and the year the tables were last updated.
inline constexpr const char* kTablesServerKey = "tablesServer";
inline constexpr const char* kYearTablesUpdatedKey = "yearTablesUpdated";

// A number as the program's data files write it: an optional sign, digits with
// an optional point and exponent, blanks around it ignored. The point is the
// decimal separator whatever the locale. Refuses anything else and numbers
// that are not finite.
bool parseDataNumber(std::string_view text, double& out);

// The contents of a tables file. `tax` holds the tables (its dependents are
// the plan's and are not part of the file).
struct TablesFile {
    TaxTables tax;
    std::array<double, kHistoricalAverages> averages{};
};

// Reads and checks the text of a tables file: exactly 53 numbers, a whole
// year, bracket tops above 0 and increasing within each status, every rate a
// fraction from 0 up to (not including) 1, amounts not below 0 and within the
// range of their fields, whole phase-out amounts, averages above -100 and below
// 100 percent. On failure `problem` says what is wrong and `out` is unchanged.
// The year is not compared with the tables in force (see isNewerTablesYear).
bool parseTablesText(std::string_view text, TablesFile& out, std::string& problem);

// The year rule: newer than the tables in force and below 2100.
bool isNewerTablesYear(int fileYear, int yearInForce);

// The tables and the 15 averages of a checked file put in force; the risk
// tables and the plan's dependents stay as they are.
void applyTablesFile(PlanDocument& doc, const TablesFile& file);

// The path of the tables file in a folder.
std::string tablesFilePath(const std::string& folder);

// Replaces the tax tables and the historical averages from the folder's
// "KVTables.txt" when it is a good file of a year the rule accepts. Otherwise
// (no file, a bad value, too few values, a refused year) the built-in 2011
// tables and the built-in averages and risk tables come back, without a
// message. The plan's dependents are kept either way. Returns true when the
// file was taken.
bool readTables(PlanDocument& doc, const std::string& folder);

// Fetches a file over the network.
class TableDownloader {
public:
    virtual ~TableDownloader() = default;
    // The body of the file at url as text; false when the fetch failed (no
    // connection, an error status, the time-out).
    virtual bool fetchText(const std::string& url, std::string& text) = 0;
};

enum class UpdateIcon { Information, Error };

// What the update needs of the Planner.
class TableUpdateHost {
public:
    virtual ~TableUpdateHost() = default;
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
    // A message box with an OK button.
    virtual void showMessage(const std::string& text, UpdateIcon icon) = 0;
    // The Planner busy (commands disabled, hourglass) or idle again.
    virtual void setBusy(bool busy) = 0;
};

struct TableUpdateServices {
    SettingsStore& settings;
    const Clock& clock;
    TableDownloader& downloader;
    TableUpdateHost& host;
};

enum class TableUpdateOutcome {
    NotDue,          // the calendar year is not newer than the tables
    TablesCurrent,   // the folder's file already holds the current year's tables
    Declined,        // the user answered No
    Updated,         // the current year's tables are in force
    Unavailable,     // no server address, or no newer tables than those in force
    DownloadFailed,  // the fetch failed, came back empty or was not a good tables file
    WriteFailed,     // the file could not be written; nothing changed
};

// The address of "KVTables.txt" at the root of a server address ("" without one).
std::string tablesFileUrl(const std::string& server);

// Once the calendar year is newer than the tables: takes a newer good file
// already in the folder, then asks, downloads, checks the download in full,
// writes it into the folder (through a temporary file renamed into place) and
// puts it in force, reporting the outcome. Whatever fails leaves the previous
// file and the tables in force untouched.
TableUpdateOutcome updateTables(PlanDocument& doc, const std::string& folder,
                                const TableUpdateServices& sv);

}  // namespace kv
