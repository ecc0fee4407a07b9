#pragma once
// The Interview's finish dialog ("Finish Interview"): what Finish is about to
// do, the check box that keeps the Planner's returns, and OK, which runs the
// transfer before the dialog closes, or Cancel, which writes nothing.

#include <QDialog>
#include <functional>

#include "interview/interview_rules.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv {

class InterviewFinishDialog final : public QDialog {
    Q_OBJECT
public:
    // keepRoi receives each click of the check box; transfer runs on OK.
    InterviewFinishDialog(const FinishDialog& content, std::function<void(bool)> keepRoi,
                          std::function<void()> transfer, QWidget* parent = nullptr);

private Q_SLOTS:
    void OKButton_Click();

private:
    std::function<void()> transfer_;
    QLabel* text_;
    QCheckBox* keepRoiBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

}  // namespace kv
