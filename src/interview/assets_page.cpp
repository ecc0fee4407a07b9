// The Current Assets page: its amount boxes under the category and split
// entry methods, their help texts, the three entry methods with the carrying
// over of split amounts, and the asset-list import.

#include <array>

#include "engine/engine.h"
#include "engine/plan_rules.h"
#include "interview/box_table.h"
#include "interview/entry_reading.h"
#include "interview/interview_rules.h"
#include "model/format.h"
#include "model/plan_document.h"
#include "planfile/asset_csv.h"
#include "platform/prompter.h"

namespace kv {

namespace {

using D = InterviewDetail;

// The seven category fields and the split fields they are the sums of.
struct CategorySum {
    // The category field that holds the row's whole amount under category entry (method 0);
    // xferAccountsToCat overwrites it with the sum of the row's parts.
    float D::*total;
    std::array<float D::*, 3> parts;  // null where a row has no part
};

// One row for each category that has split fields. The Funds row has no cash part, so its third
// slot is null and the sum skips it. Example: 401k stocks 1000, bonds 500 and cash 200 give
// intvw401k 1700.
constexpr std::array<CategorySum, 7> kCategorySums = {{
    {&D::intvw401k, {&D::intvw401kStocks, &D::intvw401kBonds, &D::intvw401kCash}},
    {&D::intvwIRA, {&D::intvwIRAStocks, &D::intvwIRABonds, &D::intvwIRACash}},
    {&D::intvwOtherTD, {&D::intvwOtherTDStocks, &D::intvwOtherTDBonds, &D::intvwOtherTDCash}},
    {&D::intvwFunds, {&D::intvwFundsStocks, &D::intvwFundsBonds, nullptr}},
    {&D::intvwOtherTaxable, {&D::intvwOtherTaxableStocks, &D::intvwOtherTaxableBonds, &D::intvwOtherTaxableCash}},
    {&D::intvwRoth, {&D::intvwRothStocks, &D::intvwRothBonds, &D::intvwRothCash}},
    {&D::intvwOtherTF, {&D::intvwOtherTFStocks, &D::intvwOtherTFBonds, &D::intvwOtherTFCash}},
}};

// Asked by xferValues before split amounts replace the category totals.
constexpr const char* kTransferQuestion =
    "If you are changing your method of entering asset information, do you want to transfer the \"Tax "
    "Category and Asset Allocation\" values to corresponding fields in this display?";

// A plain C string, so a help text that starts with it needs a std::string on the right of the
// first +, either insrt's result or an explicit wrap as in the taxable case.
constexpr const char* kSumOf = "Enter the sum of the current values of ";

}  // namespace

// ---------------------------------------------------------------------------
// The amount boxes

float& InterviewRules::assetField(const BoxSpec& info) {
    // Under category entry, a box with a totalField (only the split Cash boxes) edits its row's
    // category total. Under split or list entry, and for every box without a totalField, the box
    // edits its own field, so one on-screen box serves two fields.
    if (info.totalField != nullptr && doc_.intvw.assetEntryMethod == 0) return doc_.intvw.*info.totalField;
    return doc_.intvw.*info.field;
}

// Const twin of assetField that makes the same choice of field; the two must change together, or a
// box would show one field and write another.
float InterviewRules::assetFieldValue(const BoxSpec& info) const {
    if (info.totalField != nullptr && doc_.intvw.assetEntryMethod == 0) return doc_.intvw.*info.totalField;
    return doc_.intvw.*info.field;
}

// Reads the typed text and stores it through assetField; a refused entry leaves the field
// unchanged, and the refusal carries the box's id.
LeaveResult InterviewRules::leaveAsset(const BoxSpec& info, const std::string& text) {
    LeaveResult r;
    double v = 0;
    // Debts accept either sign and are always stored as 0 or negative: typing 500 or -500 stores
    // -500, and 0 stays 0.
    if (info.rule == BoxRule::Debts) {
        std::string message;
        if (!readSignedAmount(text, "Debts", v, message)) {
            r.refuse(message, info.id);
        } else {
            assetField(info) = static_cast<float>(v > 0 ? -v : v);
        }
        return r;
    }
    std::string message;
    // Every other asset rule refuses negatives; the subject word only changes the message, as in
    // "Savings cannot be negative".
    if (readAmount(text, info.rule == BoxRule::RothBasis ? "Amount" : "Savings", v, message)) {
        assetField(info) = static_cast<float>(v);
    } else {
        r.refuse(message, info.id);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Help texts

std::string InterviewRules::insrt(const std::string& tag) const {
    // The portion words appear only under split entry (method -1), where each box holds one
    // portion. With tag "stock", a 401k box reads "...current values of the stock portions of all
    // 401k accounts..."; under the other methods the help names the whole account.
    if (doc_.intvw.assetEntryMethod != -1) return {};
    return "the " + tag + " portions of ";
}

std::string InterviewRules::assetHelp(const BoxSpec& info) const {
    const std::string tag(info.helpTag);
    switch (info.help) {
        case AssetHelp::k401:
            return kSumOf + insrt(tag) +
                   "all 401k accounts (or similar employer-provided plans) you have.  Press F1 for a "
                   "description of 401k and similar accounts.";
        case AssetHelp::ira:
            return kSumOf + insrt(tag) +
                   "all non-Roth IRA accounts (including SEP IRAs) you have.  Press F1 for a description of "
                   "IRA accounts.";
        case AssetHelp::taxDeferred:
            return kSumOf + insrt(tag) +
                   "any other tax-deferred plans not included above (such as a fixed or variable annuity).  "
                   "Press F1 for a description of tax-deferred plans.";
        case AssetHelp::taxable:
            // The taxable text names the portion under every method, since its boxes (cash, funds
            // and the funds' stock and bond parts) are separate fields whatever the method; the
            // funds box's tag is "stock and bond".
            return std::string(kSumOf) + "the " + tag + " portions of " +
                   "all ordinary savings accounts or mutual funds you have that are not IRAs or any other "
                   "type of qualified retirement account.  These would include any accounts whose interest "
                   "or dividend income must be reported on your tax return each year.";
        case AssetHelp::taxableOther:
            return kSumOf + insrt(tag) +
                   "any other taxable savings or securities not included above.  Press F1 for additional "
                   "help.";
        // The debts, muni, home, insurance and Roth basis texts use neither the tag nor the entry
        // method.
        case AssetHelp::taxableDebt:
            return "Enter the sum of the current values of any revolving debt balances (such as credit card "
                   "or line-of-credit debt) or other non-installment debt here as a NEGATIVE amount.  You will "
                   "enter scheduled loan and mortgage payments (installment debt) later as Financial Events.";
        case AssetHelp::roth:
            return kSumOf + insrt(tag) +
                   "all Roth IRA and 529 Plan accounts you have.  Press F1 for a description of Roth IRA "
                   "accounts and 529 Plans.";
        case AssetHelp::taxFree:
            return kSumOf + insrt(tag) +
                   "any other tax-free or tax-exempt savings or securities not included above.  Press F1 for "
                   "additional help on what may be tax-free.";
        case AssetHelp::muni:
            return "Enter the sum of all municipal bonds or municipal bond funds (often called \"tax-exempt\" "
                   "bond funds) you own.";
        case AssetHelp::home:
            return "Enter the equity you have in your home.  CAUTION: You may want to leave this value zero if "
                   "you don't want to include your home as a consumable retirement asset.";
        case AssetHelp::insurance:
            return "Enter the equity you have in any whole-life insurance policies (these do not include "
                   "term-life policies).";
        case AssetHelp::rothBasis:
            return "Enter the sum of all Roth IRA contributions and conversions you have made in your lifetime "
                   "less any Roth IRA withdrawals you have taken.  Do not adjust any of these amounts for "
                   "inflation and do not include any earnings, gains or losses they may have produced.  Do "
                   "not exclude this amount from any of the entries you make in the above Roth IRA assets "
                   "(those fields should simply reflect the current values of your Roth assets).";
        case AssetHelp::None: break;
    }
    return {};
}

std::string InterviewRules::entryMethodHelp() {
    return "Changing entry method...  Kestrelvane will only use the asset values made visible by the entry "
           "method you have selected, but will independently save all other values you have entered.";
}

// ---------------------------------------------------------------------------
// Entry methods

void InterviewRules::calcRORNoClick() {
    // Switches to category entry. The transfer test reads the method before it is set to 0, so
    // split amounts are carried over only when leaving split entry; setting the method first would
    // never transfer.
    grid_.showInput(false);
    doc_.app.planChanged = true;
    // If the user declines, the category fields keep what they held before.
    if (doc_.intvw.assetEntryMethod == -1 && xferValues()) xferAccountsToCat();
    doc_.intvw.assetEntryMethod = 0;
}

void InterviewRules::calcRORYesClick() {
    grid_.showInput(false);
    doc_.app.planChanged = true;
    // Nothing is carried over in this direction: the split fields keep their own stored values.
    doc_.intvw.assetEntryMethod = -1;
}

void InterviewRules::calcRORAssetClick() {
    // List entry (method 1): the account grid is refilled and opened on its current row.
    grid_.populateGrid();
    grid_.openRow(grid_.acctRow());
    doc_.app.planChanged = true;
    doc_.intvw.assetEntryMethod = 1;
}

void InterviewRules::setupFrame2() {
    // Reapplies the stored method through the click handlers, so showing the page also sets
    // planChanged. Any value other than -1 and 0 is treated as list entry, and calcRORNoClick with
    // the method already 0 transfers nothing.
    const float method = doc_.intvw.assetEntryMethod;
    if (method == -1) {
        calcRORYesClick();
    } else if (method != 0) {
        calcRORAssetClick();
    } else {
        calcRORNoClick();
    }
}

void InterviewRules::setupFrame3() {
    // The contributions editor is filled only under list entry; both other methods hide it.
    if (doc_.intvw.assetEntryMethod == 1) {
        grid_.populateGrid2();
        grid_.openContribRow(grid_.contribRow());
    } else {
        grid_.hideContribEditor();
    }
}

bool InterviewRules::xferValues() {
    float taxable = 0, taxDef = 0, taxFree = 0;
    sumInterviewAssets(doc_, taxable, taxDef, taxFree);
    const double split = static_cast<double>(taxable) + taxDef + taxFree;
    // With nothing split the carrying over would only empty the category
    // fields; it goes without a question only when they are empty already.
    bool categoriesHeld = false;
    // The loop tests whether any of the seven category totals is nonzero; once one is found, ||
    // skips reading the rest.
    for (const CategorySum& c : kCategorySums) categoriesHeld = categoriesHeld || doc_.intvw.*c.total != 0;
    if (split == 0 && !categoriesHeld) return true;
    // Any answer but Yes keeps the category totals as they are.
    return prompter_.ask(kTransferQuestion, PromptIcon::None, PromptButtons::YesNo) == PromptAnswer::Yes;
}

void InterviewRules::xferAccountsToCat() {
    InterviewDetail& v = doc_.intvw;
    // Each category total is replaced by the sum of its non-null parts; the old total is discarded
    // even when the parts sum to 0.
    for (const CategorySum& c : kCategorySums) {
        float sum = 0;
        for (float D::*part : c.parts) {
            if (part != nullptr) sum += v.*part;
        }
        v.*c.total = sum;
    }
}

bool InterviewRules::importAssets(const std::string& path, AssetListHost& host) {
    // An empty path skips the import and gives false.
    const bool imported = !path.empty() && importAssetsCommand(doc_, path, host);
    // Switches to list entry and refreshes the grid whether or not anything was imported.
    calcRORAssetClick();
    return imported;
}

}  // namespace kv
