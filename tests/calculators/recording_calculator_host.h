/*
 * Stands in for the CalculatorHost by storing each call's arguments in public fields for tests to
 * read back, and counting centring requests.
 */
#pragma once
// The Planner as the calculators see it, recording what they ask of it.

#include <map>
#include <string>
#include <vector>

#include "calculators/calculator_host.h"

namespace kv {

class RecordingCalculatorHost final : public CalculatorHost {
public:
    void setCalc(int flag) override { calcFlags.push_back(flag); }
    // boxes keeps only the latest text for each box, while boxOrder records every call in order,
    // repeats included.
    void showPlannerBox(PlannerInput box, const std::string& text) override {
        boxes[box] = text;
        boxOrder.push_back(box);
    }
    void centerOverPlanner(QWidget*) override { ++centred; }
    void showHelp(int context) override { helpTopics.push_back(context); }
    void openWebPage(const std::string& address) override { pages.push_back(address); }

    std::vector<int> calcFlags;
    std::map<PlannerInput, std::string> boxes;
    std::vector<PlannerInput> boxOrder;
    int centred = 0;
    std::vector<int> helpTopics;
    std::vector<std::string> pages;
};

}  // namespace kv
