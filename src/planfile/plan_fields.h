#pragma once
// Field orders that the current layout's writer and reader share, so that the
// two cannot drift apart.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "model/records.h"

namespace kv {

// S153..S212: the Interview's fields in file order (S203 is the entry method).
inline constexpr std::array<float InterviewDetail::*, 60> kInterviewRecords = {
    &InterviewDetail::intvwPension,
    &InterviewDetail::intvwContrib401k, &InterviewDetail::intvwContribIRA,
    &InterviewDetail::intvwContribOtherTD, &InterviewDetail::intvwContribCash,
    &InterviewDetail::intvwContribFunds, &InterviewDetail::intvwContribOtherTaxable,
    &InterviewDetail::intvwContribRoth, &InterviewDetail::intvwContribMuni,
    &InterviewDetail::intvwContribHome, &InterviewDetail::intvwContribLife,
    &InterviewDetail::intvwContribOtherTF,
    &InterviewDetail::intvw401kStocks, &InterviewDetail::intvw401kBonds, &InterviewDetail::intvw401kCash,
    &InterviewDetail::intvwIRAStocks, &InterviewDetail::intvwIRABonds, &InterviewDetail::intvwIRACash,
    &InterviewDetail::intvwOtherTDStocks, &InterviewDetail::intvwOtherTDBonds,
    &InterviewDetail::intvwOtherTDCash,
    &InterviewDetail::intvwCashCDs,
    &InterviewDetail::intvwFundsStocks, &InterviewDetail::intvwFundsBonds,
    &InterviewDetail::intvwOtherTaxableStocks, &InterviewDetail::intvwOtherTaxableBonds,
    &InterviewDetail::intvwOtherTaxableCash,
    &InterviewDetail::intvwRothStocks, &InterviewDetail::intvwRothBonds, &InterviewDetail::intvwRothCash,
    &InterviewDetail::intvwMuni, &InterviewDetail::intvwHomeEquity, &InterviewDetail::intvwLifeEquity,
    &InterviewDetail::intvwOtherTFStocks, &InterviewDetail::intvwOtherTFBonds,
    &InterviewDetail::intvwOtherTFCash,
    &InterviewDetail::intvwFoodMo, &InterviewDetail::intvwUtilitiesMo, &InterviewDetail::intvwHousingMo,
    &InterviewDetail::intvwHomeAutoMo, &InterviewDetail::intvwInsuranceMo,
    &InterviewDetail::intvwMedicalMo, &InterviewDetail::intvwCharityMo, &InterviewDetail::intvwOtherMo,
    &InterviewDetail::intvwPropertyTaxYr, &InterviewDetail::intvwTravelYr,
    &InterviewDetail::intvwEducationYr, &InterviewDetail::intvwOtherYr,
    &InterviewDetail::intvwOtherIncome,
    &InterviewDetail::intvwRothBasis,
    &InterviewDetail::assetEntryMethod,
    &InterviewDetail::intvw401k, &InterviewDetail::intvwIRA, &InterviewDetail::intvwOtherTD,
    &InterviewDetail::intvwFunds, &InterviewDetail::intvwOtherTaxable, &InterviewDetail::intvwRoth,
    &InterviewDetail::intvwOtherTF,
    &InterviewDetail::intvwDebts,
    &InterviewDetail::intvwContribDebt,
};
inline constexpr int kFirstInterviewRecord = 153;

// S31..S58: the algorithm settings. A float is stored as it is; a flag as
// -1.0 (on) or 0.0 (off).
struct SettingRecord {
    float AlgorithmSettings::*number = nullptr;
    bool AlgorithmSettings::*flag = nullptr;
};
inline constexpr std::array<SettingRecord, 28> kSettingRecords = {{
    {&AlgorithmSettings::seppRate, nullptr},            // S31
    {nullptr, &AlgorithmSettings::seppAmortize},        // S32
    {&AlgorithmSettings::seppAnnuityFactor, nullptr},   // S33
    {nullptr, &AlgorithmSettings::seppAnnuity},         // S34
    {nullptr, &AlgorithmSettings::allowSepp},           // S35
    {nullptr, &AlgorithmSettings::accelSepp},           // S36
    {nullptr, &AlgorithmSettings::seppWaitAge},         // S37
    {nullptr, &AlgorithmSettings::allowEarlyTD},        // S38
    {&AlgorithmSettings::tdWithdrawMin, nullptr},       // S39
    {nullptr, &AlgorithmSettings::rothConvert},         // S40
    {&AlgorithmSettings::borrowLevel, nullptr},         // S41
    {nullptr, &AlgorithmSettings::forceBorrow},         // S42
    {&AlgorithmSettings::borrowRate, nullptr},          // S43
    {&AlgorithmSettings::seppShare, nullptr},           // S44
    {&AlgorithmSettings::seppMinAge, nullptr},          // S45
    {nullptr, &AlgorithmSettings::rrpOn},               // S46
    {&AlgorithmSettings::rrpMinIncome, nullptr},        // S47
    {&AlgorithmSettings::rrpRate, nullptr},             // S48
    {&AlgorithmSettings::probMix, nullptr},             // S49
    {&AlgorithmSettings::fedTaxAdjust, nullptr},        // S50
    {nullptr, &AlgorithmSettings::calendarYears},       // S51
    {&AlgorithmSettings::yearStartMonth, nullptr},      // S52
    {&AlgorithmSettings::yearStartDay, nullptr},        // S53
    {nullptr, &AlgorithmSettings::seppToMinDist},       // S54
    {&AlgorithmSettings::seppConvertAge, nullptr},      // S55
    {nullptr, &AlgorithmSettings::early401kOn},         // S56
    {&AlgorithmSettings::early401kAmt, nullptr},        // S57
    {nullptr, &AlgorithmSettings::deferTaxes},          // S58
}};
inline constexpr int kFirstSettingRecord = 31;
inline constexpr int kFirstDependentRecord = 59;  // S59..S151, three per dependent

// The Assets at Retirement Age. The layout has no record of their own for
// them, so they are kept in the filler word at the head of the numeric area,
// which every reader of the layout passes over. 0.0 there, all that writers
// before this one put in it, stands for S3, the assets at the distribution
// start: what the box showed for a plan read without the word. So a plan
// whose two figures are one keeps the bytes it always had, and an amount of
// 0 of its own is written as -0.0 to tell it from that.
inline float retirementAssetsWord(float retAssets, float distStartAssets) {
    if (!std::isfinite(retAssets) ||
        std::bit_cast<std::uint32_t>(retAssets) == std::bit_cast<std::uint32_t>(distStartAssets)) {
        return 0.0f;
    }
    return retAssets == 0 ? -0.0f : retAssets;
}
// The Assets at Retirement Age the filler word gives back; S3's figure for
// 0.0 and for a word that is not a number.
inline float retirementAssetsFromWord(float word, float distStartAssets) {
    if (std::bit_cast<std::uint32_t>(word) == 0 || !std::isfinite(word)) return distStartAssets;
    return word == 0 ? 0.0f : word;
}

}  // namespace kv
