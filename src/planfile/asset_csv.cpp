#include "planfile/asset_csv.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <new>
#include <vector>

#include "model/format.h"
#include "model/plan_document.h"
#include "model/text.h"
#include "planfile/code_page.h"
#include "planfile/file_errors.h"
#include "planfile/file_io.h"
#include "planfile/plan_layout.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr int kErrSubscriptOutOfRange = 9;

std::string upperAscii(const std::string& s) {
    std::string u = s;
    for (char& c : u) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return u;
}

// The one of names that field is, but for case and surrounding blanks; empty
// when it is none of them.
template <std::size_t N>
std::string ownName(const std::string& field, const std::array<std::string_view, N>& names) {
    const std::string_view f = trimBlanks(field);
    for (std::string_view name : names) {
        if (equalsIgnoreCase(f, name)) return std::string(name);
    }
    return {};
}

struct CodeRow {
    std::array<const char*, 6> codes;  // unused slots are null
    const char* name;
};

// The first matching row gives the name; a code is compared with as many
// leading characters of the field as it has, so the two-letter code CD
// matches only a field of exactly two letters (the first three characters of
// a longer field never equal it).
const char* lookUp(const std::string& field, const CodeRow* rows, std::size_t count, const char* otherwise) {
    const std::string prefix = upperAscii(field.substr(0, 3));
    for (std::size_t r = 0; r < count; ++r) {
        for (const char* code : rows[r].codes) {
            if (code != nullptr && prefix == code) return rows[r].name;
        }
    }
    return otherwise;
}

const CodeRow kTaxTypeCodes[] = {
    {{"TRA", "IRA", "DEF"}, "Traditional IRA"},
    {{"401"}, "401(k)/401(a)"},
    {{"403", "457", "453"}, "403(b)/457(b)"},
    {{"KEO"}, "Keogh"},
    {{"SIM"}, "SIMPLE Plan"},
    {{"SEP", "SAR"}, "SEP/SARSEP"},
    {{"PUR", "PEN"}, "Purch Pension"},
    {{"HSA", "HEA", "MSA"}, "HSA/MSA"},
    {{"ANN"}, "Annuity"},
    {{"ROT"}, "Roth IRA"},
    {{"529", "COV", "EDU", "ESA"}, "529 Plan"},
    {{"PRE", "TUI"}, "Prepaid Tuition"},
    {{"LIF", "WHO", "INS"}, "Whole Life Ins"},
    {{"HOM", "HOU", "PRI", "RES"}, "Home (primary)"},
    {{"MUN"}, "Muni Bonds"},
    {{"MOR"}, "Mortgage"},
};
// After those rows: FREE on the first four characters, or EXE, "Tax-Free";
// then these.
const CodeRow kTaxTypeCodesAfterFree[] = {
    {{"UGM", "UTM"}, "UGMA/UTMA"},
    {{"REA"}, "Real Estate"},
    {{"BAN", "SAV"}, "Bank Account"},
    {{"DEB", "CRE", "REV", "HEL", "LOC", "LOA"}, "Debt"},
};

const CodeRow kAllocationCodes[] = {
    {{"CAS", "MON", "CD", "CDS"}, "Cash"},
    {{"STO", "AGG", "GRO", "SMA", "MID", "LAR"}, "Stocks"},
    {{"S&P", "NAS"}, "Stocks"},
    {{"BON", "MUN", "TRE"}, "Bonds"},
    {{"CON", "INC"}, "Conservative Mix"},
    {{"MOD", "BAL", "MIX", "BLE"}, "Moderate Mix"},
    {{"REA", "HOU", "HOM"}, "Real Estate"},
};

// ---------------------------------------------------------------- numbers

// A number as the export writes it: a single-precision value with at most 7
// significant digits, no grouping. A value that a float holds only with fewer
// digits (below its normal range, where it would come back as another number
// or as 0) or not at all (beyond its range) keeps its own 7 leading digits in
// exponent form, so that the file gives back the amount the list holds. Zero
// of either sign is "0".
std::string exportNumberText(double v) {
    if (v == 0) return "0";
    const double magnitude = std::fabs(v);
    if (magnitude >= static_cast<double>(std::numeric_limits<float>::min()) &&
        magnitude <= static_cast<double>(std::numeric_limits<float>::max())) {
        return numberText(static_cast<float>(v));
    }
    return significantText(v, 7);
}

// ---------------------------------------------------------------- text

// Whether a character is one that names in an asset list are made of: the
// letters and signs of Windows-1252, the other Latin letters of Western and
// Central Europe, Greek and Cyrillic letters, typographic punctuation,
// currency and letterlike signs. Not, for instance, the phonetic letters,
// modifiers, combining marks and controls that a Windows-1252 name read as
// UTF-8 turns into.
bool isOrdinaryChar(char32_t c) {
    if (c < 0x80) return true;
    if (c >= 0xA0 && c <= 0x17F) return true;                 // Latin-1 and Latin Extended-A
    if (c == 0x192 || c == 0x2C6 || c == 0x2DC) return true;  // the rest of Windows-1252
    if (c >= 0x218 && c <= 0x21B) return true;                // S and T with a comma below
    if (c >= 0x386 && c <= 0x3CE) return true;                // Greek
    if (c >= 0x400 && c <= 0x45F) return true;                // Cyrillic
    if (c >= 0x2000 && c <= 0x206F) return true;              // dashes, quotes, ellipsis
    if (c >= 0x20A0 && c <= 0x20CF) return true;              // currency signs
    return c >= 0x2100 && c <= 0x214F;                        // trade mark and the like
}

enum class Utf8Reading { Invalid, Ordinary, Rare };

// What bytes give read as UTF-8: not text at all, only ordinary characters,
// or some rare character.
Utf8Reading readAsUtf8(const std::string& bytes) {
    Utf8Reading reading = Utf8Reading::Ordinary;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t c = 0;
        if (!nextUtf8Char(bytes, pos, c)) return Utf8Reading::Invalid;
        if (!isOrdinaryChar(c)) reading = Utf8Reading::Rare;
    }
    return reading;
}

// The line the export begins every file with: the column names, CR LF.
std::string exportedFirstLine() { return std::string(kAssetHeaderLine) + "\r\n"; }

// The text of an asset file in UTF-8. The export writes Windows-1252; a list
// kept in a spreadsheet may come back as UTF-8, with or without a byte-order
// mark, with either line ends and under the export's own first line. A
// byte-order mark says UTF-8; bytes that are not valid UTF-8 are Windows-1252.
// Bytes valid either way are read the way that gives ordinary characters:
// UTF-8, unless that gives a rare one. So "Café" saved as UTF-8 does not
// become "CafÃ©", and an exported "JOSÉ’S" (C9 92, the phonetic letter "ɒ" in
// UTF-8) comes back as it was written.
std::string fileTextToUtf8(std::string bytes) {
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bytes.erase(0, 3);
        if (readAsUtf8(bytes) != Utf8Reading::Invalid) return bytes;
    } else if (readAsUtf8(bytes) == Utf8Reading::Ordinary) {
        return bytes;
    }
    return cp1252ToUtf8(bytes);
}

// The lines of a text: a line ends at CR LF, CR alone or LF alone; a last line
// without an end counts, an empty rest after the last end does not.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

// A field as the export writes it: one line, quoted when a reader would
// otherwise split it at a comma or lose its quotes or outer spaces.
std::string csvField(std::string s) {
    for (char& c : s) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    const bool quote = s.find_first_of(",\"") != std::string::npos ||
                       (!s.empty() && (s.front() == ' ' || s.back() == ' '));
    if (!quote) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

struct AssetRow {
    std::string name, value, owner, taxType, alloc, contrib;
};

std::vector<AssetRow> parseAssetRows(const std::string& text) {
    std::vector<AssetRow> rows;
    for (std::string rest : splitLines(text)) {
        AssetRow row;
        row.name = nextCsvField(rest);
        row.value = nextCsvField(rest);
        double v = 0;
        if (row.name.empty() || !parseNumber(row.value, v)) continue;
        row.owner = ownerFromCode(rest);
        row.taxType = taxTypeFromCode(rest);
        row.alloc = allocationFromCode(rest);
        const double contrib = leadingNumber(nextCsvField(rest));
        row.contrib = numberText(contrib == 0 ? 0.0 : contrib);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The export's text of a value or contribution; an empty one is 0.
std::string exportedAmount(const std::string& text, int row, const std::string& name, const char* what) {
    if (trimSpaces(text).empty()) return "0";
    double v = 0;
    if (!parseNumber(text, v)) {
        throw PlanFileError(kErrTypeMismatch, "an amount is not a number",
                            "The " + std::string(what) + " of account " + std::to_string(row) + " (" + name +
                                ") is not a number: the asset list was not exported.");
    }
    return exportNumberText(v);
}

}  // namespace

// ---------------------------------------------------------------- fields and codes

std::string nextCsvField(std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i < line.size() && line[i] == '"') {
        std::string field;
        std::size_t k = i + 1;
        for (; k < line.size(); ++k) {
            if (line[k] != '"') {
                field += line[k];
            } else if (k + 1 < line.size() && line[k + 1] == '"') {
                field += '"';
                ++k;
            } else {
                break;
            }
        }
        // Anything between the closing quote and the next comma belongs to the
        // field too (but not the spaces before the comma).
        const std::size_t comma = k < line.size() ? line.find(',', k + 1) : std::string::npos;
        if (k < line.size()) {
            const std::string tail = line.substr(k + 1, comma == std::string::npos ? std::string::npos : comma - k - 1);
            field += comma == std::string::npos ? tail : trimSpaces(tail);
        }
        line = comma == std::string::npos ? std::string() : line.substr(comma + 1);
        return field;
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) {
        std::string field = std::move(line);
        line.clear();
        return field;
    }
    std::string field = trimSpaces(line.substr(0, comma));
    line.erase(0, comma + 1);
    return field;
}

std::string ownerFromCode(std::string& line) {
    const std::string field = nextCsvField(line);
    if (std::string own = ownName(field, kOwnerNames); !own.empty()) return own;
    const char c = field.empty() ? '\0' : upperAscii(field.substr(0, 1))[0];
    if (c == 'S') return "Spouse";
    if (c == 'O') return "Other";
    return "You";
}

std::string taxTypeFromCode(std::string& line) {
    const std::string field = nextCsvField(line);
    if (std::string own = ownName(field, kTaxTypeNameList); !own.empty()) return own;
    const char* name = lookUp(field, kTaxTypeCodes, std::size(kTaxTypeCodes), nullptr);
    if (name != nullptr) return name;
    if (upperAscii(field.substr(0, 4)) == "FREE" || upperAscii(field.substr(0, 3)) == "EXE") return "Tax-Free";
    return lookUp(field, kTaxTypeCodesAfterFree, std::size(kTaxTypeCodesAfterFree), "Other");
}

std::string allocationFromCode(std::string& line) {
    const std::string field = nextCsvField(line);
    return lookUp(field, kAllocationCodes, std::size(kAllocationCodes), "Other");
}

// ---------------------------------------------------------------- export and import

bool exportAssets(const PlanDocument& doc, const std::string& path, PlanFileHost& host) {
    host.setBusyPointer(true);
    const bool written = reportingFileErrors(host, path, [&] {
        const Accounts& a = doc.accounts;
        std::string text = exportedFirstLine();
        const int rows = accountCount(a);
        for (int i = 1; i <= rows; ++i) {
            text += csvField(a.acctName[i]) + ", " + exportedAmount(a.acctValue[i], i, a.acctName[i], "value") +
                    ", " + csvField(a.acctOwner[i]) + ", " + csvField(a.acctTaxType[i]) + ", " +
                    csvField(a.acctAlloc[i]) + ", " +
                    exportedAmount(a.acctContrib[i], i, a.acctName[i], "annual contribution") + "\r\n";
        }
        writeFileAtomically(path, utf8ToCp1252(text));
    });
    if (!written) return false;
    host.setBusyPointer(false);
    return true;
}

bool importAssets(PlanDocument& doc, const std::string& path, PlanFileHost& host, bool replace) {
    host.setBusyPointer(true);
    Accounts& a = doc.accounts;
    const int kept = replace ? 0 : accountCount(a);
    std::vector<AssetRow> rows;
    const bool parsed = reportingFileErrors(host, path, [&] {
        rows = parseAssetRows(fileTextToUtf8(readFileBytes(path)));
        if (kept + rows.size() > static_cast<std::size_t>(kMaxAccounts)) {
            const std::string total = std::to_string(kept + rows.size());
            const std::string text =
                kept > 0 ? "The asset list holds at most 100 accounts: the " + std::to_string(rows.size()) +
                               " accounts of this file and the " + std::to_string(kept) +
                               " already in the list would make " + total + ". Nothing was imported."
                         : "The asset list holds at most 100 accounts and this file has " + total +
                               ". Nothing was imported.";
            throw PlanFileError(kErrSubscriptOutOfRange, "too many accounts", text);
        }
    });
    if (!parsed) return false;

    if (replace) clearAccountRows(a);
    int n = kept;
    for (AssetRow& row : rows) {
        ++n;
        a.acctName[n] = std::move(row.name);
        a.acctValue[n] = std::move(row.value);
        a.acctOwner[n] = std::move(row.owner);
        a.acctTaxType[n] = std::move(row.taxType);
        a.acctAlloc[n] = std::move(row.alloc);
        a.acctContrib[n] = std::move(row.contrib);
    }
    a.acctCount = std::to_string(n);
    doc.app.planChanged = true;
    host.setBusyPointer(false);
    return true;
}

// ---------------------------------------------------------------- commands

std::string proposedAssetFileName(const PlanDocument& doc) { return doc.plan.planName + ".csv"; }

std::string assetExportPath(const std::string& chosen) {
    const std::string name = fs::path(chosen).filename().string();
    return name.find('.') == std::string::npos ? chosen + ".csv" : chosen;
}

bool exportAssetsCommand(const PlanDocument& doc, const std::string& chosen, AssetListHost& host) {
    const std::string path = assetExportPath(chosen);
    std::error_code ec;
    const fs::path p(path);
    if (fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0 && !ec) {
        host.beep();
        if (!host.askOverwrite(path + kOverwriteSuffix)) return false;
    }
    return exportAssets(doc, path, host);
}

bool importAssetsCommand(PlanDocument& doc, const std::string& path, AssetListHost& host) {
    bool replace = false;
    if (accountCount(doc.accounts) > 0) {
        switch (host.askReplaceAssets(kReplaceAssetsPrompt)) {
            case ReplaceAnswer::Cancel: return false;
            case ReplaceAnswer::Replace: replace = true; break;
            case ReplaceAnswer::Append: break;
        }
    }
    if (!importAssets(doc, path, host, replace)) return false;
    doc.intvw.assetEntryMethod = 1;
    host.showInterviewAssetsPage();
    doc.app.planChanged = true;
    return true;
}

}  // namespace kv
