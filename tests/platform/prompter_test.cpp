#include "platform/prompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

#include "platform/file_dialogs.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_prompter.h"

namespace kv {
namespace {

TEST(ScriptedPrompter, AnswersInOrderThenAsIfTheBoxWereClosed) {
    ScriptedPrompter p({PromptAnswer::Yes, PromptAnswer::Cancel});
    EXPECT_EQ(p.ask("one", PromptIcon::Question, PromptButtons::YesNoCancel), PromptAnswer::Yes);
    EXPECT_EQ(p.ask("two", PromptIcon::Question, PromptButtons::OkCancel), PromptAnswer::Cancel);
    // Out of answers: closing the box.
    EXPECT_EQ(p.ask("three", PromptIcon::None, PromptButtons::YesNo), PromptAnswer::No);
    EXPECT_EQ(p.ask("four", PromptIcon::None, PromptButtons::YesNoCancel), PromptAnswer::Cancel);
    EXPECT_EQ(p.ask("five", PromptIcon::None, PromptButtons::OkCancel), PromptAnswer::Cancel);
    EXPECT_EQ(p.ask("six", PromptIcon::Exclamation, PromptButtons::Ok), PromptAnswer::Ok);

    ASSERT_EQ(p.asked().size(), 6u);
    EXPECT_EQ(p.asked()[0].text, "one");
    EXPECT_EQ(p.asked()[0].icon, PromptIcon::Question);
    EXPECT_EQ(p.asked()[5].buttons, PromptButtons::Ok);
    EXPECT_TRUE(p.sawText("four"));
    EXPECT_FALSE(p.sawText("fou"));
    p.beep();
    EXPECT_EQ(p.beeps(), 1);
}

TEST(FileFilter, PipeSeparatedFilterBecomesQtFilter) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Kestrelvane Files (*.tdw)|*.tdw|All Files (*.*)|*.*",
         "Kestrelvane Files (*.tdw);;All Files (*)"},
        {"Comma Separated (*.csv)|*.csv|All Files (*.*)|*.*",
         "Comma Separated (*.csv);;All Files (*)"},
        {"Chart Files (*.bmp)|*.bmp|Report Files (*.rpt)|*.rpt|",
         "Chart Files (*.bmp);;Report Files (*.rpt)"},
        // Several patterns of one type; a description without its patterns.
        {"Pictures (*.bmp;*.jpg)|*.bmp;*.jpg|Plans|*.tdw", "Pictures (*.bmp *.jpg);;Plans (*.tdw)"},
        // Already Qt's form.
        {"Kestrelvane Files (*.tdw);;All Files (*)", "Kestrelvane Files (*.tdw);;All Files (*)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(qtFileFilter(c.in).toStdString(), c.out) << c.in;
}

// The dialogs start beside the open plan, else in the documents folder;
// never in the program's working folder.
TEST(FileDialogStart, BesideThePlanElseInTheDocumentsFolder) {
    QTemporaryDir plans;
    QTemporaryDir documents;
    ASSERT_TRUE(plans.isValid() && documents.isValid());
    const std::string plan = QDir(plans.path()).filePath("retire.tdw").toStdString();
    const QString docs = documents.path();
    const QString besidePlan = plans.path();
    struct Case {
        std::string fileName;
        std::string planPath;
        QString expected;
    };
    const Case cases[] = {
        {"", plan, besidePlan},                                      // an open dialog beside the plan
        {"Assets.csv", plan, QDir(besidePlan).filePath("Assets.csv")},  // a bare name beside the plan
        {plan, plan, QString::fromStdString(plan)},                  // a name with its folder stays
        {"", "Untitled", docs},                                      // a plan never saved
        {"My Plan.tdw", "Untitled", QDir(docs).filePath("My Plan.tdw")},
        {"", "", docs},
        {"x.csv", "/no/such/folder/retire.tdw", QDir(docs).filePath("x.csv")},  // its folder is gone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialogStartPath(c.fileName, c.planPath, docs), c.expected) << c.fileName << " | " << c.planPath;
    }
    EXPECT_FALSE(documentsFolder().isEmpty());
}

// A file dialog stands over the window the user asked from, not over the
// Planner, so that the windows behind it keep their order.
TEST(FileDialogOwner, TheModalDialogElseTheActiveWindowElseThePlanner) {
    QWidget planner;
    QWidget preview(&planner, Qt::Window);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(dialogOwner(&planner), &planner);
    planner.show();
    preview.show();
    preview.activateWindow();
    QApplication::setActiveWindow(&preview);
    QApplication::processEvents();
    EXPECT_EQ(dialogOwner(&planner), &preview);
    QDialog modal(&preview);
    modal.setModal(true);
    modal.show();
    QApplication::processEvents();
    EXPECT_EQ(dialogOwner(&planner), &modal);
}

TEST(ScriptedFileDialogs, CancelsOnceAnswersRunOutAndRecordsRequests) {
    ScriptedFileDialogs d;
    d.push(std::string("/tmp/a.tdw"));
    d.push(std::nullopt);
    EXPECT_EQ(d.openFile({"Open", "x|*.x", ""}), std::optional<std::string>("/tmp/a.tdw"));
    EXPECT_EQ(d.saveFile({"Save", "x|*.x", "plan.tdw"}), std::nullopt);
    EXPECT_EQ(d.openFile({"Open", "x|*.x", ""}), std::nullopt);
    ASSERT_EQ(d.requests().size(), 3u);
    EXPECT_EQ(d.requests()[1].fileName, "plan.tdw");
}

}  // namespace
}  // namespace kv
