#pragma once
// One open plan: every record the windows and the engine read and write.
// The application owns one; tests build as many as they like side by side.

#include <functional>

#include "model/financial_events.h"
#include "model/historical_returns.h"
#include "model/records.h"
#include "model/tax_tables.h"

namespace kv {

struct PlanDocument {
    Plan plan;
    PlannerControls controls;
    AppState app;
    AssetMix mix;
    AlgorithmSettings alg;
    InterviewDetail intvw;
    Accounts accounts;
    ClientDetails client;
    FinancialEvents events;
    HistoricalReturns hist;
    TaxTables tax;
};

// Empties the Interview answers and the asset list: every amount 0, the entry
// method 0, keepPlannerROI false, 100 empty account rows and a count of "0".
// The Interview's name and busy flag are left alone.
void resetInterviewData(PlanDocument& doc);

// Empties the 31 dependent slots of the algorithm settings.
void resetDependents(AlgorithmSettings& alg);

// The algorithm settings of a new plan. Every plan-owned setting is reset, the
// early-withdrawal, 72(t) conversion and defer-taxes settings included, so that
// nothing of the plan held before reaches the new one.
void resetAlgorithmSettings(AlgorithmSettings& alg, float curAge, double postROI);

// Event 0, the Social Security event, rewritten from the plan's Social Security
// age and income; its disabled flag is kept. A plan file keeps the event's
// start as a whole day and reads the age back from that day, so the event
// starts on the day the age falls in, and the age becomes the one read back
// (storedSocialSecurityAge): the plan holds what its file gives back. (A plan
// whose Plan Date and current age do not fit its birth date, as while a reader
// is part way through, keeps the age as set.)
void updateSSEvent(PlanDocument& doc);

// The Social Security age a plan file gives back: the years from the Plan Date
// to event 0's start, added to the current age, as a float. The file holds that
// start as a whole day, and the age so derived can fall a fraction of a day
// short of it (the Plan Date is a whole day as well), so that the event rebuilt
// from the age would start one day earlier than the file says, and every
// further save and reopen would move it back another day. The age is then
// raised by the least amount a float can hold that puts the rebuilt event on
// the stored day.
float storedSocialSecurityAge(const PlanDocument& doc);

// The plan's double-precision values as a plan file keeps them: each narrowed
// to the nearest single-precision number (a value beyond that range, or not a
// number, is left alone). Solved and derived values are held so, so that the
// plan's figures do not depend on whether it was saved and opened again.
void keepStoredPrecision(Plan& p);

// One such value as a plan file keeps it.
double storedPrecision(double value);

// The records of a new default plan for the birth date already in the plan,
// dated `today`. lifeExpectancyAge gives the life-expectancy age for an age.
// The dollar mode, the assets at distribution start, the goal income and the
// blended return are kept; the projection is the caller's next step.
void applyNewPlanDefaults(PlanDocument& doc, Date today,
                          const std::function<double(float)>& lifeExpectancyAge);

// The texts the Planner's inflation and life-expectancy boxes show for the plan.
void refreshControlTexts(PlanDocument& doc);

}  // namespace kv
