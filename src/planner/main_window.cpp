#include "planner/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "engine/engine.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "planner/command_bar.h"
#include "planner/cover_screen.h"
#include "planner/file_commands.h"
#include "planner/input_panel.h"
#include "planner/planner.h"
#include "planner/planner_services.h"
#include "planner/rules/planner_rules.h"
#include "planner/status_strip.h"
#include "planner/window_commands.h"
#include "platform/window_routines.h"

namespace kv {

MainWindow::MainWindow(Engine& engine, PlannerServices& services, QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    planner_ = new Planner(engine, services, this);
    commands_ = new CommandBar(*this, services.websiteAddress);

    auto* central = new QWidget(this);
    central->setObjectName("plannerPanel");
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(6);
    panel_ = new InputPanel(engine, services.prompter, services.windows, *planner_, central);
    status_ = new StatusStrip(central);
    v->addWidget(panel_, 1);
    v->addWidget(status_);
    setCentralWidget(central);
    cover_ = new CoverScreen(this);
    planner_->attach(PlannerParts{*this, *commands_, *cover_, *panel_, *status_});

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this] { planner_->windowCommands().sendF1(); });

    showCaption(false);
}

MainWindow::~MainWindow() = default;

PlannerLink& MainWindow::link() { return *planner_; }

void MainWindow::load(const std::string& commandLine) {
    setFormFonts(this);
    hide();
    planner_->setHelpContext(1);

    PlanDocument& doc = planner_->doc();
    doc.app.versionText = std::string(kVersionWords) + kVersionYear;
    cover_->showVersion(QString::fromStdString(doc.app.versionText));

    // The design size: the panel with its menus and toolbar, never below the
    // 9100 twips the panel was laid out for.
    adjustSize();
    const QSize hint = sizeHint();
    designWidth_ = hint.width();
    designHeight_ = std::max(kDesignHeightTwips / kTwipsPerPixel, hint.height());

    // The cover screen: only its two labels and the close box are commands.
    commands_->showCoverMode(true);
    setFixedWidth(designWidth_);
    setMinimumHeight(designHeight_);
    resize(designWidth_, designHeight_);
    show();
    showCaption(false);
    layoutCover();

    planner_->start(commandLine);
}

void MainWindow::showCaption(bool planner) {
    QString caption = QString::fromUtf8(kAppName) + QString::fromUtf8("\u2122 Desk Release  ") +
                      QString::fromUtf8(kVersionYear);
    if (planner) caption += "  -  Planner";
    setWindowTitle(caption);
}

void MainWindow::setSize(int eventCount, int rowHeight) {
    // The rule of the design in pixels: one list row per event beyond the
    // eighth. The room below the window's top, its frame included, limits
    // the height where the window is placed.
    const int rowPx = rowHeight > 0 ? rowHeight : kEventRowTwips / kTwipsPerPixel;
    const int px = plannerHeight(eventCount, designHeight_, rowPx, std::numeric_limits<int>::max());
    sizeBelowTop(this, QSize(width(), px), minimumSize());
    QCoreApplication::processEvents();
}

void MainWindow::layoutCover() {
    cover_->setGeometry(rect());
    cover_->raise();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutCover();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box: the same question as File Exit; Cancel keeps the Planner open.
    FileCommands& files = planner_->files();
    if (files.confirmSaveChanges()) {
        event->accept();
        files.exitProgram();
    } else {
        event->ignore();
    }
}

}  // namespace kv
