/*
 * Builds the pie-chart window and draws it from the engine's plan. The pies are recomputed from
 * the engine's document and state when the window is built and each time it is entered; paintEvent
 * draws them into pieArea, and printLook_ decides between the working colours and the white
 * picture look. The two buttons sit in a fixed column right of the pies, and relayout moves them
 * whenever the size or the look changes. printClicked hands the window over to the picture output.
 * printFriendly gives every capture the same fixed size and hides the buttons while it lasts.
 */
#include "charts/pie_chart_window.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>

#include <algorithm>

#include "charts/pie_painter.h"
#include "engine/engine.h"
#include "model/plan_document.h"
#include "platform/picture_names.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// In screen pixels (twips / 15): the window's design size, the size of its
// pictures, and the two buttons right of the pies.
constexpr int kDesignWidth = 479;   // 7185 twips
constexpr int kDesignHeight = 489;  // 7335 twips
constexpr int kPrintWidth = 487;    // 7305 twips
constexpr int kPrintHeight = 516;   // 7740 twips
constexpr int kButtonColumn = 68;   // the buttons' column right of the pies
constexpr int kButtonLeftGap = 3;
constexpr QSize kButtonSize(60, 22);

// One tip per pie, in pie order: entry i is shown for pieRect(pieArea(), i).
constexpr const char* kPieTips[kPieCount] = {
    "Your beginning asset allocation",
    "Asset allocation from ROI Calculator",
    "Your beginning tax category allocation",
    "Your tax category allocation at your Distribution Start Age",
};

}  // namespace

PieChartForm::PieChartForm(const Engine& engine, ChartWindowHost& host, PictureOutput* picture,
                           QWidget* parent)
    : ChartForm(parent), engine_(engine), host_(host), picture_(picture) {
    setObjectName("pieChart");
    setWindowTitle(QStringLiteral("Kestrelvane") + QStringLiteral(" Pie Charts"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    printButton_ = new QPushButton(QStringLiteral("Print..."), this);
    printButton_->setObjectName("Command2");
    printButton_->setToolTip(QStringLiteral("Print"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName("cancelBtn");
    cancelButton_->setToolTip(QStringLiteral("Close"));
    for (QPushButton* b : {printButton_, cancelButton_}) {
        b->setFont(arial);
        b->setAutoDefault(false);
    }
    connect(printButton_, &QPushButton::clicked, this, &PieChartForm::printClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &PieChartForm::cancelClicked);
    // Escape closes the window the same way the Cancel button does.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &PieChartForm::cancelClicked);

    setFormFonts(this);
    // The design size is also the minimum, so the button column never overlaps a squeezed pie
    // area.
    setMinimumSize(kDesignWidth, kDesignHeight);
    resize(kDesignWidth, kDesignHeight);
    relayout();
    refresh();
    host_.centerOverPlanner(*this);
}

QRectF PieChartForm::pieArea() const {
    // The pies get everything left of the 68-pixel button column: a window 479 pixels wide gives
    // them 411. The max keeps the width at least 1 in a very narrow window.
    return QRectF(0, 0, std::max(1, width() - kButtonColumn), height());
}

void PieChartForm::relayout() {
    // At the design width the pie area ends at 411, so the buttons start at x = 414.
    const int left = static_cast<int>(pieArea().right()) + kButtonLeftGap;
    cancelButton_->setGeometry(QRect(QPoint(left, 13), kButtonSize));
    printButton_->setGeometry(QRect(QPoint(left, 42), kButtonSize));
}

void PieChartForm::resizeEvent(QResizeEvent* event) {
    ChartForm::resizeEvent(event);
    relayout();
}

void PieChartForm::refresh() {
    pies_ = pieChartData(engine_.doc, engine_.st);
    update();
}

void PieChartForm::windowEntered() { refresh(); }

void PieChartForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Around the pies: the window's colour (drawPieCharts paints its own area).
    painter.fillRect(rect(), printLook_ ? QColor(Qt::white) : QColor(224, 224, 224));
    drawPieCharts(painter, pieArea(), pies_, printLook_);
}

bool PieChartForm::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (int i = 0; i < kPieCount; ++i) {
            if (pieRect(pieArea(), i).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), QString::fromUtf8(kPieTips[i]), this);
                return true;
            }
        }
        // The pointer is over no pie, so any tip is hidden. Returning true keeps ChartForm::event
        // from handling this tooltip event.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return ChartForm::event(event);
}

void PieChartForm::cancelClicked() {
    leaveWindow();
    hide();
}

void PieChartForm::printClicked() {
    printThrough(picture_, pictureOfferedName(engine_.doc.app.planPath), pictureTargetPath);
}

void PieChartForm::printFriendly(bool tf) {
    // A minimized or maximized window is restored first, so that it can take the fixed picture
    // size.
    if (isMinimized() || isMaximized()) showNormal();
    // One size for every picture, at the right edge of the screen with the
    // whole frame on it; the top stays where the screen has room below it.
    placeAtRightEdge(this, QSize(kPrintWidth, kPrintHeight), QSize(kDesignWidth, kDesignHeight));
    printButton_->setVisible(!tf);
    cancelButton_->setVisible(!tf);
    printLook_ = tf;
    // The buttons are placed again because placeAtRightEdge may have changed the window's size.
    relayout();
    update();
}

}  // namespace kv
