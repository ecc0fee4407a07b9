#pragma once
// What the Financial Event editor's controls hold, and the working values the
// dialog keeps while it is open. The window only shows these values and hands
// the user's changes to EventEditor; it never decides anything itself. Beside
// each field stands the objectName of the control that shows it.

#include <array>
#include <string>

#include "model/dates.h"

namespace kv {

// The four amount boxes, in the order the dialog commits them.
enum class AmountBox { TaxDef = 0, Taxable = 1, TaxFree = 2, Generic = 3 };
inline constexpr std::array<AmountBox, 4> kAmountBoxes = {AmountBox::TaxDef, AmountBox::Taxable,
                                                         AmountBox::TaxFree, AmountBox::Generic};

// Entries of the start mode list Combo2.
enum StartMode { kStartFixedDate = 0, kStartFixedAge = 1, kStartRetirementAge = 2, kStartDistStartAge = 3 };
// Entries of the end mode list Combo3.
enum EndMode {
    kEndFixedDate = 0,
    kEndFixedAge = 1,
    kEndNumberOfYears = 2,
    kEndRetirementAge = 3,
    kEndDistStartAge = 4,
    kEndUntilDeath = 5,
};
// Entries of the inflation type list Combo1.
enum InflationType { kNoInflationType = -1, kBaseInflation = 0, kInflationOffset = 1, kFixedRate = 2 };

// The button that Enter presses.
enum class EditorDefault { Wizard, Save };

inline const std::array<const char*, 3> kInflationTypeNames = {"Base Inflation", "Inflation Offset",
                                                               "Fixed Rate"};
inline const std::array<const char*, 4> kStartModeNames = {"Fixed Date", "Fixed Age", "Retirement Age",
                                                           "Distribution Start Age"};
inline const std::array<const char*, 6> kEndModeNames = {"Fixed Date",       "Fixed Age",
                                                         "Number of Years",  "Retirement Age",
                                                         "Distribution Start Age", "Continue Until Death"};

struct EventForm {
    // The event this dialog was opened on: 0 a new event, 1..eventCount an
    // existing one. Save and Delete act on it, whatever the table's curEvent
    // says by then.
    int eventIndex = 0;
    bool visible = false;                   // the dialog is on screen
    std::string caption = "Financial Event";  // "Financial Event - Changed" after a change

    // Controls, top to bottom.
    std::string wizardCaption = "Create using Event Wizard...";  // Command1
    bool wizardEnabled = true;                                    // Command1
    bool deleteVisible = false;                                   // delete
    EditorDefault defaultButton = EditorDefault::Wizard;
    std::string nameTxt;                    // nameTxt (at most 30 characters)
    bool period = false;                    // periodOption selected, else pointOption
    std::string startLabel = "Date";        // Label2: "Date" or "Start Date"
    int startMode = -1;                     // Combo2, StartMode
    std::string startYearTxt;               // startYearTxt
    bool startBoxEnabled = true;            // startYearTxt
    std::string startAgeLbl;                // startAgeLbl
    int endMode = -1;                       // Combo3, EndMode
    std::string endYearTxt;                 // endYearTxt
    bool endBoxEnabled = true;              // endYearTxt
    std::string endAgeLbl;                  // endAgeLbl
    std::string durLbl;                     // durLbl, "#,##0.0  Years"
    bool specifyCategories = false;         // optionSpec selected, else optionGen
    bool actualDollars = false;             // OptionFut selected, else OptionTod
    // defAmountTxt, taxAmountTxt, freeAmountTxt, genAmountTxt, indexed by AmountBox.
    std::array<std::string, 4> amountTxt{};
    // Label4, Label5, Label6, Label11, indexed by AmountBox.
    std::array<std::string, 4> amountLabel{};
    bool taxChk = false;                    // taxChk
    bool taxChkEnabled = true;              // taxChk
    bool penaltyChk = false;                // penaltyChk
    bool penaltyChkEnabled = false;         // penaltyChk
    bool inflationChk = false;              // InflationChk
    int inflType = kNoInflationType;        // Combo1, InflationType
    std::string rateTxt;                    // rateTxt
    bool rateEnabled = false;               // rateTxt and Label8 ("%")
    std::string rateToolTip;                // rateTxt
    std::string adviceNote;                 // noteLbl; hidden while empty
    std::string noteTxt;                    // noteTxt

    // Working values: the dates and amounts as last committed from their boxes
    // (the amounts in the dollars the boxes showed then), the event's own rate,
    // the check boxes' mirrors and the rate last applied to the shown amounts.
    Date startDate = 0;
    Date endDate = 0;
    std::array<float, 4> committed{};       // taxDefAmt, taxableAmt, taxFreeAmt, genericAmt by AmountBox
    float eventRate = 0;
    bool inflAdjOn = false;
    bool taxedOn = false;
    bool penaltyOn = false;
    double appliedRate = 0;

    // Derived states the window shows.
    // The end row, Inflation-Adjusted, the end age and the duration show only for a period.
    bool endRowVisible() const { return period; }
    // The three category boxes and their labels are enabled only for Specify Category(s).
    bool categoryBoxesEnabled() const { return specifyCategories; }
    // The amount boxes' text is magenta in actual dollars, blue in today's dollars.
    bool amountsInActualDollars() const { return actualDollars; }
    const std::string& amount(AmountBox box) const { return amountTxt[static_cast<int>(box)]; }
    float committedAmount(AmountBox box) const { return committed[static_cast<int>(box)]; }
};

}  // namespace kv
