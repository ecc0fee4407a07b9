// The six pages of the Interview: their boxes (made from the box table) set
// out with their labels, and the page's own buttons and options wired to the
// rules.

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/engine.h"
#include "interview/interview_texts.h"
#include "interview/interview_window.h"
#include "model/plan_document.h"

namespace kv {

namespace {

// Builds the QString from the view's pointer and length, so the text needs no terminating null.
// The length is narrowed to int for the Qt call.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// A grey band behind a group of rows.
QFrame* band(QWidget* parent, const char* objectName = nullptr) {
    // The frame belongs to the parent, which deletes it. Its Window colour is the style's own
    // window colour divided in brightness by 1.08 (darker(108)), so the band follows whatever
    // palette is in use.
    auto* f = new QFrame(parent);
    // With a null name the frame is left unnamed.
    if (objectName != nullptr) f->setObjectName(QString::fromUtf8(objectName));
    // Without auto-fill the frame does not paint its Window role, and the darker colour set below
    // would never show.
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Window).darker(108));
    f->setPalette(p);
    return f;
}

QLabel* heading(const QString& text, QWidget* parent) {
    // Makes a bold copy of the label's current font and sets it, so the size and family stay those
    // the style gave the label.
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QRadioButton* option(const char* objectName, std::string_view caption, std::string_view tip, QWidget* parent) {
    // The object name is always set. The tooltip is set only for a non-empty tip, so passing {}
    // leaves the button with no tooltip.
    auto* b = new QRadioButton(qs(caption), parent);
    b->setObjectName(QString::fromUtf8(objectName));
    if (!tip.empty()) b->setToolTip(qs(tip));
    return b;
}

// The Tab key's order through a page's controls, top to bottom.
void chainTabs(std::initializer_list<QWidget*> controls) {
    // Links each control to the next with setTabOrder, which puts the second control right after
    // the first in the focus chain. The first control only becomes the starting point, so a list
    // of zero or one control changes nothing.
    QWidget* before = nullptr;
    for (QWidget* w : controls) {
        if (before != nullptr) QWidget::setTabOrder(before, w);
        before = w;
    }
}

// Two or more option buttons that exclude one another.
void group(QObject* owner, std::initializer_list<QAbstractButton*> buttons) {
    // The group is not stored anywhere; its owner deletes it. Radio buttons in a QButtonGroup
    // exclude only the group's other buttons, not every radio that shares their parent. That is
    // what keeps the retired pair and the filing trio on one page as separate choices.
    auto* g = new QButtonGroup(owner);
    for (QAbstractButton* b : buttons) g->addButton(b);
}

}  // namespace

// ---------------------------------------------------------------------------
// Personal Information

QWidget* InterviewForm::buildPersonalPage() {
    // The grid has four columns. Column 0 holds the labels, and columns 1 to 3 hold the boxes and
    // buttons. Each line advances row after placing its last widget.
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    int row = 0;
    g->addWidget(boxLabel(InterviewBox::name), row, 0);
    // The name box spans columns 1 to 3, the full width to the right of its label.
    g->addWidget(box(InterviewBox::name), row++, 1, 1, 3);

    g->addWidget(boxLabel(InterviewBox::birthDate), row, 0);
    g->addWidget(box(InterviewBox::birthDate), row, 1);
    // The age caption sits right-aligned in column 2 beside the birth date. The age itself goes in
    // column 3 in ageLabel_, which starts with empty text.
    auto* ageCaption = label("Label103", QString::fromUtf8(kAgeCaption));
    ageCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(ageCaption, row, 2);
    ageLabel_ = label("ageLbl", {});
    g->addWidget(ageLabel_, row++, 3);

    g->addWidget(boxLabel(InterviewBox::lifeExpectancy), row, 0);
    g->addWidget(box(InterviewBox::lifeExpectancy), row, 1);
    lifeExpButton_ = new QPushButton(QString::fromUtf8(kLifeExpButton), page);
    lifeExpButton_->setObjectName(QStringLiteral("lifeExpBtn"));
    lifeExpButton_->setToolTip(QString::fromUtf8(kLifeExpButtonTip));
    // Turning auto-default off stops this button from becoming the default button when it gets the
    // focus, so Enter in a box does not press it.
    lifeExpButton_->setAutoDefault(false);
    connect(lifeExpButton_, &QPushButton::clicked, this, &InterviewForm::lifeExpBtn_Click);
    // The button fills columns 2 and 3 of the life-expectancy row.
    g->addWidget(lifeExpButton_, row++, 2, 1, 2);

    g->addWidget(label("Label94", QString::fromUtf8(kRetiredQuestion)), row, 0);
    // The No and Yes captions are fixed text, not taken from the texts header; only their tooltips
    // come from there.
    notRetiredOption_ = option("Option1", "No", kNotRetiredTip, page);
    retiredOption_ = option("Option2", "Yes", kRetiredTip, page);
    // This group is separate from the filing group below, so choosing a filing status does not
    // clear the retired answer.
    group(page, {notRetiredOption_, retiredOption_});
    auto* retiredRow = new QHBoxLayout;
    retiredRow->addWidget(notRetiredOption_);
    retiredRow->addWidget(retiredOption_);
    retiredRow->addStretch(1);
    g->addLayout(retiredRow, row++, 1, 1, 3);
    for (QRadioButton* b : {notRetiredOption_, retiredOption_}) watch(b, kRetiredHelp);
    // This handler calls refresh whether or not rules_ is set; only the call to setRetired depends
    // on rules_.
    connect(notRetiredOption_, &QRadioButton::clicked, this, [this] {
        if (rules_) rules_->setRetired(false);
        refresh();
    });
    // With no rules_ nothing happens. Otherwise the rules learn the answer, the form refreshes,
    // and the retired help is set last, after the refresh.
    connect(retiredOption_, &QRadioButton::clicked, this, [this] {
        if (!rules_) return;
        rules_->setRetired(true);
        refresh();
        setHelp(kRetiredHelp);
    });

    g->addWidget(label("Label91", QString::fromUtf8(kFilingQuestion)), row++, 0, 1, 4);
    // Object names for the three filing options. Index i maps to the status number i + 1, so
    // Single gives 1, Joint 2 and head of household 3.
    const char* filingNames[3] = {"OptionSingle", "OptionJoint", "OptionHoH"};
    for (int i = 0; i < 3; ++i) {
        filingOptions_[i] = option(filingNames[i], kFilingCaptions[i], kFilingTips[i], page);
        watch(filingOptions_[i], kFilingHelp);
        // i is captured by value, so each button passes its own status. Filing clicks do not call
        // refresh.
        connect(filingOptions_[i], &QRadioButton::clicked, this, [this, i] {
            if (rules_) rules_->setFilingStatus(i + 1);
        });
        // Each filing option takes a full row of its own across columns 1 to 3.
        g->addWidget(filingOptions_[i], row++, 1, 1, 3);
    }
    group(page, {filingOptions_[0], filingOptions_[1], filingOptions_[2]});

    // The two tax rates with their spin bars, which hold tenths of a percent
    // and run upside down (the top is 100 percent).
    auto rate = [&](InterviewBox id, const char* spinName, QScrollBar*& spin) {
        g->addWidget(boxLabel(id), row, 0);
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        line->addWidget(box(id));
        spin = new QScrollBar(Qt::Vertical, page);
        spin->setObjectName(QString::fromUtf8(spinName));
        // A range of 0 to 1000 in tenths means a value of 253 stands for 25.3 percent. A single
        // step moves 0.1 percent and a page step moves 1 percent.
        spin->setRange(0, 1000);
        // A vertical bar normally has its minimum at the top; inverting it puts 1000 at the top.
        spin->setInvertedAppearance(true);
        spin->setSingleStep(1);
        spin->setPageStep(10);
        // A click on the bar leaves the box first, as it takes the focus.
        spin->setFocusPolicy(Qt::ClickFocus);
        // The fixed height is the box's preferred height, so the bar lines up with the box on the
        // same line.
        spin->setFixedHeight(box(id)->sizeHint().height());
        // valueChanged also fires when code calls setValue, not only when the user drags. Each
        // change passes the box id and the raw tenths to spinMoved.
        connect(spin, &QScrollBar::valueChanged, this, [this, id](int v) { spinMoved(id, v); });
        line->addWidget(spin);
        line->addWidget(new QLabel(QStringLiteral("%"), page));
        line->addStretch(1);
        g->addLayout(line, row++, 1, 1, 3);
    };
    rate(InterviewBox::fedRate, "VScroll1", fedSpin_);
    rate(InterviewBox::stateRate, "VScroll2", stateSpin_);
    // Column 0 takes the spare width. The stretch on the row after the last one pushes every line
    // to the top.
    g->setColumnStretch(0, 1);
    g->setRowStretch(row, 1);
    return page;
}

// ---------------------------------------------------------------------------
// Current Assets

QWidget* InterviewForm::buildAssetsPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);

    // The question band: by category totals ("No") or split ("Yes"); the
    // asset list ("Asset") is reached only by code.
    QFrame* question = band(page);
    // The question text gets stretch 1, so the option buttons stay packed at the right.
    auto* q = new QHBoxLayout(question);
    q->addWidget(label("Label95", QString::fromUtf8(kRorQuestion)), 1);
    methodNo_ = option("calcRORNo", "No", {}, question);
    methodYes_ = option("calcRORYes", "Yes", {}, question);
    auto* enterBy = label("Label100", QString::fromUtf8(kEnterBy));
    methodAsset_ = option("calcRORAsset", "Asset", {}, question);
    // The Asset option and its caption stay in the layout but are hidden, so they take no space.
    // Code can still check the option, and the group keeps it exclusive with No and Yes.
    enterBy->hide();
    methodAsset_->hide();
    group(question, {methodNo_, methodYes_, methodAsset_});
    // The casts give the initializer list one element type, QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(methodNo_), static_cast<QWidget*>(methodYes_), static_cast<QWidget*>(enterBy),
                       static_cast<QWidget*>(methodAsset_)}) {
        q->addWidget(w);
    }
    // No and Yes use the entry-method help from the rules, while Asset uses the assets page's
    // general help text, pageHelpText(2).
    watch(methodNo_, InterviewRules::entryMethodHelp());
    watch(methodYes_, InterviewRules::entryMethodHelp());
    watch(methodAsset_, pageHelpText(2));
    // Each method click tells the rules first, then sets the second help line, then refreshes.
    // That order lets refresh show or hide boxes by the method just chosen.
    connect(methodNo_, &QRadioButton::clicked, this, [this] {
        if (!rules_) return;
        rules_->calcRORNoClick();
        setHelp2(kMethodHelp2, nullptr);
        refresh();
    });
    connect(methodYes_, &QRadioButton::clicked, this, [this] {
        if (!rules_) return;
        rules_->calcRORYesClick();
        setHelp2(kMethodHelp2, nullptr);
        refresh();
    });
    v->addWidget(question);

    // The table of amount boxes, and the account grid that lies over it.
    auto* table = new QWidget(page);
    // Row 0 holds the column heads in columns 1 to 3. Each later row has its label in column 0 and
    // its boxes in the columns named by the cells.
    auto* t = new QGridLayout(table);
    t->setVerticalSpacing(2);
    const char* headNames[3] = {"Label19", "Label17", "Label18"};
    for (int c = 0; c < 3; ++c) {
        columnHeads_[c] = label(headNames[c], qs(kAssetColumnHeads[c]));
        columnHeads_[c]->setAlignment(Qt::AlignCenter);
        t->addWidget(columnHeads_[c], 0, c + 1);
    }
    int row = 1;
    // A tax-group heading spans all four columns and takes a row of its own.
    auto groupRow = [&](int index) { t->addWidget(heading(qs(kTaxGroups[index]), table), row++, 0, 1, 4); };
    // A row: its label (the first box's) and the boxes in the columns
    // Cash (1), Stocks (2), Bonds (3).
    auto assetRow = [&](std::initializer_list<std::pair<InterviewBox, int>> cells) {
        // Every call passes at least one cell, and the first cell's box supplies the row's label.
        const InterviewBox first = cells.begin()->first;
        t->addWidget(boxLabel(first), row, 0);
        // Columns that a row does not list stay empty. The municipal row, for example, has no
        // Stocks box.
        for (const auto& [id, column] : cells) t->addWidget(box(id), row, column);
        ++row;
    };
    groupRow(0);
    assetRow({{InterviewBox::k401Cash, 1}, {InterviewBox::k401Stocks, 2}, {InterviewBox::k401Bonds, 3}});
    assetRow({{InterviewBox::iraCash, 1}, {InterviewBox::iraStocks, 2}, {InterviewBox::iraBonds, 3}});
    assetRow({{InterviewBox::otherTDCash, 1}, {InterviewBox::otherTDStocks, 2}, {InterviewBox::otherTDBonds, 3}});
    groupRow(1);
    // Recorded before the four taxable rows are added, so the note below can span exactly those
    // rows.
    const int firstTaxableRow = row;
    assetRow({{InterviewBox::cashCDs, 1}});
    assetRow({{InterviewBox::funds, 1}, {InterviewBox::fundsStocks, 2}, {InterviewBox::fundsBonds, 3}});
    assetRow({{InterviewBox::debts, 1}});
    assetRow({{InterviewBox::otherTaxableCash, 1},
              {InterviewBox::otherTaxableStocks, 2},
              {InterviewBox::otherTaxableBonds, 3}});
    // Under category entry the note stands where the taxable rows' Stocks and
    // Bonds boxes are under split entry.
    noteLabel_ = label("Label99", QString::fromUtf8(kRorNote));
    noteLabel_->setAlignment(Qt::AlignCenter);
    // The span is worked out from the rows: the heads take row 0, the first heading row 1, the
    // three tax-deferred rows 2 to 4, and the second heading row 5. That makes firstTaxableRow 6
    // and row 10 after the four taxable rows, so the note covers rows 6 to 9 in columns 2 and 3.
    // boxVisible hides those rows' Stocks and Bonds boxes under category entry, which leaves the
    // note showing.
    t->addWidget(noteLabel_, firstTaxableRow, 2, row - firstTaxableRow, 2);
    groupRow(2);
    assetRow({{InterviewBox::rothCash, 1}, {InterviewBox::rothStocks, 2}, {InterviewBox::rothBonds, 3}});
    assetRow({{InterviewBox::muni, 1}, {InterviewBox::muniBonds, 3}});
    assetRow({{InterviewBox::homeEquity, 1}});
    assetRow({{InterviewBox::lifeEquity, 1}});
    assetRow({{InterviewBox::otherTFCash, 1}, {InterviewBox::otherTFStocks, 2}, {InterviewBox::otherTFBonds, 3}});
    t->setColumnStretch(0, 1);
    // The two municipal boxes share one label.
    boxLabels_[static_cast<int>(InterviewBox::muniBonds)] = boxLabels_[static_cast<int>(InterviewBox::muni)];

    // Page 0 of the stack is the amount table and page 1 is the account grid.
    assetsStack_ = new QStackedWidget(page);
    assetsStack_->addWidget(table);
    assetsStack_->addWidget(buildAccountGrid());
    v->addWidget(assetsStack_);

    // The Roth-basis band below the table.
    rothBasisRow_ = band(page, "Shape7");
    auto* r = new QHBoxLayout(rothBasisRow_);
    QLabel* rothLabel = boxLabel(InterviewBox::rothBasis);
    // This renames the label that boxLabel returns for the Roth basis box.
    rothLabel->setObjectName(QStringLiteral("Label93"));
    r->addWidget(rothLabel, 1);
    r->addWidget(box(InterviewBox::rothBasis));
    v->addWidget(rothBasisRow_);
    return page;
}

// ---------------------------------------------------------------------------
// Annual Savings Contributions

QWidget* InterviewForm::buildContributionsPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* boxes = new QWidget(page);
    // The contributions grid has two columns: labels in column 0 and boxes in column 1. Each
    // heading spans both.
    auto* g = new QGridLayout(boxes);
    g->setVerticalSpacing(2);
    int row = 0;
    // Each call places one label and box pair and advances the shared row.
    auto add = [&](InterviewBox id) {
        g->addWidget(boxLabel(id), row, 0);
        g->addWidget(box(id), row++, 1);
    };
    g->addWidget(heading(qs(kTaxGroups[0]), boxes), row++, 0, 1, 2);
    for (InterviewBox id : {InterviewBox::contrib401k, InterviewBox::contribIRA, InterviewBox::contribOtherTD}) add(id);
    g->addWidget(heading(qs(kTaxGroups[1]), boxes), row++, 0, 1, 2);
    for (InterviewBox id : {InterviewBox::contribCash, InterviewBox::contribFunds, InterviewBox::contribDebt,
                            InterviewBox::contribOtherTaxable})
        add(id);
    g->addWidget(heading(qs(kTaxGroups[2]), boxes), row++, 0, 1, 2);
    for (InterviewBox id : {InterviewBox::contribRoth, InterviewBox::contribMuni, InterviewBox::contribHome,
                            InterviewBox::contribLife, InterviewBox::contribOtherTF}) {
        add(id);
    }
    g->setColumnStretch(0, 1);
    g->setRowStretch(row, 1);

    // As on the assets page, stack page 0 holds the boxes and page 1 holds the grid from
    // buildContribGrid.
    contribStack_ = new QStackedWidget(page);
    contribStack_->addWidget(boxes);
    contribStack_->addWidget(buildContribGrid());
    v->addWidget(contribStack_);

    // The retirement-age band is outside the stack. This matches boxVisible, which keeps
    // retirementAge shown when the other contribution boxes are hidden.
    QFrame* retirement = band(page);
    auto* r = new QHBoxLayout(retirement);
    r->addWidget(boxLabel(InterviewBox::retirementAge), 1);
    r->addWidget(box(InterviewBox::retirementAge));
    v->addWidget(retirement);
    return page;
}

// ---------------------------------------------------------------------------
// Retirement Income

QWidget* InterviewForm::buildIncomePage() {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    int row = 0;
    QLabel* distLabel = boxLabel(InterviewBox::distStartAge);
    distLabel->setObjectName(QStringLiteral("Label49"));
    // The label spans two rows, covering both the check box and the age box beneath it.
    g->addWidget(distLabel, row, 0, 2, 1);
    distAtRetBox_ = new QCheckBox(QString::fromUtf8(kDistAtRetCaption), page);
    distAtRetBox_->setObjectName(QStringLiteral("Check1"));
    distAtRetBox_->setToolTip(QString::fromUtf8(kDistAtRetTip));
    watch(distAtRetBox_, pageHelpText(4));
    // The check box's click goes to Check1_Click, not to a lambda as the option buttons' clicks
    // do.
    connect(distAtRetBox_, &QCheckBox::clicked, this, &InterviewForm::Check1_Click);
    g->addWidget(distAtRetBox_, row++, 1, 1, 3);
    // The age box sits under the check box in column 1, one row below it.
    g->addWidget(box(InterviewBox::distStartAge), row++, 1);

    g->addWidget(label("Label53", QString::fromUtf8(kPreserveQuestion)), row++, 0, 1, 3);
    preserveOption_ = option("Option3", kPreserveCaption, kPreserveTip, page);
    consumeOption_ = option("Option4", kConsumeCaption, kConsumeTip, page);
    group(page, {preserveOption_, consumeOption_});
    auto* choice = new QHBoxLayout;
    choice->addWidget(preserveOption_);
    choice->addWidget(consumeOption_);
    choice->addStretch(1);
    g->addLayout(choice, row++, 0, 1, 3);
    for (QRadioButton* b : {preserveOption_, consumeOption_}) {
        watch(b, kPreserveHelp);
        // One handler serves both buttons. Comparing the captured b with preserveOption_ gives
        // true for Preserve and false for Consume.
        connect(b, &QRadioButton::clicked, this, [this, b] {
            if (!rules_) return;
            rules_->setPreserve(b == preserveOption_);
            refresh();
        });
    }

    // The leftover amount, its caption followed by "$".
    QLabel* leftLabel = boxLabel(InterviewBox::leftover);
    leftLabel->setObjectName(QStringLiteral("Label90"));
    auto* dollar = label("Label92", QStringLiteral("$"));
    // Word wrap is off, so the "$" is never broken onto a second line.
    dollar->setWordWrap(false);
    auto* leftCaption = new QHBoxLayout;
    leftCaption->addWidget(leftLabel, 1);
    leftCaption->addWidget(dollar);
    g->addLayout(leftCaption, row, 0);
    g->addWidget(box(InterviewBox::leftover), row++, 1);
    // The caption and its "$" are stored together as leftoverMembers_.
    leftoverMembers_ = {leftLabel, dollar};

    // Places a label, a box and a per-year unit in columns 0 to 2 but does not advance row. The
    // caller advances it, which lets the Social Security line add its button in column 3 first.
    auto income = [&](InterviewBox id) {
        g->addWidget(boxLabel(id), row, 0);
        g->addWidget(box(id), row, 1);
        g->addWidget(new QLabel(QString::fromUtf8(kPerYear), page), row, 2);
    };
    income(InterviewBox::pension);
    ++row;
    income(InterviewBox::otherIncome);
    ++row;
    income(InterviewBox::ssIncome);
    ssLinkButton_ = new QPushButton(QString::fromUtf8(kSsLinkButton), page);
    ssLinkButton_->setObjectName(QStringLiteral("ssLinkBtn"));
    ssLinkButton_->setToolTip(QString::fromUtf8(kSsLinkButtonTip));
    ssLinkButton_->setAutoDefault(false);
    connect(ssLinkButton_, &QPushButton::clicked, this, &InterviewForm::ssLink_Click);
    // The link button goes in column 3 of the Social Security income line; the row is advanced
    // only after it.
    g->addWidget(ssLinkButton_, row++, 3);

    g->addWidget(boxLabel(InterviewBox::ssStartAge), row, 0);
    g->addWidget(box(InterviewBox::ssStartAge), row, 1);
    ssAgeButton_ = new QPushButton(QString::fromUtf8(kSsAgeButton), page);
    ssAgeButton_->setObjectName(QStringLiteral("ssAgeBtn"));
    ssAgeButton_->setToolTip(QString::fromUtf8(kSsAgeButtonTip));
    ssAgeButton_->setAutoDefault(false);
    connect(ssAgeButton_, &QPushButton::clicked, this, &InterviewForm::ssAgeBtn_Click);
    // The age button fills columns 2 and 3, beside the Social Security start-age box.
    g->addWidget(ssAgeButton_, row++, 2, 1, 2);
    g->setColumnStretch(0, 1);
    g->setRowStretch(row, 1);
    return page;
}

// ---------------------------------------------------------------------------
// Loans and Financial Events

QWidget* InterviewForm::buildEventsPage() {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    int row = 0;
    // Holds the object names of a group's question label and its Yes and No buttons, and the
    // group's boxes.
    struct Group {
        const char* question;
        const char* yes;
        const char* no;
        // The boxes, two to a line.
        std::vector<std::vector<InterviewBox>> lines;
    };
    // Array position i is cast to EventGroup below, so the entries follow that enum's order:
    // mortgage, college, inheritance, Roth.
    const Group groups[kEventGroups] = {
        {"Label47", "Option5", "Option6", {{InterviewBox::mtgDate}, {InterviewBox::mtgAmt}}},
        {"Label55", "Option7", "Option8", {{InterviewBox::clgFrom, InterviewBox::clgTo}, {InterviewBox::clgAmt}}},
        {"Label54", "Option9", "Option10", {{InterviewBox::ihtDate, InterviewBox::ihtAmt}}},
        {"Label98", "Option12", "Option11", {{InterviewBox::rothDate, InterviewBox::rothAmt}}},
    };
    for (int i = 0; i < kEventGroups; ++i) {
        const Group& grp = groups[i];
        EventGroupControls& c = eventGroups_[i];
        // Each question band spans all four columns, and its buttons are grouped within the band
        // alone.
        QFrame* questionBand = band(page);
        auto* q = new QHBoxLayout(questionBand);
        q->addWidget(label(grp.question, qs(kEventQuestions[i])), 1);
        c.yes = option(grp.yes, "Yes", {}, questionBand);
        c.no = option(grp.no, "No", {}, questionBand);
        group(questionBand, {c.yes, c.no});
        q->addWidget(c.yes);
        q->addWidget(c.no);
        g->addWidget(questionBand, row++, 0, 1, 4);
        // The group is fixed per loop turn, so each handler reports its own group.
        const auto answer = static_cast<EventGroup>(i);
        for (QRadioButton* b : {c.yes, c.no}) {
            watch(b, pageHelpText(5));
            // The init-capture works out whether this is the Yes button once, at connect time. The
            // handler then needs no pointer comparison when it runs.
            connect(b, &QRadioButton::clicked, this, [this, answer, yes = b == c.yes] {
                if (!rules_) return;
                rules_->setEventAnswer(answer, yes);
                refresh();
            });
        }
        // Each line is one grid row. column advances past each label and box, so a two-box line
        // uses columns 0 to 3 and a one-box line uses columns 0 and 1.
        for (const auto& line : grp.lines) {
            int column = 0;
            for (InterviewBox id : line) {
                QLabel* l = boxLabel(id);
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                g->addWidget(l, row, column++);
                // Only the college amount has a unit. Its box and the per-year label share a
                // nested layout in the box's cell.
                if (id == InterviewBox::clgAmt) {
                    auto* withUnit = new QHBoxLayout;
                    withUnit->addWidget(box(id));
                    auto* unit = new QLabel(QString::fromUtf8(kPerYear), page);
                    withUnit->addWidget(unit);
                    withUnit->addStretch(1);
                    g->addLayout(withUnit, row, column++);
                    // members gathers the group's labels and the unit label, not the boxes
                    // themselves.
                    c.members.push_back(unit);
                } else {
                    g->addWidget(box(id), row, column++);
                }
                c.members.push_back(l);
            }
            ++row;
        }
    }
    eventButton_ = new QPushButton(QString::fromUtf8(kEventButton), page);
    eventButton_->setObjectName(QStringLiteral("eventBtn"));
    eventButton_->setToolTip(QString::fromUtf8(kEventButtonTip));
    eventButton_->setAutoDefault(false);
    watch(eventButton_, pageHelpText(5));
    connect(eventButton_, &QPushButton::clicked, this, &InterviewForm::eventBtn_Click);
    // The button sits under the last group, in columns 2 and 3.
    g->addWidget(eventButton_, row++, 2, 1, 2);
    g->setColumnStretch(0, 1);
    // Columns 0 and 2 hold the right-aligned labels, and both take the spare width.
    g->setColumnStretch(2, 1);
    g->setRowStretch(row, 1);
    return page;
}

// ---------------------------------------------------------------------------
// Anticipated Retirement Expenses

QWidget* InterviewForm::buildExpensesPage() {
    auto* page = new QWidget(this);
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    // Each call adds a band to the left column. The band's heading spans row 0, and each box row
    // after it has a label, the box and the unit text.
    auto panel = [&](const char* headingName, const char* headingText, std::initializer_list<InterviewBox> ids,
                     const char* unit) {
        QFrame* f = band(page);
        auto* g = new QGridLayout(f);
        g->setVerticalSpacing(2);
        QLabel* head = heading(QString::fromUtf8(headingText), f);
        head->setObjectName(QString::fromUtf8(headingName));
        g->addWidget(head, 0, 0, 1, 3);
        int row = 1;
        for (InterviewBox id : ids) {
            g->addWidget(boxLabel(id), row, 0);
            g->addWidget(box(id), row, 1);
            g->addWidget(new QLabel(QString::fromUtf8(unit), f), row++, 2);
        }
        g->setColumnStretch(0, 1);
        left->addWidget(f);
    };
    panel("Label46", kMonthlyHeading,
          {InterviewBox::foodMo, InterviewBox::utilitiesMo, InterviewBox::housingMo, InterviewBox::homeAutoMo,
           InterviewBox::insuranceMo, InterviewBox::medicalMo, InterviewBox::charityMo, InterviewBox::otherMo},
          kPerMonth);
    panel("Label48", kYearlyHeading,
          {InterviewBox::propertyTaxYr, InterviewBox::travelYr, InterviewBox::educationYr, InterviewBox::otherYr},
          kPerYear);
    left->addStretch(1);
    // The left column of panels and the right column holding the total share the width 3 to 2.
    h->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* caption = label("Label74", QString::fromUtf8(kTotalCaption));
    caption->setAlignment(Qt::AlignCenter);
    right->addWidget(caption);
    auto* totalLine = new QHBoxLayout;
    totalLine->addWidget(label("Label38", QStringLiteral("$")));
    // The total label starts at "0".
    totalLabel_ = label("Label75", QStringLiteral("0"));
    totalLabel_->setFrameShape(QFrame::Box);
    totalLabel_->setAlignment(Qt::AlignCenter);
    useTipColours(totalLabel_);
    // The minimum width keeps room for a large total inside the box frame.
    totalLabel_->setMinimumWidth(90);
    totalLine->addWidget(totalLabel_, 1);
    right->addLayout(totalLine);
    right->addStretch(1);
    h->addLayout(right, 2);
    return page;
}

// ---------------------------------------------------------------------------
// The Tab key's order, page by page (set once every control exists)

void InterviewForm::setTabOrders() {
    // Personal page: the boxes and buttons in the order they appear on screen, top to bottom.
    chainTabs({box(InterviewBox::name), box(InterviewBox::birthDate), box(InterviewBox::lifeExpectancy), lifeExpButton_,
               notRetiredOption_, retiredOption_, filingOptions_[0], filingOptions_[1], filingOptions_[2],
               box(InterviewBox::fedRate), box(InterviewBox::stateRate)});
    // Row by row, as the box table lists them; then the grid and the Roth basis.
    QWidget* before = methodYes_;
    QWidget::setTabOrder(methodNo_, methodYes_);
    for (const BoxSpec& info : boxTable()) {
        if (info.page != 2 || info.id == InterviewBox::rothBasis) continue;
        // Each box is chained in turn; Qt skips hidden boxes when Tab moves focus.
        QWidget::setTabOrder(before, box(info.id));
        before = box(info.id);
    }
    // The last asset box leads to the account grid and then to the Roth basis box.
    chainTabs({before, accountGrid_, box(InterviewBox::rothBasis)});
    // Contributions page: the twelve boxes, then the contributions grid, then the retirement age.
    chainTabs({box(InterviewBox::contrib401k), box(InterviewBox::contribIRA), box(InterviewBox::contribOtherTD),
               box(InterviewBox::contribCash), box(InterviewBox::contribFunds), box(InterviewBox::contribDebt),
               box(InterviewBox::contribOtherTaxable), box(InterviewBox::contribRoth), box(InterviewBox::contribMuni),
               box(InterviewBox::contribHome), box(InterviewBox::contribLife), box(InterviewBox::contribOtherTF),
               contribGrid_, box(InterviewBox::retirementAge)});
    // Income page: the check box, the distribution age, the two options, then the amounts and the
    // Social Security buttons.
    chainTabs({distAtRetBox_, box(InterviewBox::distStartAge), preserveOption_, consumeOption_,
               box(InterviewBox::leftover), box(InterviewBox::pension), box(InterviewBox::otherIncome),
               box(InterviewBox::ssIncome), ssLinkButton_, box(InterviewBox::ssStartAge), ssAgeButton_});
    // Events page: each group's Yes and No, then its boxes, ending with the event button. Each
    // page is its own chain, and no chain links one page to the next.
    chainTabs({eventGroups_[0].yes, eventGroups_[0].no, box(InterviewBox::mtgDate), box(InterviewBox::mtgAmt),
               eventGroups_[1].yes, eventGroups_[1].no, box(InterviewBox::clgFrom), box(InterviewBox::clgTo),
               box(InterviewBox::clgAmt), eventGroups_[2].yes, eventGroups_[2].no, box(InterviewBox::ihtDate),
               box(InterviewBox::ihtAmt), eventGroups_[3].yes, eventGroups_[3].no, box(InterviewBox::rothDate),
               box(InterviewBox::rothAmt), eventButton_});
}

}  // namespace kv
