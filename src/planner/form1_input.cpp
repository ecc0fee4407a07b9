// The input boxes of the Planner: their change handling (a change marks the
// plan unsolved; a box with a spin moves its spin), the spins themselves, and
// leaving a box, which checks the entry and commits it to the plan.

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cfloat>
#include <cmath>

#include "engine/engine.h"
#include "engine/money_rules.h"
#include "engine/rebasing.h"
#include "model/format.h"
#include "model/settings_store.h"
#include "planner/box_rules.h"
#include "planner/form1.h"
#include "platform/prompter.h"

namespace kv {

namespace {

// What a box's text reads as: a number (empty counts as 0), no number, or a
// number beyond what a float holds.
enum class BoxNumber { Number, NotNumeric, TooLarge };

// Empty or spaces-only text reads as 0, so an emptied box counts as zero. Text that parseNumber
// rejects is NotNumeric. A parsed value whose magnitude exceeds FLT_MAX (about 3.4e38) is
// TooLarge.
BoxNumber readBoxNumber(const QLineEdit* box, double& out) {
    const std::string text = box->text().toStdString();
    bool blank = true;
    // Only the space character counts as blank; a tab makes the text non-blank, and the text then
    // goes to parseNumber.
    for (char c : text) {
        if (c != ' ') blank = false;
    }
    if (blank) {
        out = 0;
        return BoxNumber::Number;
    }
    if (!parseNumber(text, out)) return BoxNumber::NotNumeric;
    return std::fabs(out) <= FLT_MAX ? BoxNumber::Number : BoxNumber::TooLarge;
}

// A box's text as a number within what a float holds.
bool boxNumber(const QLineEdit* box, double& out) { return readBoxNumber(box, out) == BoxNumber::Number; }

// Holds the messages onBoxLeave shows for one dollar box. The negative message is used only when
// refusesNegative is set, so rows that accept negatives leave it empty.
struct MoneyBoxRule {
    BoxId id;
    bool refusesNegative;
    const char* notNumeric;
    const char* negative;
};

// Every box listed here takes the money branch of onBoxLeave. The contribution rows and the
// tax-split asset rows marked false accept negative amounts; the other rows refuse them.
constexpr MoneyBoxRule kMoneyRules[] = {
    {BoxId::goalNWTxt, true, "Assets must be numeric", "Assets cannot be negative"},
    {BoxId::TDContribTxt, false, "Contribution must be numeric", ""},
    {BoxId::TContribTxt, false, "Contribution must be numeric", ""},
    {BoxId::TFContribTxt, false, "Contribution must be numeric", ""},
    {BoxId::TDAssetsTxt, false, "Assets must be numeric", ""},
    {BoxId::TAssetsTxt, false, "Assets must be numeric", ""},
    {BoxId::TFAssetsTxt, false, "Assets must be numeric", ""},
    {BoxId::goalIncomeTxt, true, "Income must be numeric", "Income cannot be negative"},
    {BoxId::postAdjIncomeTxt, true, "Income must be numeric", "Income cannot be negative"},
    {BoxId::endAssetsTxt, true, "Asset value must be numeric", "Asset value cannot be negative"},
    {BoxId::SSIncomeTxt, true, "Social Security income must be numeric",
     "Social Security income cannot be negative"},
    {BoxId::rothContribTxt, true, "Roth Contributions must be numeric",
     "Roth Contributions cannot be negative"},
};

// Searches the table in order. A nullptr result tells onBoxLeave that the box is not a money box,
// so it falls through to the spin handling.
const MoneyBoxRule* moneyRule(BoxId id) {
    for (const MoneyBoxRule& r : kMoneyRules) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

}  // namespace

// Sets the design state with the checkboxes' signals blocked, so their Click handling does not run
// yet. It then wires every box, spin and switch.
void Form1::connectBoxes() {
    // The form's design state: both halves of the panel on, Assets at
    // Retirement an output, Consume Assets, Joint, today's dollars.
    {
        const QSignalBlocker b1(PreToggle_);
        const QSignalBlocker b2(postToggle_);
        PreToggle_->setChecked(true);
        postToggle_->setChecked(true);
        box(BoxId::goalNWTxt)->setEnabled(false);
        labels_[static_cast<int>(BoxId::goalNWTxt)]->setEnabled(false);
    }
    // Each box gets this form as its event filter. nameTxt gets no change handler, so editing the
    // name never marks the plan unsolved.
    for (int i = 0; i < kBoxCount; ++i) {
        const BoxId id = static_cast<BoxId>(i);
        QLineEdit* b = boxes_[i];
        b->installEventFilter(this);
        if (id != BoxId::nameTxt) {
            connect(b, &QLineEdit::textChanged, this, [this, id] { onBoxChange(id); });
        }
        if (QScrollBar* s = spins_[i]) {
            // ClickFocus keeps the spins out of the Tab order; they take focus only from a click.
            s->setFocusPolicy(Qt::ClickFocus);
            s->installEventFilter(this);
            connect(s, &QScrollBar::valueChanged, this, [this, id](int v) { onSpinMoved(id, v); });
        }
    }
    // toggled fires on a programmatic setChecked too. For that reason showSwitches and the dollar
    // handlers set these switches under QSignalBlocker.
    connect(PreToggle_, &QCheckBox::toggled, this, [this] { PreToggle_Click(); });
    connect(postToggle_, &QCheckBox::toggled, this, [this] { postToggle_Click(); });
    connect(slaveDistribChk_, &QCheckBox::toggled, this, [this] { slaveDistribChk_Click(); });
    connect(Check1_, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    // A radio button emits toggled both when it turns off and when it turns on. Only the button
    // turned on runs its handler, so a change within the group runs one handler.
    connect(OptionConsume_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optionConsume_click();
    });
    connect(OptionPreserve_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optionPreserve_Click();
    });
    for (QRadioButton* r : {OptionSingle_, OptionJoint_, OptionHoH_}) {
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) filingStatus_Click();
        });
    }
    // Choosing a dollar option runs its switch; choosing the one already in
    // force again (a click that changes nothing) recalculates the plan.
    for (QRadioButton* option : {OptionTodayDollars_, OptionFutureDollars_}) {
        // Pressing the other option: pressed clears dollarToggled_, toggled(true) sets it and runs
        // the switch, and clicked sees the flag and skips. Pressing the option already checked: no
        // toggled arrives, so clicked runs the handler, which finds its mode already in force and
        // only recalculates.
        const bool today = option == OptionTodayDollars_;
        auto run = [this, today] { today ? optionTodayDollars_Click() : optionFutureDollars_Click(); };
        connect(option, &QRadioButton::pressed, this, [this] { dollarToggled_ = false; });
        connect(option, &QRadioButton::toggled, this, [this, run](bool on) {
            if (!on) return;
            dollarToggled_ = true;
            run();
        });
        connect(option, &QRadioButton::clicked, this, [this, run] {
            if (!dollarToggled_) run();
            dollarToggled_ = false;
        });
    }
    connect(probChk_, &QCheckBox::toggled, this, [this] { probChk_Click(); });
}

// ---------------------------------------------------------------------------
// Change handling

void Form1::onBoxChange(BoxId id) {
    // The engine and the plan files read these two boxes' texts.
    if (id == BoxId::inflationTxt) doc_.controls.inflationText = box(id)->text().toStdString();
    // These stored texts follow every edit, so lifeExpectancyShown reads what the box shows even
    // before the box is left.
    if (id == BoxId::deathTxt) doc_.controls.deathText = box(id)->text().toStdString();
    // A box without a spin always counts as changed. A box with a spin counts as changed only when
    // its text is a number inside the spin's range.
    const bool changed = spin(id) == nullptr || spinTxtChange(id);
    // Showing a plan changes none of its values; initFields marks the state itself.
    if (changed && !showingPlan_) setCalc(-1);
}

// The spin works in tenths: the text "6.5" gives 65, which is compared with the spin's bounds and
// stored as -65. Blank text reads as 0. Signals stay blocked while the bar moves, so onSpinMoved
// does not rewrite the box being typed in.
bool Form1::spinTxtChange(BoxId id) {
    double number = 0;
    if (!boxNumber(box(id), number)) return false;
    const float p = static_cast<float>(10.0 * number);
    const SpinInfo& s = boxInfo(id).spin;
    // Out of range: neither the spin moves nor the plan turns unsolved.
    if (p < s.lower || p > s.upper) return false;
    const QSignalBlocker block(spin(id));
    spin(id)->setValue(-static_cast<int>(roundHalfEven(p)));  // held negated
    return true;
}

// A bar value of -65 shows as 6.5. Setting the text fires onBoxChange, whose spinTxtChange puts
// the same value back with signals blocked, and the plan turns unsolved.
void Form1::onSpinMoved(BoxId id, int barValue) {
    // Only a move by the user reaches here: the program sets spins with their
    // signals blocked, so the box keeps the text as typed.
    setBoxText(id, QString::fromStdString(formatRate(-barValue / 10.0)));
}

// val comes in as the plan's current value and goes out as the accepted entry. A refused entry
// leaves val unchanged and puts val's text back in the box. The bounds are the spin's tenths
// divided by 10, so a spin upper bound of 1000 allows at most 100.
bool Form1::spinTxtLostFocus(BoxId id, float& val) {
    const BoxInfo& info = boxInfo(id);
    const std::string description = info.description;
    double number = 0;
    // A number too large for a float lies beyond the range and is refused as such.
    if (readBoxNumber(box(id), number) == BoxNumber::NotNumeric) {
        sv_.prompter.tell(description + " must be numeric", PromptIcon::Exclamation);
        setBoxText(id, QString::fromStdString(formatRate(val)));
        return false;
    }
    const double upper = info.spin.upper / 10.0;
    const double lower = info.spin.lower / 10.0;
    // Clamping to the float range turns a TooLarge entry into plus or minus FLT_MAX. The range
    // check below then refuses it with the bound's message.
    const float v = static_cast<float>(std::clamp(number, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    // The entry counts as too large when either it or its float value exceeds the upper bound.
    // Only the float value is compared with the lower bound.
    if (number > upper || v > upper || v < lower) {
        const bool tooLarge = number > upper || v > upper;
        sv_.prompter.tell(description + (tooLarge ? " cannot exceed " : " cannot be less than ") +
                              numberText(tooLarge ? upper : lower),
                          PromptIcon::Exclamation);
        // The box shows the value the plan still holds, so box and plan agree.
        setBoxText(id, QString::fromStdString(formatRate(val)));
        return false;
    }
    val = v;
    setBoxText(id, QString::fromStdString(formatRate(v)));
    return true;
}

// ---------------------------------------------------------------------------
// Leaving a box

// The life expectancy as the plan holds its box's text (0 when it holds no number).
double Form1::lifeExpectancyShown() const {
    double v = 0;
    // deathText holds the text that onBoxChange last copied from the Life Expectancy box,
    // including text that onBoxLeave itself writes there.
    if (!parseNumber(doc_.controls.deathText, v)) return 0;
    return v;
}

void Form1::onBoxLeave(BoxId id) {
    // Counted on every call, including calls that return early. finishPendingEdits compares this
    // count to tell whether a focus move reached here.
    ++leaveCount_;
    Plan& p = doc_.plan;
    ProjectionState& st = e_.st;
    Prompter& msg = sv_.prompter;
    auto tell = [&msg](const std::string& text) { msg.tell(text, PromptIcon::Exclamation); };

    if (id == BoxId::nameTxt) {
        // The name is kept as a plan file can hold it, and the user is told
        // now what a save would otherwise change without a word.
        const PlanNameEntry entry = planNameEntry(box(id)->text().toStdString());
        p.planName = entry.name;
        if (!entry.message.empty()) {
            tell(entry.message);
            setBoxText(id, QString::fromStdString(entry.name));
        }
        return;
    }

    // The plan's value from before the edit is read so that a refused entry can be put back. years
    // is how far ahead the amount lies; for example, the Social Security income lies ssAge minus
    // curAge years ahead.
    if (const MoneyBoxRule* rule = moneyRule(id)) {
        // Years over which a dollar box's amount lies in the future.
        double years = 0;
        double stored = 0;
        switch (id) {
            case BoxId::goalNWTxt: stored = p.retAssets; break;
            case BoxId::TDContribTxt: stored = p.taxDefContrib; break;
            case BoxId::TContribTxt: stored = p.taxableContrib; break;
            case BoxId::TFContribTxt: stored = p.taxFreeContrib; break;
            case BoxId::TDAssetsTxt: stored = p.taxDefAssets; break;
            case BoxId::TAssetsTxt: stored = p.taxableAssets; break;
            case BoxId::TFAssetsTxt: stored = p.taxFreeAssets; break;
            case BoxId::goalIncomeTxt: stored = p.goalIncome; years = 1; break;
            case BoxId::postAdjIncomeTxt: stored = p.otherIncome; years = p.distStartAge - p.curAge; break;
            case BoxId::endAssetsTxt:
                stored = p.endAssets;
                years = p.distStartAge + p.distYears - p.curAge;
                break;
            case BoxId::SSIncomeTxt: stored = p.ssIncome; years = p.ssAge - p.curAge; break;
            case BoxId::rothContribTxt: stored = p.rothContrib; break;
            default: break;
        }
        // In future-dollar mode a dollar box shows stored times factor, where factor is inflate of
        // 1 over those years. In today's mode, or for a box of another kind, factor is 1.
        const bool dollar = boxInfo(id).kind == BoxKind::Dollar;
        const double factor = dollar && doc_.controls.futureDollarsShown ? inflate(doc_, 1.0, years) : 1.0;
        auto showStored = [&] { setBoxText(id, QString::fromStdString(formatMoney(stored * factor))); };
        double number = 0;
        const BoxNumber read = readBoxNumber(box(id), number);
        // The checks run in this order: not a number, then negative, then too large. So a negative
        // amount beyond the float range, in a box that refuses negatives, gets the negative
        // message.
        if (read == BoxNumber::NotNumeric) {
            tell(rule->notNumeric);
            showStored();
            return;
        }
        if (rule->refusesNegative && number < 0) {
            tell(rule->negative);
            showStored();
            return;
        }
        // A number, but more than the plan's fields hold: said as such.
        if (read == BoxNumber::TooLarge) {
            tell(tooLargeText(boxInfo(id).caption));
            showStored();
            return;
        }
        const float v = static_cast<float>(number);
        setBoxText(id, QString::fromStdString(formatMoney(v)));
        // Shown future dollars are turned back into today's: with a factor of 1.5, an entry of
        // 30,000 stores 20,000. A zero or non-finite factor leaves the entry as typed. Only the
        // goal income, other income, end-asset and Social Security boxes store this value; the
        // others store v.
        const double todays = factor != 0 && std::isfinite(factor) ? v / factor : v;
        switch (id) {
            case BoxId::goalNWTxt: p.retAssets = v; break;
            case BoxId::TDContribTxt: p.taxDefContrib = v; break;
            case BoxId::TContribTxt: p.taxableContrib = v; break;
            case BoxId::TFContribTxt: p.taxFreeContrib = v; break;
            case BoxId::TDAssetsTxt: p.taxDefAssets = v; break;
            case BoxId::TAssetsTxt: p.taxableAssets = v; break;
            case BoxId::TFAssetsTxt: p.taxFreeAssets = v; break;
            case BoxId::goalIncomeTxt: p.goalIncome = todays; break;
            case BoxId::postAdjIncomeTxt: p.otherIncome = todays; break;
            case BoxId::endAssetsTxt: p.endAssets = todays; break;
            case BoxId::SSIncomeTxt:
                p.ssIncome = static_cast<float>(todays);
                updateSSEvent();
                break;
            case BoxId::rothContribTxt:
                p.rothContrib = v;
                // The Roth contribution is also written to the Interview's Roth basis.
                doc_.intvw.intvwRothBasis = v;
                break;
            default: break;
        }
        return;
    }

    // A box with a spin: the range check first.
    float val = 0;
    // val starts as the plan's current value, which spinTxtLostFocus puts back in the box if the
    // entry is refused. An id with neither a money rule nor a spin case returns with nothing done.
    switch (id) {
        case BoxId::retAgeTxt: val = static_cast<float>(p.curAge + p.yearsToRet); break;
        case BoxId::preROITxt: val = static_cast<float>(p.preROI); break;
        case BoxId::postROITxt: val = static_cast<float>(p.postROI); break;
        case BoxId::distStartTxt: val = static_cast<float>(p.distStartAge); break;
        case BoxId::deathTxt: val = static_cast<float>(p.distStartAge + p.distYears); break;
        // fedTaxRate holds the combined rate, so the box shows only the federal part: fedTaxRate
        // 25 with stateTaxRate 5 shows as 20.
        case BoxId::preTaxRateTxt: val = p.fedTaxRate - p.stateTaxRate; break;
        case BoxId::postTaxRateTxt: val = p.stateTaxRate; break;
        case BoxId::SSAgeTxt: val = p.ssAge; break;
        case BoxId::inflationTxt: val = doc_.controls.futureDollarsShown ? p.baseInflation : p.inflation; break;
        default: return;
    }
    if (!spinTxtLostFocus(id, val)) {
        // The distribution start's schedule alignment is recomputed whatever happened.
        if (id == BoxId::distStartTxt) calcScheduleAlignment(e_);
        return;
    }

    switch (id) {
        case BoxId::retAgeTxt: {
            float a = val;
            // An age below the current age is raised to the current age. The message appears only
            // when the gap exceeds 0.01, so an entry of 39.995 with curAge 40 becomes 40 without a
            // word.
            if (a < p.curAge) {
                if (p.curAge - a > 0.01f) tell("Retirement Age cannot be less than your current age");
                a = p.curAge;
            }
            // The distribution start follows the retirement age when it would lie before it, or
            // when distAtRet is 1. distYears is then rebuilt from the life expectancy shown.
            if (static_cast<float>(p.distStartAge) < a || p.distAtRet == 1) {
                p.distStartAge = a;
                p.distYears = lifeExpectancyShown() - p.distStartAge;
                setBoxText(BoxId::distStartTxt, QString::fromStdString(formatRate(p.distStartAge)));
            }
            // A life expectancy at or below the new age is raised to age plus 1, so retiring at 80
            // with a life expectancy of 79 gives 81. Writing deathTxt updates deathText through
            // onBoxChange, and distYears is set to match.
            if (lifeExpectancyShown() <= a) {
                setBoxText(BoxId::deathTxt, QString::fromStdString(formatRate(a + 1.0)));
                p.distYears = a + 1.0 - p.distStartAge;
            }
            if (a > 70.5f && p.taxDefContrib > 0) {
                tell(std::string("Warning:  The IRS does not allow you to make contributions to "
                                 "tax-deferred savings plans after age 70.5, however ") +
                     kAppName +
                     " is allowing you to set your Retirement Age beyond that, and will make the "
                     "specified contributions.");
            }
            // yearsToRet comes from the clamped age, so curAge plus yearsToRet reproduces the box.
            p.yearsToRet = a - p.curAge;
            setBoxText(id, QString::fromStdString(formatRate(a)));
            break;
        }
        case BoxId::distStartTxt: {
            float d = val;
            const float r = static_cast<float>(p.curAge + p.yearsToRet);
            // Uses the same 0.01 tolerance as the retirement age: a small shortfall is raised
            // without a message.
            if (r > d) {
                if (r - d > 0.01f) tell("Distribution Start Age cannot be less than Retirement Age");
                d = r;
            }
            if (d > 70.5f && d > p.curAge && p.taxDefAssets + p.taxDefContrib > 0) {
                tell(std::string("Warning:  Your distributions will include tax-deferred assets.  The "
                                 "IRS requires that you begin taking distributions from tax-deferred "
                                 "savings the year after you turn 70.5.  ") +
                     kAppName +
                     " is allowing you to set your Distribution Start Age above the age restriction "
                     "but will subtract estimated penalties from tax deferred assets for years in "
                     "which you are over 70.5 and do not take distributions.");
            }
            // The life expectancy is raised before distYears is computed below, and that
            // computation reads the raised text. A start of 75 with a life expectancy of 74 gives
            // 76 and distYears 1.
            if (lifeExpectancyShown() <= d) {
                setBoxText(BoxId::deathTxt, QString::fromStdString(formatRate(d + 1.0)));
            }
            p.distStartAge = d;
            setBoxText(id, QString::fromStdString(formatRate(d)));
            p.distYears = lifeExpectancyShown() - d;
            calcScheduleAlignment(e_);
            break;
        }
        case BoxId::deathTxt: {
            // Below the retirement age, the entry falls back to the life expectancy the plan held.
            // Below the distribution start, it becomes that start, which makes distYears 0.
            double e = val;
            if (static_cast<float>(p.curAge + p.yearsToRet) > e) {
                tell("Life Expectancy cannot be less than Retirement Age");
                e = p.distStartAge + p.distYears;
            }
            if (static_cast<float>(p.distStartAge) > e) {
                tell("Life Expectancy cannot be less than Distribution Start Age");
                e = p.distStartAge;
            }
            p.distYears = e - p.distStartAge;
            setBoxText(id, QString::fromStdString(formatRate(e)));
            break;
        }
        // Each growth factor follows its rate: 7 gives 1.07.
        case BoxId::preROITxt:
            p.preROI = val;
            st.preGrowth = 1.0 + val / 100.0;
            setBoxText(id, QString::fromStdString(formatRate(p.preROI)));
            break;
        case BoxId::postROITxt:
            p.postROI = val;
            st.postGrowth = 1.0 + val / 100.0;
            setBoxText(id, QString::fromStdString(formatRate(p.postROI)));
            break;
        case BoxId::preTaxRateTxt:
            setBoxText(id, QString::fromStdString(formatRate(val)));
            // The entry is the federal part: stateTaxRate 5 with an entry of 20 gives fedTaxRate
            // 25.
            p.fedTaxRate = p.stateTaxRate + val;
            break;
        case BoxId::postTaxRateTxt:
            // The federal part is kept while the state part changes: fedTaxRate 25 and
            // stateTaxRate 5 with an entry of 6 give fedTaxRate 26.
            p.fedTaxRate = (p.fedTaxRate - p.stateTaxRate) + val;
            p.stateTaxRate = val;
            setBoxText(id, QString::fromStdString(formatRate(val)));
            break;
        case BoxId::SSAgeTxt:
            // Ages under 62 or over 70 draw a warning but are still stored.
            if (val < 62) {
                tell("The minimum age to begin receiving social security payments is 62.  Only set "
                     "this field less than 62 if you are entitled to social security under special "
                     "circumstances.");
            }
            if (val > 70) {
                tell("It is not advisable to set your social security age above 70.  There is no "
                     "advantage to starting social security after age 70 since the maximum benefit "
                     "does not increase beyond this age.");
            }
            p.ssAge = val;
            setBoxText(id, QString::fromStdString(formatRate(val)));
            updateSSEvent();
            break;
        case BoxId::inflationTxt:
            // Future-dollar events are reinflated from the old base rate to the new one only once
            // the display is ready. This runs before baseInflation is overwritten below, since
            // that field supplies the old rate.
            if (displayReady_) reinflateFutureDollarEvents(doc_, p.baseInflation, val);
            // In future-dollar mode the projection keeps inflation at 0 and the deflator at 1, and
            // only baseInflation takes the entry. In today's mode an entry of 3 gives a deflator
            // of 1/1.03, about 0.971.
            if (!doc_.controls.futureDollarsShown) {
                p.inflation = val;
                st.deflator = static_cast<float>(1.0 / (1.0 + val / 100.0));
            }
            p.baseInflation = val;
            setBoxText(id, QString::fromStdString(formatRate(val)));
            break;
        default: break;
    }
}

}  // namespace kv
