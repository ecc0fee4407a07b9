// Hostile entries in every box of the event editor, and an edited plan saved
// to a plan file and read back.

#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "editors/event_editor_rules.h"

namespace kv {
namespace {

using test::d;

// Names the boxes a case can target; StartAge and EndYears are the start and end boxes after their
// mode is switched to an age or a number of years, and Generic through TaxFree map onto AmountBox.
enum class Box { Name, Note, Start, End, StartAge, EndYears, Generic, TaxDef, Taxable, TaxFree, Rate };

// One row of the table: the box, the text typed, whether the editor must take it, and for a
// refusal the exact notice; a refusal with an empty message must pass silently, as an age that is
// no number does.
struct HostileCase {
    Box box;
    std::string entry;
    bool accepted;
    std::string message;  // the message shown on refusal ("" for none)
};

// Lets gtest print a failing case readably; the entry is cut to 40 characters so the 300-character
// cases do not flood the log.
std::ostream& operator<<(std::ostream& os, const HostileCase& c) {
    return os << "box " << static_cast<int>(c.box) << " entry \"" << c.entry.substr(0, 40) << "\"";
}

// Used by every date case that cannot be read at all, while the two range messages below name the
// start or the end box.
const std::string kNotADate = "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy";
const std::string kStartRange = "Start Date must lie between 1/2/1900 and 12/31/9999";
const std::string kEndRange = "End Date must lie between 1/2/1900 and 12/31/9999";

// Builds on the plan fixture, so each case gets its own doc and ui recorder; filledEditor is the
// only helper that needs them, the others are static.
class HostileInput : public test::PlanFixture, public ::testing::WithParamInterface<HostileCase> {
protected:
    // A new event with every box holding an accepted value.
    std::unique_ptr<EventEditor> filledEditor() {
        // Index 0 opens a new event; period, categories and a fixed rate are switched on before
        // their boxes are filled, so that End, the category amounts and Rate are enabled and
        // committed like any user entry.
        auto e = openEditor(0);
        e->setNameText("Trip");
        e->setNoteText("two weeks");
        e->periodOption_Click();
        e->setStartText("1/1/2016");
        e->commitStart();
        e->setEndText("1/1/2020");
        e->commitEnd();
        e->optionSpec_Click();
        // Two withdrawals and two deposits, all within the amount limit, so each sign is covered
        // in the stored state.
        const std::pair<AmountBox, const char*> amounts[] = {{AmountBox::Generic, "-1000"},
                                                            {AmountBox::TaxDef, "-200"},
                                                            {AmountBox::Taxable, "300"},
                                                            {AmountBox::TaxFree, "400"}};
        for (const auto& [box, text] : amounts) {
            e->setAmountText(box, text);
            e->commitAmount(box);
        }
        e->selectInflationType(kFixedRate);
        e->setRateText("4");
        e->commitRate();
        // Clears the notices raised while filling, so a case counts only what its own entry
        // causes.
        ui.reset();
        return e;
    }

    // Only the three category boxes map elsewhere; every other value, Box::Generic included,
    // becomes AmountBox::Generic, and type and leave reach that default only for amount boxes.
    static AmountBox amountBoxOf(Box b) {
        switch (b) {
            case Box::TaxDef: return AmountBox::TaxDef;
            case Box::Taxable: return AmountBox::Taxable;
            case Box::TaxFree: return AmountBox::TaxFree;
            default: return AmountBox::Generic;
        }
    }

    // Puts the entry into its box; true for a box that is committed on leaving it.
    static bool type(EventEditor& e, Box box, const std::string& text) {
        // Name and Note have no commit of their own, so they return false and are checked only by
        // Save; the start and end text go to the same boxes whatever mode is shown.
        switch (box) {
            case Box::Name: e.setNameText(text); return false;
            case Box::Note: e.setNoteText(text); return false;
            case Box::Start:
            case Box::StartAge: e.setStartText(text); return true;
            case Box::End:
            case Box::EndYears: e.setEndText(text); return true;
            case Box::Rate: e.setRateText(text); return true;
            default: e.setAmountText(amountBoxOf(box), text); return true;
        }
    }

    // Runs the commit that leaving the box triggers and returns its Check, which converts to true
    // when the entry was taken.
    static Check leave(EventEditor& e, Box box) {
        switch (box) {
            case Box::Start:
            case Box::StartAge: return e.commitStart();
            case Box::End:
            case Box::EndYears: return e.commitEnd();
            case Box::Rate: return e.commitRate();
            default: return e.commitAmount(amountBoxOf(box));
        }
    }

    // Compares every box a refused commit must restore, dates and committed amounts included; name
    // and note are left out because leaving them commits nothing.
    static void expectSameBoxes(const EventForm& a, const EventForm& b) {
        EXPECT_EQ(a.startYearTxt, b.startYearTxt);
        EXPECT_EQ(a.endYearTxt, b.endYearTxt);
        EXPECT_EQ(a.startDate, b.startDate);
        EXPECT_EQ(a.endDate, b.endDate);
        EXPECT_EQ(a.amountTxt, b.amountTxt);
        EXPECT_EQ(a.committed, b.committed);
        EXPECT_EQ(a.rateTxt, b.rateTxt);
        EXPECT_EQ(a.eventRate, b.eventRate);
    }
};

TEST_P(HostileInput, IsRefusedWithTheBoxKeptOrAccepted) {
    const HostileCase& c = GetParam();
    // A stored event named "Existing" gives the duplicate-name case something to clash with; the
    // copy of the table shows later that no entry reached it.
    addEvent("Existing");
    const FinancialEvents before = doc.events;

    auto e = filledEditor();
    // The mode is switched after filling, so the box shows the age or the years derived from the
    // 1/1/2016 start and the 1/1/2020 end.
    if (c.box == Box::StartAge) e->selectStartMode(kStartFixedAge);
    if (c.box == Box::EndYears) e->selectEndMode(kEndNumberOfYears);
    // Snapshot of the form before the hostile entry, compared with the form after a refusal.
    const EventForm shown = e->form();

    // Boxes with a commit: first left so the commit runs, then typed again in a fresh editor and
    // saved with Enter.
    if (type(*e, c.box, c.entry)) {
        const Check left = leave(*e, c.box);
        EXPECT_EQ(static_cast<bool>(left), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(left.message, c.message);
            // An empty message means a silent refusal, with no notice at all.
            if (c.message.empty()) {
                EXPECT_TRUE(ui.told.empty());
            } else {
                ASSERT_EQ(ui.told.size(), 1u);
                EXPECT_EQ(ui.told[0].text, c.message);
                EXPECT_EQ(ui.told[0].icon, NoticeIcon::Exclamation);
            }
            // The box shows its last accepted value again (an age or a number
            // of years gives way to the date, in mode Fixed Date).
            if (c.box != Box::StartAge && c.box != Box::EndYears) expectSameBoxes(e->form(), shown);
            // Even in the age and years modes both dates must stay as they were, though the box
            // text is replaced.
            EXPECT_EQ(e->form().startDate, shown.startDate);
            EXPECT_EQ(e->form().endDate, shown.endDate);
        }
        // A commit only changes the form, never the stored table, whether it accepts or refuses.
        test::expectSameEvents(doc.events, before);
        // The same entry typed and saved with Enter at once: a refusal stops Save.
        auto again = filledEditor();
        if (c.box == Box::StartAge) again->selectStartMode(kStartFixedAge);
        if (c.box == Box::EndYears) again->selectEndMode(kEndNumberOfYears);
        type(*again, c.box, c.entry);
        const EditorOutcome out = again->OKButton_Click();
        EXPECT_EQ(static_cast<bool>(out.refusal), c.accepted) << out.refusal.message;
        if (!c.accepted) {
            EXPECT_FALSE(out.closeEditor);
            test::expectSameEvents(doc.events, before);
        }
        return;
    }

    // Only Name and Note reach this point, and only Save checks them.
    const EditorOutcome out = e->OKButton_Click();
    EXPECT_EQ(static_cast<bool>(out.refusal), c.accepted) << out.refusal.message;
    if (c.accepted) {
        // The stored "Existing" plus the new event; an accepted name or note needs nothing more.
        ASSERT_EQ(doc.events.eventCount, 2);
        return;
    }
    EXPECT_FALSE(out.closeEditor);
    // A refusal reports no list change, and its notice carries the title "Event".
    EXPECT_TRUE(out.list.empty());
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text, c.message);
    EXPECT_EQ(ui.told[0].title, "Event");
    test::expectSameEvents(doc.events, before);
    // The refused text stays in the box for the user to correct.
    EXPECT_EQ(c.box == Box::Name ? e->form().nameTxt : e->form().noteTxt, c.entry) << "kept as typed";
}

// 300 characters: ten times the 30-character name limit and past the 200 of a note; 300 nines lie
// far beyond any year or amount limit.
const std::string k300(300, 'x');
const std::string k300Nines(300, '9');

// The date rows pin the range ends: 1/2/1900 is taken but 1/1/1900 and the bare year 1900 are
// refused, and 12/31/9999 is the last end taken. The amount limit holds for both signs and
// includes its end, so -1,000,000,000,000 passes while 1,000,000,000,001 and -1e13 fail; an empty
// amount or rate is taken. A rate of -100 is refused, -5 taken.
INSTANTIATE_TEST_SUITE_P(
    EveryBox, HostileInput,
    ::testing::Values(
        // Name
        HostileCase{Box::Name, "", false, "This event must have a name."},
        HostileCase{Box::Name, "     ", false, "This event must have a name."},
        HostileCase{Box::Name, k300, false, "The event name cannot be longer than 30 characters."},
        HostileCase{Box::Name, std::string(30, 'n'), true, ""},
        HostileCase{Box::Name, "Caf\u00E9 \u2013 \u201Cgood\u201D", true, ""},
        HostileCase{Box::Name, "\u540D\u524D", false, "The event name holds characters that a plan file cannot store."},
        HostileCase{Box::Name, "Coffee \u2615", false,
                    "The event name holds characters that a plan file cannot store."},
        HostileCase{Box::Name, "Tab\there", false,
                    "The event name cannot hold tabs, line breaks or control characters."},
        HostileCase{Box::Name, "Two\nlines", false,
                    "The event name cannot hold tabs, line breaks or control characters."},
        HostileCase{Box::Name, "Existing", false,
                    "You already have an event by this name.  New event names must be unique."},
        // Note
        HostileCase{Box::Note, k300, false, "The note cannot be longer than 200 characters."},
        HostileCase{Box::Note, "\U0001F600", false, "The note holds characters that a plan file cannot store."},
        HostileCase{Box::Note, "line one\r\nline two\tend", true, ""},
        HostileCase{Box::Note, std::string("nul") + '\0' + "byte", false, "The note cannot hold control characters."},
        // Start and end dates
        HostileCase{Box::Start, "", false, kNotADate},
        HostileCase{Box::Start, "next spring", false, kNotADate},
        HostileCase{Box::Start, "-5", false, "Year cannot be negative"},
        HostileCase{Box::Start, "1e300", false, kStartRange},
        HostileCase{Box::Start, k300Nines, false, kStartRange},
        HostileCase{Box::Start, "NaN", false, kNotADate},
        HostileCase{Box::Start, "12/31/1899", false, kStartRange},
        HostileCase{Box::Start, "1/1/1900", false, kStartRange},
        HostileCase{Box::Start, "1900", false, kStartRange},
        HostileCase{Box::Start, "2/30/2020", false, kNotADate},
        HostileCase{Box::Start, "1/1/10000", false, kNotADate},
        HostileCase{Box::Start, "\uFF12\uFF10\uFF12\uFF10", false, kNotADate},
        HostileCase{Box::Start, "2017", true, ""},
        HostileCase{Box::Start, "1/2/1900", true, ""},
        HostileCase{Box::End, "soon", false, kNotADate},
        HostileCase{Box::End, "-2020", false, "Year cannot be negative"},
        HostileCase{Box::End, "99999", false, kEndRange},
        HostileCase{Box::End, "12/31/9999", true, ""},
        HostileCase{Box::StartAge, "forty", false, ""},
        HostileCase{Box::StartAge, "", false, ""},
        HostileCase{Box::StartAge, "1e300", false, kStartRange},
        HostileCase{Box::StartAge, "-500", false, kStartRange},
        HostileCase{Box::StartAge, "NaN", false, ""},
        HostileCase{Box::StartAge, "58", true, ""},
        HostileCase{Box::EndYears, "ten", false, ""},
        HostileCase{Box::EndYears, "99999", false, kEndRange},
        HostileCase{Box::EndYears, "12", true, ""},
        // Amounts: empty counts as 0, negative amounts are withdrawals
        HostileCase{Box::Generic, "", true, ""},
        HostileCase{Box::Generic, "lots", false, "Amount must be numeric"},
        HostileCase{Box::Generic, "-5", true, ""},
        HostileCase{Box::Generic, "1e300", false, "Generic amount cannot exceed 1,000,000,000,000"},
        HostileCase{Box::Generic, "NaN", false, "Amount must be numeric"},
        HostileCase{Box::Generic, "Infinity", false, "Amount must be numeric"},
        HostileCase{Box::TaxDef, k300Nines, false, "Tax-deferred amount cannot exceed 1,000,000,000,000"},
        HostileCase{Box::TaxDef, "-1,000,000,000,000", true, ""},
        HostileCase{Box::Taxable, "1,000,000,000,001", false, "Taxable amount cannot exceed 1,000,000,000,000"},
        HostileCase{Box::Taxable, "12abc", false, "Amount must be numeric"},
        HostileCase{Box::TaxFree, "-1e13", false, "Tax-free amount cannot exceed 1,000,000,000,000"},
        HostileCase{Box::TaxFree, "$500", false, "Amount must be numeric"},
        // The event's own rate
        HostileCase{Box::Rate, "", true, ""},
        HostileCase{Box::Rate, "high", false, "Percent must be numeric"},
        HostileCase{Box::Rate, "-5", true, ""},
        HostileCase{Box::Rate, "-100", false, "Event inflation rate cannot be less than -99"},
        HostileCase{Box::Rate, "1e300", false, "Event inflation rate cannot exceed 100"},
        HostileCase{Box::Rate, "NaN", false, "Percent must be numeric"}));

// Rates and dates at their limits still give amounts a plan can hold: an
// actual-dollar amount far in the past at a high rate is refused at Save
// instead of reaching the table as infinity.
TEST_F(HostileInput, AmountsTooLargeInTodaysDollarsAreRefusedAtSave) {
    addEvent("Existing");
    const FinancialEvents before = doc.events;
    auto e = filledEditor();
    // The earliest start allowed, about 115 years before the 1/1/2015 base of the dollar
    // conversion.
    e->setStartText("1/2/1900");
    e->commitStart();
    // Each box passes on its own: 1e12 is at the amount limit and 100 at the rate limit.
    // Converting back to today's dollars multiplies by 2 to the power of about 115, near 4e46,
    // past the largest float (about 3.4e38) the table's amounts are compared as, so only Save's
    // check of the whole event catches it.
    e->selectActualDollars();
    e->setRateText("100");
    ASSERT_TRUE(e->commitRate());
    e->setAmountText(AmountBox::Generic, "1,000,000,000,000");
    ASSERT_TRUE(e->commitAmount(AmountBox::Generic));
    const EditorOutcome out = e->OKButton_Click();
    // No box refused, yet Save stops with a plain notice and the editor stays open.
    EXPECT_FALSE(out.refusal);
    EXPECT_FALSE(out.closeEditor);
    EXPECT_EQ(ui.lastText(),
              "The amounts of this event are too large to store.  Enter smaller amounts, a nearer start "
              "date or a lower inflation rate.");
    test::expectSameEvents(doc.events, before);
}

// ---------------------------------------------------------------------------
// The plan saved and opened again keeps what the editor stored.

TEST_F(HostileInput, EditedEventsSurviveAPlanFile) {
    auto e = filledEditor();
    // Renames the filled event so both the name and a note holding a line break must survive the
    // file.
    e->setNameText("Caf\u00E9 trip");
    e->setNoteText("line one\r\nline two");
    // The today's-dollar amounts are now shown in actual dollars, the form in which they must come
    // back.
    e->selectActualDollars();
    // Stored as event 1; the Check in refusal is true when Save stored the event.
    ASSERT_TRUE(e->OKButton_Click().refusal);
    // A second new event, a single point at the retirement age, stored as event 2.
    auto once = openEditor(0);
    once->setNameText("Bonus");
    once->selectStartMode(kStartRetirementAge);
    once->setAmountText(AmountBox::Generic, "25000");
    ASSERT_TRUE(once->OKButton_Click().refusal);
    // Set on the table after Save, so the file must carry the off flag as well.
    doc.events.evOff[2] = true;

    PlanDocument target;
    ASSERT_TRUE(test::reopenThroughPlanFile(doc, target));
    test::expectSameEvents(doc.events, target.events, 1);
    const FinancialEvents& b = target.events;
    EXPECT_EQ(b.evNote[1], "line one\r\nline two");
    EXPECT_TRUE(b.evOff[2]);
    // A one-time event at the retirement age keeps the special date at both ends through the file.
    EXPECT_EQ(b.evStart[2], kRetirementAgeDate);
    EXPECT_EQ(b.evEnd[2], kRetirementAgeDate);

    // Opened in the editor of the reopened plan, the event shows what was entered.
    doc = target;
    auto reopened = openEditor(1);
    EXPECT_EQ(reopened->form().nameTxt, "Caf\u00E9 trip");
    EXPECT_TRUE(reopened->form().actualDollars);
    // The amounts were shown in actual dollars of 2016 at the event's 4% when saved.
    EXPECT_EQ(reopened->form().amount(AmountBox::Generic), "-1,040");
    EXPECT_EQ(reopened->form().amount(AmountBox::TaxFree), "416");
}

}  // namespace
}  // namespace kv
