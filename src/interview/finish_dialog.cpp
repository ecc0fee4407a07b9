/*
 * Builds the modal finish dialog from a FinishDialog record: a word-wrapped message, a check box,
 * and OK and Cancel buttons. The check box starts ticked or not, and shown or hidden, as the
 * record says, and each user click goes straight to the keepRoi callback. OK runs the stored
 * transfer callback and then accepts. Cancel only rejects, so the transfer never runs. The fixed
 * size constraint sizes the frame to its contents.
 */
#include "interview/finish_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "interview/interview_texts.h"
#include "platform/window_routines.h"

namespace kv {

InterviewFinishDialog::InterviewFinishDialog(const FinishDialog& content, std::function<void(bool)> keepRoi,
                                             std::function<void()> transfer, QWidget* parent)
    : QDialog(parent), transfer_(std::move(transfer)) {
    setObjectName(QStringLiteral("IntvwDialog"));
    setWindowTitle(QString::fromUtf8(kFinishDialogCaption));
    // A fixed dialog frame without minimize and maximize boxes.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    text_ = new QLabel(QString::fromStdString(content.text), this);
    text_->setObjectName(QStringLiteral("Label1"));
    text_->setWordWrap(true);
    text_->setMinimumWidth(380);
    keepRoiBox_ = new QCheckBox(QString::fromUtf8(kKeepRoiCaption), this);
    keepRoiBox_->setObjectName(QStringLiteral("Check1"));
    keepRoiBox_->setToolTip(QString::fromUtf8(kKeepRoiTip));
    keepRoiBox_->setChecked(content.keepRoiTicked);
    // A hidden check box takes no room in the vertical layout, so the buttons sit right under the
    // message.
    keepRoiBox_->setVisible(content.keepRoiVisible);
    // clicked is emitted only for user clicks, not for the setChecked above, so the initial tick
    // is never reported back. An empty callback is skipped.
    connect(keepRoiBox_, &QCheckBox::clicked, this, [keepRoi = std::move(keepRoi)](bool ticked) {
        if (keepRoi) keepRoi(ticked);
    });

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    // As the default button, OK is what Enter presses.
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    connect(okButton_, &QPushButton::clicked, this, &InterviewFinishDialog::OKButton_Click);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addSpacing(8);
    layout->addWidget(keepRoiBox_);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog takes the layout's size hint, which is at least the label's
    // 380-pixel minimum width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setFormFonts(this);
}

void InterviewFinishDialog::OKButton_Click() {
    // The transfer runs while the dialog is still open, so accept comes only after it has
    // returned.
    if (transfer_) transfer_();
    accept();
}

}  // namespace kv
