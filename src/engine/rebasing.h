#pragma once
// Keeping future-dollar events at the nominal amounts the user typed when the
// plan date or the base inflation rate changes. Events entered in today's
// dollars are never touched.

#include "model/dates.h"

namespace kv {

struct PlanDocument;

// Call while planDate still holds oldDate; the caller sets the new date afterwards.
void rebaseEventsToPlanDate(PlanDocument& doc, Date oldDate, Date newDate);

// oldRate is the base rate the amounts were expressed at, newRate the rate just typed.
void reinflateFutureDollarEvents(PlanDocument& doc, double oldRate, double newRate);

}  // namespace kv
