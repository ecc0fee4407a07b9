// The Planner's construction: menus, toolbar, cover screen, input panel and
// status line, with every control named as the rest of the program knows it.

#include "planner/form1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/engine.h"
#include "model/settings_store.h"
#include "planner/about_box.h"
#include "platform/prompter.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// Shorthand for an opaque QColor from red, green and blue values in the range 0 to 255.
QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// The cover's picture: a dawn sky over hills with a kestrel hovering.
QPixmap coverPicture(const QSize& size) {
    // Every shape is placed as a fraction of the width and height, so the scene keeps its
    // proportions at any size it is drawn for.
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, rgb(28, 52, 110));
    sky.setColorAt(0.55, rgb(226, 140, 90));
    sky.setColorAt(1.0, rgb(250, 214, 150));
    p.fillRect(pm.rect(), sky);
    const double w = size.width();
    const double h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(255, 236, 170));
    // The sun's centre is at 70% across and 68% down, with a radius of 12% of the height, so it
    // spans 56% to 80% down. The hill layers drawn after it cover its lower part.
    p.drawEllipse(QPointF(w * 0.7, h * 0.68), h * 0.12, h * 0.12);
    const QColor hills[] = {rgb(88, 110, 86), rgb(58, 84, 66), rgb(36, 58, 48)};
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath path;
        // Each layer's base lies 10% of the height lower than the one before (70%, 80%, 90%), so
        // the nearer, darker hills drawn later cover the foot of the farther ones.
        const double base = h * (0.7 + 0.1 * layer);
        path.moveTo(0, h);
        path.lineTo(0, base);
        for (int i = 0; i <= 8; ++i) {
            const double x = w * i / 8.0;
            // A point rises 6% of the height above the base when i + layer is a multiple of 3, and
            // 2.4% otherwise. Example: layer 0 peaks at i = 0, 3, 6 and layer 1 at i = 2, 5, 8, so
            // the peaks are staggered.
            const double y = base - h * 0.06 * ((i + layer) % 3 == 0 ? 1.0 : 0.4);
            // The control point lies half a step back (w/16, with steps of w/8) and 4% of the
            // height higher, which rounds each hump.
            path.quadTo(x - w / 16.0, y - h * 0.04, x, y);
        }
        path.lineTo(w, h);
        path.closeSubpath();
        p.setBrush(hills[layer]);
        p.drawPath(path);
    }
    // The kestrel, wings spread.
    QPen pen(rgb(40, 30, 30), std::max(2.0, h / 120.0));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c(w * 0.32, h * 0.3);
    // s is 8% of the height. Each wing tip is 2.2 s to the side of the centre, so the wings span
    // 4.4 s, and the body line hangs 0.6 s below the centre.
    const double s = h * 0.08;
    QPainterPath bird;
    bird.moveTo(c.x() - 2.2 * s, c.y() - 0.4 * s);
    bird.quadTo(c.x() - s, c.y() - 0.9 * s, c.x(), c.y());
    bird.quadTo(c.x() + s, c.y() - 0.9 * s, c.x() + 2.2 * s, c.y() - 0.4 * s);
    p.drawPath(bird);
    p.drawLine(c, QPointF(c.x(), c.y() + 0.6 * s));
    return pm;
}

// The cover's picture, drawn for the size it gets so that it never stretches.
class CoverPicture final : public QWidget {
public:
    explicit CoverPicture(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // A fresh pixmap is built on every paint at the widget's current size.
        p.drawPixmap(0, 0, coverPicture(size()));
    }
};

// A 3-pixel rule in the given colour. The colour goes into the palette's Window role, and
// autoFillBackground is what makes it show.
QFrame* hline(QWidget* parent, const QColor& color) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(3);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, color);
    line->setPalette(pal);
    return line;
}

// The Active and Inactive groups get the colour for both the label text role and the edit text
// role. The Disabled group is left alone, so a disabled widget keeps the style's colour unless it
// is set separately, as the cover links do.
void setTextColor(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::WindowText, color);
        pal.setColor(g, QPalette::Text, color);
    }
    w->setPalette(pal);
}

}  // namespace

// Each host object is bound to this window. exitProgram_ defaults to ending the Qt event loop with
// code 0.
Form1::Form1(Engine& engine, PlannerServices& services, QWidget* parent)
    : QMainWindow(parent),
      e_(engine),
      doc_(engine.doc),
      sv_(services),
      engineHost_(*this),
      fileHost_(*this),
      assetHost_(*this),
      probHost_(*this),
      updateHost_(*this),
      exitProgram_([] { QCoreApplication::exit(0); }) {
    setObjectName("Form1");
    e_.host = &engineHost_;

    // Menus are built before the toolbar, because the toolbar finds the menu actions by object
    // name and connects to them.
    buildMenus();
    buildToolbar();

    auto* central = new QWidget(this);
    central->setObjectName("plannerPanel");
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(6);
    v->addWidget(buildPanel(), 1);
    v->addWidget(buildStatusLine());
    setCentralWidget(central);

    // The cover is a direct child of the window and is raised in buildCover, so it lies over
    // menus, toolbar and panel until layoutCover sizes it to the whole window.
    coverFrame_ = qobject_cast<QFrame*>(buildCover());
    connectBoxes();

    // F1 is bound with window-wide context, so it works from whichever control inside the Planner
    // has the focus.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &Form1::sendF1);

    setCaption(false);
    // Runs last, once every action, toolbar button, Add... button and cover link exists, because
    // it switches all of them on or off.
    refreshCommandAvailability();
}

Form1::~Form1() {
    // The host pointer is cleared only while it still points at this window's host, so a host set
    // elsewhere since then is left in place.
    if (e_.host == &engineHost_) e_.host = nullptr;
    // The controls outlive this part of the window while it is taken down: a
    // focus change or a cleared list must not reach the Planner's handlers.
    const auto children = findChildren<QObject*>();
    // Both event filters and signal connections to this window are removed from every descendant.
    for (QObject* child : children) {
        child->removeEventFilter(this);
        QObject::disconnect(child, nullptr, this, nullptr);
    }
}

void Form1::setCaption(bool planner) {
    QString caption = QString::fromUtf8(kAppName) + QString::fromUtf8("\u2122 Desk Release  ") +
                      QString::fromUtf8(kVersionYear);
    // planner true adds the Planner suffix after the product name and year.
    if (planner) caption += "  -  Planner";
    setWindowTitle(caption);
}

// ---------------------------------------------------------------------------
// Menus and toolbar

void Form1::buildMenus() {
    // Every menu command gets its object name here. The toolbar, the drop-downs, the availability
    // check and the Detail... button all find actions by these names, so renaming one breaks those
    // lookups.
    auto add = [this](QMenu* menu, const char* text, const char* name, auto handler) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mnuFile_ = menuBar()->addMenu("&File");
    mnuFile_->setObjectName("mnuFile");
    add(mnuFile_, "&New", "mnuNew", [this] { mnuNew_Click(); });
    add(mnuFile_, "&Open...", "mnuOpen", [this] { mnuOpen_click(); });
    mnuFile_->addSeparator();
    add(mnuFile_, "&Save", "mnuSave", [this] { mnuSave_Click(); });
    add(mnuFile_, "Save &As...", "mnuSaveAs", [this] { mnuSaveAs_Click(); });
    mnuFile_->addSeparator();
    // Import, Export and the separator after them stay hidden, even though
    // refreshCommandAvailability enables both commands.
    add(mnuFile_, "&Import Assets...", "mnuImport", [this] { mnuImport_Click(); })->setVisible(false);
    add(mnuFile_, "&Export Assets...", "mnuExport", [this] { mnuExport_Click(); })->setVisible(false);
    mnuFile_->addSeparator()->setVisible(false);
    add(mnuFile_, "&Print...", "mnuPrint", [this] { mnuPrint_Click(); });
    add(mnuFile_, "E&xit", "mnuExit", [this] { mnuExit_Click(); });

    mnuDetails_ = menuBar()->addMenu("&Details");
    mnuDetails_->setObjectName("mnuDetails");
    // A missing neighbour window makes the command do nothing. With hourglass set, the busy
    // pointer is shown only while show() runs.
    auto showWindow = [this](PlannerWindow* w, bool hourglass) {
        if (w == nullptr) return;
        if (hourglass) busyPointer_.set(true);
        w->show();
        if (hourglass) busyPointer_.set(false);
    };
    add(mnuDetails_, "&Interview...", "mnuInterview", [this] { mnuInterview_Click(); });
    add(mnuDetails_, "&ROI Calculator...", "mnuROICalc",
        [this, showWindow] { showWindow(sv_.windows.roiCalc, true); });
    add(mnuDetails_, "&Loan Calculator...", "mnuLoanCalc",
        [this, showWindow] { showWindow(sv_.windows.loanCalc, false); });
    add(mnuDetails_, "&72(t) Calculator...", "mnuSeppCalc",
        [this, showWindow] { showWindow(sv_.windows.seppCalc, false); });
    add(mnuDetails_, "&Social Security Calculator...", "mnuSSCalc",
        [this, showWindow] { showWindow(sv_.windows.ssCalc, false); });
    add(mnuDetails_, "Ca&lculator...", "mnuCalc", [this] { mnuCalc_Click(); });
    add(mnuDetails_, "&Algorithm Settings...", "mnuSettings",
        [this, showWindow] { showWindow(sv_.windows.algSettings, false); });
    // Hidden from the menu, yet still triggered by the Detail... button, which finds it by name.
    add(mnuDetails_, "Client &Detail...", "mnuClient", [this] { mnuClient_Click(); })->setVisible(false);
    // Consultant Detail opens the same client-detail window after setCompany is called on it.
    add(mnuDetails_, "&Consultant Detail...", "mnuInfo", [this] {
        if (sv_.windows.clientDetail == nullptr) return;
        sv_.windows.clientDetail->setCompany();
        sv_.windows.clientDetail->show();
    })->setVisible(false);

    mnuData_ = menuBar()->addMenu("&Reports");
    mnuData_->setObjectName("mnuData");
    // Report and Graph keep the whole Planner busy while their window's show() runs.
    auto busyShow = [this](PlannerWindow* w) {
        if (w == nullptr) return;
        setBusy(true);
        w->show();
        setBusy(false);
    };
    mnuReport_ = add(mnuData_, "&Report...", "mnuReport",
                     [this, busyShow] { busyShow(sv_.windows.report); });
    mnuGraph_ = add(mnuData_, "&Graph...", "mnuGraph", [this, busyShow] { busyShow(sv_.windows.graph); });
    add(mnuData_, "&Pie Chart...", "mnuPieChart", [this] {
        if (sv_.windows.pieChart != nullptr) sv_.windows.pieChart->show();
    });

    mnuHelp_ = menuBar()->addMenu("&Help");
    mnuHelp_->setObjectName("mnuHelp");
    add(mnuHelp_, "&Contents...", "mnuHelpHelp", [this] { mnuHelpHelp_Click(); });
    // Newer tax tables and historical averages, fetched from the maker's server.
    add(mnuHelp_, "&Update IRS Tables...", "mnuUpdate", [this] { mnuUpdate_Click(); });
    add(mnuHelp_, "&About Kestrelvane...", "mnuAbout", [this] { mnuAbout_Click(); });
    // The web-site entry shows the address itself; without one it stays hidden.
    QAction* website = add(mnuHelp_, "", "mnuWebsite", [this] { mnuWebsite_Click(); });
    // The text is set after creation, because add takes a fixed text and the address is only known
    // at run time.
    website->setText(QString::fromStdString(sv_.websiteAddress));
    website->setVisible(!sv_.websiteAddress.empty());
}

void Form1::buildToolbar() {
    Toolbar1_ = new QToolBar(this);
    Toolbar1_->setObjectName("Toolbar1");
    Toolbar1_->setMovable(false);
    Toolbar1_->setFloatable(false);
    // The toolbar cannot be moved or floated, and its buttons show 20-pixel icons without text.
    Toolbar1_->setIconSize(QSize(20, 20));
    Toolbar1_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, Toolbar1_);

    QStyle* st = style();
    auto find = [this](const char* name) { return findChild<QAction*>(name); };
    struct Button {
        int position;
        const char* tip;
        QStyle::StandardPixmap icon;
        const char* menuAction;  // the menu command it runs
    };
    // Positions are slots on the toolbar, and gaps in the numbering become separators. The last
    // field names the menu action that the button triggers.
    const Button buttons[] = {
        {1, "New Plan", QStyle::SP_FileIcon, "mnuNew"},
        {2, "Open Plan", QStyle::SP_DialogOpenButton, "mnuOpen"},
        {3, "Save Plan", QStyle::SP_DialogSaveButton, "mnuSave"},
        {5, "Print this Page", QStyle::SP_FileDialogDetailedView, "mnuPrint"},
        {7, "Interview", QStyle::SP_FileDialogContentsView, "mnuInterview"},
        {8, "Calculators", QStyle::SP_ComputerIcon, "mnuROICalc"},
        {9, "Algorithm Settings", QStyle::SP_FileDialogListView, "mnuSettings"},
        {11, "Graphs", QStyle::SP_DesktopIcon, "mnuGraph"},
        {12, "Report", QStyle::SP_FileDialogInfoView, "mnuReport"},
        {14, "Help", QStyle::SP_MessageBoxQuestion, "mnuHelpHelp"},
    };
    // Example: after button 3, position is 4 while the next button is 5, so one separator is added
    // and position becomes 5 before that button goes in.
    int position = 1;
    for (const Button& b : buttons) {
        // Positions 4, 6, 10 and 13 separate the groups and do nothing.
        while (position < b.position) {
            Toolbar1_->addSeparator();
            ++position;
        }
        QAction* menuCommand = find(b.menuAction);
        auto* a = new QAction(st->standardIcon(b.icon), QString::fromUtf8(b.tip), Toolbar1_);
        // Named by position, for example Toolbar1_8, and stored in toolButtons_ at the same index,
        // which refreshCommandAvailability and the drop-downs look up.
        a->setObjectName(QString("Toolbar1_%1").arg(b.position));
        a->setToolTip(QString::fromUtf8(b.tip));
        // The button triggers the menu action rather than calling a handler, so a click runs
        // exactly the menu command.
        connect(a, &QAction::triggered, menuCommand, &QAction::trigger);
        Toolbar1_->addAction(a);
        toolButtons_[b.position] = a;
        ++position;
    }
    // The two drop-downs, found by their tags.
    auto dropDown = [this](int position, const char* tag,
                           std::initializer_list<std::pair<const char*, const char*>> entries) {
        // Each entry forwards to a menu action and follows that action's enabled state through
        // enabledChanged, starting from its current state.
        auto* menu = new QMenu(this);
        menu->setObjectName(tag);
        for (const auto& [text, command] : entries) {
            QAction* target = findChild<QAction*>(command);
            QAction* a = menu->addAction(QString::fromUtf8(text));
            a->setObjectName(QString("%1_%2").arg(tag, command));
            connect(a, &QAction::triggered, target, &QAction::trigger);
            connect(target, &QAction::enabledChanged, a, &QAction::setEnabled);
            a->setEnabled(target->isEnabled());
        }
        // The button is the widget Qt made for the toolbar action. With MenuButtonPopup its main
        // part still runs the action, and a side arrow opens the menu.
        auto* button = qobject_cast<QToolButton*>(Toolbar1_->widgetForAction(toolButtons_[position]));
        if (button != nullptr) {
            button->setObjectName(QString("Toolbar1_%1_button").arg(position));
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    };
    // The calculators drop-down hangs on button 8, whose own click opens the ROI calculator.
    dropDown(8, "calc",
             {{"ROI Calculator", "mnuROICalc"},
              {"Loan Calculator", "mnuLoanCalc"},
              {"72(t) Calculator", "mnuSeppCalc"},
              {"Social Security Calculator", "mnuSSCalc"},
              {"Calculator", "mnuCalc"}});
    // The graph drop-down hangs on button 11 and adds the pie chart beside the graph.
    dropDown(11, "graph", {{"Graph", "mnuGraph"}, {"Pie Chart", "mnuPieChart"}});
}

// Commands whose window is not built yet stay visible and disabled.
void Form1::refreshCommandAvailability() {
    const NeighbourWindows& w = sv_.windows;
    // avail can only switch an action off: an action already disabled by the solved state stays
    // off, so Graph and Report need both their window and that state.
    auto avail = [this](const char* name, bool available) {
        if (QAction* a = findChild<QAction*>(name)) a->setEnabled(available && a->isEnabled());
    };
    // set overrides the current state and enables the action as soon as its window exists.
    auto set = [this](const char* name, bool available) {
        if (QAction* a = findChild<QAction*>(name)) a->setEnabled(available);
    };
    set("mnuNew", w.newPlanScreen != nullptr);
    set("mnuPrint", w.picture != nullptr);
    set("mnuImport", true);
    set("mnuExport", true);
    set("mnuInterview", w.interview != nullptr);
    set("mnuROICalc", w.roiCalc != nullptr);
    set("mnuLoanCalc", w.loanCalc != nullptr);
    set("mnuSeppCalc", w.seppCalc != nullptr);
    set("mnuSSCalc", w.ssCalc != nullptr);
    set("mnuSettings", w.algSettings != nullptr);
    set("mnuClient", w.clientDetail != nullptr);
    set("mnuInfo", w.clientDetail != nullptr);
    set("mnuPieChart", w.pieChart != nullptr);
    // The update keeps the fetched file in the data folder; without a folder
    // or a way to fetch there is nothing it could do.
    set("mnuUpdate", sv_.tablesDownloader != nullptr && !sv_.dataFolder.isEmpty());
    // Graph and Report also follow the solved state (setCalc).
    avail("mnuGraph", w.graph != nullptr);
    avail("mnuReport", w.report != nullptr);
    // Buttons at these positions copy the enabled state of their menu command. Open (2) and Help
    // (14) are not listed and stay as created, and 8 is handled below.
    for (int pos : {1, 3, 5, 7, 9, 11, 12}) {
        QAction* b = toolButtons_[pos];
        if (b == nullptr) continue;
        // Indexed by toolbar position; positions the loop never reads hold null.
        static const char* const commands[15] = {nullptr, "mnuNew", nullptr, "mnuSave", nullptr,
                                                 "mnuPrint", nullptr, "mnuInterview", nullptr,
                                                 "mnuSettings", nullptr, "mnuGraph", "mnuReport",
                                                 nullptr, nullptr};
        if (QAction* c = findChild<QAction*>(commands[pos])) b->setEnabled(c->isEnabled());
    }
    // Calculators: the button itself opens the ROI calculator. Its drop-down
    // also holds the desktop's calculator, which is always offered, so the
    // button stays enabled; without the ROI calculator a click on it opens
    // the drop-down instead.
    if (toolButtons_[8] != nullptr) {
        toolButtons_[8]->setEnabled(true);
        if (auto* button = qobject_cast<QToolButton*>(Toolbar1_->widgetForAction(toolButtons_[8]))) {
            // InstantPopup makes a click anywhere on the button open the drop-down, since the main
            // action has no window to show.
            button->setPopupMode(w.roiCalc != nullptr ? QToolButton::MenuButtonPopup
                                                      : QToolButton::InstantPopup);
        }
    }
    // Add... and the cover's new-plan link are only ever switched off here, when their window is
    // missing; nothing here switches them back on.
    if (addEvent_ != nullptr && w.eventEditor == nullptr) addEvent_->setEnabled(false);
    if (Label31_ != nullptr && w.newPlanScreen == nullptr) Label31_->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Input panel

QGroupBox* Form1::makeFrame(const char* name) {
    // The frame is created with this window as parent; each caller moves it into the panel.
    auto* frame = new QGroupBox(this);
    frame->setObjectName(name);
    return frame;
}

// Each box gets a right-aligned label and a 96-pixel edit, stored in labels_ and boxes_ at the
// BoxId's index. Without a grid the caller places them itself, and spins and Calc buttons are only
// made when a grid is given.
void Form1::addBoxRow(QWidget* parent, QGridLayout* grid, int row, BoxId id, int calcIndex) {
    const BoxInfo& info = boxInfo(id);
    const int i = static_cast<int>(id);
    auto* label = new QLabel(QString::fromUtf8(info.caption).trimmed(), parent);
    label->setObjectName(info.labelName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(info.name);
    edit->setToolTip(QString::fromUtf8(info.tooltip));
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(96);
    label->setBuddy(edit);
    labels_[i] = label;
    boxes_[i] = edit;
    if (grid == nullptr) return;
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    if (info.spin.name != nullptr) {
        auto* spin = new QScrollBar(Qt::Vertical, parent);
        spin->setObjectName(info.spin.name);
        // The spin runs with its larger end at the top, so that its up arrow,
        // the track above the thumb, the Up and Page Up keys all raise the
        // value. A scroll bar's top is its minimum, so the bar holds the
        // spin's value negated (see spinValue); drawing, arrows, track and
        // keys then all agree without a style of its own.
        spin->setRange(-info.spin.upper, -info.spin.lower);
        spin->setSingleStep(1);
        // A click on the track moves the value by the box's own trackStep, not by a fixed amount.
        spin->setPageStep(info.spin.trackStep);
        // The box follows a completed move, not the thumb while it is dragged.
        spin->setTracking(false);
        // The spin is as tall as the edit, so it adds no height to the row.
        spin->setFixedSize(16, edit->sizeHint().height());
        spins_[i] = spin;
        grid->addWidget(spin, row, 2);
    }
    if (calcIndex >= 0) {
        auto* calc = new QPushButton("Calc", parent);
        // Named Command1_ with the caller's calc number, not the row. Example: goalIncomeTxt is
        // row 0 of the post frame but Calc 10.
        calc->setObjectName(QString("Command1_%1").arg(calcIndex));
        calc->setToolTip("Calculate this variable");
        calc->setFixedWidth(44);
        calc->setFocusPolicy(Qt::TabFocus);
        // The button starts hidden and takes the focus only from Tab.
        calc->setVisible(false);
        // The button keeps its place while hidden, so the panel never jumps.
        QSizePolicy sp = calc->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        calc->setSizePolicy(sp);
        Command1_[calcIndex] = calc;
        grid->addWidget(calc, row, 3);
        // The click passes the calc number, which is also its index in Command1_.
        connect(calc, &QPushButton::clicked, this, [this, calcIndex] { Command1_Click(calcIndex); });
    }
}

QWidget* Form1::buildPanel() {
    auto* panel = new QWidget(this);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(6);

    // Plan name and file.
    auto* nameRow = new QHBoxLayout;
    // The plan name is added without a grid, so it has no spin or Calc button. It is then made
    // left-aligned, 260 pixels wide and bold in its own row.
    addBoxRow(panel, nullptr, 0, BoxId::nameTxt, -1);
    QLabel* nameLabel = labels_[static_cast<int>(BoxId::nameTxt)];
    QLineEdit* name = boxes_[static_cast<int>(BoxId::nameTxt)];
    name->setAlignment(Qt::AlignLeft);
    name->setFixedWidth(260);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // The file text is hidden at first and can be selected with the mouse for copying.
    fileText_ = new QLabel(panel);
    fileText_->setObjectName("fileText");
    fileText_->setVisible(false);
    fileText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name);
    nameRow->addSpacing(12);
    nameRow->addWidget(fileText_, 1);
    outer->addLayout(nameRow);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setSpacing(4);
    right->setSpacing(4);
    // Both columns get equal stretch, so they share the width evenly.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    outer->addLayout(columns, 1);

    // Column 0, the labels, takes any spare width, which pushes the boxes to the right edge of
    // every frame.
    auto gridOf = [](QGroupBox* frame) {
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(8, 6, 8, 6);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(3);
        grid->setColumnStretch(0, 1);
        // Spin and Calc columns keep their width in every frame, so the boxes line up.
        grid->setColumnMinimumWidth(2, 16);
        grid->setColumnMinimumWidth(3, 44);
        return grid;
    };
    QFont header = font();
    header.setBold(true);

    // The success probability of a phase shows beside its switch while the
    // probability analysis has a figure for it.
    auto phaseProbability = [&](const char* name) {
        // Starts hidden with the text " Probability". Its width fits " Probability 100%" plus 12
        // pixels, so a figure shown later never resizes the row.
        auto* box = new QLineEdit(" Probability", panel);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setFrame(false);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setToolTip("Probability of success from Monte Carlo simulation (see Help)");
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
        box->setFixedWidth(QFontMetrics(f).horizontalAdvance(" Probability 100%") + 12);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Text, rgb(0, 0, 160));
        pal.setColor(QPalette::Base, Qt::transparent);
        box->setPalette(pal);
        box->setVisible(false);
        return box;
    };
    // The switch sits at the left and the probability at the far right, with a stretch between
    // them.
    auto switchRow = [](QCheckBox* toggle, QLineEdit* probability) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(toggle);
        row->addStretch(1);
        row->addWidget(probability);
        return row;
    };

    // Pre-Retirement.
    PreToggle_ = new QCheckBox("Pre-Retirement", panel);
    PreToggle_->setObjectName("PreToggle");
    PreToggle_->setFont(header);
    preProbTxt_ = phaseProbability("preProbTxt");
    left->addLayout(switchRow(PreToggle_, preProbTxt_));
    preFrame_ = makeFrame("preFrame");
    // makeFrame gave the frame this window as parent, and it is moved into the panel here.
    preFrame_->setParent(panel);
    {
        QGridLayout* g = gridOf(preFrame_);
        // g->parentWidget() is the frame the grid is set on, so each row's widgets belong to that
        // frame.
        addBoxRow(g->parentWidget(), g, 0, BoxId::goalNWTxt, 0);
        addBoxRow(g->parentWidget(), g, 1, BoxId::retAgeTxt, 1);
        addBoxRow(g->parentWidget(), g, 2, BoxId::preROITxt, 2);
        addBoxRow(g->parentWidget(), g, 3, BoxId::TDContribTxt, 3);
        addBoxRow(g->parentWidget(), g, 4, BoxId::TContribTxt, 4);
        addBoxRow(g->parentWidget(), g, 5, BoxId::TFContribTxt, 5);
        Check1_ = new QCheckBox("Deduct Taxes from Savings", preFrame_);
        Check1_->setObjectName("Check1");
        // The check box spans all four columns and lines up with the right edge of the boxes.
        g->addWidget(Check1_, 6, 0, 1, 4, Qt::AlignRight);
    }
    left->addWidget(preFrame_);

    // Beginning Status.
    auto* beginTitle = new QLabel("Beginning Status", panel);
    beginTitle->setFont(header);
    left->addWidget(beginTitle);
    beginFrame_ = makeFrame("beginFrame");
    beginFrame_->setParent(panel);
    {
        QGridLayout* g = gridOf(beginFrame_);
        auto* dateRow = new QHBoxLayout;
        auto* dateCaption = new QLabel("Plan Date:", beginFrame_);
        dateLabel_ = new QLabel(beginFrame_);
        dateLabel_->setObjectName("dateLabel");
        auto* ageCaption = new QLabel("Age:", beginFrame_);
        ageLabel_ = new QLabel(beginFrame_);
        ageLabel_->setObjectName("ageLabel");
        makeCurrentBtn_ = new QPushButton("Make Current", beginFrame_);
        makeCurrentBtn_->setObjectName("makeCurrentBtn");
        makeCurrentBtn_->setToolTip("Move the plan date to today");
        // Make Current starts disabled.
        makeCurrentBtn_->setEnabled(false);
        dateRow->setSpacing(6);
        dateRow->addWidget(dateCaption);
        dateRow->addWidget(dateLabel_);
        dateRow->addSpacing(16);
        dateRow->addWidget(ageCaption);
        dateRow->addWidget(ageLabel_);
        dateRow->addStretch(1);
        dateRow->addWidget(makeCurrentBtn_);
        g->addLayout(dateRow, 0, 0, 1, 4);
        addBoxRow(g->parentWidget(), g, 1, BoxId::TDAssetsTxt, -1);
        addBoxRow(g->parentWidget(), g, 2, BoxId::TAssetsTxt, -1);
        addBoxRow(g->parentWidget(), g, 3, BoxId::TFAssetsTxt, -1);
        connect(makeCurrentBtn_, &QPushButton::clicked, this, [this] { makeCurrentBtn_Click(); });
    }
    left->addWidget(beginFrame_);

    // Financial Events.
    auto* eventsTitle = new QLabel("Financial Events", panel);
    eventsTitle->setFont(header);
    left->addWidget(eventsTitle);
    eventsFrame_ = makeFrame("eventsFrame");
    eventsFrame_->setParent(panel);
    {
        auto* h = new QHBoxLayout(eventsFrame_);
        h->setContentsMargins(8, 6, 8, 6);
        List1_ = new QListWidget(eventsFrame_);
        List1_->setObjectName("List1");
        List1_->setToolTip("Tick an event to include it in the plan; click its name to edit it");
        List1_->setSelectionMode(QAbstractItemView::SingleSelection);
        List1_->setUniformItemSizes(true);
        // The list is at least five text lines high.
        List1_->setMinimumHeight(List1_->fontMetrics().height() * 5);
        auto* buttons = new QVBoxLayout;
        addEvent_ = new QPushButton("Add...", eventsFrame_);
        addEvent_->setObjectName("addEvent");
        addEvent_->setToolTip("Add a new Financial Event");
        detailBtn_ = new QPushButton("Detail...", eventsFrame_);
        detailBtn_->setObjectName("detailBtn");
        detailBtn_->setVisible(false);
        buttons->addWidget(addEvent_);
        buttons->addWidget(detailBtn_);
        buttons->addStretch(1);
        h->addWidget(List1_, 1);
        h->addLayout(buttons);
        connect(addEvent_, &QPushButton::clicked, this, [this] { addEvent_Click(); });
        connect(detailBtn_, &QPushButton::clicked, this, [this] {
            if (QAction* a = findChild<QAction*>("mnuClient")) a->trigger();
        });
        // Check-mark changes go to onListItemChanged, and clicks pass the row number to
        // List1_Click.
        connect(List1_, &QListWidget::itemChanged, this, &Form1::onListItemChanged);
        connect(List1_, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { List1_Click(List1_->row(item)); });
    }
    // Stretch 1 lets the events frame take the spare height of the left column.
    left->addWidget(eventsFrame_, 1);

    // Post-Retirement.
    postToggle_ = new QCheckBox("Post-Retirement", panel);
    postToggle_->setObjectName("postToggle");
    postToggle_->setFont(header);
    postProbTxt_ = phaseProbability("postProbTxt");
    right->addLayout(switchRow(postToggle_, postProbTxt_));
    postFrame_ = makeFrame("postFrame");
    postFrame_->setParent(panel);
    {
        QGridLayout* g = gridOf(postFrame_);
        addBoxRow(g->parentWidget(), g, 0, BoxId::goalIncomeTxt, 10);
        // Calc numbers down this frame run 10, 9, 8, 11, 6, 7 and do not follow the row order,
        // unlike the pre-retirement frame's 0 to 5.
        addBoxRow(g->parentWidget(), g, 1, BoxId::distStartTxt, 9);
        slaveDistribChk_ = new QCheckBox("Start Distributions at Retirement", postFrame_);
        slaveDistribChk_->setObjectName("slaveDistribChk");
        g->addWidget(slaveDistribChk_, 2, 0, 1, 4, Qt::AlignRight);
        addBoxRow(g->parentWidget(), g, 3, BoxId::deathTxt, 8);
        addBoxRow(g->parentWidget(), g, 4, BoxId::endAssetsTxt, 11);
        auto* options = new QHBoxLayout;
        auto* consumeGroup = new QWidget(postFrame_);
        auto* cg = new QHBoxLayout(consumeGroup);
        cg->setContentsMargins(0, 0, 0, 0);
        // Radio buttons are exclusive only among siblings, so this pair gets its own parent widget
        // and stays apart from the filing-status buttons.
        OptionConsume_ = new QRadioButton("Consume Assets", consumeGroup);
        OptionConsume_->setObjectName("OptionConsume");
        OptionPreserve_ = new QRadioButton("Preserve Assets", consumeGroup);
        OptionPreserve_->setObjectName("OptionPreserve");
        OptionConsume_->setChecked(true);
        cg->addWidget(OptionConsume_);
        cg->addWidget(OptionPreserve_);
        options->addStretch(1);
        options->addWidget(consumeGroup);
        g->addLayout(options, 5, 0, 1, 4);
        addBoxRow(g->parentWidget(), g, 6, BoxId::postROITxt, 6);
        addBoxRow(g->parentWidget(), g, 7, BoxId::postAdjIncomeTxt, 7);
    }
    right->addWidget(postFrame_);

    // Income Tax and Social Security.
    auto* taxTitle = new QLabel("Income Tax and Social Security", panel);
    taxTitle->setFont(header);
    right->addWidget(taxTitle);
    taxFrame_ = makeFrame("taxFrame");
    taxFrame_->setParent(panel);
    {
        QGridLayout* g = gridOf(taxFrame_);
        addBoxRow(g->parentWidget(), g, 0, BoxId::preTaxRateTxt, -1);
        addBoxRow(g->parentWidget(), g, 1, BoxId::postTaxRateTxt, -1);
        addBoxRow(g->parentWidget(), g, 2, BoxId::SSAgeTxt, -1);
        addBoxRow(g->parentWidget(), g, 3, BoxId::SSIncomeTxt, -1);
        addBoxRow(g->parentWidget(), g, 4, BoxId::rothContribTxt, -1);
        // The Roth contribution row is built, so its box exists, but both label and box are
        // hidden.
        labels_[static_cast<int>(BoxId::rothContribTxt)]->setVisible(false);
        boxes_[static_cast<int>(BoxId::rothContribTxt)]->setVisible(false);
        auto* filing = new QWidget(taxFrame_);
        auto* fl = new QHBoxLayout(filing);
        fl->setContentsMargins(0, 0, 0, 0);
        OptionSingle_ = new QRadioButton("Single", filing);
        OptionSingle_->setObjectName("OptionSingle");
        OptionJoint_ = new QRadioButton("Joint", filing);
        OptionJoint_->setObjectName("OptionJoint");
        OptionHoH_ = new QRadioButton("Head of Hs", filing);
        OptionHoH_->setObjectName("OptionHoH");
        // Joint is the starting filing status.
        OptionJoint_->setChecked(true);
        fl->addStretch(1);
        fl->addWidget(OptionSingle_);
        fl->addWidget(OptionJoint_);
        fl->addWidget(OptionHoH_);
        g->addWidget(filing, 5, 0, 1, 4);
    }
    right->addWidget(taxFrame_);

    // Inflation.
    auto* inflationTitle = new QLabel("Inflation", panel);
    inflationTitle->setFont(header);
    right->addWidget(inflationTitle);
    inflationFrame_ = makeFrame("inflationFrame");
    inflationFrame_->setParent(panel);
    {
        QGridLayout* g = gridOf(inflationFrame_);
        addBoxRow(g->parentWidget(), g, 0, BoxId::inflationTxt, -1);
        // Each dollar row is an option button with a read-only, focus-free caption beside it. The
        // caption shows the pointing-hand cursor and is watched by this window.
        auto dollarRow = [this](QRadioButton*& option, QLineEdit*& caption, const char* optionName,
                                const char* captionName, const char* accessible, const char* tip,
                                const char* captionText, const QColor& color) {
            auto* row = new QWidget(inflationFrame_);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(2);
            option = new QRadioButton(row);
            option->setObjectName(optionName);
            option->setAccessibleName(QString::fromUtf8(accessible));
            option->setToolTip(QString::fromUtf8(tip));
            caption = new QLineEdit(QString::fromUtf8(captionText), row);
            caption->setObjectName(captionName);
            caption->setReadOnly(true);
            caption->setFrame(false);
            caption->setFocusPolicy(Qt::NoFocus);
            caption->setCursor(Qt::PointingHandCursor);
            caption->setToolTip(QString::fromUtf8(tip));
            QPalette pal = caption->palette();
            pal.setColor(QPalette::Text, color);
            pal.setColor(QPalette::Base, Qt::transparent);
            caption->setPalette(pal);
            QFont f = caption->font();
            f.setBold(true);
            caption->setFont(f);
            // Through this filter a release on the caption switches the dollar mode (see
            // eventFilter).
            caption->installEventFilter(this);
            h->addWidget(option);
            h->addWidget(caption, 1);
            return row;
        };
        g->addWidget(dollarRow(OptionTodayDollars_, Text1_, "OptionTodayDollars", "Text1",
                               "Show/Enter Amounts in Today's Dollars",
                               "Show/enter future amounts in today's dollars", "Today's Dollars",
                               rgb(0, 0, 192)),
                     1, 0, 1, 4);
        g->addWidget(dollarRow(OptionFutureDollars_, Text2_, "OptionFutureDollars", "Text2",
                               "Show/Enter Amounts in Actual (Future) Dollars",
                               "Show/enter future amounts in real inflated dollars",
                               "Actual (Future) Dollars", rgb(192, 0, 192)),
                     2, 0, 1, 4);
        OptionTodayDollars_->setChecked(true);
        // The two options sit in separate row widgets, so sibling exclusivity does not hold, and
        // this button group is what makes them exclusive.
        auto* dollars = new QButtonGroup(this);
        dollars->addButton(OptionTodayDollars_);
        dollars->addButton(OptionFutureDollars_);
    }
    right->addWidget(inflationFrame_);
    right->addStretch(1);

    // The Probability switch and the whole-plan figure belong to the window
    // but are never shown.
    probChk_ = new QCheckBox("Probability", panel);
    probChk_->setObjectName("probChk");
    probChk_->setToolTip("Turn on/off Monte Carlo probability analysis");
    probChk_->setVisible(false);
    probTxt_ = new QLabel("N/A", panel);
    probTxt_->setObjectName("probTxt");
    probTxt_->setToolTip("Probability of plan success from Monte Carlo simulation (see Help)");
    probTxt_->setVisible(false);

    // Dollar boxes are blue in today's dollars.
    for (BoxId id : {BoxId::goalNWTxt, BoxId::goalIncomeTxt, BoxId::endAssetsTxt,
                     BoxId::postAdjIncomeTxt, BoxId::SSIncomeTxt}) {
        setTextColor(box(id), rgb(0, 0, 255));
    }
    return panel;
}

QWidget* Form1::buildStatusLine() {
    // The status line is a sunken frame holding the fill bar (Shape10_) and the centred text
    // (Label16_). Both are placed in eventFilter whenever the frame is resized.
    Label36_ = new QFrame(this);
    Label36_->setObjectName("Label36");
    Label36_->setFrameShape(QFrame::Panel);
    Label36_->setFrameShadow(QFrame::Sunken);
    Label36_->setAutoFillBackground(true);
    Label36_->setFixedHeight(fontMetrics().height() + 12);
    Shape10_ = new QFrame(Label36_);
    Shape10_->setObjectName("Shape10");
    Shape10_->setAutoFillBackground(true);
    QPalette fill = Shape10_->palette();
    fill.setColor(QPalette::Window, rgb(0, 0, 128));
    Shape10_->setPalette(fill);
    // The bar starts with zero width; on each resize its width comes from progressFill_.
    Shape10_->setGeometry(0, 0, 0, Label36_->height());
    Label16_ = new QLabel(Label36_);
    Label16_->setObjectName("Label16");
    Label16_->setAlignment(Qt::AlignCenter);
    QFont f = Label16_->font();
    f.setBold(true);
    Label16_->setFont(f);
    setTextColor(Label16_, Qt::white);
    // The filter places the bar and the text on every resize of the status frame.
    Label36_->installEventFilter(this);
    return Label36_;
}

QWidget* Form1::buildCover() {
    // The cover has an opaque background of its own, so nothing behind it shows through.
    auto* cover = new QFrame(this);
    cover->setObjectName("coverFrame");
    cover->setAutoFillBackground(true);
    QPalette pal = cover->palette();
    pal.setColor(QPalette::Window, rgb(246, 244, 236));
    cover->setPalette(pal);

    auto* v = new QVBoxLayout(cover);
    v->setContentsMargins(40, 24, 40, 24);
    v->setSpacing(8);

    auto* caption = new QLabel("Intelligent Retirement Planning", cover);
    caption->setObjectName("coverCaption");
    QFont cf = caption->font();
    cf.setPointSize(cf.pointSize() + 6);
    cf.setItalic(true);
    caption->setFont(cf);
    setTextColor(caption, rgb(90, 60, 30));
    v->addWidget(caption);
    v->addWidget(hline(cover, rgb(160, 82, 45)));

    // The product name in two labels: a shadow and the name over it.
    auto* titleBox = new QWidget(cover);
    QFont tf = font();
    tf.setPointSize(36);
    tf.setBold(true);
    tf.setItalic(true);
    const QFontMetrics tm(tf);
    const QString product = QString::fromUtf8(kAppName);
    const int titleWidth = tm.horizontalAdvance(product) + 12;
    // The box is the title's width plus 90 pixels, which holds the TM mark, and the text height
    // plus 8, which leaves room for the shadow's 4-pixel offset.
    titleBox->setFixedSize(titleWidth + 90, tm.height() + 8);
    auto* shadow = new QLabel(product, titleBox);
    shadow->setObjectName("titleShadow");
    shadow->setFont(tf);
    setTextColor(shadow, rgb(190, 180, 160));
    // The shadow is made first, so the title made after it is drawn over it.
    shadow->setGeometry(4, 4, titleWidth, tm.height());
    auto* title = new QLabel(product, titleBox);
    title->setObjectName("titleLabel");
    title->setFont(tf);
    setTextColor(title, rgb(20, 40, 100));
    title->setGeometry(0, 0, titleWidth, tm.height());
    auto* tmMark = new QLabel("TM", titleBox);
    tmMark->setObjectName("tmLabel");
    setTextColor(tmMark, rgb(20, 40, 100));
    // The TM mark starts 2 pixels after the title's box, 6 pixels down.
    tmMark->setGeometry(titleWidth + 2, 6, 40, tmMark->sizeHint().height());
    auto* titleRow = new QHBoxLayout;
    titleRow->addSpacing(1400 / kTwipsPerPixel);
    titleRow->addWidget(titleBox);
    titleRow->addStretch(1);
    v->addLayout(titleRow);

    versionLabel_ = new QLabel(cover);
    versionLabel_->setObjectName("versionLabel");
    QFont vf = versionLabel_->font();
    vf.setPointSize(vf.pointSize() + 2);
    versionLabel_->setFont(vf);
    auto* versionRow = new QHBoxLayout;
    // The version row uses the title's indent plus 8 pixels.
    versionRow->addSpacing(1400 / kTwipsPerPixel + 8);
    versionRow->addWidget(versionLabel_);
    versionRow->addStretch(1);
    v->addLayout(versionRow);

    auto* body = new QHBoxLayout;
    body->setSpacing(24);
    Image1_ = new CoverPicture(cover);
    Image1_->setObjectName("Image1");
    Image1_->setMinimumSize(360, 220);
    Image1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Image1_->setMouseTracking(true);
    // The picture is watched so that the pointer moving over it resets the links' highlight.
    Image1_->installEventFilter(this);
    body->addWidget(Image1_, 3);

    auto* links = new QVBoxLayout;
    links->addStretch(1);
    // Each link is an underlined label, 5 points larger, in blue with a pointing-hand cursor. The
    // window watches it for hover and clicks.
    auto makeLink = [this, cover](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), cover);
        l->setObjectName(name);
        QFont lf = l->font();
        lf.setPointSize(lf.pointSize() + 5);
        lf.setUnderline(true);
        l->setFont(lf);
        l->setCursor(Qt::PointingHandCursor);
        setTextColor(l, rgb(0, 0, 255));
        QPalette pal = l->palette();
        // setTextColor leaves the Disabled group alone, so the grey for a disabled link is set
        // here.
        pal.setColor(QPalette::Disabled, QPalette::WindowText, rgb(150, 150, 150));
        l->setPalette(pal);
        l->installEventFilter(this);
        return l;
    };
    Label31_ = makeLink("Label31", "Start a New Retirement Plan");
    Label32_ = makeLink("Label32", "Open an Existing Plan");
    links->addWidget(Label31_);
    links->addSpacing(18);
    links->addWidget(Label32_);
    links->addStretch(2);
    body->addLayout(links, 2);
    v->addLayout(body, 1);
    v->addWidget(hline(cover, rgb(160, 82, 45)));
    cover->raise();
    return cover;
}

void Form1::layoutCover() {
    if (coverFrame_ != nullptr) {
        // The geometry is the window's whole rect and the frame is raised each time, so the cover
        // hides menus and toolbar as well while it is shown.
        coverFrame_->setGeometry(rect());
        coverFrame_->raise();
    }
}

// ---------------------------------------------------------------------------
// Events of the window

void Form1::resizeEvent(QResizeEvent* event) {
    // The cover is sized again after every resize, so it keeps covering the whole window.
    QMainWindow::resizeEvent(event);
    layoutCover();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label36_ && event->type() == QEvent::Resize) {
        // The text fills the frame's contents, and the bar takes progressFill_ pixels of width
        // from the left. The text is raised so that it draws over the bar.
        Label16_->setGeometry(Label36_->contentsRect());
        Shape10_->setGeometry(Label36_->contentsRect().left(), Label36_->contentsRect().top(),
                              static_cast<int>(progressFill_), Label36_->contentsRect().height());
        Label16_->raise();
    }
    if (watched == Label31_ || watched == Label32_ || watched == Image1_) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) coverHover(watched);
        // A release on an enabled link runs New or Open; on a disabled one it does nothing. The
        // release on a link is consumed either way, while releases over the picture pass on.
        if (event->type() == QEvent::MouseButtonRelease && watched != Image1_) {
            auto* label = static_cast<QLabel*>(watched);
            if (label->isEnabled()) {
                if (watched == Label31_) {
                    mnuNew_Click();
                } else {
                    mnuOpen_click();
                }
            }
            return true;
        }
    }
    if ((watched == Text1_ || watched == Text2_) && event->type() == QEvent::MouseButtonRelease) {
        // The caption texts switch the dollar mode in any state, also while
        // the options themselves are disabled (plan unsolved, no income).
        if (watched == Text1_) {
            optionTodayDollars_Click();
        } else {
            optionFutureDollars_Click();
        }
        return true;
    }
    // Focus events are matched to a box or its spin at the same index; any other widget passes
    // through the loop untouched.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a message box or another window, or a menu, takes the
        // keyboard away without leaving the box: the user comes back to it.
        const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        for (int i = 0; i < kBoxCount; ++i) {
            const bool isBox = watched == boxes_[i];
            if (!isBox && (spins_[i] == nullptr || watched != spins_[i])) continue;
            if (event->type() == QEvent::FocusIn) {
                // A spin gaining the focus, or the focus coming back from a popup or another
                // window, goes on without the text being selected again.
                if (!isBox || away) break;
                // The box's own focus handling first, then the selection.
                watched->event(event);
                boxGotFocus(boxes_[i], reason);
                return true;
            }
            // A leave check that shows a message moves the focus again; the
            // check already running is the only one.
            if (away || leavingBox_) break;
            // leavingBox_ keeps a second leave check from starting while one is running.
            leavingBox_ = true;
            // Leaving the spin also runs the leave check for its box, which is found through the
            // shared index.
            onBoxLeave(static_cast<BoxId>(i));
            leavingBox_ = false;
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::boxGotFocus(QLineEdit* box, Qt::FocusReason reason) {
    // The text is selected from its start (at most 20 characters), so typing
    // replaces the value. A mouse click places the cursor after the focus
    // arrives, so the selection is made again once the click is through.
    const auto select = [box] { box->setSelection(0, std::min<int>(20, static_cast<int>(box->text().size()))); };
    // Example: "1234567890" is selected whole, while a text of 30 characters has only its first 20
    // selected.
    select();
    if (reason == Qt::MouseFocusReason) {
        // The zero-delay timer runs after the click has placed the cursor, and it selects again
        // only if the box still has the focus.
        QTimer::singleShot(0, box, [box, select] {
            if (box->hasFocus()) select();
        });
    }
}

void Form1::coverHover(QObject* watched) {
    // Moving over the picture turns both links back to plain blue. A link the pointer enters turns
    // red and stays red until the pointer reaches the picture.
    if (watched == Image1_) {
        for (QLabel* l : {Label31_, Label32_}) {
            setTextColor(l, rgb(0, 0, 255));
            QFont f = l->font();
            f.setBold(false);
            l->setFont(f);
        }
    } else {
        setTextColor(static_cast<QLabel*>(watched), rgb(255, 0, 0));
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    // The close box: the same question as File Exit; Cancel keeps the Planner open.
    if (confirmSaveChanges()) {
        event->accept();
        // The program ends through exitProgram_ only after the close is accepted.
        exitProgram_();
    } else {
        event->ignore();
    }
}

// The popup is centred by the platform routine, relative to this window.
void Form1::centerPopup(QWidget* f) const { kv::centerPopup(f, this); }

}  // namespace kv
