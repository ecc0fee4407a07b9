/*
 * Builds the client or consultant details dialog and moves its contents to and from the stored
 * details. Callers pick the mode with setClient or setCompany before show or showModal; both call
 * fillFromStore, which loads a ClientDetailEntries from openClientEntries or openConsultantEntries
 * and writes it into the widgets. OK reads the widgets back through entries(), hands them to the
 * apply function for the mode, marks the plan changed and accepts; Cancel, close and Esc reject
 * without storing anything.
 */
#include "reports/client_detail_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "model/plan_document.h"
#include "platform/help_service.h"
#include "platform/window_routines.h"
#include "reports/reports_host.h"

namespace kv {

namespace {

constexpr int kDetailHelpTopic = 35;

// Caption and object name for one line; a line's position in kLines is its index in boxes_,
// showTicks_ and the entries' arrays.
struct LineDesign {
    const char* label;
    const char* box;
};

// Line 10's label follows the mode.
constexpr std::array<LineDesign, kDetailLines> kLines = {{
    {"Name:", "nameTxt"},
    {"Company:", "companyTxt"},
    {"Address 1:", "addr1Txt"},
    {"Address 2:", "addr2Txt"},
    {"City, State, Zip:", "cityTxt"},
    {"Country:", "countryTxt"},
    {"Phone 1:", "phoneTxt"},
    {"Phone 2:", "phone2Txt"},
    {"Email Address:", "emailTxt"},
    {"Account Number:", "acctTxt"},
    {"Other:", "otherTxt"},
}};

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ClientDetailDialog::ClientDetailDialog(PlanDocument& doc, SettingsStore& settings, HelpService& help,
                                       ReportsHost& host, QWidget* parent)
    : QDialog(parent), doc_(doc), settings_(settings), help_(help), host_(host) {
    setObjectName("ClientDetail");

    auto* detailsFrame = new QGroupBox("Details", this);
    detailsFrame->setObjectName("Frame1");
    auto* grid = new QGridLayout(detailsFrame);
    auto* showHeading = new QLabel("Show on Report", detailsFrame);
    grid->addWidget(showHeading, 0, 2, Qt::AlignHCenter);
    // Row 0 holds only the tick column's heading, so line i sits on grid row i + 1.
    for (int i = 0; i < kDetailLines; ++i) {
        auto* caption = new QLabel(kLines[i].label, detailsFrame);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i == 9) line10Label_ = caption;
        boxes_[i] = new QLineEdit(detailsFrame);
        boxes_[i]->setObjectName(kLines[i].box);
        boxes_[i]->setMinimumWidth(240);
        showTicks_[i] = new QCheckBox(detailsFrame);
        showTicks_[i]->setObjectName(QString("Check3_%1").arg(i));
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(boxes_[i], i + 1, 1);
        grid->addWidget(showTicks_[i], i + 1, 2, Qt::AlignHCenter);
    }
    grid->setColumnStretch(1, 1);

    // The password frame (client mode only), its title the protection tick.
    passwordFrame_ = new QFrame(this);
    passwordFrame_->setObjectName("Frame2");
    passwordFrame_->setFrameShape(QFrame::StyledPanel);
    protectBox_ = new QCheckBox("Password Protect this File", passwordFrame_);
    protectBox_->setObjectName("Check1");
    passwordLabel_ = new QLabel("Password:", passwordFrame_);
    passwordLabel_->setObjectName("Label11");
    passwordBox_ = new QLineEdit(passwordFrame_);
    passwordBox_->setObjectName("passwordTxt");
    passwordBox_->setEchoMode(QLineEdit::Password);
    // The empty bordered box that shows where the hidden password box was.
    auto* passwordPlace = new QLabel(passwordFrame_);
    passwordPlace->setObjectName("Label15");
    passwordPlace->setFrameShape(QFrame::Box);
    // The stack's page order matters: hidePasswordClicked shows page 0 for the password box and
    // page 1 for the empty placeholder.
    auto* stackHolder = new QWidget(passwordFrame_);
    passwordStack_ = new QStackedLayout(stackHolder);
    passwordStack_->addWidget(passwordBox_);
    passwordStack_->addWidget(passwordPlace);
    hidePasswordBox_ = new QCheckBox("Hide Password:", passwordFrame_);
    hidePasswordBox_->setObjectName("Check2");
    hidePasswordBox_->setLayoutDirection(Qt::RightToLeft);
    auto* passwordGrid = new QGridLayout(passwordFrame_);
    passwordGrid->addWidget(protectBox_, 0, 0, 1, 3);
    passwordGrid->addWidget(passwordLabel_, 1, 0, Qt::AlignRight);
    passwordGrid->addWidget(stackHolder, 1, 1);
    passwordGrid->addWidget(hidePasswordBox_, 1, 2);
    passwordGrid->setColumnStretch(1, 1);

    auto* okButton = new QPushButton("OK", this);
    okButton->setObjectName("Command1");
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("cancelBtn");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(detailsFrame);
    left->addWidget(passwordFrame_);
    auto* root = new QHBoxLayout(this);
    root->addLayout(left, 1);
    root->addLayout(buttons);
    // A fixed size follows the layout's size hint, so hiding the password frame in consultant mode
    // shrinks the dialog rather than leaving a gap.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(protectBox_, &QCheckBox::clicked, this, &ClientDetailDialog::protectClicked);
    connect(hidePasswordBox_, &QCheckBox::clicked, this, &ClientDetailDialog::hidePasswordClicked);
    connect(okButton, &QPushButton::clicked, this, &ClientDetailDialog::okClicked);
    connect(cancelButton, &QPushButton::clicked, this, &ClientDetailDialog::cancelClicked);

    setFormFonts(this);
}

// initClientDefs runs whatever the mode or visibility, so the new plan's client is empty even when
// this window is closed or in consultant mode.
void ClientDetailDialog::initDefs() {
    initClientDefs(doc_.client);
    // The client details on screen are those of the plan before, and OK
    // would store them (its password too) in the new plan: they close, as
    // Cancel closes them. The consultant's own details belong to no plan.
    if (clientMode_ && isVisible()) QDialog::reject();
}

// Every showing reloads from the stores, so edits left behind by a Cancel never carry over.
void ClientDetailDialog::fillFromStore() {
    const ClientDetailEntries e =
        clientMode_ ? openClientEntries(doc_, settings_) : openConsultantEntries(settings_);
    setWindowTitle(fromStd(e.caption));
    line10Label_->setText(fromStd(e.line10Label));
    for (int i = 0; i < kDetailLines; ++i) {
        boxes_[i]->setText(fromStd(e.texts[i]));
        showTicks_[i]->setChecked(e.shown[i]);
    }
    passwordFrame_->setVisible(clientMode_);
    passwordBox_->setText(fromStd(e.password));
    protectBox_->setChecked(e.protect);
    // setChecked emits no clicked signal, so both handlers are called by hand, and the label's
    // state is right only after the second, which reads both ticks: with protection on and hide
    // on, protectClicked enables the box and tick, then hidePasswordClicked shows the placeholder
    // and disables the label.
    protectClicked();
    hidePasswordBox_->setChecked(e.hidePassword);
    hidePasswordClicked();
    // Sized before centring, so the place centred over the Planner matches the size with the
    // password frame shown or hidden.
    adjustSize();
    centerPopup(this, host_.plannerWindow());
    boxes_[0]->setFocus();
}

void ClientDetailDialog::show() {
    fillFromStore();
    showInFront(this);
}

void ClientDetailDialog::showModal() {
    fillFromStore();
    exec();
}

void ClientDetailDialog::close() { QDialog::reject(); }

void ClientDetailDialog::keyPressEvent(QKeyEvent* event) {
    // F1 opens this window's help topic and is consumed; every other key goes on to QDialog.
    if (event->key() == Qt::Key_F1) {
        help_.showTopic(kDetailHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);  // Esc is Cancel
}

void ClientDetailDialog::protectClicked() {
    const bool on = protectBox_->isChecked();
    passwordBox_->setEnabled(on);
    hidePasswordBox_->setEnabled(on);
    // The label stays greyed while the password is hidden, even with protection on.
    passwordLabel_->setEnabled(on && !hidePasswordBox_->isChecked());
}

void ClientDetailDialog::hidePasswordClicked() {
    const bool hidden = hidePasswordBox_->isChecked();
    // Hiding swaps the box for the bordered placeholder; the box keeps its text, so entries()
    // still reads the password.
    passwordStack_->setCurrentIndex(hidden ? 1 : 0);
    passwordLabel_->setEnabled(!hidden && protectBox_->isChecked());
}

ClientDetailEntries ClientDetailDialog::entries() const {
    ClientDetailEntries e;
    e.clientMode = clientMode_;
    for (int i = 0; i < kDetailLines; ++i) {
        e.texts[i] = boxes_[i]->text().toStdString();
        e.shown[i] = showTicks_[i]->isChecked();
    }
    e.protect = protectBox_->isChecked();
    e.password = passwordBox_->text().toStdString();
    e.hidePassword = hidePasswordBox_->isChecked();
    return e;
}

void ClientDetailDialog::okClicked() {
    if (clientMode_) {
        // planNameChanged is called only when applyClientEntries reports that the plan was renamed
        // from "Anonymous".
        if (applyClientEntries(doc_, settings_, entries())) host_.planNameChanged();
    } else {
        applyConsultantEntries(settings_, entries());
    }
    // The plan counts as changed in consultant mode too, though there only the settings store was
    // written.
    markDetailsChanged(doc_);
    accept();
}

void ClientDetailDialog::cancelClicked() { reject(); }

}  // namespace kv
