#include "interview/new_plan_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "interview/new_plan.h"
#include "model/dates.h"
#include "platform/help_service.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// The screen's size as designed (11175 x 8910 twips).
constexpr int kWidth = 745;
constexpr int kHeight = 594;

// The explanation's continuation with its paragraphs, the words "Click here"
// made the link to the help on the tax categories.
QString detailHtml() {
    QString text = QString::fromStdString(newPlanDetailText()).toHtmlEscaped();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("Click here"),
                 QStringLiteral("<a href=\"help\" style=\"color:#0000ff\">%1</a>").arg(QString::fromUtf8(kNewPlanHotLabel)));
    // The sentences keep their two blanks and the paragraphs their empty lines.
    return QStringLiteral("<div style=\"white-space:pre-wrap\">%1</div>").arg(text);
}

}  // namespace

NewPlanDialog::NewPlanDialog(const Clock& clock, Prompter& prompter, HelpService& help, QWidget* parent)
    : QDialog(parent), clock_(clock), prompter_(prompter), help_(help) {
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(QString::fromUtf8(kNewPlanCaption));
    setModal(true);
    // F1 opens the contents until "Click here" makes the tax categories the
    // screen's topic.
    installHelpKey(this, help_, 1);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    title_ = new QLabel(QString::fromUtf8(kNewPlanTitle), this);
    title_->setObjectName(QStringLiteral("Label3"));
    QFont big = title_->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title_->setFont(big);
    QPalette red = title_->palette();
    red.setColor(QPalette::WindowText, QColor(128, 0, 0));
    title_->setPalette(red);
    auto* subtitle = new QLabel(QString::fromUtf8(kNewPlanSubtitle), this);
    subtitle->setObjectName(QStringLiteral("Label2"));
    QFont large = subtitle->font();
    large.setPointSizeF(large.pointSizeF() * 1.4);
    subtitle->setFont(large);

    intro_ = new QLabel(QString::fromStdString(newPlanIntroText()), this);
    intro_->setObjectName(QStringLiteral("Label1"));
    intro_->setWordWrap(true);
    intro_->setTextFormat(Qt::PlainText);
    detail_ = new QLabel(detailHtml(), this);
    detail_->setObjectName(QStringLiteral("Label4"));
    detail_->setWordWrap(true);
    detail_->setTextFormat(Qt::RichText);
    detail_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(detail_, &QLabel::linkActivated, this, &NewPlanDialog::hotLabel_Click);

    birthDateBox_ = new QLineEdit(this);
    birthDateBox_->setObjectName(QStringLiteral("Text1"));
    birthDateBox_->setFixedWidth(120);
    QPalette blue = birthDateBox_->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    birthDateBox_->setPalette(blue);
    connect(birthDateBox_, &QLineEdit::textChanged, this, &NewPlanDialog::Text1_Change);

    continueButton_ = new QPushButton(QString::fromUtf8(kNewPlanContinue), this);
    continueButton_->setObjectName(QStringLiteral("Command1"));
    continueButton_->setDefault(true);
    continueButton_->setEnabled(false);
    cancelButton_ = new QPushButton(QString::fromUtf8(kNewPlanCancel), this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    cancelButton_->setAutoDefault(false);
    connect(continueButton_, &QPushButton::clicked, this, &NewPlanDialog::Command1_Click);
    connect(cancelButton_, &QPushButton::clicked, this, &NewPlanDialog::reject);

    // The picture across the lower part of the screen.
    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Image2"));
    picture->setMinimumHeight(70);
    picture->setStyleSheet(QStringLiteral(
        "#Image2 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1d3f73, stop:0.55 #4f86c6, "
        "stop:1 #f2c14e); }"));

    auto* entry = new QHBoxLayout;
    entry->addWidget(birthDateBox_);
    entry->addStretch(1);
    entry->addWidget(continueButton_);
    entry->addWidget(cancelButton_);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(24, 16, 24, 8);
    text->addWidget(title_);
    text->addWidget(subtitle);
    text->addSpacing(8);
    // The explanation runs on from one label into the other.
    auto* explanation = new QVBoxLayout;
    explanation->setSpacing(0);
    explanation->addWidget(intro_);
    explanation->addWidget(detail_);
    text->addLayout(explanation);
    text->addSpacing(4);
    text->addLayout(entry);
    text->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(text, 1);
    layout->addWidget(picture);
    resize(kWidth, kHeight);
}

std::string NewPlanDialog::askBirthDate() {
    // Each showing starts with an empty box.
    birthDateBox_->clear();
    setFormFonts(this);
    centerPopup(this, planner_);
    birthDateBox_->setFocus();
    exec();
    return birthDateBox_->text().toStdString();
}

void NewPlanDialog::reject() {
    // Cancel, Esc and the close box all leave the box empty: the New command changes nothing.
    birthDateBox_->clear();
    QDialog::reject();
}

void NewPlanDialog::Text1_Change(const QString& text) {
    continueButton_->setEnabled(isBirthDateText(text.toStdString()));
}

void NewPlanDialog::Command1_Click() {
    const std::string text = birthDateBox_->text().toStdString();
    if (!isBirthDateText(text)) return;
    Date birth = 0;
    float age = 0;
    // A date that gives no age is refused here, with the entry kept for correcting.
    const Check check = newPlanBirthDate(text, std::floor(clock_.today()), birth, age);
    if (!check.ok) {
        prompter_.tell(check.message, PromptIcon::Exclamation);
        birthDateBox_->setFocus();
        birthDateBox_->selectAll();
        return;
    }
    accept();
}

void NewPlanDialog::hotLabel_Click() {
    setHelpContext(this, kTaxCategoriesHelp);
    help_.showTopic(kTaxCategoriesHelp);
}

}  // namespace kv
