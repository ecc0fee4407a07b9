#pragma once
// The pie-chart window, "Kestrelvane Pie Charts": the plan's current and
// proposed allocation to stocks, bonds and cash, and its assets by tax
// category now and at the distribution start, as four pies with twelve
// percentage labels (drawPieCharts). Refreshed each time it becomes active,
// printed or saved through the picture output. It only reads the plan.
//
// PieChartForm is the window; PieChartWindow is the Planner's handle on it.

#include <array>
#include <string>

#include "charts/chart_form.h"
#include "charts/chart_hosts.h"
#include "charts/pie_data.h"

class QPushButton;

namespace kv {

struct Engine;

class PieChartForm final : public ChartForm {
    Q_OBJECT
public:
    // Loads the window: caption, fonts, the pies of the plan as it is now,
    // centred over the Planner.
    PieChartForm(const Engine& engine, ChartWindowHost& host, PictureOutput* picture,
                 QWidget* parent = nullptr);

    // The picture look (true: white, no buttons) or the working look (false).
    void printFriendly(bool tf) override;
    bool printLook() const { return printLook_; }

    // What the pies show now, and the twelve labels under them (Label1(0) to
    // Label1(11), the left pie of each frame first).
    const PieCharts& pies() const { return pies_; }
    std::array<std::string, 12> labelTexts() const { return pieLabels(pies_); }
    // Where the pies and labels are painted, in the window's pixels.
    QRectF pieArea() const;

protected:
    void windowEntered() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void printClicked();
    void cancelClicked();

private:
    void refresh();
    void relayout();

    const Engine& engine_;
    ChartWindowHost& host_;
    PictureOutput* picture_;
    PieCharts pies_;
    bool printLook_ = false;
    QPushButton* printButton_ = nullptr;   // Command2
    QPushButton* cancelButton_ = nullptr;  // cancelBtn
};

class PieChartWindow final : public ChartWindow<PieChartForm> {
public:
    PieChartWindow(const Engine& engine, ChartWindowHost& host, PictureOutput* picture,
                   QWidget* owner = nullptr)
        : engine_(engine), host_(host), picture_(picture), owner_(owner) {}

protected:
    PieChartForm* create() override { return new PieChartForm(engine_, host_, picture_, owner_); }

private:
    const Engine& engine_;
    ChartWindowHost& host_;
    PictureOutput* picture_;
    QWidget* owner_;
};

}  // namespace kv
