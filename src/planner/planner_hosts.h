#pragma once
// The Planner as the host of the engine, the plan files, the asset-list
// commands, the probability analysis and the tax-table update: each host
// turns what those ask for into the Planner's message boxes, busy state,
// progress bar and boxes.

#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "engine/monte_carlo.h"
#include "engine/tax_table_file.h"
#include "planfile/asset_csv.h"
#include "planfile/plan_file_host.h"

namespace kv {

class Planner;
struct PlannerServices;

class PlannerEngineHost final : public EngineHost {
public:
    explicit PlannerEngineHost(Planner& planner) : planner_(planner) {}
    void showMessage(const std::string& text, EngineIcon icon) override;
    void showWarning(const std::string& label) override;
    void setBusy(bool busy) override;
    void initProgress(int steps) override;
    void stepProgress() override;
    void setStatusText(const std::string& text) override;
    void processPendingEvents() override;
    bool isReportVisible() const override;
    bool isGraphVisible() const override;
    bool isCoverVisible() const override;
    void setCalc(int flag) override;
    void boxWritten(PlannerBox box, const std::string& text) override;

private:
    Planner& planner_;
};

class PlannerFileHost final : public PlanFileHost {
public:
    explicit PlannerFileHost(Planner& planner) : planner_(planner) {}
    void showMessage(const std::string& text, MessageIcon icon) override;
    void setBusyPointer(bool busy) override;
    void beep() override;
    void finishPendingEdits() override;

private:
    Planner& planner_;
};

// The plan files' host with the replace and overwrite questions and the
// Interview's assets page.
class PlannerAssetHost final : public AssetListHost {
public:
    explicit PlannerAssetHost(Planner& planner) : planner_(planner), files_(planner) {}
    void showMessage(const std::string& text, MessageIcon icon) override;
    void setBusyPointer(bool busy) override;
    void beep() override;
    void finishPendingEdits() override;
    ReplaceAnswer askReplaceAssets(const std::string& text) override;
    bool askOverwrite(const std::string& text) override;
    void showInterviewAssetsPage() override;

private:
    Planner& planner_;
    PlannerFileHost files_;
};

// The missing-history question, the search for the history files and the
// settings store.
class PlannerProbabilityHost final : public ProbabilityHost {
public:
    explicit PlannerProbabilityHost(Planner& planner) : planner_(planner) {}
    bool isPlannerVisible() const override;
    bool askYesNo(const std::string& text) override;
    void seekHistory(ProbabilityState& prob) override;
    SettingsStore& settings() override;

private:
    Planner& planner_;
};

class PlannerUpdateHost final : public TableUpdateHost {
public:
    explicit PlannerUpdateHost(Planner& planner) : planner_(planner) {}
    bool askYesNo(const std::string& text) override;
    void showMessage(const std::string& text, UpdateIcon icon) override;
    void setBusy(bool busy) override;

private:
    Planner& planner_;
};

// The folders searched for the Monte Carlo history, in order: the per-user
// data folder, then the program's installed data folder.
std::vector<std::string> historyFolders(const PlannerServices& services);

}  // namespace kv
