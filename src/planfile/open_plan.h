#pragma once
// Opening a plan file: the existence test, the header test, the reader of the
// file's layout chosen by the header's version, the migrations of an older
// layout, and the closing steps every opened plan needs.
//
// The file is read into a copy of the plan and handed over only when the whole
// read succeeded: a file that fails to open, at any point, leaves every record
// of the plan as the caller had it.

#include <span>
#include <string>

#include "planfile/plan_file_host.h"

namespace kv {

struct Engine;
class SettingsStore;

struct PlanFileServices {
    PlanFileHost& host;
    PasswordPrompter& prompter;
    const SettingsStore& settings;
};

// The version number of a header or version text: trailing blanks removed,
// the last four characters read as a whole number (leading blanks and a sign
// allowed, digits up to the first other character, 0 when there are none).
// "Kestrelvane Desk Release 2011" gives 2011.
int parseVersion(const std::string& text);

// Product tags a plan-file header may begin with (its first 8 characters).
inline constexpr const char* kProductTag = "Kestrelvane";
inline constexpr const char* kSiblingTag = "Tidewell";

// Opens the plan file named by the document's planPath (used exactly as
// given). The caller has put the defaults of a new plan into the records.
// True: the plan was read, migrated and its closing steps ran; the caller
// displays it and projects it when savedPlanComplete is not 0. False: the file
// was refused (with a message), could not be read (with the file-error
// message), or the user gave up at the password prompt (no message); the
// records keep the caller's defaults, planPath becomes "Untitled" so that a
// later Save cannot write them over the file, and loadingPlan is false.
// planChanged is false after a read or a password prompt given up, and keeps
// its value after a refusal or an error.
bool openPlan(Engine& engine, PlanFileServices& services);

// The same for the file's bytes already in memory (what openPlan does once it
// has read the file); for tests and the fuzz target.
bool openPlanBytes(Engine& engine, PlanFileServices& services, std::span<const unsigned char> bytes);

}  // namespace kv
