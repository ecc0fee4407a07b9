#pragma once
// The graph window, "Kestrelvane Graph": the balance graph and its event
// strip (drawGraph), the series and bars-or-lines choices kept in the
// settings store, today's or actual dollars lent to the Planner while the
// window is active, the age pointer with its read-out (scroll bar, typed age,
// mouse on the chart), the event names on the strip with a click opening the
// event editor, and Print through the picture output.
//
// GraphForm is the window; GraphWindow is the Planner's handle on it.

#include <QEvent>
#include <QImage>
#include <QTimer>

#include <array>

#include "charts/chart_form.h"
#include "charts/chart_hosts.h"
#include "charts/graph_dollars.h"
#include "charts/graph_painter.h"
#include "charts/graph_settings.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace kv {

struct Engine;
class HelpService;
class Prompter;
class SettingsStore;
class TypedText;

// What the graph window works with.
struct GraphWindowServices {
    Engine& engine;
    GraphHost& host;
    SettingsStore& settings;
    Prompter& prompter;
    HelpService& help;
    EventEditorWindow* eventEditor = nullptr;  // none: a click on the strip opens nothing
    PictureOutput* picture = nullptr;          // none: Print does nothing
};

inline constexpr int kGraphHelpContext = 23;

class GraphForm final : public ChartForm {
    Q_OBJECT
public:
    // Loads the window: caption, fonts, the stored choices, the design size,
    // centred over the Planner. The graph is drawn once the event loop runs.
    explicit GraphForm(const GraphWindowServices& services, QWidget* parent = nullptr);
    ~GraphForm() override;

    // The picture look (true: white, every series, no controls but the
    // legend and the dollars caption) or the working look (false).
    void printFriendly(bool tf) override;

    // Today's and Actual Dollars offered or greyed: choosing one switches the
    // Planner's dollars, which only a solved plan does.
    void setDollarsEnabled(bool enabled);

    // Draws now whatever redraw is pending (the window draws once per pass
    // of the event loop however many resizes or choices asked for it).
    void flushRedraw();
    bool redrawPending() const { return redrawTimer_.isActive(); }
    // How many times the graph was drawn since the window loaded.
    int redrawCount() const { return redraws_; }

    // The last drawing and where it lies (in the graph view's pixels).
    const GraphPicture& picture() const { return picture_; }
    const GraphCanvas& canvas() const { return canvas_; }
    // The age pointer (age x 10) and the read-out's line through the chart.
    int pointerPos() const { return pointerPos_; }
    QPointF pointerLine() const { return {pointerX_, lineY_}; }
    // The event the mouse is over on the strip (0 for none).
    int hoverEvent() const { return hoverEvent_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void windowEntered() override;
    void windowLeft() override;
    void unloadSteps() override;

private Q_SLOTS:
    void seriesClicked(int series);
    void optionBarClicked();
    void optionLineClicked();
    void optionTodayClicked();
    void optionActualClicked();
    void cancelClicked();
    void printClicked();
    void helpClicked();
    void scrollChanged(int value);
    void ageEntered();
    void drawNow();

private:
    void buildControls();
    void relayout();
    void scheduleRedraw();
    void showChoices();
    void showCaptions(const GraphScale& s);
    void refreshReadout(int p);
    void setPointer(int p);
    void setLookColours(bool print);
    void chartMouse(QEvent::Type type, QPointF viewPos);
    void stripMouseMove(QPointF viewPos);
    void stripClicked(QPointF viewPos);
    void paintView(QPainter& painter);

    GraphWindowServices sv_;
    GraphSettings settings_;
    GraphDollars dollars_;
    TypedText* typed_;  // made before the boxes, so that it lets go of the focus signal before they go
    QTimer redrawTimer_;
    int redraws_ = 0;
    QImage image_;
    GraphPicture picture_;
    GraphCanvas canvas_;
    int pointerPos_ = 0;
    double pointerX_ = 0;
    double lineY_ = 0;
    bool pointerMode_ = false;
    int hoverEvent_ = 0;
    bool printLook_ = false;

    // Controls, by what they are (objectName: the design's control name).
    std::array<QCheckBox*, kGraphSeriesCount> seriesBoxes_{};  // Check5, Check1..Check4
    QLabel* contribLabel_ = nullptr;       // Label26
    QFrame* coverFrame_ = nullptr;
    QGroupBox* barLineFrame_ = nullptr;
    QRadioButton* barOption_ = nullptr;    // OptionBar
    QRadioButton* lineOption_ = nullptr;   // OptionLine
    QGroupBox* dollarsFrame_ = nullptr;
    QRadioButton* todayOption_ = nullptr;  // OptionTD
    QRadioButton* actualOption_ = nullptr; // OptionFD
    QLineEdit* dollarsLabel_ = nullptr;    // dollarsLbl
    QFrame* buttonFrame_ = nullptr;
    QPushButton* helpButton_ = nullptr;    // Command3
    QPushButton* printButton_ = nullptr;   // Command2
    QPushButton* cancelButton_ = nullptr;  // Command1
    QGroupBox* readoutFrame_ = nullptr;
    QLabel* assetCaption_ = nullptr;       // Label1
    QLabel* assetValue_ = nullptr;         // Label2
    QLabel* incomeCaption_ = nullptr;      // Label14
    QLabel* incomeValue_ = nullptr;        // Label15
    QLabel* eventsValue_ = nullptr;        // Label21
    QLabel* roiValue_ = nullptr;           // Label19
    QLabel* dateValue_ = nullptr;          // dateLbl
    QFrame* backing_ = nullptr;            // Shape1
    QWidget* view_ = nullptr;              // paints the chart, the strip and their labels
    QWidget* chartSurface_ = nullptr;      // Picture1
    QWidget* stripSurface_ = nullptr;      // Picture2
    QScrollBar* ageScroll_ = nullptr;      // HScroll1
    QLineEdit* ageBox_ = nullptr;          // Text1
    QLabel* ageCaption_ = nullptr;         // Label3
    std::array<QLabel*, 3> phaseCaptions_{};  // Label23, Label24, Label25
};

class GraphWindow final : public ChartWindow<GraphForm, GraphDollarsWindow> {
public:
    explicit GraphWindow(const GraphWindowServices& services, QWidget* owner = nullptr)
        : services_(services), owner_(owner) {}

    // The dollar options, offered while the plan is solved; a window loaded
    // later takes the state last set.
    void setDollarsEnabled(bool enabled) override {
        dollarsEnabled_ = enabled;
        if (GraphForm* f = form()) f->setDollarsEnabled(enabled);
    }

protected:
    GraphForm* create() override {
        auto* f = new GraphForm(services_, owner_);
        f->setDollarsEnabled(dollarsEnabled_);
        return f;
    }

private:
    GraphWindowServices services_;
    QWidget* owner_;
    bool dollarsEnabled_ = true;
};

}  // namespace kv
