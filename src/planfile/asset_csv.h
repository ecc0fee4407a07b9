#pragma once
// The asset list as comma-separated text: one line per account (name, value,
// owner, tax type, allocation, annual contribution) after a line of column
// names. Export writes the whole list; import reads the rows of a file and
// turns free-form owner, tax-type and allocation words into the list's fixed
// names by their first letters (a field that already is one of those names,
// but for case and blanks, stays that name).
//
// Import reads the whole file before it touches the list: a file that cannot
// be read, or whose rows would not fit the 100 rows of the list, leaves the
// list as it was. Export writes a temporary file beside the target and
// renames it into place, so a failed export leaves an earlier file whole.

#include <string>

#include "planfile/plan_file_host.h"

namespace kv {

struct PlanDocument;
struct Accounts;

inline constexpr const char* kAssetFileFilter = "Comma Separated (*.csv)|*.csv|All Files (*.*)|*.*";
inline constexpr int kAssetHelpContext = 36;
inline constexpr const char* kAssetHeaderLine =
    "Asset Name, Value, Owner, Tax Type, Allocation, Annual Contribution";
// The question asked before an import into a list that already holds rows.
inline constexpr const char* kReplaceAssetsPrompt =
    "Replace Existing Assets?\r"
    "You already have asset information entered for this plan.  Do you wish to REPLACE it with the "
    "data imported from this file (answer Yes), or APPEND the imported data to your existing assets "
    "(answer No)?";
inline constexpr const char* kOverwriteSuffix = " already exists - overwrite it?";

// Takes the next field from the front of line and leaves the rest of the line
// after its comma. A field is the text before the first comma, trimmed of
// spaces; when no comma is left, the whole rest is the field, untrimmed, and
// nothing remains. A field that begins (after spaces) with a double quote runs
// to the closing quote, a doubled quote inside standing for one, and keeps
// its commas and spaces: that is how the export writes a name with a comma.
std::string nextCsvField(std::string& line);

// The fixed names for the next field of line (taken with nextCsvField). A
// field that is one of the list's own owner or tax-type names, ignoring case
// and surrounding blanks, gives that name ("joint" "Joint", "Tax-Free"
// "Tax-Free"); any other goes by its first letters.
// Owner: by the first letter (S "Spouse", O "Other", anything else "You").
std::string ownerFromCode(std::string& line);
// Tax type: by the first three letters ("DEF" "Traditional IRA", "ROT" "Roth
// IRA", "BAN" "Bank Account", ...); anything unknown "Other".
std::string taxTypeFromCode(std::string& line);
// Allocation: by the first three letters ("MON" "Cash", "GRO" "Stocks", ...);
// anything unknown "Other".
std::string allocationFromCode(std::string& line);

// Writes the column names and one line per account to path (CR LF line ends,
// Windows-1252 text). Value and contribution are written as plain numbers
// of at most 7 significant digits (an empty one as 0; one too small or too
// large for a float keeps its own digits, so that it reads back as it was);
// a field with a comma, a double quote or spaces at either end is quoted.
// Refuses, before anything is written, a list whose value or contribution
// holds text that is not a number. True when the whole list was written;
// otherwise the error has been shown (naming path) and the result is false.
bool exportAssets(const PlanDocument& doc, const std::string& path, PlanFileHost& host);

// Reads the rows of path into the asset list: appended after the rows already
// there, or in place of them when replace is true. A line is kept when its
// name is not empty and its value reads as a number. A file is UTF-8 when it
// starts with a byte-order mark, or when all its bytes are valid UTF-8 and
// give only characters names are made of (letters, punctuation, common
// signs), whatever its first line and line ends; Windows-1252 otherwise.
// True, with planChanged set, when the file was read
// and its rows fit; otherwise the error has been shown and the list, its
// count and planChanged are as they were.
bool importAssets(PlanDocument& doc, const std::string& path, PlanFileHost& host, bool replace = false);

// The answers to the question before an import into a list that holds rows.
enum class ReplaceAnswer { Replace, Append, Cancel };

// What the Import Assets and Export Assets commands need of the Planner
// besides messages and the pointer: the two questions and the Interview's
// assets page.
class AssetListHost : public PlanFileHost {
public:
    // kReplaceAssetsPrompt with the question icon and the buttons Yes (Replace),
    // No (Append) and Cancel.
    virtual ReplaceAnswer askReplaceAssets(const std::string& text) = 0;
    // path + kOverwriteSuffix with the question icon, OK (true) and Cancel.
    virtual bool askOverwrite(const std::string& text) = 0;
    // Selects the Interview's second tab, "Assets".
    virtual void showInterviewAssetsPage() = 0;
};

// The file name the Export dialog proposes: the plan's name followed by ".csv".
std::string proposedAssetFileName(const PlanDocument& doc);

// The path Export writes for a name chosen in its dialog: ".csv" appended
// when the file name (not its folders) has no ".".
std::string assetExportPath(const std::string& chosen);

// Export Assets after the save dialog gave chosen: the path of
// assetExportPath; when that file exists and is not empty, a beep and the
// overwrite question (Cancel ends); then exportAssets. True when written.
bool exportAssetsCommand(const PlanDocument& doc, const std::string& chosen, AssetListHost& host);

// Import Assets after the open dialog gave path: when the list holds rows,
// the replace question (Cancel ends, changing nothing); then importAssets; on
// success the entry method becomes 1 (individual accounts), the Interview's
// assets page is shown and the plan is marked changed. A failed import leaves
// the list, the entry method and planChanged as they were. True when imported.
bool importAssetsCommand(PlanDocument& doc, const std::string& path, AssetListHost& host);

}  // namespace kv
