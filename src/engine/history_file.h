#pragma once
// The monthly history behind the Monte Carlo probability: a comma-separated
// file "KVHistory.csv" of monthly index levels, looked for in the per-user
// data folder and then in the program's installed data folder.
//
// Its first line is the header "month,stocks,bonds,cash"; then one line per
// month, oldest first and without gaps: the month as yyyy-mm and the index
// levels of stocks, bonds and cash (numbers above 0, the point as decimal
// separator; the ratio of a level to the level 12 months earlier is one plus
// that year's return). Of a file with more than 1001 months the most recent
// 1001 are used.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct ProbabilityState;

inline constexpr const char* kHistoryFileName = "KVHistory.csv";
inline constexpr const char* kHistoryHeader = "month,stocks,bonds,cash";
// A century of months is some 15 kilobytes; a file beyond this many bytes is
// not a history and is refused as too large.
inline constexpr std::size_t kMaxHistoryFileBytes = 16 * 1024 * 1024;

// The months of a history file, oldest first.
struct HistoryMonths {
    int firstYear = 0, firstMonth = 0;  // the oldest month
    std::vector<double> stocks, bonds, cash;
};

// Reads and checks the text of a history file. On failure `problem` says what
// is wrong and where (for example "line 7: the bonds level \"n/a\" is not a
// number") and `out` is unchanged.
bool parseHistoryText(std::string_view text, HistoryMonths& out, std::string& problem);

// The path of the history file in a folder.
std::string historyFilePath(const std::string& folder);

// The message shown for a history file that cannot be used.
std::string historyFileMessage(const std::string& path, const std::string& problem);

struct HistoryLookup {
    bool loaded = false;
    std::string path;                   // the file that was loaded
    std::vector<std::string> messages;  // one for every file found but refused
};

// Looks in each folder in order for the history file and loads the first good
// one into the probability state. Folders without the file are passed over in
// silence; a file that cannot be used gets a message and the search goes on.
// When no good file is found the state is left as it was.
HistoryLookup loadHistory(ProbabilityState& prob, const std::vector<std::string>& folders);

}  // namespace kv
