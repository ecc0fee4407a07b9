/*
 * Builds and runs the graph window. buildControls makes every widget once and relayout places them
 * for the current size. A zero-interval single-shot timer folds any number of resizes and choice
 * changes into one drawNow per pass of the event loop. drawNow paints into an offscreen image kept
 * in image_, keeps the drawn scale in picture_ and resets the age scroll bar's range; paintView
 * only copies that image to the screen and adds the pointer. The scroll bar, the typed age and
 * mouse drags on the chart all arrive at setPointer and refreshReadout, while printFriendly
 * switches between the picture and working looks.
 */
#include "charts/graph_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "charts/graph_readout.h"
#include "engine/engine.h"
#include "model/plan_document.h"
#include "platform/busy_pointer.h"
#include "platform/help_service.h"
#include "platform/picture_names.h"
#include "platform/prompter.h"
#include "platform/typed_text.h"
#include "platform/window_routines.h"

namespace kv {

namespace {

// The window's layout in screen pixels (twips / 15): its design size, the
// column of series switches and read-out at the left, the row of options and
// buttons at the top, the graph under that row, and the age pointer's scroll
// bar, age box and phase captions under the graph.
constexpr int kDesignWidth = 700;    // 10500 twips
// 8000 twips / 15 is 533.33, kept as 533; relayout lays out for at least this height even if the
// window is smaller.
constexpr int kDesignHeight = 533;   // 8000 twips
constexpr int kPrintSide = 800;      // 12000 twips
// The read-out frame spans x 6 to 130 (6 + 124), so the graph, the bar/line frame and the dollars
// frame (at +86) start 6 pixels to its right.
constexpr int kGraphLeft = 136;
constexpr int kGraphTop = 54;
constexpr int kGraphRightMargin = 6;
constexpr int kGraphBottomMargin = 46;  // room for the scroll bar and the phase captions
constexpr int kScrollHeight = 17;
constexpr int kAgeBoxWidth = 44;
// Given to graphCanvas as both the horizontal and the vertical resolution, whatever the real
// screen's resolution is.
constexpr double kScreenDpi = 96;

// The grey of the Shape1 frame, which shows as a 3-pixel border around the graph view.
constexpr Rgb kBacking{192, 192, 192};

// The series switches in drawing order, with their design names, captions,
// colours and tips.
struct SeriesBox {
    GraphSeries series;
    const char* name;
    const char* caption;
    Rgb colour;
    const char* tip;
};
// Indexed by box position, not by GraphSeries value: seriesBoxes_[i] and seriesClicked(i) share
// the same i, and the series field maps it back. Income's empty tip gives its box no tooltip.
constexpr SeriesBox kSeriesBoxes[kGraphSeriesCount] = {
    {GraphSeries::Total, "Check5", "Total", {0, 128, 0}, "Plot total asset balance"},
    {GraphSeries::Taxable, "Check1", "Taxable", {255, 128, 0}, "Plot taxable asset balance"},
    {GraphSeries::TaxFree, "Check2", "Tax-Free", {0, 0, 255}, "Plot tax-free asset balance"},
    {GraphSeries::TaxDeferred, "Check3", "Tax-Def'd", {192, 0, 192}, "Plot tax-deferred asset balance"},
    {GraphSeries::Income, "Check4", "Income/", {0, 0, 0}, ""},
};

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Sets one colour for three palette roles so it covers labels (WindowText), check and radio boxes
// (ButtonText) and line edits (Text).
void setTextColour(QWidget* w, Rgb c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, toColor(c));
    pal.setColor(QPalette::ButtonText, toColor(c));
    pal.setColor(QPalette::Text, toColor(c));
    w->setPalette(pal);
}

// The surface the graph is painted on: the picture the window keeps between
// drawings, and the pointer lines over it.
class GraphView final : public QWidget {
public:
    GraphView(QWidget* parent, std::function<void(QPainter&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        // paintView fills or draws over the view itself, so Qt is told not to erase it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter);
    }

private:
    std::function<void(QPainter&)> paint_;
};

// With valueBox true this gives the sunken, white, centred box that shows a read-out value; with
// false, a plain caption. The objectName lets relayout find captions whose pointers are not kept.
QLabel* readoutLabel(QWidget* parent, const char* name, const char* text, bool valueBox,
                     const char* tip = "") {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    if (valueBox) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, Qt::white);
        l->setPalette(pal);
    }
    if (*tip != '\0') l->setToolTip(QString::fromUtf8(tip));
    return l;
}

}  // namespace

GraphForm::GraphForm(const GraphWindowServices& services, QWidget* parent)
    : ChartForm(parent), sv_(services), settings_(services.settings), typed_(new TypedText(this)) {
    setObjectName("Graph");
    setWindowTitle(QStringLiteral("Kestrelvane") + QStringLiteral(" Graph"));
    setAutoFillBackground(true);
    // A zero interval fires on the next pass of the event loop; together with the check in
    // scheduleRedraw, many requests lead to one drawNow.
    redrawTimer_.setSingleShot(true);
    redrawTimer_.setInterval(0);
    connect(&redrawTimer_, &QTimer::timeout, this, &GraphForm::drawNow);

    buildControls();
    setFormFonts(this);
    setLookColours(false);
    // Loaded after buildControls, because showChoices writes the loaded choices into the boxes and
    // options.
    settings_.load();
    showChoices();

    setMinimumSize(kDesignWidth, kDesignHeight);
    resize(kDesignWidth, kDesignHeight);
    // relayout fills canvas_, which drawNow and the mouse code read. The first drawing itself
    // waits for the timer started just below.
    relayout();
    sv_.host.centerOverPlanner(*this);
    scheduleRedraw();
}

GraphForm::~GraphForm() = default;

void GraphForm::buildControls() {
    for (int i = 0; i < kGraphSeriesCount; ++i) {
        const SeriesBox& b = kSeriesBoxes[i];
        auto* box = new QCheckBox(QString::fromUtf8(b.caption), this);
        box->setObjectName(QString::fromLatin1(b.name));
        if (*b.tip != '\0') box->setToolTip(QString::fromUtf8(b.tip));
        setTextColour(box, b.colour);
        // The lambda captures the index only; seriesClicked reads the checked state back from
        // seriesBoxes_[i].
        connect(box, &QCheckBox::clicked, this, [this, i] { seriesClicked(i); });
        seriesBoxes_[i] = box;
    }
    contribLabel_ = new QLabel(QStringLiteral("Contrib"), this);
    contribLabel_->setObjectName("Label26");
    // "Contrib" overlaps the Income box by 4 pixels, so clicks on the overlap pass through to the
    // box.
    contribLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextColour(contribLabel_, graph_colors::kSavings);

    // White squares over the tick boxes for the picture, leaving the
    // coloured captions as the legend.
    coverFrame_ = new QFrame(this);
    coverFrame_->setObjectName("coverFrame");
    coverFrame_->setAutoFillBackground(true);
    {
        QPalette pal = coverFrame_->palette();
        pal.setColor(QPalette::Window, Qt::white);
        coverFrame_->setPalette(pal);
    }
    // Shown only by printFriendly(true).
    coverFrame_->hide();

    barLineFrame_ = new QGroupBox(this);
    barLineFrame_->setObjectName("barLineFrame");
    barOption_ = new QRadioButton(QStringLiteral("Bar"), barLineFrame_);
    barOption_->setObjectName("OptionBar");
    barOption_->setToolTip(QStringLiteral("Show as bar chart"));
    lineOption_ = new QRadioButton(QStringLiteral("Line"), barLineFrame_);
    lineOption_->setObjectName("OptionLine");
    lineOption_->setToolTip(QStringLiteral("Show as line graph"));
    connect(barOption_, &QRadioButton::clicked, this, &GraphForm::optionBarClicked);
    connect(lineOption_, &QRadioButton::clicked, this, &GraphForm::optionLineClicked);

    dollarsFrame_ = new QGroupBox(this);
    dollarsFrame_->setObjectName("dollarsFrame");
    todayOption_ = new QRadioButton(QStringLiteral("Today's Dollars"), dollarsFrame_);
    todayOption_->setObjectName("OptionTD");
    todayOption_->setToolTip(QStringLiteral("Show all amounts in today's dollars"));
    actualOption_ = new QRadioButton(QStringLiteral("Actual Dollars"), dollarsFrame_);
    actualOption_->setObjectName("OptionFD");
    actualOption_->setToolTip(QStringLiteral("Show all amounts in inflated dollars"));
    connect(todayOption_, &QRadioButton::clicked, this, &GraphForm::optionTodayClicked);
    connect(actualOption_, &QRadioButton::clicked, this, &GraphForm::optionActualClicked);

    dollarsLabel_ = new QLineEdit(this);
    dollarsLabel_->setObjectName("dollarsLbl");
    dollarsLabel_->setFrame(false);
    dollarsLabel_->setReadOnly(true);
    dollarsLabel_->hide();

    buttonFrame_ = new QFrame(this);
    buttonFrame_->setObjectName("buttonFrame");
    helpButton_ = new QPushButton(QStringLiteral("Help..."), buttonFrame_);
    helpButton_->setObjectName("Command3");
    printButton_ = new QPushButton(QStringLiteral("Print..."), buttonFrame_);
    printButton_->setObjectName("Command2");
    printButton_->setToolTip(QStringLiteral("Print"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), buttonFrame_);
    cancelButton_->setObjectName("Command1");
    cancelButton_->setToolTip(QStringLiteral("Close"));
    // Keeps any of these from becoming a default button that Enter, as in the age box, would
    // press.
    for (QPushButton* b : {helpButton_, printButton_, cancelButton_}) b->setAutoDefault(false);
    connect(helpButton_, &QPushButton::clicked, this, &GraphForm::helpClicked);
    connect(printButton_, &QPushButton::clicked, this, &GraphForm::printClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &GraphForm::cancelClicked);
    // Escape acts as Cancel and F1 as Help.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &GraphForm::cancelClicked);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &GraphForm::helpClicked);

    readoutFrame_ = new QGroupBox(this);
    readoutFrame_->setObjectName("readoutFrame");
    assetCaption_ = readoutLabel(readoutFrame_, "Label1", "Asset Total", false);
    setTextColour(assetCaption_, {0, 128, 0});
    assetValue_ = readoutLabel(readoutFrame_, "Label2", "", true, "Sum of all assets at selected age");
    incomeCaption_ = readoutLabel(readoutFrame_, "Label14", "Income", false);
    incomeValue_ = readoutLabel(readoutFrame_, "Label15", "", true,
                                "Total annual savings contribution or income at selected age");
    // These caption pointers are not kept; relayout looks up Label13, Label20 and Label17 by name.
    readoutLabel(readoutFrame_, "Label13", "Events + SS", false);
    eventsValue_ = readoutLabel(
        readoutFrame_, "Label21", "", true,
        "Annual inflow/outflow due to Financial Events (including Social Security) at selected age");
    readoutLabel(readoutFrame_, "Label20", "ROI", false);
    roiValue_ = readoutLabel(readoutFrame_, "Label19", "", true, "Return on Investment at selected age");
    readoutLabel(readoutFrame_, "Label17", "Date", false);
    dateValue_ = readoutLabel(readoutFrame_, "dateLbl", "", true);

    backing_ = new QFrame(this);
    backing_->setObjectName("Shape1");
    backing_->setAutoFillBackground(true);
    {
        QPalette pal = backing_->palette();
        pal.setColor(QPalette::Window, toColor(kBacking));
        backing_->setPalette(pal);
    }

    view_ = new GraphView(this, [this](QPainter& p) { paintView(p); });
    view_->setObjectName("graphView");
    chartSurface_ = new QWidget(view_);
    chartSurface_->setObjectName("Picture1");
    chartSurface_->setToolTip(QStringLiteral("Click to see value at time"));
    // eventFilter takes the mouse events of both surfaces and handles them in view coordinates.
    chartSurface_->installEventFilter(this);
    stripSurface_ = new QWidget(view_);
    stripSurface_->setObjectName("Picture2");
    // Tracking delivers moves with no button held, so the strip's tooltip follows the mouse.
    stripSurface_->setMouseTracking(true);
    stripSurface_->installEventFilter(this);

    ageScroll_ = new QScrollBar(Qt::Horizontal, this);
    ageScroll_->setObjectName("HScroll1");
    ageScroll_->setSingleStep(1);
    ageScroll_->setPageStep(10);
    // The range stays 0..0 until the first drawn picture supplies scrollMin and scrollMax.
    ageScroll_->setRange(0, 0);
    connect(ageScroll_, &QScrollBar::valueChanged, this, &GraphForm::scrollChanged);

    ageBox_ = new QLineEdit(this);
    ageBox_->setObjectName("Text1");
    ageBox_->setToolTip(QStringLiteral("Age"));
    ageBox_->setAlignment(Qt::AlignCenter);
    setTextColour(ageBox_, {0, 0, 255});
    // Filtered for FocusIn, so the typed age is selected when the box gets the focus.
    ageBox_->installEventFilter(this);
    connect(ageBox_, &QLineEdit::returnPressed, this, &GraphForm::ageEntered);
    ageCaption_ = new QLabel(QStringLiteral("Age:"), this);
    ageCaption_->setObjectName("Label3");
    ageCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const char* captionNames[3] = {"Label23", "Label24", "Label25"};
    for (int i = 0; i < 3; ++i) {
        phaseCaptions_[i] = new QLabel(this);
        phaseCaptions_[i]->setObjectName(QString::fromLatin1(captionNames[i]));
        phaseCaptions_[i]->hide();
    }
    // Put under the graph view so only its 3-pixel rim shows.
    backing_->lower();
}

// ---------------------------------------------------------------------------
// Layout

void GraphForm::relayout() {
    // Never below the design size, so a window shrunk further keeps the design layout and is
    // clipped.
    const int w = std::max(width(), kDesignWidth);
    const int h = std::max(height(), kDesignHeight);

    // The series switches and the read-out at the left.
    for (int i = 0; i < kGraphSeriesCount; ++i) {
        const int boxWidth = std::min(120, seriesBoxes_[i]->sizeHint().width());
        // Rows are 20 pixels apart from y 8, so Income (index 4) spans y 88 to 108, just above the
        // read-out frame at 112.
        seriesBoxes_[i]->setGeometry(8, 8 + 20 * i, boxWidth, 20);
    }
    // "Contrib" carries on the Income switch's caption "Income/".
    const QRect income = seriesBoxes_[kGraphSeriesCount - 1]->geometry();
    // Starting at income.right() - 4 makes "Contrib" read on from the caption "Income/".
    contribLabel_->setGeometry(income.right() - 4, income.top(), contribLabel_->sizeHint().width(),
                               income.height());
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, seriesBoxes_[0]);
    // Starts at x 6, just left of the boxes at x 8, and is indicator + 6 wide, so it covers only
    // the tick squares. Its height is 100 pixels, for five rows.
    coverFrame_->setGeometry(6, 8, indicator + 6, 20 * kGraphSeriesCount);
    coverFrame_->raise();

    readoutFrame_->setGeometry(6, 112, 124, 200);
    QLabel* pairs[5][2] = {{assetCaption_, assetValue_},
                           {incomeCaption_, incomeValue_},
                           {readoutFrame_->findChild<QLabel*>("Label13"), eventsValue_},
                           {readoutFrame_->findChild<QLabel*>("Label20"), roiValue_},
                           {readoutFrame_->findChild<QLabel*>("Label17"), dateValue_}};
    for (int i = 0; i < 5; ++i) {
        // Each pair takes 38 pixels: a 16-pixel caption over a 20-pixel value. The last pair ends
        // at 6 + 152 + 36 = 194, inside the 200-high frame.
        const int top = 6 + 38 * i;
        pairs[i][0]->setGeometry(6, top, 112, 16);
        pairs[i][1]->setGeometry(6, top + 16, 112, 20);
    }

    // The options and the buttons along the top.
    barLineFrame_->setGeometry(kGraphLeft, 2, 80, 48);
    barOption_->setGeometry(8, 6, 68, 18);
    lineOption_->setGeometry(8, 25, 68, 18);
    dollarsFrame_->setGeometry(kGraphLeft + 86, 2, 130, 48);
    todayOption_->setGeometry(8, 6, 118, 18);
    actualOption_->setGeometry(8, 25, 118, 18);
    // Sits where the dollars frame is, taking its place when the picture look hides that frame.
    dollarsLabel_->setGeometry(dollarsFrame_->x(), 16, 130, 20);
    // Right-aligned, 8 pixels from the edge: at the design width of 700, x is 700 - 8 - 228 = 464.
    buttonFrame_->setGeometry(w - 8 - 3 * 76, 10, 3 * 76, 26);
    helpButton_->setGeometry(0, 0, 70, 24);
    printButton_->setGeometry(76, 0, 70, 24);
    cancelButton_->setGeometry(152, 0, 70, 24);

    // The graph, its scroll bar and age box.
    const QRect graph(kGraphLeft, kGraphTop, w - kGraphLeft - kGraphRightMargin,
                      h - kGraphTop - kGraphBottomMargin);
    // At the design size the graph is 700 - 136 - 6 = 558 wide and 533 - 54 - 46 = 433 high.
    view_->setGeometry(graph);
    backing_->setGeometry(graph.adjusted(-3, -3, 3, 3));
    // Made in the view's own coordinates (origin 0,0), so the chart and strip rectangles serve
    // directly as the surfaces' geometries.
    canvas_ = graphCanvas(QRectF(0, 0, graph.width(), graph.height()), kScreenDpi, kScreenDpi);
    chartSurface_->setGeometry(canvas_.chart.toAlignedRect());
    stripSurface_->setGeometry(canvas_.strip.toAlignedRect());

    // At the design size this is 54 + 433 + 4 = 491.
    const int scrollTop = graph.y() + graph.height() + 4;
    const int chartLeft = graph.x() + static_cast<int>(canvas_.chart.left());
    ageScroll_->setGeometry(chartLeft, scrollTop, static_cast<int>(canvas_.chart.width()), kScrollHeight);
    ageBox_->setGeometry(chartLeft - kAgeBoxWidth - 4, scrollTop - 1, kAgeBoxWidth, 20);
    ageCaption_->setGeometry(ageBox_->x() - 34, ageBox_->y(), 30, 20);

    // The phase captions under the age box: left, centred, and ending where the chart ends.
    const int captionTop = ageBox_->y() + 21;
    // Sized to their current text first, because the moves below depend on each caption's width.
    // The middle caption is centred on the whole window, not on the graph.
    for (QLabel* c : phaseCaptions_) c->adjustSize();
    phaseCaptions_[0]->move(ageBox_->x(), captionTop);
    phaseCaptions_[1]->move((w - phaseCaptions_[1]->width()) / 2, captionTop);
    phaseCaptions_[2]->move(graph.x() + static_cast<int>(canvas_.chart.right()) - phaseCaptions_[2]->width(),
                            captionTop);
}

void GraphForm::resizeEvent(QResizeEvent* event) {
    ChartForm::resizeEvent(event);
    relayout();
    scheduleRedraw();
}

// ---------------------------------------------------------------------------
// Drawing

void GraphForm::scheduleRedraw() {
    // Starting a running timer would restart it; the check leaves a pending redraw as it is.
    if (!redrawTimer_.isActive()) redrawTimer_.start();
}

void GraphForm::flushRedraw() {
    // Draws only when a redraw is pending, so a call with nothing pending draws nothing.
    if (redrawTimer_.isActive()) drawNow();
}

void GraphForm::drawNow() {
    // Stopped first so a draw forced by flushRedraw is not repeated when the timer fires.
    redrawTimer_.stop();
    // The request is dropped here; a later resize or choice schedules a new one.
    if (isMinimized() || unloading()) return;
    const QSize size = view_->size();
    if (size.isEmpty()) return;
    BusyPointer busy;
    busy.set(true);

    const GraphLook look = graphLook(settings_, dollars_.actualDollars());
    const qreal ratio = view_->devicePixelRatioF();
    // Sized in device pixels: a 558x433 view at ratio 2 gives a 1116x866 image, which is painted
    // back at its logical size.
    QImage image(size * ratio, QImage::Format_RGB32);
    if (image.isNull()) return;  // no memory for a picture that large: keep the one there is
    image.setDevicePixelRatio(ratio);
    image.fill(toColor(look.windowBackground));
    GraphCanvas canvas = canvas_;
    // The canvas is given the whole window's width in twips, not only the view's.
    canvas.windowWidthTwips = width() * canvas.twipsPerPixelX;
    GraphPicture pic;
    {
        QPainter painter(&image);
        // Nothing to scale keeps the picture there was.
        if (!image_.isNull()) painter.drawImage(QPointF(0, 0), image_);
        pic = drawGraph(painter, canvas, sv_.engine, settings_.choices(), look);
    }
    // Counted whether or not drawGraph actually drew.
    ++redraws_;
    image_ = image;
    // Captions follow every scale, drawn or not, and showCaptions relays out for their new widths.
    showCaptions(pic.scale);
    // Only a drawn picture replaces picture_, so otherwise the pointer and read-out keep the last
    // scale that was drawn.
    if (pic.drawn) {
        picture_ = std::move(pic);
        const GraphScale& s = picture_.scale;
        {
            // Blocked so the value clamped by setRange does not reach the read-out; the pointer is
            // placed explicitly just below.
            const QSignalBlocker block(ageScroll_);
            ageScroll_->setRange(s.scrollMin, s.scrollMax);
        }
        // An age the user is typing stays in its box until Enter takes it.
        typed_->keepWhile([this, &s] { setPointer(placePointer(pointerPos_, s, sv_.engine.doc.plan)); });
    }
    view_->update();
}

void GraphForm::paintView(QPainter& painter) {
    // Before the first drawing there is no image, so the view is filled with the look's
    // background.
    if (image_.isNull()) {
        painter.fillRect(view_->rect(), toColor(graphLook(settings_, dollars_.actualDollars()).windowBackground));
        return;
    }
    painter.drawImage(QPointF(0, 0), image_);
    // The pointer line is left out of the picture look.
    if (picture_.drawn && !printLook_) drawPointer(painter, canvas_, picture_.scale, pointerX_, lineY_);
}

void GraphForm::showCaptions(const GraphScale& s) {
    for (int i = 0; i < 3; ++i) {
        const PhaseCaption& c = s.captions[i];
        QLabel* label = phaseCaptions_[i];
        label->setText(qs(c.text));
        setTextColour(label, c.colour);
        label->setVisible(c.visible);
    }
    relayout();
}

// ---------------------------------------------------------------------------
// Read-out and the age pointer

void GraphForm::setPointer(int p) {
    // setValue emits valueChanged, which reaches refreshReadout through scrollChanged. An
    // unchanged value emits nothing, so the read-out is refreshed directly.
    if (ageScroll_->value() != p) {
        ageScroll_->setValue(p);  // the read-out follows
    } else {
        refreshReadout(p);
    }
}

void GraphForm::scrollChanged(int value) { refreshReadout(value); }

void GraphForm::refreshReadout(int p) {
    if (!picture_.drawn) return;
    const GraphReadout r = readOut(sv_.engine, picture_.scale, p);
    ageBox_->setText(qs(r.ageText));
    dateValue_->setText(qs(r.dateText));
    // While the mouse is held on the chart, this box shows the amount under the mouse, which
    // chartMouse writes.
    if (!pointerMode_) assetValue_->setText(qs(r.assetText));
    roiValue_->setText(qs(r.roiText));
    incomeCaption_->setText(qs(r.incomeCaption));
    incomeValue_->setText(qs(r.incomeText));
    eventsValue_->setText(qs(r.eventsText));
    pointerPos_ = p;
    pointerX_ = r.pointerX;
    // The line through the chart sits at the asset total; a drag on the chart replaces this with
    // the value under the mouse.
    lineY_ = r.assetTotal;
    view_->update();
}

void GraphForm::ageEntered() {
    int p = ageScroll_->value();
    // p starts at the current scroll value and is written by pointerFromAgeText only when the text
    // is accepted.
    const Check c = pointerFromAgeText(picture_.scale, ageBox_->text().toStdString(), p);
    if (!c) {
        const OwnDialogScope own(*this);
        sv_.prompter.tell(c.message, PromptIcon::Exclamation);
        return;
    }
    // Without a drawn picture, an accepted age moves nothing.
    if (picture_.drawn) setPointer(p);
}

void GraphForm::chartMouse(QEvent::Type type, QPointF viewPos) {
    if (!picture_.drawn) return;
    // Release ends pointer mode, restores the caption and refreshes the read-out at the scroll
    // value, putting the asset total back.
    if (type == QEvent::MouseButtonRelease) {
        if (!pointerMode_) return;
        pointerMode_ = false;
        assetCaption_->setText(QStringLiteral("Asset Total"));
        refreshReadout(ageScroll_->value());
        return;
    }
    if (type == QEvent::MouseButtonPress) {
        // A press starts pointer mode; moves without a press before them are ignored below.
        pointerMode_ = true;
        assetCaption_->setText(QStringLiteral("Amount at Pointer"));
    }
    if (!pointerMode_) return;
    const GraphScale& s = picture_.scale;
    const QPointF value = chartValueAt(canvas_, s, viewPos);
    // setPointer may refresh the read-out, which resets lineY_ to the asset total. The two lines
    // after it must follow so the mouse's value wins.
    setPointer(pointerFromChartX(s, value.x()));
    lineY_ = value.y();
    assetValue_->setText(qs(pointerValueText(value.y())));
    view_->update();
}

// ---------------------------------------------------------------------------
// The event strip

void GraphForm::stripMouseMove(QPointF viewPos) {
    if (!picture_.drawn) return;
    const PlanDocument& doc = sv_.engine.doc;
    const QPointF v = stripValueAt(canvas_, picture_.scale, viewPos);
    const StripHover h = eventUnderPointer(doc, v.x(), v.y());
    // Kept for stripClicked, which selects this event in the editor.
    hoverEvent_ = h.hoverEvent;
    const QString tip = h.tipEvent >= 0 ? qs(doc.events.evName[h.tipEvent]) : QString();
    // A tooltip already on screen is not updated by setToolTip, so it is hidden or shown again
    // with the new text here.
    if (tip != stripSurface_->toolTip()) {
        stripSurface_->setToolTip(tip);
        if (QToolTip::isVisible()) {
            if (tip.isEmpty()) {
                QToolTip::hideText();
            } else {
                QToolTip::showText(stripSurface_->mapToGlobal((viewPos - stripSurface_->pos()).toPoint()), tip,
                                   stripSurface_);
            }
        }
    }
}

void GraphForm::stripClicked(QPointF viewPos) {
    // Brings hoverEvent_ up to date for the spot that was clicked.
    stripMouseMove(viewPos);
    EventEditorWindow* editor = sv_.eventEditor;
    if (editor == nullptr) return;
    // The editor is closed before the selection and shown again only if selectEventFromStrip
    // succeeds. While it is open, the host's events list is disabled.
    editor->close();
    if (!selectEventFromStrip(sv_.engine.doc.events, hoverEvent_)) return;
    editor->show();
    sv_.host.setEventsListEnabled(false);
}

bool GraphForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease;
    if (mouse && (watched == chartSurface_ || watched == stripSurface_)) {
        auto* w = static_cast<QWidget*>(watched);
        // The position relative to the surface plus the surface's offset gives view coordinates,
        // which the canvas functions take.
        const QPointF viewPos = static_cast<QMouseEvent*>(event)->position() + QPointF(w->pos());
        if (watched == chartSurface_) {
            chartMouse(type, viewPos);
        } else if (type == QEvent::MouseMove) {
            stripMouseMove(viewPos);
        } else if (type == QEvent::MouseButtonRelease &&
                   w->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            stripClicked(viewPos);
        }
        // Mouse events on both surfaces stop here and go no further.
        return true;
    }
    if (watched == ageBox_ && type == QEvent::FocusIn) {
        // Selected after the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, ageBox_, [box = ageBox_] { box->selectAll(); });
    }
    return ChartForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Choices

void GraphForm::showChoices() {
    for (int i = 0; i < kGraphSeriesCount; ++i) {
        const QSignalBlocker block(seriesBoxes_[i]);
        // Checked only when the stored value is exactly 1.
        seriesBoxes_[i]->setChecked(settings_.plot(kSeriesBoxes[i].series) == 1);
    }
    {
        const QSignalBlocker b1(barOption_);
        const QSignalBlocker b2(lineOption_);
        (settings_.barChart() ? barOption_ : lineOption_)->setChecked(true);
    }
    const QSignalBlocker t1(todayOption_);
    const QSignalBlocker t2(actualOption_);
    (dollars_.actualDollars() ? actualOption_ : todayOption_)->setChecked(true);
}

void GraphForm::seriesClicked(int series) {
    if (series < 0 || series >= kGraphSeriesCount) return;
    settings_.setPlot(kSeriesBoxes[series].series, seriesBoxes_[series]->isChecked() ? 1 : 0);
    scheduleRedraw();
}

void GraphForm::optionBarClicked() {
    // A clicked radio button stays checked, so a Bar click stores true; a Line click stores !true,
    // which is false.
    settings_.setBarChart(barOption_->isChecked());
    scheduleRedraw();
}

void GraphForm::optionLineClicked() {
    settings_.setBarChart(!lineOption_->isChecked());
    scheduleRedraw();
}

void GraphForm::setDollarsEnabled(bool enabled) {
    todayOption_->setEnabled(enabled);
    actualOption_->setEnabled(enabled);
}

void GraphForm::optionTodayClicked() {
    enterWindow();
    BusyPointer busy;
    busy.set(true);
    dollars_.chooseTodayDollars(sv_.host);
    // Puts the options back to what dollars_ holds, whatever the click itself toggled.
    showChoices();
    scheduleRedraw();
}

void GraphForm::optionActualClicked() {
    enterWindow();
    BusyPointer busy;
    busy.set(true);
    dollars_.chooseActualDollars(sv_.host);
    showChoices();
    scheduleRedraw();
}

// ---------------------------------------------------------------------------
// Activation, buttons, unloading

void GraphForm::windowEntered() {
    BusyPointer busy;
    busy.set(true);
    // Redraws only when activate reports a change.
    if (dollars_.activate(sv_.engine.doc, sv_.host)) {
        showChoices();
        scheduleRedraw();
    }
}

void GraphForm::windowLeft() {
    dollars_.deactivate(sv_.engine.doc, sv_.host);
    // The next drawing places the pointer starting from 0.
    pointerPos_ = 0;
}

// Keeps a pending redraw from firing once unloading has begun.
void GraphForm::unloadSteps() { redrawTimer_.stop(); }

void GraphForm::cancelClicked() {
    leaveWindow();
    hide();
}

void GraphForm::helpClicked() { sv_.help.showTopic(kGraphHelpContext); }

void GraphForm::printClicked() {
    printThrough(sv_.picture, pictureOfferedName(sv_.engine.doc.app.planPath), graphPictureName);
}

void GraphForm::setLookColours(bool print) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, print ? QColor(Qt::white) : toColor(graph_colors::kWindow));
    setPalette(pal);
}

void GraphForm::printFriendly(bool tf) {
    if (isMinimized() || isMaximized()) showNormal();
    // One size for every picture: 12000 twips square where the screen has
    // room, at the screen's top right with the whole frame on the screen.
    placeAtTopRight(this, QSize(kPrintSide, kPrintSide), QSize(kDesignWidth, kDesignHeight));

    const bool working = !tf;
    // All of these are hidden for the picture and shown again for the working look.
    for (QWidget* w : std::initializer_list<QWidget*>{dollarsFrame_, buttonFrame_, ageBox_, ageScroll_,
                                                      ageCaption_, readoutFrame_, barLineFrame_, backing_}) {
        w->setVisible(working);
    }
    coverFrame_->setVisible(tf);
    coverFrame_->raise();
    // Set before drawNow so paintView leaves out the pointer line in the picture look.
    printLook_ = tf;

    // Turns the series switches on, or restores them, through setPlot, so the settings store
    // follows.
    const GraphLook look = kv::printFriendly(settings_, tf, dollars_.actualDollars());
    dollarsLabel_->setText(qs(look.dollarsText));
    dollarsLabel_->setVisible(tf);
    // Run after the switches change so the boxes show all series checked, or the restored ones.
    showChoices();
    for (QCheckBox* box : seriesBoxes_) box->setVisible(true);
    // "Contrib" is shown only while the Income box is not hidden.
    contribLabel_->setVisible(!seriesBoxes_[kGraphSeriesCount - 1]->isHidden());
    if (tf) dollarsLabel_->setFocus();
    setLookColours(tf);
    {
        QPalette pal = dollarsLabel_->palette();
        pal.setColor(QPalette::Base, look.print ? QColor(Qt::white) : toColor(graph_colors::kWindow));
        dollarsLabel_->setPalette(pal);
    }
    relayout();
    // Draws at once rather than scheduling, so the picture is ready when printFriendly returns.
    drawNow();
}

}  // namespace kv
