// Hostile entries typed into every box of the event editor's window: the box
// names its trouble, shows its last accepted value again and takes the focus
// back, and neither a click on Save nor Enter stores anything.

#include "editor_window_fixture.h"

namespace kv {
namespace {

// The usual refusal for a start or end box whose entry reads neither as a year nor as a date. The
// empty entry, "NaN" and full-width digits all get this message.
const std::string kNotADate = "Year must be numeric or date must be entered as mm/dd/yy or mm-dd-yy";

// Sets the state of the event before the hostile entry. StartByAge sets Combo2 to a fixed age,
// EndByYears sets Combo3 to a number of years, and FixedRate sets Combo1 to a fixed rate and types
// a rate.
enum class Mode { AsShown, StartByAge, EndByYears, FixedRate };

struct BoxCase {
    // The object name of the line edit that box() looks up.
    const char* box;
    Mode mode;
    std::string entry;
    std::string message;  // "" for a refusal without a box
};

// Gives each case a readable name in test output. The entry is cut to 30 characters so that the
// 300-digit entries stay short.
std::ostream& operator<<(std::ostream& os, const BoxCase& c) {
    return os << c.box << " \"" << c.entry.substr(0, 30) << "\"";
}

// The fixture is also the base of HostileText, which reuses openFilledEvent without a parameter.
class HostileBox : public test::EditorWindowFixture, public ::testing::WithParamInterface<BoxCase> {
protected:
    // A new period event with every box holding an accepted value, as typed.
    void openFilledEvent(Mode mode) {
        // Stores and lists one event first. The duplicate-name case and the count of 1 before Yes
        // and 2 after it rely on this event.
        addEvent("Existing");
        host.listEvents(doc.events);
        // Index 0 opens the editor on a new event.
        openOn(0);
        enter("nameTxt", "Trip");
        click("periodOption");
        enter("startYearTxt", "1/1/2016");
        enter("endYearTxt", "1/1/2020");
        // Specific categories are chosen so that the tax-deferred, taxable and tax-free boxes take
        // typing.
        click("optionSpec");
        enter("genAmountTxt", "-1000");
        enter("defAmountTxt", "-200");
        enter("taxAmountTxt", "300");
        enter("freeAmountTxt", "400");
        // A rate is typed only after Combo1 holds a fixed rate.
        if (mode == Mode::FixedRate) {
            choose("Combo1", kFixedRate);
            enter("rateTxt", "4");
        }
        if (mode == Mode::StartByAge) choose("Combo2", kStartFixedAge);
        if (mode == Mode::EndByYears) choose("Combo3", kEndNumberOfYears);
        // Forgets any prompts raised while filling, so the tests count only their own.
        prompter.clear();
    }
};

TEST_P(HostileBox, IsRefusedOnLeavingAndStopsSave) {
    const BoxCase& c = GetParam();
    openFilledEvent(c.mode);
    // A copy of the events table, compared field by field after each refusal.
    const FinancialEvents before = doc.events;
    QLineEdit* b = box(c.box);
    // An age or a number of years gives way to the date it stood for.
    const std::string kept = c.mode == Mode::StartByAge  ? shortDateText(form().startDate)
                             : c.mode == Mode::EndByYears ? shortDateText(form().endDate)
                                                          : b->text().toStdString();

    // One box with the message (none for an age that is no number), titled
    // with the product name.
    const auto expectOneMessage = [&] {
        ASSERT_EQ(prompter.asked().size(), c.message.empty() ? 0u : 1u);
        if (c.message.empty()) return;
        EXPECT_EQ(prompter.lastText(), c.message);
        // Box refusals carry an empty title, while the name and note refusals in HostileText are
        // titled "Event".
        EXPECT_EQ(prompter.lastTitle(), "");
        EXPECT_EQ(prompter.asked().back().icon, PromptIcon::Exclamation);
    };

    // Leaving the box.
    enter(b, c.entry);
    expectOneMessage();
    EXPECT_EQ(b->text().toStdString(), kept);
    // The refusal puts the focus back in the box, so the user cannot move on with a bad entry.
    EXPECT_TRUE(b->hasFocus()) << "the focus comes back to the box";

    // Typed again and Save clicked at once: the box refuses as it is left,
    // and the click does not save the previous value behind the user's back.
    prompter.clear();
    // The age or years mode is chosen again before typing, so the entry is read in that mode once
    // more.
    if (c.mode == Mode::StartByAge) choose("Combo2", kStartFixedAge);
    if (c.mode == Mode::EndByYears) choose("Combo3", kEndNumberOfYears);
    enter(b, c.entry, true);
    click("OKButton");
    expectOneMessage();
    EXPECT_TRUE(dialog->isVisible());
    // The event table is unchanged, and the host sees no change.
    test::expectSameEvents(doc.events, before);
    EXPECT_TRUE(host.changes.empty());

    // And with Enter, which presses Save without leaving the box.
    prompter.clear();
    if (c.mode == Mode::StartByAge) choose("Combo2", kStartFixedAge);
    if (c.mode == Mode::EndByYears) choose("Combo3", kEndNumberOfYears);
    enter(b, c.entry, true);
    // Asserted, because without Save as the default button the Return key would press nothing and
    // the round would prove nothing.
    ASSERT_TRUE(find<QPushButton>("OKButton")->isDefault());
    QTest::keyClick(b, Qt::Key_Return);
    expectOneMessage();
    EXPECT_TRUE(dialog->isVisible());
    // Even when Enter is used instead of leaving the box, the box shows its last accepted value
    // again.
    EXPECT_EQ(b->text().toStdString(), kept);
    test::expectSameEvents(doc.events, before);
    EXPECT_TRUE(host.changes.empty());
    // No plan is marked unsolved, since nothing was stored.
    EXPECT_EQ(host.unsolved, 0);
}

// Both range messages share the lower bound 1/2/1900. So "12/31/1899" lies one day below the
// range, and "1e300" or 300 nines parse as numbers but fall above it.
const std::string kStartRange = "Start Date must lie between 1/2/1900 and 12/31/9999";
const std::string kEndRange = "End Date must lie between 1/2/1900 and 12/31/9999";

// "NaN" gets the not-a-date message in a date box but "must be numeric" in an amount box. "-1e13"
// gets the "cannot exceed" message, so the limit applies to the size of the amount as well as to
// its sign. "1,000,000,000,001" is read with its commas and exceeds the limit by 1.
INSTANTIATE_TEST_SUITE_P(
    EveryBox, HostileBox,
    ::testing::Values(
        BoxCase{"startYearTxt", Mode::AsShown, "", kNotADate},
        BoxCase{"startYearTxt", Mode::AsShown, "next spring", kNotADate},
        BoxCase{"startYearTxt", Mode::AsShown, "-5", "Year cannot be negative"},
        BoxCase{"startYearTxt", Mode::AsShown, "1e300", kStartRange},
        BoxCase{"startYearTxt", Mode::AsShown, std::string(300, '9'), kStartRange},
        BoxCase{"startYearTxt", Mode::AsShown, "NaN", kNotADate},
        BoxCase{"startYearTxt", Mode::AsShown, "12/31/1899", kStartRange},
        BoxCase{"startYearTxt", Mode::AsShown, "\uFF12\uFF10\uFF12\uFF10", kNotADate},
        BoxCase{"startYearTxt", Mode::StartByAge, "forty", ""},
        BoxCase{"startYearTxt", Mode::StartByAge, "1e300", kStartRange},
        BoxCase{"endYearTxt", Mode::AsShown, "soon", kNotADate},
        BoxCase{"endYearTxt", Mode::AsShown, "99999", kEndRange},
        BoxCase{"endYearTxt", Mode::EndByYears, "ten", ""},
        BoxCase{"rateTxt", Mode::FixedRate, "high", "Percent must be numeric"},
        BoxCase{"rateTxt", Mode::FixedRate, "NaN", "Percent must be numeric"},
        BoxCase{"rateTxt", Mode::FixedRate, "1e300", "Event inflation rate cannot exceed 100"},
        BoxCase{"rateTxt", Mode::FixedRate, "-100", "Event inflation rate cannot be less than -99"},
        BoxCase{"genAmountTxt", Mode::AsShown, "lots", "Amount must be numeric"},
        BoxCase{"genAmountTxt", Mode::AsShown, "NaN", "Amount must be numeric"},
        BoxCase{"genAmountTxt", Mode::AsShown, "Infinity", "Amount must be numeric"},
        BoxCase{"genAmountTxt", Mode::AsShown, "1e300", "Generic amount cannot exceed 1,000,000,000,000"},
        BoxCase{"defAmountTxt", Mode::AsShown, "$500", "Amount must be numeric"},
        BoxCase{"defAmountTxt", Mode::AsShown, std::string(300, '9'),
                "Tax-deferred amount cannot exceed 1,000,000,000,000"},
        BoxCase{"taxAmountTxt", Mode::AsShown, "12abc", "Amount must be numeric"},
        BoxCase{"taxAmountTxt", Mode::AsShown, "1,000,000,000,001", "Taxable amount cannot exceed 1,000,000,000,000"},
        BoxCase{"freeAmountTxt", Mode::AsShown, "-1e13", "Tax-free amount cannot exceed 1,000,000,000,000"}));

// The name and the note are checked when Save reads them.
struct TextCase {
    // True puts the entry into the note box with a valid name. False puts it into the name box.
    bool note;
    std::string entry;
    std::string message;
};

// An empty subclass lets TEST_F call openFilledEvent with no parameter.
class HostileText : public HostileBox {};

TEST_F(HostileText, NameAndNoteAreRefusedAtSaveUnderTheEventTitle) {
    const TextCase cases[] = {
        {false, "", "This event must have a name."},
        {false, "     ", "This event must have a name."},
        {false, "Tab\there", "The event name cannot hold tabs, line breaks or control characters."},
        {false, "\u540D\u524D", "The event name holds characters that a plan file cannot store."},
        {false, "Coffee \u2615", "The event name holds characters that a plan file cannot store."},
        {false, "Existing", "You already have an event by this name.  New event names must be unique."},
        {true, std::string(300, 'x'), "The note cannot be longer than 200 characters."},
        {true, "\U0001F600", "The note holds characters that a plan file cannot store."},
    };
    // One opening serves every case, because each refusal leaves the editor open for the next
    // case.
    openFilledEvent(Mode::AsShown);
    const FinancialEvents before = doc.events;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.entry.substr(0, 20));
        prompter.clear();
        if (c.note) {
            // The previous case may have left a bad name in the box, so a valid name is typed
            // first.
            enter("nameTxt", "Trip");
            auto* note = find<QPlainTextEdit>("noteTxt");
            note->setFocus(Qt::TabFocusReason);
            // Selecting all before inserting replaces the note left by an earlier case.
            note->selectAll();
            note->insertPlainText(QString::fromStdString(c.entry));
        } else {
            enter("nameTxt", c.entry);
            // The name box takes the hostile text without complaint. The refusal comes only when
            // Save reads it.
            EXPECT_EQ(text("nameTxt"), c.entry) << "the box holds what was typed";
        }
        click("OKButton");
        ASSERT_EQ(prompter.asked().size(), 1u);
        EXPECT_EQ(prompter.lastText(), c.message);
        EXPECT_EQ(prompter.lastTitle(), "Event");
        EXPECT_TRUE(dialog->isVisible());
        // Focus goes back to the name box only for name refusals. The note cases do not check
        // focus.
        if (!c.note) {
            EXPECT_TRUE(box("nameTxt")->hasFocus());
        }
        test::expectSameEvents(doc.events, before);
        EXPECT_TRUE(host.changes.empty());
        // The note is cleared so that the next name case is not refused for the note instead.
        if (c.note) find<QPlainTextEdit>("noteTxt")->clear();
    }
    // A name pasted at 300 characters keeps the 30 the box holds.
    enter("nameTxt", std::string(300, 'n'));
    EXPECT_EQ(text("nameTxt"), std::string(30, 'n'));
}

TEST_F(HostileText, AStartAfterTheEndAsksBeforeSaving) {
    openFilledEvent(Mode::AsShown);
    // A start in 2030 lies after the end date 1/1/2020 set by openFilledEvent.
    enter("startYearTxt", "2030");
    click("OKButton");
    EXPECT_EQ(prompter.lastText(),
              "Warning:  The End Date is earlier than the Start Date.  When this is true, the event will not occur.  "
              "Continue saving event?");
    EXPECT_EQ(prompter.lastTitle(), "Event");
    // A Yes/No question with no icon. No answer is pushed, and the editor stays open with the
    // focus on Combo2, as after No.
    EXPECT_EQ(prompter.asked().back().buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompter.asked().back().icon, PromptIcon::None);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(find<QComboBox>("Combo2")->hasFocus()) << "No sends the focus to the start mode list";
    // The one event is "Existing", so nothing was stored yet.
    EXPECT_EQ(doc.events.eventCount, 1);

    // After Yes, the same Save goes through and the event count becomes 2.
    prompter.push(PromptAnswer::Yes);
    click("OKButton");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(doc.events.eventCount, 2);
}

}  // namespace
}  // namespace kv
