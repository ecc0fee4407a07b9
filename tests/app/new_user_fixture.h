#pragma once
// A new user, started with no plan file: the cover screen's "Start a New
// Retirement Plan", the new-plan screen, and the whole Interview answered
// with the Interview tests' standard answers, then Finish and OK.

#include <QCheckBox>
#include <QFile>
#include <functional>

#include "interview/interview_window.h"
#include "interview/transferred_answers.h"
#include "program_fixture.h"

namespace kv::test {

inline QByteArray fileBytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class NewUserTest : public ProgramTest {
protected:
    NewUserTest() { clock.set(kToday); }

    InterviewForm& interview() const { return program->interview(); }
    // Types into an Interview box and leaves it for the Help button.
    void answer(InterviewBox box, const std::string& text) {
        type(interview().box(box), text, in<QWidget>(&interview(), "helpBtn"));
    }
    void answer(const std::vector<Answer>& answers) {
        for (const Answer& a : answers) answer(a.box, a.text);
    }
    void next() {
        click(&interview(), "nextBtn");
        settle();
    }

    // Finish, and OK in the finish dialog.
    void finishWithOk() {
        whenModal([](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Finish Interview");
            click(d, "OKButton");
        });
        click(&interview(), "finishBtn");
        settle();
    }

    // Runs once each Interview page is answered, before Next (pictures of it).
    std::function<void(int page)> pageAnswered = [](int) {};
    // Runs on the new-plan screen once the birth date is typed.
    std::function<void(QDialog*)> newPlanScreenTyped = [](QDialog*) {};

    // The new-plan screen answered with a birth date (or cancelled).
    void answerNewPlanScreen(const std::string& birthDate) {
        whenModal([this, birthDate](QDialog* d) {
            EXPECT_EQ(d->objectName(), "splash");
            EXPECT_EQ(d->windowTitle(), "Kestrelvane - New Plan");
            auto* box = in<QLineEdit>(d, "Text1");
            if (birthDate.empty()) {
                click(d, "Command2");
                return;
            }
            box->setText(QString::fromStdString(birthDate));
            newPlanScreenTyped(d);
            click(d, "Command1");
        });
    }

    // Started as a new user is: New from the cover screen, the birth date,
    // the six pages of the Interview with the standard answers, Finish and OK.
    void newPlanThroughTheInterview() {
        start();
        ASSERT_TRUE(planner().coverShown());
        EXPECT_TRUE(onPlanner("Label31")->isEnabled());  // "Start a New Retirement Plan"

        answerNewPlanScreen("6/1/1960");

        QTest::mouseClick(onPlanner("Label31"), Qt::LeftButton);
        settle();
        ASSERT_EQ(modalsAnswered, 1);
        EXPECT_FALSE(planner().coverShown());
        EXPECT_EQ(doc.plan.birthDate, kBirth);
        EXPECT_EQ(doc.plan.planDate, kToday);
        EXPECT_EQ(status(), "Plan complete");  // New leaves the default plan solved
        // The Interview comes up on its first page.
        ASSERT_TRUE(interview().isVisible());
        EXPECT_EQ(interview().currentPage(), 1);
        activate(&interview());

        answer(kPersonalAnswers);
        click(&interview(), "OptionSingle");
        pageAnswered(1);
        next();
        ASSERT_EQ(interview().currentPage(), 2);
        answer(kCategoryAssets);
        answer(kRothBasisAnswer.box, kRothBasisAnswer.text);
        pageAnswered(2);
        next();
        ASSERT_EQ(interview().currentPage(), 3);
        answer(kContributionAnswers);
        pageAnswered(3);
        next();
        ASSERT_EQ(interview().currentPage(), 4);
        click(&interview(), "Option5");
        answer(kMortgageAnswers);
        click(&interview(), "Option7");
        answer(collegeAnswers("10000"));
        click(&interview(), "Option9");
        answer(kInheritanceAnswers);
        pageAnswered(4);
        next();
        ASSERT_EQ(interview().currentPage(), 5);
        if (in<QCheckBox>(&interview(), "Check1")->isChecked()) click(&interview(), "Check1");
        click(&interview(), "Option4");
        answer(kIncomeAnswers);
        pageAnswered(5);
        next();
        ASSERT_EQ(interview().currentPage(), 6);
        answer(kExpenseAnswers);
        pageAnswered(6);
        ASSERT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;

        finishWithOk();
        ASSERT_EQ(modalsAnswered, 2);
        EXPECT_FALSE(interview().isVisible());
        ASSERT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
    }
};

}  // namespace kv::test
