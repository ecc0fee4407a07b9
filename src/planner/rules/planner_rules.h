#pragma once
// Small rules of the Planner's commands that need no window: the plan named
// on the command line, the start-up and About texts, the names a picture of
// the Planner is printed to, the window's height for its events, the dollar
// switch's conversions, the new plan's birth date and Make Current.

#include <string>
#include <vector>

#include "model/check.h"
#include "model/dates.h"

namespace kv {

struct Engine;

// ---------------------------------------------------------------------------
// Start-up

// The plan path named on the command line: the arguments joined by blanks,
// and a surrounding pair of double quotes removed. Other characters stay.
std::string planPathFromCommandLine(const std::string& commandLine);

// The texts of the start-up prompts.
std::string welcomePromptText(const std::string& versionText);
std::string whatChangedPromptText(const std::string& versionText);

// The text of the About box: four paragraphs separated by blank lines. The
// third points to the web-site button only when there is a web site.
std::string aboutText(const std::string& versionText, const std::string& websiteAddress);

// Where the history file was looked for and not found (after a Yes to the
// missing-history question).
std::string historyNotFoundText(const std::vector<std::string>& folders);

// What the update command says when the tables need no update.
std::string tablesCurrentText(int taxTableYear);

// ---------------------------------------------------------------------------
// The window

// Twips are the Planner's layout unit (1440 to the inch, 15 to a pixel on a
// 96-dpi screen); the sizing rules are written in them.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kDesignHeightTwips = 9100;
inline constexpr int kEventRowTwips = 225;
inline constexpr int kListedEventsInDesign = 8;

// The window height setSize asks for, in twips: the design height, grown by
// one event row for each event beyond the eighth, but never taller than the
// room between the window's top and the bottom of the screen.
int plannerHeightTwips(int eventCount, int roomBelowTopTwips);
// The same rule for any unit: the design height and one row per event. The
// window passes no room: it keeps its whole frame, title bar and border
// included, on the screen itself (sizeBelowTop).
int plannerHeight(int eventCount, int designHeight, int rowHeight, int roomBelowTop);

// ---------------------------------------------------------------------------
// The plan as a whole

// A dollar box's amount converted by the switch of the dollar mode: the
// number it shows (whole dollars; 0 when it shows none) times
// (1 + rate/100)^years, as the box shows amounts. The conversions work on the
// numbers as shown, so there and back may end a dollar away; the plan's
// values never change in a switch.
std::string convertShownAmount(const std::string& shown, double rate, double years);

// The dollar mode switched in the plan. Switching to future dollars from
// today's keeps the entered rate aside and runs the projection without
// inflation; back in today's the projection runs at that rate again, as the
// plan holds it (the inflation box shows it to two decimals only). A rate
// typed into the box and not yet left is the box's leave rule's to take.
void chooseFutureDollars(Engine& e);
void chooseTodaysDollars(Engine& e);

// The birth date of a new plan from the text of the new-plan screen's box
// (not empty: an empty text means the user cancelled): m/d/yyyy or m-d-yyyy,
// or a bare year. A date after today is taken a century earlier (a two-digit
// year typed for the 1900s); a date that is still after today, or that gives
// an age of 200 years or more, is refused with "The birthdate you entered is
// invalid, please re-enter as mm/dd/yyyy" and the screen is shown again. On
// acceptance birth and age are set. The screen checks the date with it before
// it closes, and the Planner's New command again before it uses it.
Check newPlanBirthDate(const std::string& text, Date today, Date& birth, float& age);

// Make Current, first step: the future-dollar events re-based from the old
// Plan Date to today, which becomes the Plan Date. Returns the current age
// at today, as a float.
float movePlanDateToToday(Engine& e, Date today);
// Make Current, last step: the current age becomes newAge and the years to
// retirement follow, so the Retirement Age stays where it was; the schedule
// is aligned to the new Plan Date.
void keepRetirementAge(Engine& e, float newAge);

// "Start Distributions at Retirement" checked: the distribution start moves
// to the Retirement Age and the life expectancy stays where it was.
void startDistributionsAtRetirement(Engine& e);

}  // namespace kv
