// The Interview window's frame: building the help column, the tab strip, the
// pages' stack and the buttons; loading, activation and closing; moving
// between pages; the boxes' focus, key and leave handling driven by the box
// table; and Finish with its dialog.

#include "interview/interview_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

#include "engine/engine.h"
#include "interview/account_cell_delegate.h"
#include "interview/account_grid.h"
#include "interview/finish_dialog.h"
#include "interview/interview_texts.h"
#include "model/plan_document.h"
#include "platform/desktop_launcher.h"
#include "platform/help_service.h"
#include "platform/leave_check.h"
#include "platform/typed_text.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// The help column's width; its labels wrap within it.
constexpr int kHelpColumnWidth = 200;
// Entering a box selects this many characters from its start, so that typing replaces the value.
constexpr int kSelectedOnEntry = 20;

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// A focus change that only takes the keyboard away for a while (a message
// box, another window, a menu) is no leaving of the box.
bool isAway(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// A key that types into a box, which marks the plan changed. Esc (the
// window's Cancel) and Tab (the focus moving on) carry a text but are the
// window's keys: they type nothing, and leave the plan as it was.
bool typesIntoBox(const QKeyEvent& key) {
    if (key.text().isEmpty()) return false;
    return key.key() != Qt::Key_Escape && key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab;
}

// The first run of blanks in a help line: where its link lies.
int linkGap(const QString& text) { return text.indexOf(QStringLiteral("        ")); }

// The text without its link's gap, for a link that is not shown.
QString withoutGap(QString text) {
    const int gap = linkGap(text);
    if (gap < 0) return text;
    int end = gap;
    while (end < text.size() && text[end] == ' ') ++end;
    text.remove(gap, end - gap);
    return text;
}

}  // namespace

InterviewForm::InterviewForm(Engine& engine, InterviewServices services, QWidget* parent)
    : QDialog(parent), engine_(engine), sv_(std::move(services)), typed_(new TypedText(this)) {
    setObjectName(QStringLiteral("Interview"));
    setWindowTitle(QString::fromUtf8(kInterviewCaption));
    // A fixed single border without a maximize box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    buildBoxes();
    buildFrame();
    // F1 opens the topic of the box that has the focus, else the Interview's
    // own (the contents, as its Help... button).
    installHelpKey(this, sv_.help, kInterviewHelpContext);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &InterviewForm::focusWindowChanged);
}

InterviewForm::~InterviewForm() {
    // The grids' editors and the focus signals must not reach a window that is going away.
    disconnect(qGuiApp, nullptr, this, nullptr);
    loaded_ = false;
    accountDelegate_->detach();
    contribDelegate_->detach();
    accountGrid_->reset();
    contribGrid_->reset();
}

// ---------------------------------------------------------------------------
// Building

void InterviewForm::buildBoxes() {
    for (const BoxSpec& info : boxTable()) {
        auto* b = new QLineEdit(this);
        b->setObjectName(qs(info.objectName));
        b->setToolTip(qs(info.toolTip));
        const bool text = info.rule == BoxRule::Name || info.rule == BoxRule::BirthDate ||
                          info.rule == BoxRule::EventDate;
        if (!text) {
            // Every number box as wide as the amounts need, so the columns align.
            b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            b->setFixedWidth(90);
            fitMoneyBox(b);
        } else if (info.rule != BoxRule::Name) {
            b->setFixedWidth(90);
        }
        b->installEventFilter(this);
        if (info.helpContext > 0) setHelpContext(b, info.helpContext);
        const InterviewBox id = info.id;
        connect(b, &QLineEdit::textEdited, this, [this, id](const QString& t) {
            if (!rules_) return;
            refusedBox_ = InterviewBox::None;
            checkedBox_ = InterviewBox::None;
            rules_->textChanged(id);
            if (id == InterviewBox::fedRate) setSpin(fedSpin_, t);
            if (id == InterviewBox::stateRate) setSpin(stateSpin_, t);
            if (id == InterviewBox::birthDate) lifeExpButton_->setEnabled(rules_->state().lifeExpBtnEnabled);
        });
        boxes_[static_cast<int>(id)] = b;
    }
}

QLabel* InterviewForm::boxLabel(InterviewBox id) {
    QLabel*& l = boxLabels_[static_cast<int>(id)];
    if (l == nullptr) {
        l = new QLabel(qs(boxSpec(id).label), this);
        // Only the long captions wrap; the short ones stay on their box's line.
        l->setWordWrap(boxSpec(id).label.size() > 40);
        l->setBuddy(box(id));
    }
    return l;
}

QLabel* InterviewForm::label(const char* objectName, const QString& text) {
    auto* l = new QLabel(text, this);
    if (objectName != nullptr) l->setObjectName(QString::fromUtf8(objectName));
    l->setWordWrap(true);
    return l;
}

void InterviewForm::useTipColours(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette tip = w->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    w->setPalette(tip);
}

void InterviewForm::watch(QWidget* control, std::string help) {
    control->installEventFilter(this);
    controlHelp_.emplace_back(control, std::move(help));
}

void InterviewForm::buildFrame() {
    // The help column: a bordered area in the tooltip colour over the full height.
    helpColumn_ = new QFrame(this);
    helpColumn_->setObjectName(QStringLiteral("Label89"));
    helpColumn_->setFrameShape(QFrame::Box);
    useTipColours(helpColumn_);
    helpColumn_->setFixedWidth(kHelpColumnWidth);
    helpLabel_ = label("helpLabel", {});
    helpLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    helpLabel2_ = label("helpLabel2", {});
    helpLabel2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* helpLayout = new QVBoxLayout(helpColumn_);
    helpLayout->addWidget(helpLabel_);
    helpLayout->addStretch(1);
    helpLayout->addWidget(helpLabel2_);
    // The two links lie over the gaps of the lower help line.
    auto makeLink = [this](const char* name, const char* text) {
        auto* l = new QLabel(helpColumn_);
        l->setObjectName(QString::fromUtf8(name));
        l->setText(QStringLiteral("<a href=\"link\">%1</a>").arg(QString::fromUtf8(text).toHtmlEscaped()));
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        l->setCursor(Qt::PointingHandCursor);
        l->hide();
        return l;
    };
    ssLink_ = makeLink("helpLabel3", kSsLink);
    importLink_ = makeLink("importLabel", kImportLink);
    connect(ssLink_, &QLabel::linkActivated, this, &InterviewForm::ssLink_Click);
    connect(importLink_, &QLabel::linkActivated, this, &InterviewForm::importLabel_Click);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    for (std::string_view t : kTabTexts) tabs_->addTab(qs(t));
    tabs_->setExpanding(false);
    tabs_->hide();
    connect(tabs_, &QTabBar::currentChanged, this, &InterviewForm::TabStrip1_Click);

    frames_ = new QStackedWidget(this);
    QWidget* pages[6] = {buildPersonalPage(), buildAssetsPage(),  buildContributionsPage(),
                         buildIncomePage(),   buildEventsPage(),  buildExpensesPage()};
    for (int i = 0; i < 6; ++i) {
        auto* frame = new QGroupBox(qs(kFrameCaptions[i]), this);
        frame->setObjectName(QStringLiteral("frame1_%1").arg(i));
        auto* l = new QVBoxLayout(frame);
        l->addWidget(pages[i]);
        l->addStretch(1);
        frameBoxes_[i] = frame;
        frames_->addWidget(frame);
    }

    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        if (tip != nullptr) b->setToolTip(QString::fromUtf8(tip));
        b->setAutoDefault(false);
        return b;
    };
    helpButton_ = button("helpBtn", kHelpButton, kHelpButtonTip);
    cancelButton_ = button("cancelBtn", kSkipButton, kCancelButtonTip);
    backButton_ = button("backBtn", kBackButton, kBackButtonTip);
    nextButton_ = button("nextBtn", kNextButton, kNextButtonTip);
    finishButton_ = button("finishBtn", kFinishButton, kFinishButtonTip);
    backButton_->setEnabled(false);
    finishButton_->setEnabled(false);
    watch(nextButton_, {});  // gaining the focus, Next empties the help area
    connect(helpButton_, &QPushButton::clicked, this, &InterviewForm::HelpBtn_Click);
    connect(cancelButton_, &QPushButton::clicked, this, &InterviewForm::cancelBtn_Click);
    connect(backButton_, &QPushButton::clicked, this, &InterviewForm::backBtn_Click);
    connect(nextButton_, &QPushButton::clicked, this, &InterviewForm::nextBtn_Click);
    connect(finishButton_, &QPushButton::clicked, this, &InterviewForm::finishBtn_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(helpButton_);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);
    buttons->addSpacing(12);
    buttons->addWidget(backButton_);
    buttons->addWidget(nextButton_);
    buttons->addSpacing(12);
    buttons->addWidget(finishButton_);

    auto* right = new QVBoxLayout;
    right->addWidget(tabs_);
    right->addWidget(frames_, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(helpColumn_);
    top->addLayout(right, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(buttons);
    setTabOrders();

    // The desktop's font first (the window is made once), then one size for
    // every page, the tab strip included; the help column's texts wrap
    // within the room this leaves them.
    setFormFonts(this);
    tabs_->show();
    setFixedSize(sizeHint());
    tabs_->hide();
}

// ---------------------------------------------------------------------------
// The Planner's seam

void InterviewForm::show() {
    if (!loaded_) {
        load();
        return;
    }
    showInFront(this);
}

void InterviewForm::close() { closingStep(); }

bool InterviewForm::isVisible() const { return QDialog::isVisible(); }

void InterviewForm::selectAssetsTab() {
    if (!loaded_) show();
    commitFocusedBox();
    showPage(rules_->selectTab(2));
}

int InterviewForm::currentPage() const { return rules_ ? rules_->state().curPage : 0; }

// ---------------------------------------------------------------------------
// Load, activation, closing

void InterviewForm::load() {
    rules_ = std::make_unique<InterviewRules>(engine_, sv_.clock, sv_.prompter);
    refusedBox_ = InterviewBox::None;
    checkedBox_ = InterviewBox::None;
    // The account editors' lists: the plan's tax types and allocations.
    const Accounts& a = engine_.doc.accounts;
    QStringList types;
    const int typeCount = a.taxDefTypeCount + a.taxFreeTypeCount + a.taxableTypeCount;
    for (int i = 1; i <= typeCount && i <= kTaxTypeSlots; ++i) types << QString::fromStdString(a.taxTypeNames[i]);
    QStringList allocations;
    for (int i = 1; i <= a.allocCount && i <= kAllocationCount; ++i) {
        allocations << QString::fromStdString(a.allocNames[i]);
    }
    accountDelegate_->setItems(kColTaxType, types);
    accountDelegate_->setItems(kColAlloc, allocations);
    accountGrid_->reset();
    contribGrid_->reset();

    centerPopup(this, planner_);
    loaded_ = true;
    showInFront(this);

    // Every page filled from the plan; the checks the filling runs may speak.
    const std::vector<InterviewNotice> notices = rules_->load();
    refresh();
    showNotices(notices);
    activate();
    focusBox(InterviewBox::name);
}

void InterviewForm::activate() {
    if (!rules_) return;
    // A box the user is typing in keeps the typing: it is checked and taken
    // when the box is left, as always.
    typed_->keepWhile([this] { showPage(rules_->activate()); });
}

void InterviewForm::focusWindowChanged(QWindow* window) {
    QWindow* mine = windowHandle();
    if (window != nullptr && window == mine && loaded_) {
        // Coming back from another of the program's windows (the Planner, the
        // event editor) is an activation; coming back from a message box, a
        // dialog of this window, a list's popup or another program is not.
        const QWindow* before = lastFocusWindow_.data();
        const bool fromOwnWindow = before != nullptr && before != mine && before->modality() == Qt::NonModal &&
                                   before->type() != Qt::Popup && before->type() != Qt::ToolTip &&
                                   before->transientParent() != mine;
        if (fromOwnWindow) activate();
    }
    if (window != nullptr) lastFocusWindow_ = window;
}

void InterviewForm::closingStep() {
    if (!loaded_) return;
    loaded_ = false;
    // An editor still open on a grid is dropped, not stored: the grid is written as it stands.
    accountGrid_->reset();
    contribGrid_->reset();
    const std::string skip = rules_->close();
    QDialog::hide();
    if (!skip.empty()) sv_.prompter.tell(skip, PromptIcon::None);
}

void InterviewForm::reject() { cancelBtn_Click(); }

void InterviewForm::cancelBtn_Click() { closingStep(); }

void InterviewForm::HelpBtn_Click() { sv_.help.showTopic(kInterviewHelpContext); }

// ---------------------------------------------------------------------------
// Pages

void InterviewForm::showPage(const PageView& view) {
    frames_->setCurrentIndex(view.frameIndex);
    {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(view.page - 1);
    }
    setHelp(view.helpText);
    setHelp2(view.helpText2, nullptr);
    if (view.nextIsDefault) nextButton_->setDefault(true);
    if (view.defaultCleared) nextButton_->setDefault(false);
    refresh();
    // The account grid's open row shows its lower help line and the IMPORT link.
    if (view.page == 2 && rules_->grid().editors().shown && methodAsset_->isChecked()) {
        setHelp(pageHelpText(2));
        setHelp2(kGridImportHelp, importLink_);
        accountGrid_->setCurrentCell(rules_->grid().acctRow() - 1, kColName);
    }
    if (view.page == 3 && rules_->grid().contribShown() && methodAsset_->isChecked()) {
        contribGrid_->setCurrentCell(rules_->grid().contribRow() - 1, 1);
    }
}

bool InterviewForm::commitFocusedBox() {
    if (!rules_) return false;
    closeGridEditors();
    QWidget* focused = QApplication::focusWidget();
    InterviewBox id = InterviewBox::None;
    for (const BoxSpec& info : boxTable()) {
        if (box(info.id) == focused) id = info.id;
    }
    if (id == InterviewBox::None) return true;
    if (refusedBox_ == id) {
        // The click that left the box while its entry was refused: the
        // message took it, as the box took the focus back.
        refusedBox_ = InterviewBox::None;
        return false;
    }
    // A refusal here stops this very action; nothing is left to swallow.
    const bool ok = leaveBox(id);
    if (!ok) refusedBox_ = InterviewBox::None;
    if (ok) checkedBox_ = id;
    return ok;
}

void InterviewForm::nextBtn_Click() {
    if (!commitFocusedBox()) return;
    showPage(rules_->next());
}

void InterviewForm::backBtn_Click() {
    if (!commitFocusedBox()) return;
    showPage(rules_->back());
}

void InterviewForm::TabStrip1_Click(int index) {
    if (!rules_) return;
    if (!commitFocusedBox()) {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(rules_->state().curPage - 1);
        return;
    }
    showPage(rules_->selectTab(index + 1));
}

void InterviewForm::finishBtn_Click() {
    if (!commitFocusedBox()) return;
    InterviewRules* rules = rules_.get();
    InterviewFinishDialog dialog(
        rules->finish(), [rules](bool ticked) { rules->setKeepPlannerRoi(ticked); },
        [this, rules] { rules->pasteToPlanner(sv_.transfer); }, this);
    installHelpKey(&dialog, sv_.help, kInterviewHelpContext);
    dialog.exec();
    // A transfer puts the plan on the Planner, which closes this window; one
    // that wrote nothing leaves it on its page.
    if (loaded_) refresh();
}

// ---------------------------------------------------------------------------
// Boxes

bool InterviewForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::KeyPress) {
        for (const BoxSpec& info : boxTable()) {
            if (watched != box(info.id)) continue;
            if (!rules_) break;
            if (type == QEvent::KeyPress) {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (!key->text().isEmpty()) {
                    refusedBox_ = InterviewBox::None;
                    checkedBox_ = InterviewBox::None;
                }
                if (typesIntoBox(*key)) {
                    rules_->keyPressed(info.id);
                    if (info.id == InterviewBox::lifeExpectancy) lifeExpButton_->setEnabled(true);
                }
                break;
            }
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (isAway(reason)) break;
            // The box's own focus handling first, then the Interview's.
            watched->event(event);
            if (type == QEvent::FocusIn) {
                boxGotFocus(info.id, reason);
            } else if (checkedBox_ == info.id) {
                checkedBox_ = InterviewBox::None;
            } else if (!leaving_ && loaded_) {
                runLeaveCheck(box(info.id), reason, [this, id = info.id] { leaveBox(id); });
            }
            return true;
        }
        if (type == QEvent::FocusIn && !isAway(static_cast<QFocusEvent*>(event)->reason())) {
            for (const auto& [control, help] : controlHelp_) {
                if (control == watched) setHelp(help);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void InterviewForm::boxGotFocus(InterviewBox id, Qt::FocusReason reason) {
    if (refusedBox_ != id) refusedBox_ = InterviewBox::None;
    checkedBox_ = InterviewBox::None;
    QLineEdit* b = box(id);
    const auto select = [b] { b->setSelection(0, std::min<int>(kSelectedOnEntry, static_cast<int>(b->text().size()))); };
    select();
    if (reason == Qt::MouseFocusReason) {
        // The click places the cursor after the focus arrives: select again once it is through.
        QTimer::singleShot(0, b, [b, select] {
            if (b->hasFocus()) select();
        });
    }
    const FocusHelp h = rules_->focus(id);
    if (h.redirect != InterviewBox::None) {
        focusBox(h.redirect);
        return;
    }
    if (h.toAccountName) {
        const int row = rules_->grid().acctRow() - 1;
        if (row >= 0) {
            accountGrid_->setCurrentCell(row, kColName);
            accountGrid_->editItem(accountGrid_->item(row, kColName));
        }
        return;
    }
    if (h.changesHelp) setHelp(h.helpText);
    if (h.clearsHelp2) setHelp2({}, nullptr);
    if (!h.helpText2.empty()) setHelp2(h.helpText2, h.showsLink ? ssLink_ : nullptr);
    // The Roth-basis and retirement-age boxes close the grids' editors.
    if (id == InterviewBox::rothBasis || id == InterviewBox::retirementAge) {
        accountGrid_->reset();
        contribGrid_->reset();
        importLink_->setVisible(false);
    }
}

bool InterviewForm::leaveBox(InterviewBox id) {
    if (!rules_ || leaving_) return true;
    // A box passed through, nothing typed into it since it showed its value,
    // keeps that value: its text is the value rounded (an age or a rate to
    // two places, an amount to the dollar), not an entry.
    const QLineEdit* b = box(id);
    if (!b->isModified() && b->text().toStdString() == rules_->displayText(id)) return true;
    leaving_ = true;
    const LeaveResult r = rules_->leave(id, box(id)->text().toStdString());
    showResult(r);
    leaving_ = false;
    // A box that took the focus back holds the user on the page.
    return r.focus == InterviewBox::None;
}

bool InterviewForm::showResult(const LeaveResult& result) {
    showNotices(result.messages);
    refresh();
    if (result.focus != InterviewBox::None) {
        refusedBox_ = result.focus;
        focusBox(result.focus);
    }
    return result.check.ok;
}

void InterviewForm::focusBox(InterviewBox id) {
    QLineEdit* b = box(id);
    if (b == nullptr || !b->isEnabled()) return;
    b->setFocus(Qt::OtherFocusReason);
    b->setSelection(0, std::min<int>(kSelectedOnEntry, static_cast<int>(b->text().size())));
}

void InterviewForm::showNotices(const std::vector<InterviewNotice>& notices) {
    // A notice with a title of its own ("Event" for the college dates) carries it.
    for (const InterviewNotice& n : notices) {
        sv_.prompter.askTitled(n.title, n.text, PromptIcon::Exclamation, PromptButtons::Ok);
    }
}

void InterviewForm::setHelp(const std::string& text) {
    helpLabel_->setText(QString::fromStdString(text));
    // The help column lays its lines out again at once, not when the window next paints.
    helpColumn_->layout()->activate();
}

void InterviewForm::setHelp2(const std::string& text, QLabel* link) {
    // The benefit calculator's link shows only when there is a page to open.
    if (link == ssLink_ && (sv_.launcher == nullptr || sv_.ssCalculatorAddress.empty())) link = nullptr;
    const QString shown = QString::fromStdString(text);
    ssLink_->setVisible(link == ssLink_);
    importLink_->setVisible(link == importLink_);
    if (link == nullptr) {
        helpLabel2_->setText(withoutGap(shown));
        helpColumn_->layout()->activate();
    } else {
        placeLink(link, shown);
    }
}

void InterviewForm::placeLink(QLabel* link, QString text) {
    // The link lies over the blanks of the help line. The gap is made as wide
    // as the link, and starts a new line when the link would not fit at the
    // end of the line it falls on; the lines are laid out as the label lays
    // them out.
    helpColumn_->layout()->activate();
    const int gap = linkGap(text);
    if (gap < 0) {
        helpLabel2_->setText(text);
        return;
    }
    const QFont font = helpLabel2_->font();
    const QFontMetricsF metrics(font);
    link->adjustSize();
    const qreal linkWidth = link->sizeHint().width();
    int end = gap;
    while (end < text.size() && text[end] == ' ') ++end;
    const int wanted = static_cast<int>(std::ceil(linkWidth / metrics.horizontalAdvance(' '))) + 1;
    if (end - gap < wanted) text.insert(end, QString(wanted - (end - gap), ' '));
    const qreal width = helpLabel2_->contentsRect().width();
    auto linkPosition = [&](QString t, int at, bool& fits) {
        // The label breaks its lines at line feeds as at line separators.
        t.replace(QChar('\n'), QChar::LineSeparator);
        QTextLayout layout(t, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const qreal leading = metrics.leading();
        qreal height = -leading;
        QPointF position;
        fits = true;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            if (at >= line.textStart() && at < line.textStart() + line.textLength()) {
                position = QPointF(line.cursorToX(at), height);
                fits = position.x() + linkWidth <= width;
            }
            height += line.height();
        }
        layout.endLayout();
        return position;
    };
    bool fits = true;
    QPointF at = linkPosition(text, gap + 1, fits);
    if (!fits) {
        text.replace(gap, 1, QChar('\n'));
        at = linkPosition(text, gap + 1, fits);
    }
    helpLabel2_->setText(text);
    helpColumn_->layout()->activate();
    link->move(helpLabel2_->geometry().topLeft() + helpLabel2_->contentsRect().topLeft() + at.toPoint());
    link->raise();
}

// ---------------------------------------------------------------------------
// Buttons of the pages

void InterviewForm::lifeExpBtn_Click() {
    if (!rules_) return;
    showResult(rules_->lifeExpBtnClick());
}

void InterviewForm::Check1_Click(bool ticked) {
    if (!rules_) return;
    showResult(rules_->check1Click(ticked));
}

void InterviewForm::ssLink_Click() {
    if (sv_.launcher == nullptr || sv_.ssCalculatorAddress.empty()) return;
    if (!sv_.launcher->openUrl(sv_.ssCalculatorAddress)) sv_.prompter.beep();
}

void InterviewForm::ssAgeBtn_Click() {
    if (!rules_) return;
    rules_->calculateBestAge(sv_.ssCalc);
    refresh();
    focusBox(InterviewBox::ssStartAge);
}

void InterviewForm::eventBtn_Click() {
    EventEditorWindow* editor = sv_.eventEditor;
    if (editor == nullptr || !rules_) return;
    // An editor already open on an existing event keeps it and only comes forward.
    const bool onExisting = editor->isVisible() && engine_.doc.events.curEvent > 0;
    if (rules_->createOwnEvent(onExisting)) {
        editor->showWithWizard();
    } else {
        editor->show();
    }
}

// ---------------------------------------------------------------------------
// Showing the rules' state

void InterviewForm::refresh() {
    if (!rules_) return;
    refreshBoxes();
    refreshControls();
    refreshAssetView();
}

void InterviewForm::refreshBoxes() {
    for (const BoxSpec& info : boxTable()) {
        QLineEdit* b = box(info.id);
        const QString text = QString::fromStdString(rules_->displayText(info.id));
        if (b->text() != text) {
            const QSignalBlocker block(b);
            b->setText(text);
        }
        b->setEnabled(rules_->boxEnabled(info.id));
        if (info.page != 2) b->setVisible(rules_->boxVisible(info.id));
    }
    setSpin(fedSpin_, box(InterviewBox::fedRate)->text());
    setSpin(stateSpin_, box(InterviewBox::stateRate)->text());
}

void InterviewForm::refreshControls() {
    const InterviewState& st = rules_->state();
    const PlanDocument& doc = engine_.doc;
    auto check = [](QAbstractButton* b, bool on) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    };
    check(notRetiredOption_, !st.retired);
    check(retiredOption_, st.retired);
    for (int i = 0; i < 3; ++i) check(filingOptions_[i], st.filingStatus == i + 1);
    ageLabel_->setText(QString::fromStdString(rules_->ageText()));
    lifeExpButton_->setEnabled(st.lifeExpBtnEnabled);

    const float method = doc.intvw.assetEntryMethod;
    check(methodYes_, method == -1);
    check(methodNo_, method == 0);
    check(methodAsset_, method != -1 && method != 0);

    for (int g = 0; g < kEventGroups; ++g) {
        check(eventGroups_[g].yes, st.eventYes[g]);
        check(eventGroups_[g].no, !st.eventYes[g]);
        for (QWidget* w : eventGroups_[g].members) w->setEnabled(st.eventYes[g]);
    }
    eventButton_->setEnabled(sv_.eventEditor != nullptr);

    check(distAtRetBox_, st.distAtRetirement);
    check(preserveOption_, st.preserve);
    check(consumeOption_, !st.preserve);
    for (QWidget* w : leftoverMembers_) w->setEnabled(!st.preserve);
    ssLinkButton_->setVisible(sv_.launcher != nullptr && !sv_.ssCalculatorAddress.empty());
    totalLabel_->setText(QString::fromStdString(rules_->totalText()));

    backButton_->setEnabled(st.backEnabled);
    nextButton_->setEnabled(st.nextEnabled);
    finishButton_->setEnabled(st.finishEnabled);
    cancelButton_->setText(QString::fromUtf8(st.doneMode ? kCancelButton : kSkipButton));
    finishButton_->setText(QString::fromUtf8(st.doneMode ? kSaveToPlannerButton : kFinishButton));
    tabs_->setVisible(st.doneMode);
}

void InterviewForm::setSpin(QScrollBar* spin, const QString& text) {
    const int position = InterviewRules::spinPosition(text.toStdString());
    if (position < 0) return;
    const QSignalBlocker block(spin);
    spin->setValue(position);
}

void InterviewForm::spinMoved(InterviewBox id, int value) {
    if (!rules_) return;
    // The user moved the bar: the box follows it and its check stores the rate.
    engine_.doc.app.planChanged = true;
    QLineEdit* b = box(id);
    {
        const QSignalBlocker block(b);
        b->setText(QString::fromStdString(InterviewRules::spinText(value)));
    }
    showResult(rules_->leave(id, b->text().toStdString()));
}

}  // namespace kv
