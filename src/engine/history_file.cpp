/*
 * Finds, reads and checks the monthly history file and installs its levels into the probability
 * state. loadHistory tries each folder in turn: readHistoryFile fetches the text under a byte
 * limit, parseHistoryText turns it into a HistoryMonths, and installHistory takes the three level
 * series. The first file that passes all three steps ends the search. Each file that fails adds a
 * message, and the search goes on to the next folder.
 */
#include "engine/history_file.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/monte_carlo.h"
#include "engine/tax_table_file.h"
#include "model/records.h"
#include "model/text.h"

namespace kv {

namespace {

// Appended straight after the problem's closing period, so it begins with two spaces.
constexpr const char* kFormatHint =
    "  The file must hold the header line month,stocks,bonds,cash and then one line per month, "
    "oldest first and without gaps: the month as yyyy-mm and the index levels of stocks, bonds "
    "and cash as numbers above 0.";

// Splits at every comma and trims each field, so the result is never empty: a blank line gives one
// empty field, and "a,b," gives three fields, the last of them empty.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(trimBlanks(line.substr(start)));
            return fields;
        }
        fields.push_back(trimBlanks(line.substr(start, comma - start)));
        start = comma + 1;
    }
}

// Needs the same field count as kHistoryHeader and each field equal apart from case and blanks, so
// " Month,STOCKS , bonds,cash" is accepted.
bool isHeader(std::string_view line) {
    const std::vector<std::string_view> fields = splitFields(line);
    const std::vector<std::string_view> names = splitFields(kHistoryHeader);
    if (fields.size() != names.size()) return false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!equalsIgnoreCase(fields[i], names[i])) return false;
    }
    return true;
}

// A month written yyyy-mm, as a count of months (year x 12 + month - 1).
bool parseMonth(std::string_view t, int& months) {
    // Needs exactly seven characters with digits around the dash: "1987-03" gives 1987 x 12 + 2 =
    // 23846. A month of 00 or 13 is refused.
    if (t.size() != 7 || t[4] != '-') return false;
    int year = 0, month = 0;
    for (int i = 0; i < 7; ++i) {
        if (i == 4) continue;
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
        if (i < 4) {
            year = year * 10 + (t[i] - '0');
        } else {
            month = month * 10 + (t[i] - '0');
        }
    }
    if (month < 1 || month > 12) return false;
    months = year * 12 + month - 1;
    return true;
}

std::string monthText(int months) {
    // Inverse of parseMonth: 23846 gives year 1987 and month 23846 % 12 + 1 = 3, written
    // "1987-03", with the year padded to four digits.
    const int year = months / 12, month = months % 12 + 1;
    std::string y = std::to_string(year);
    while (y.size() < 4) y.insert(y.begin(), '0');
    return y + (month < 10 ? "-0" : "-") + std::to_string(month);
}

enum class ReadResult { Missing, Read, Unreadable, TooLarge };

// The file's text, read in steps into a buffer of the file's own size: a
// file beyond the limit is refused by its size before anything is read, and
// one that is longer than its size said (it grew meanwhile, or it has no
// size) is cut off once it passes the limit.
ReadResult readHistoryFile(const std::string& path, std::string& text) {
    std::error_code ec;
    // exists with an error code returns false on an error as well, so a path that cannot be
    // checked is also passed over as missing.
    if (!std::filesystem::exists(path, ec)) return ReadResult::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::Unreadable;
    std::string buffer;
    // If the size cannot be read, ec stays set and the up-front check is skipped. The check inside
    // the read loop below still caps the text.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec) {
        if (size > kMaxHistoryFileBytes) return ReadResult::TooLarge;
        buffer.reserve(static_cast<std::size_t>(size));
    }
    char step[16 * 1024];
    // A short final chunk still has gcount above 0, so it is appended before the loop ends.
    while (in.read(step, sizeof step), in.gcount() > 0) {
        buffer.append(step, static_cast<std::size_t>(in.gcount()));
        if (buffer.size() > kMaxHistoryFileBytes) return ReadResult::TooLarge;
    }
    // Reaching end of file sets only eofbit and failbit. Only badbit means the read itself failed.
    if (in.bad()) return ReadResult::Unreadable;
    text = std::move(buffer);
    return ReadResult::Read;
}

}  // namespace

bool parseHistoryText(std::string_view text, HistoryMonths& out, std::string& problem) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte-order mark
    static constexpr const char* kClasses[] = {"stocks", "bonds", "cash"};

    HistoryMonths h;
    bool sawHeader = false;
    int previous = 0;
    int lineNo = 0;
    std::size_t lineStart = 0;
    // The test uses <= so that a last line without a trailing newline is still read. Empty text
    // gives one empty line and then the "file is empty" problem.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are skipped anywhere, even before the header, but they still count in
        // lineNo, so messages point at the real file line.
        if (trimBlanks(line).empty()) {
            if (lineEnd == text.size()) break;
            continue;
        }
        const std::string where = "line " + std::to_string(lineNo) + ": ";

        if (!sawHeader) {
            if (!isHeader(line)) {
                problem = "the first line must be the header \"" + std::string(kHistoryHeader) + "\"";
                return false;
            }
            sawHeader = true;
            if (lineEnd == text.size()) break;
            continue;
        }

        const std::vector<std::string_view> fields = splitFields(line);
        // A trailing comma makes a fifth, empty field and is refused here.
        if (fields.size() != 4) {
            problem = where + "a month must hold four values (the month, stocks, bonds and cash), "
                              "not " + std::to_string(fields.size());
            return false;
        }
        int month = 0;
        if (!parseMonth(fields[0], month)) {
            problem = where + "\"" + std::string(fields[0]) + "\" is not a month written yyyy-mm";
            return false;
        }
        // The first month fixes firstYear and firstMonth. After that each month must be exactly
        // one more than the last: 1999-12 (23999) may only be followed by 2000-01 (24000).
        if (h.stocks.empty()) {
            h.firstYear = month / 12;
            h.firstMonth = month % 12 + 1;
        } else if (month != previous + 1) {
            problem = where + monthText(month) + " does not follow " + monthText(previous) +
                      " (the months must follow one another, oldest first, without gaps)";
            return false;
        }
        previous = month;

        double levels[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            const std::string_view field = fields[c + 1];
            if (!parseDataNumber(field, levels[c])) {
                problem = where + "the " + kClasses[c] + " level \"" + std::string(field) +
                          "\" is not a number";
                return false;
            }
            // The negated test refuses 0 and negative levels, and also a NaN, which fails every
            // comparison.
            if (!(levels[c] > 0)) {
                problem = where + "the " + kClasses[c] + " level " + std::string(field) +
                          " is not above 0";
                return false;
            }
        }
        // Values are pushed only after all three levels pass, so the three series always have the
        // same length.
        h.stocks.push_back(levels[0]);
        h.bonds.push_back(levels[1]);
        h.cash.push_back(levels[2]);
        if (lineEnd == text.size()) break;
    }
    if (!sawHeader) {
        problem = "the file is empty";
        return false;
    }
    if (h.stocks.empty()) {
        problem = "the file holds no months";
        return false;
    }
    // out is written only here, after every check has passed.
    out = std::move(h);
    return true;
}

std::string historyFilePath(const std::string& folder) {
    // With an empty folder the bare file name is returned, so it resolves against the working
    // directory.
    if (folder.empty()) return kHistoryFileName;
    if (folder.back() == '/') return folder + kHistoryFileName;
    return folder + "/" + kHistoryFileName;
}

std::string historyFileMessage(const std::string& path, const std::string& problem) {
    return "The monthly history file " + path + " cannot be used for the probability analysis: " +
           problem + "." + kFormatHint;
}

HistoryLookup loadHistory(ProbabilityState& prob, const std::vector<std::string>& folders) {
    HistoryLookup result;
    for (const std::string& folder : folders) {
        // Empty folder entries are skipped without a message.
        if (folder.empty()) continue;
        const std::string path = historyFilePath(folder);
        std::string text;
        std::string problem;
        switch (readHistoryFile(path, text)) {
            case ReadResult::Missing: continue;
            case ReadResult::Unreadable: problem = "the file cannot be read"; break;
            case ReadResult::TooLarge: problem = "the file is too large"; break;
            case ReadResult::Read: {
                HistoryMonths h;
                if (parseHistoryText(text, h, problem) &&
                    installHistory(prob, h.stocks, h.bonds, h.cash)) {
                    result.loaded = true;
                    result.path = path;
                    return result;
                }
                // A failed parse always sets problem, so this text is used only when
                // installHistory refused levels that parsed.
                if (problem.empty()) problem = "its levels are not usable";
                break;
            }
        }
        result.messages.push_back(historyFileMessage(path, problem));
    }
    return result;
}

}  // namespace kv
