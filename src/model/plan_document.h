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
// age and income; its disabled flag is kept.
void updateSSEvent(PlanDocument& doc);

// The records of a new default plan for the birth date already in the plan,
// dated `today`. lifeExpectancyAge gives the life-expectancy age for an age.
// The dollar mode, the assets at distribution start, the goal income and the
// blended return are kept; the projection is the caller's next step.
void applyNewPlanDefaults(PlanDocument& doc, Date today,
                          const std::function<double(float)>& lifeExpectancyAge);

// The texts the Planner's inflation and life-expectancy boxes show for the plan.
void refreshControlTexts(PlanDocument& doc);

}  // namespace kv
