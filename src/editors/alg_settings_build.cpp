// The controls of the Algorithm Settings dialog: the command buttons along the
// top, five frames on the left and three on the right, each control with its
// objectName, caption and tool tip.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "editors/alg_settings_optimizer.h"
#include "editors/alg_settings_window.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// Turns an enum value or an int into an index for the dialog's control arrays.
std::size_t at(auto e) { return static_cast<std::size_t>(e); }

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The frame has no parent yet; it gets one when its caller adds it to the dialog's layouts.
QGroupBox* frame(const char* name, const char* caption) {
    auto* f = new QGroupBox(text(caption));
    f->setObjectName(name);
    return f;
}

// The frames' captions are bold; what they hold is not.
void boldCaptions(const std::vector<QGroupBox*>& frames) {
    // Setting bold on a frame would pass down to its children through font propagation, so each
    // descendant is then given a non-bold font explicitly. This only reaches widgets that already
    // exist, so it must run after the frames are filled.
    for (QGroupBox* f : frames) {
        QFont bold = f->font();
        bold.setBold(true);
        f->setFont(bold);
        // findChildren searches recursively, so it also reaches boxes and bars nested inside
        // pair() cells.
        for (QWidget* w : f->findChildren<QWidget*>()) {
            QFont plain = w->font();
            plain.setBold(false);
            w->setFont(plain);
        }
    }
}

// A box and its spin bar side by side, as one cell of a grid.
QWidget* pair(QWidget* box, QWidget* bar) {
    // A zero-margin holder with one pixel between box and bar; the trailing stretch keeps the pair
    // at the left of its cell.
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(box);
    // The bar is as high as its box: two arrows beside the value.
    bar->setFixedSize(bar->sizeHint().width(), box->sizeHint().height());
    row->addWidget(bar);
    row->addStretch();
    return w;
}

}  // namespace

// The width is the pixel width of `chars` eights plus 12 pixels; for example, 3 gives room for
// three digit widths. The box is stored in boxes_ under its enum, and the dialog filters its
// events.
QLineEdit* AlgSettings::makeBox(AlgBox box, const char* tip, int chars) {
    auto* b = new QLineEdit;
    b->setObjectName(boxName(box));
    if (tip != nullptr) b->setToolTip(text(tip));
    // Value boxes show their text in blue (grey while disabled).
    QPalette pal = b->palette();
    // Only the Active and Inactive colour groups are changed; the Disabled group keeps the
    // palette's own text colour.
    pal.setColor(QPalette::Active, QPalette::Text, QColor(0, 0, 255));
    pal.setColor(QPalette::Inactive, QPalette::Text, QColor(0, 0, 255));
    b->setPalette(pal);
    const QFontMetrics fm(b->font());
    b->setFixedWidth(fm.horizontalAdvance(QString(chars, QLatin1Char('8'))) + 12);
    // The three money boxes also go through fitMoneyBox after the width is fixed, so that call has
    // the last word on their sizing.
    if (box == AlgBox::k401Txt || box == AlgBox::realityTxt || box == AlgBox::amtTxt) fitMoneyBox(b);
    b->setAlignment(Qt::AlignRight);
    // The dialog sees this box's events before the box does.
    b->installEventFilter(this);
    boxes_[at(box)] = b;
    return b;
}

QScrollBar* AlgSettings::makeBar(AlgBar bar, const char* tip, int pageStep) {
    auto* s = new QScrollBar(Qt::Vertical);
    s->setObjectName(barName(bar));
    if (tip != nullptr) s->setToolTip(text(tip));
    const BarRange r = barRange(bar);
    // The range comes from barRange for this bar. The step is 1 and the page step is the caller's,
    // which is 10 in every call here.
    s->setRange(r.lowest, r.highest);
    s->setSingleStep(1);
    s->setPageStep(pageStep);
    // The up arrow raises the value.
    s->setInvertedAppearance(true);
    s->setInvertedControls(false);
    // A bar takes the focus when clicked, so that leaving it can check its box.
    s->setFocusPolicy(Qt::StrongFocus);
    s->installEventFilter(this);
    bars_[at(bar)] = s;
    return s;
}

// Unlike boxes, bars and lists, check boxes get no event filter. They are stored in checks_ under
// their enum.
QCheckBox* AlgSettings::makeCheck(AlgCheck check, const QString& caption, const char* tip) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(checkName(check));
    if (tip != nullptr) c->setToolTip(text(tip));
    checks_[at(check)] = c;
    return c;
}

QComboBox* AlgSettings::makeList(AlgList list, const char* tip) {
    auto* c = new QComboBox;
    c->setObjectName(listName(list));
    if (tip != nullptr) c->setToolTip(text(tip));
    // A fixed pick list; its width is set from its contents when it is first shown.
    c->setEditable(false);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    c->installEventFilter(this);
    lists_[at(list)] = c;
    return c;
}

// Option buttons are not stored here; each caller keeps the pointer and adds it to a button group.
QRadioButton* AlgSettings::makeOption(const char* name, const QString& caption, const char* tip) {
    auto* o = new QRadioButton(caption);
    o->setObjectName(name);
    if (tip != nullptr) o->setToolTip(text(tip));
    return o;
}

QLabel* AlgSettings::makeLabel(const char* name, const QString& caption) {
    auto* l = new QLabel(caption);
    l->setObjectName(name);
    return l;
}

// ---------------------------------------------------------------------------

QGroupBox* AlgSettings::buildReportFrame() {
    QGroupBox* f = frame("reportFrame", "Report Formatting");
    auto* g = new QGridLayout(f);
    // The check spans all five columns of row 0. Row 1 holds the Mo label, the month box, the Day
    // label and the day box, and column 4 takes the spare width.
    g->addWidget(makeCheck(AlgCheck::calendarChk, text("Align schedules to calendar years"),
                           "Align first schedule with start of calendar year rather than Plan Date"),
                 0, 0, 1, 5);
    QLineEdit* month = makeBox(AlgBox::moTxt, "Month to begin calendar year", 3);
    QLineEdit* day = makeBox(AlgBox::dayTxt, "Day of month to begin calendar year", 3);
    month->setAlignment(Qt::AlignCenter);
    day->setAlignment(Qt::AlignCenter);
    g->addWidget(makeLabel("moLbl", text("Mo")), 1, 0, Qt::AlignRight);
    g->addWidget(month, 1, 1);
    g->addWidget(makeLabel("dayLbl", text("Day")), 1, 2, Qt::AlignRight);
    g->addWidget(day, 1, 3);
    g->setColumnStretch(4, 1);
    return f;
}

QGroupBox* AlgSettings::buildWithdrawFrame() {
    QGroupBox* f = frame("withdrawFrame", "Regular Tax-Deferred Withdrawals");
    auto* v = new QVBoxLayout(f);
    // Word wrap lets the long heading break across lines instead of widening the left column.
    QLabel* heading = makeLabel("floorLbl", text("Always (while over 59½) withdraw tax-deferred thru at least:"));
    heading->setWordWrap(true);
    v->addWidget(heading);
    auto* options = new QGridLayout;
    options->setContentsMargins(12, 0, 0, 0);
    // The group belongs to the frame, and its ids are 0 through kFloorOptions − 1 in creation
    // order, matching floorOptions_.
    auto* group = new QButtonGroup(f);
    for (int i = 0; i < kFloorOptions; ++i) {
        const std::string name = "option1_" + std::to_string(i);
        QRadioButton* o = makeOption(name.c_str(), QString(), nullptr);
        group->addButton(o, i);
        floorOptions_[at(i)] = o;
        // Down the first column, then the second.
        options->addWidget(o, i % 4, i / 4);
    }
    options->setColumnStretch(2, 1);
    v->addLayout(options);
    v->addWidget(makeCheck(AlgCheck::allowExemptChk, text("Allow above tax-deferred withdrawals while under 59½"),
                           "Allow tax-deferred withdrawals before 59½ to take advantage of exemption"));
    v->addWidget(makeCheck(AlgCheck::rothChk, text("Convert excess tax-deferred withdrawals to Roth IRA"),
                           "Convert excess from above withdrawals to Roth IRA"));
    v->addWidget(makeCheck(AlgCheck::leaveDefChk, text("Defer taxes until death when possible"),
                           "Leave tax-deferred assets as Leftover Assets at Death if possible"));
    return f;
}

QGroupBox* AlgSettings::buildEarly401kFrame() {
    QGroupBox* f = frame("early401kFrame", "Early 401(k) Withdrawals");
    auto* g = new QGridLayout(f);
    // The check spans all three columns. The list and the money box below share column 2, with
    // column 1 stretching.
    g->addWidget(makeCheck(AlgCheck::early401kChk, text("Allow 401(k) withdrawals between age 55 and 59½"),
                           "Enable early withdrawals from a 401(k) after age 55"),
                 0, 0, 1, 3);
    g->addWidget(makeLabel("acct401kLbl", text("Account")), 1, 0);
    g->addWidget(makeList(AlgList::Combo4,
                          "401(k), 403(b), 457(b), or other account(s) to take early withdrawals from"),
                 1, 1, 1, 2);
    g->addWidget(makeLabel("k401Lbl", text("OR:  Estimated account value at age 55  $")), 2, 0, 1, 2);
    g->addWidget(makeBox(AlgBox::k401Txt, "Value of account in today's dollars at age 55", 11), 2, 2);
    g->setColumnStretch(1, 1);
    return f;
}

QGroupBox* AlgSettings::buildDependentsFrame() {
    QGroupBox* f = frame("dependentsFrame", "Additional Dependents/Tax Rate Adjustment");
    auto* g = new QGridLayout(f);
    // autoDefault is off, so Enter in the dialog does not press this button.
    addDependentButton_ = new QPushButton(text("Add dependent..."));
    addDependentButton_->setObjectName("addDepBtn");
    addDependentButton_->setToolTip(text("Add dependent for tax calculations"));
    addDependentButton_->setAutoDefault(false);
    g->addWidget(addDependentButton_, 0, 0);
    QComboBox* dependents = makeList(AlgList::Combo1, "Select date to delete dependent");
    // The list keeps room for at least 26 characters, however short its entries are.
    dependents->setMinimumContentsLength(26);
    g->addWidget(dependents, 0, 1);
    g->addWidget(makeLabel("depLbl", text("select to delete")), 1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(makeLabel("taxAdjustLbl", text("Adjust applied post-retirement tax rates by %")));
    // The bar has no tool tip of its own and a page step of 10.
    row->addWidget(pair(makeBox(AlgBox::taxAdjustTxt,
                                "Increase or decrease annually applied post-retirement (federal only) tax "
                                "rates by a percentage",
                                7),
                        makeBar(AlgBar::VScroll3, nullptr, 10)));
    row->addStretch();
    g->addLayout(row, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
    return f;
}

QGroupBox* AlgSettings::buildRrpFrame() {
    QGroupBox* f = frame("rrpFrame", "Reality Retirement Planning (RRP)");
    auto* g = new QGridLayout(f);
    g->addWidget(makeCheck(AlgCheck::realityChk, text("Reduce income with age to reflect spending statistics"),
                           "Reduce income over time according to Dept of Labor statistics (see Help)"),
                 0, 0, 1, 2);
    g->addWidget(makeLabel("realityLbl", text("Minimum Retirement Income (today's dollars)  $")), 1, 0);
    // The money box is 11 characters wide and then passes through fitMoneyBox in makeBox.
    g->addWidget(makeBox(AlgBox::realityTxt, "Minimum Net Retirement Income to not go below when Reality Planning",
                         11),
                 1, 1);
    g->addWidget(makeLabel("realityRateLbl", text("Annual rate of income reduction  %")), 2, 0);
    g->addWidget(pair(makeBox(AlgBox::realityRateTxt,
                              "Reduce Net Retirement Income by this annual rate between age 55 and 75", 6),
                      makeBar(AlgBar::VScroll6, nullptr, 10)),
                 2, 1);
    g->setColumnStretch(2, 1);
    return f;
}

// row is advanced only after the last widget placed on a line, so two calls with the same row
// share one line.
QGroupBox* AlgSettings::buildSeppFrame() {
    QGroupBox* f = frame("seppFrame", "Early Tax-Deferred Withdrawals Using 72(t) (SEPP)");
    auto* g = new QGridLayout(f);
    int row = 0;
    g->addWidget(makeCheck(AlgCheck::allowSeppChk, text("Allow 72(t) to be used"),
                           "Allow 72(t) (Substantially Equal Periodic Payments) before 59½"),
                 row++, 0, 1, 4);
    g->addWidget(makeCheck(AlgCheck::encourageSeppChk, text("Encourage/accelerate 72(t)"),
                           "Try to start 72(t) as early as possible"),
                 row++, 0, 1, 4);
    // The delay check and the minimum-age pair share one line, so row is not advanced here.
    g->addWidget(makeCheck(AlgCheck::delaySeppChk, text("Don't start 72(t) until age"),
                           "Set a minimum age at which 72(t) will be considered"),
                 row, 0, 1, 2);
    g->addWidget(pair(makeBox(AlgBox::seppAgeTxt, "Minimum age to start 72(t)", 6),
                      makeBar(AlgBar::VScroll4, "Minimum age to start 72(t)", 10)),
                 row++, 2, 1, 2);
    // The conversion check and its list share a line in the same way.
    g->addWidget(makeCheck(AlgCheck::seppConvertChk, text("Apply one-time conversion of 72(t) method"),
                           "Convert 72(t) method to Minimum Distribution during SEPP period (allowable once) "
                           "at specified conditions"),
                 row, 0, 1, 2);
    QComboBox* conversion = makeList(AlgList::Combo3, nullptr);
    conversion->setMinimumContentsLength(10);
    g->addWidget(conversion, row++, 2, 1, 2, Qt::AlignLeft);

    g->addWidget(makeLabel("Label1", text("72(t) Method:")), row, 0, 1, 2);
    calculatorButton_ = new QPushButton(text("72(t) Calculator..."));
    calculatorButton_->setObjectName("seppCalcBtn");
    calculatorButton_->setToolTip(text("Access the 72(t) Calculator"));
    calculatorButton_->setAutoDefault(false);
    g->addWidget(calculatorButton_, row++, 2, 1, 2, Qt::AlignLeft);

    const char* rateTip = "Reasonable interest rate expected for tax-deferred assets over SEPP period";
    const char* factorTip = "Annuity Factor from an approved annuity table (consult a tax advisor)";
    // The positions 0–2 in methodOptions_ are also the option ids in the group created below.
    methodOptions_[0] = makeOption("OptionRmd", text("Minimum Distribution"), "Minimum Distribution over life expectancy");
    methodOptions_[1] = makeOption("OptionAmort", text("Amortization"),
                                   "Amortized over life expectancy using reasonable interest rate");
    methodOptions_[2] = makeOption("OptionAnn", text("Annuity"),
                                   "Annuity over life expectancy using reasonable interest rate");
    auto* methods = new QButtonGroup(f);
    for (int i = 0; i < 3; ++i) methods->addButton(methodOptions_[at(i)], i);
    g->addWidget(methodOptions_[0], row++, 0, 1, 2);
    // Amortization and Annuity each share their line with the interest-rate pair or the factor box
    // they need.
    g->addWidget(methodOptions_[1], row, 0, 1, 1);
    g->addWidget(makeLabel("iRateLbl", text("Interest Rate  %")), row, 1, Qt::AlignRight);
    g->addWidget(pair(makeBox(AlgBox::iRateTxt, rateTip, 6), makeBar(AlgBar::VScroll1, rateTip, 10)), row, 2);
    ratesLink_ = makeLabel("seppLbl", QString());
    ratesLink_->setTextFormat(Qt::RichText);
    // Links in this label are not opened by the label itself; a click on one emits the label's
    // linkActivated signal instead.
    ratesLink_->setOpenExternalLinks(false);
    g->addWidget(ratesLink_, row++, 3);
    g->addWidget(methodOptions_[2], row, 0, 1, 1);
    g->addWidget(makeLabel("factorLbl", text("Annuity Factor")), row, 1, Qt::AlignRight);
    g->addWidget(makeBox(AlgBox::factorTxt, factorTip, 8), row++, 2);

    // The three rows below are the three ways to give the amount: percent, amount and account(s).
    QLabel* three = makeLabel("Label4", text("Amount of tax-deferred to use for 72(t) (three ways to specify):"));
    three->setWordWrap(true);
    g->addWidget(three, row++, 0, 1, 4);
    const char* pctTip = "Percentage of tax-deferred assets at Distribution Start Age to use in SEPP account";
    g->addWidget(makeLabel("Label5", text("Percent %")), row, 0, 1, 2, Qt::AlignRight);
    g->addWidget(pair(makeBox(AlgBox::pctTxt, pctTip, 7), makeBar(AlgBar::VScroll2, pctTip, 10)), row, 2);
    // autoDefault is off so that Enter does not start an optimization.
    optimizeButton_ = new QPushButton(text("Optimize"));
    optimizeButton_->setObjectName("optSeppBtn");
    optimizeButton_->setToolTip(text("Determine amount which maximizes net income"));
    optimizeButton_->setAutoDefault(false);
    g->addWidget(optimizeButton_, row++, 3, Qt::AlignLeft);
    g->addWidget(makeLabel("Label6", text("Amount  $")), row, 0, 1, 2, Qt::AlignRight);
    g->addWidget(makeBox(AlgBox::amtTxt,
                         "Total amount at Distribution Start Age in today's dollars to use in SEPP account", 11),
                 row++, 2);
    g->addWidget(makeLabel("Label7", text("Account(s)")), row, 0, 1, 2, Qt::AlignRight);
    QComboBox* accounts = makeList(AlgList::Combo2, "Tax-deferred account(s) to use for SEPP");
    accounts->setMinimumContentsLength(32);
    g->addWidget(accounts, row++, 2, 1, 2);
    g->setColumnStretch(3, 1);
    return f;
}

QGroupBox* AlgSettings::buildBorrowFrame() {
    QGroupBox* f = frame("borrowFrame", "Borrowing");
    auto* g = new QGridLayout(f);
    g->addWidget(makeLabel("borrowLbl", text("Level of Borrowing")), 0, 0, 1, 2);
    // The group ids 0 to 2 follow this order: flexible, conservative, none.
    borrowOptions_[0] = makeOption("OptionFlex", text("Allow flexible borrowing to minimize income taxes"),
                                   "Allow algorithm to borrow freely for maximum optimization when it "
                                   "encounters Financial Events (see Help)");
    borrowOptions_[1] = makeOption("OptionConserv", text("Try to minimize borrowing while reducing taxes"),
                                   "Limit algorithm's ability to borrow according to Financial Events (see Help)");
    borrowOptions_[2] = makeOption("OptionNoBorrow", text("Eliminate borrowing whenever possible"),
                                   "Restrict algorithm's borrowing to only that which is forced by Financial "
                                   "Events (see Help)");
    auto* group = new QButtonGroup(f);
    for (int i = 0; i < 3; ++i) {
        group->addButton(borrowOptions_[at(i)], i);
        // The options take rows 1 to 3, below the heading and above the penalty check in row 4.
        g->addWidget(borrowOptions_[at(i)], 1 + i, 0, 1, 2);
    }
    g->addWidget(makeCheck(AlgCheck::avoidPenaltyChk, text("Force borrowing to avoid early-withdrawal penalties"),
                           "Borrow to pay ordinary living expenses rather than take non-qualified early "
                           "withdrawals"),
                 4, 0, 1, 2);
    const char* tip = "Interest rate for a loan to cover borrowed assets";
    g->addWidget(makeLabel("loanRorLbl", text("Interest Rate charged on borrowed funds  %")), 5, 0);
    g->addWidget(pair(makeBox(AlgBox::loanRorTxt, tip, 6), makeBar(AlgBar::VScroll5, tip, 10)), 5, 1);
    g->setColumnStretch(2, 1);
    return f;
}

QGroupBox* AlgSettings::buildProbFrame() {
    QGroupBox* f = frame("probFrame", "Probability Analysis (Monte Carlo Simulation)");
    auto* v = new QVBoxLayout(f);
    v->addWidget(makeLabel("probLbl", text("Asset allocation to use for probability analysis")));
    probOptions_[0] = makeOption("OptionFormula", text("Formula-generated (time-period based)"),
                                 "Use a formula-generated asset allocation based on length of time");
    probOptions_[1] = makeOption("OptionCurrent", text("Actual (current)"), "Use your current asset allocation");
    probOptions_[2] = makeOption("OptionCalc", text("Proposed (from ROI Calculator)"),
                                 "Use the asset allocation currently specified in the ROI Calculator");
    // Only this group is kept as a member. Its ids are 0 formula, 1 current and 2 proposed, but
    // the buttons are shown in the order current, proposed, formula, so ids do not match screen
    // order.
    probGroup_ = new QButtonGroup(f);
    for (int i = 0; i < 3; ++i) probGroup_->addButton(probOptions_[at(i)], i);
    for (QRadioButton* o : {probOptions_[1], probOptions_[2], probOptions_[0]}) v->addWidget(o);
    return f;
}

// ---------------------------------------------------------------------------

void AlgSettings::buildControls() {
    // Builds the whole dialog; the frame builders fill the control arrays that the name lookup at
    // the end relies on.
    setObjectName("AlgSettings");
    // Fixed border: neither minimize nor maximize, no resizing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);

    // The command buttons along the top, with the Optimize progress at their left.
    const auto command = [](const char* name, const char* caption, const char* tip) {
        // Each command button gets a name, a caption and an optional tool tip.
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(name);
        if (tip != nullptr) b->setToolTip(QString::fromUtf8(tip));
        // A click leaves the focus where it is, so Apply and OK check the box
        // being edited themselves.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(false);
        return b;
    };
    cancelButton_ = command("cancelBtn", "Cancel", nullptr);
    defaultsButton_ = command("DefaultBtn", "Defaults", "Set values to default settings");
    helpButton_ = command("HelpBtn", "Help...", "Display Help");
    applyButton_ = command("ApplyBtn", "Apply", nullptr);
    okButton_ = command("OKButton", "OK", nullptr);
    // Every other button has autoDefault off, so Enter presses OK.
    okButton_->setDefault(true);

    progressBar_ = new QProgressBar;
    progressBar_->setObjectName("ProgressBar1");
    progressBar_->setTextVisible(false);
    // The bar counts from 0 to kShareTrials, one step per trial.
    progressBar_->setRange(0, kShareTrials);
    QSizePolicy keep = progressBar_->sizePolicy();
    // The bar keeps its space while hidden, so showing it does not shift the command buttons.
    keep.setRetainSizeWhenHidden(true);
    progressBar_->setSizePolicy(keep);
    progressBar_->hide();

    auto* top = new QHBoxLayout;
    // A stretch factor of 1 lets the progress bar take all the spare width, pushing the buttons to
    // the right.
    top->addWidget(progressBar_, 1);
    top->addSpacing(16);
    for (QPushButton* b : {cancelButton_, defaultsButton_, helpButton_, applyButton_, okButton_}) top->addWidget(b);

    std::vector<QGroupBox*> frames;
    auto* left = new QVBoxLayout;
    // Frames are listed top to bottom in each column and collected for boldCaptions.
    for (QGroupBox* f : {buildReportFrame(), buildWithdrawFrame(), buildEarly401kFrame(), buildDependentsFrame(),
                         buildRrpFrame()}) {
        left->addWidget(f);
        frames.push_back(f);
    }
    left->addStretch();
    auto* right = new QVBoxLayout;
    for (QGroupBox* f : {buildSeppFrame(), buildBorrowFrame(), buildProbFrame()}) {
        right->addWidget(f);
        frames.push_back(f);
    }
    right->addStretch();

    auto* columns = new QHBoxLayout;
    // Both columns get the same stretch factor.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addLayout(columns);
    // The dialog keeps the size its contents need.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    // Every control the rules enable or disable, found by its name.
    for (int i = 0; i < kAlgControlCount; ++i) {
        // findChild searches this dialog's descendants, so the lookup must come after every frame
        // has been built and placed in the layout. A name with no widget trips the assertion only
        // in debug builds.
        const char* name = controlName(static_cast<AlgControl>(i));
        controls_[at(i)] = findChild<QWidget*>(QString::fromLatin1(name));
        Q_ASSERT(controls_[at(i)] != nullptr);
    }

    setFormFonts(this);
    // Runs last, so the bold captions and plain contents are the final font change made to the
    // frames in this function.
    boldCaptions(frames);
}

}  // namespace kv
