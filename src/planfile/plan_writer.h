#pragma once
// Saving a plan: always the current layout. The new file is written whole to
// a temporary file beside the plan, flushed to the disk and then renamed over
// the plan, so a save that fails at any point leaves the plan file as it was;
// the file it replaces becomes the backup.

#include <string>
#include <vector>

#include "planfile/file_io.h"
#include "planfile/plan_file_host.h"
#include "planfile/scrambler.h"

namespace kv {

struct Engine;

// The backup's name: planPath without a final ".tdw" (in any case), followed
// by ".bak.tdw" (plan1.tdw -> plan1.bak.tdw, plan1.dat -> plan1.dat.bak.tdw).
std::string backupPathFor(const std::string& planPath);

// The bytes of the plan held by the engine in the current layout. Throws
// PlanFileError when the plan holds something the layout cannot: an event
// count or account count beyond its table (error 9), more events and accounts
// than the text area has room for, or an inflation box that holds no number
// while future dollars are shown (error 13). startValues feeds the scrambler
// (random when empty).
std::vector<unsigned char> buildPlanImage(const Engine& engine, const StartValueSource& startValues = {});

// The message line of a save stopped because its backup could not be made.
std::string backupFailedText(const std::string& backupPath, const PlanFileError& cause);

// Writes the plan to the file named by planPath (used exactly as given).
// Before anything is written the new bytes are read back by the current
// reader, so that a plan holding a value the reader would refuse (not a
// number, a date out of range, ...) is never saved over a good file. The file
// replaced becomes the backup (no file yet, no backup); when that backup
// cannot be made the save stops with a message saying so, the file and the
// earlier backup as they were. Returns true and clears planChanged on
// success; otherwise shows the file-error message naming planPath (or a
// message saying what cannot be saved) and returns false, planChanged kept.
// calls are the file system's (a test's, to make them fail).
bool savePlan(Engine& engine, PlanFileHost& host, const StartValueSource& startValues = {},
              FileCalls& calls = systemFileCalls());

}  // namespace kv
