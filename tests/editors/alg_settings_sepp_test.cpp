// The 72(t) group of the Algorithm Settings: its enabling, the percent,
// amount and account that set the share, and the conversion-age list.

#include "editors/alg_settings_fixture.h"
#include "engine/plan_rules.h"

namespace kv {
namespace {

using test::AlgSettingsTest;

// enableSEPP writes into one AlgEnabled array for the whole test, so each call must set flags both
// on and off: the third call has to clear what the second one switched on.
TEST(EnableSepp, WhichControlsTheGroupEnables) {
    AlgEnabled enabled{};
    SeppGroupState group;
    group.method = SeppMethod::MinimumDistribution;
    group.convertTicked = true;
    // With 72(t) allowed, the percent and Optimize controls are on. The conversion row stays off
    // under Minimum Distribution even though its box is ticked, and the account list stays off
    // because accountsOffered is not set.
    enableSEPP(enabled, true, group);
    const auto on = [&enabled](AlgControl c) { return enabled[static_cast<std::size_t>(c)]; };
    EXPECT_TRUE(on(AlgControl::pctTxt));
    EXPECT_TRUE(on(AlgControl::optSeppBtn));
    EXPECT_FALSE(on(AlgControl::seppAgeTxt));      // delay not ticked
    EXPECT_FALSE(on(AlgControl::seppConvertChk));  // Minimum Distribution
    EXPECT_FALSE(on(AlgControl::Combo3));
    EXPECT_FALSE(on(AlgControl::iRateTxt));
    EXPECT_FALSE(on(AlgControl::factorTxt));
    EXPECT_FALSE(on(AlgControl::Combo2));

    // Amortization with delay and accounts: the age, conversion, interest-rate and account rows
    // come on, while the annuity factor row stays off.
    group.method = SeppMethod::Amortization;
    group.delayTicked = true;
    group.accountsOffered = true;
    enableSEPP(enabled, true, group);
    EXPECT_TRUE(on(AlgControl::seppAgeTxt));
    EXPECT_TRUE(on(AlgControl::VScroll4));
    EXPECT_TRUE(on(AlgControl::seppConvertChk));
    EXPECT_TRUE(on(AlgControl::Combo3));
    EXPECT_TRUE(on(AlgControl::iRateLbl));
    EXPECT_TRUE(on(AlgControl::VScroll1));
    EXPECT_FALSE(on(AlgControl::factorLbl));
    EXPECT_TRUE(on(AlgControl::Combo2));
    EXPECT_TRUE(on(AlgControl::Label7));

    // Disallowing 72(t) turns off every listed control of the group, whatever the group state asks
    // for.
    enableSEPP(enabled, false, group);
    for (AlgControl c : {AlgControl::encourageSeppChk, AlgControl::delaySeppChk, AlgControl::OptionRmd,
                         AlgControl::seppCalcBtn, AlgControl::pctTxt, AlgControl::amtTxt, AlgControl::seppAgeTxt,
                         AlgControl::seppConvertChk, AlgControl::Combo3, AlgControl::iRateTxt, AlgControl::Combo2}) {
        EXPECT_FALSE(on(c)) << controlName(c);
    }
}

TEST_F(AlgSettingsTest, MethodOptionsEnableTheirRows) {
    openDialog();
    EXPECT_EQ(form().method, SeppMethod::MinimumDistribution);
    EXPECT_FALSE(form().isEnabled(AlgControl::seppConvertChk));
    EXPECT_FALSE(form().isEnabled(AlgControl::Combo3));
    // The conversion box is ticked while the method is still Minimum Distribution, so the row only
    // comes on once Amortization is chosen.
    rules.clickCheck(AlgCheck::seppConvertChk, true);
    rules.chooseMethod(SeppMethod::Amortization);
    EXPECT_TRUE(form().isEnabled(AlgControl::seppConvertChk));
    EXPECT_TRUE(form().isEnabled(AlgControl::iRateTxt));
    EXPECT_TRUE(form().isEnabled(AlgControl::Combo3));

    rules.chooseMethod(SeppMethod::Annuity);
    // Unticking and reticking re-runs the enabling under Annuity: the factor row comes on and the
    // rate row stays off.
    rules.clickCheck(AlgCheck::allowSeppChk, false);
    rules.clickCheck(AlgCheck::allowSeppChk, true);
    EXPECT_TRUE(form().isEnabled(AlgControl::factorTxt));
    EXPECT_FALSE(form().isEnabled(AlgControl::iRateTxt));
}

TEST_F(AlgSettingsTest, AnAmountBecomesAPercentOfTheBalance) {
    // The share is measured against engine.st.taxDefBal, so it is set before the dialog opens.
    engine.st.taxDefBal = 300000;
    openDialog();
    ASSERT_TRUE(enter(AlgBox::amtTxt, "100,000"));
    // 100,000 / 300,000 gives a share of 0.3333. The box shows "33.33", the bar shows 1000 × share
    // = 333, and the amount is rewritten from that share as 0.3333 × 300,000 = 99,990.
    EXPECT_EQ(text(AlgBox::pctTxt), "33.33");
    EXPECT_EQ(form().pending.share, 0.3333f);
    EXPECT_EQ(form().barValue(AlgBar::VScroll2), 333);
    EXPECT_EQ(text(AlgBox::amtTxt), formatMoney(0.3333f * 300000.0));  // not the 100,000 entered

    // Typing a percent moves the share and the amount as it goes; a value
    // beyond 100 is refused, showing the last one the box held in range.
    rules.editBox(AlgBox::pctTxt, "1");
    rules.editBox(AlgBox::pctTxt, "15");
    // "15" is taken while typing: 15% of 300,000 is 45,000.
    EXPECT_EQ(text(AlgBox::amtTxt), "45,000");
    rules.editBox(AlgBox::pctTxt, "150");
    const Check c = rules.leaveBox(AlgBox::pctTxt);
    EXPECT_EQ(c.message, "Percent cannot exceed 100");
    // "150" is refused on leaving the box, which goes back to "15.00", the last in-range value,
    // and keeps the share at 0.15.
    EXPECT_EQ(text(AlgBox::pctTxt), "15.00");
    EXPECT_EQ(form().pending.share, 0.15f);

    // The spin bar writes the percent.
    rules.moveBar(AlgBar::VScroll2, 505);
    EXPECT_EQ(text(AlgBox::pctTxt), "50.50");
    EXPECT_EQ(form().pending.share, 0.505f);

    // Without a balance the percent stays as it was.
    engine.st.taxDefBal = 0;
    ASSERT_TRUE(enter(AlgBox::amtTxt, "0"));
    EXPECT_EQ(text(AlgBox::pctTxt), "50.50");
}

TEST_F(AlgSettingsTest, AnAccountChoiceSetsTheShareAndStaysChosen) {
    useAccountList();
    openDialog();
    const AlgListState& accounts = form().listState(AlgList::Combo2);
    // The list holds "Unspecified", an all-accounts item per owner, then the tax-deferred accounts
    // only: Brokerage and Roth are left out.
    ASSERT_EQ(accounts.items,
              (std::vector<std::string>{"Unspecified", "You          (All Accounts)", "Spouse    (All Accounts)",
                                        accountListItem("You", "Rollover IRA"),
                                        accountListItem("You", "Work 401(k) with a very long plan name"),
                                        accountListItem("Spouse", "Spouse 403b")}));
    const double balance = engine.st.taxDefBal;
    ASSERT_GT(balance, 0);

    const int ira = itemIndex(AlgList::Combo2, accountListItem("You", "Rollover IRA"));
    ASSERT_TRUE(rules.chooseItem(AlgList::Combo2, ira));
    // Row 2 is the Rollover IRA. Its projected value over the balance gives the expected percent.
    const double iraValue = projectAccountValue(engine, 2);
    const std::string percent = formatRate(iraValue * 100 / balance);
    EXPECT_EQ(text(AlgBox::pctTxt), percent);
    EXPECT_EQ(form().listState(AlgList::Combo2).index, ira);
    EXPECT_TRUE(form().changed);

    // "(All Accounts)": every tax-deferred account of the owner.
    ASSERT_TRUE(rules.chooseItem(AlgList::Combo2, 1));
    // "You" owns rows 2 and 3. Their total is capped at the balance, so the percent never exceeds
    // 100.
    const double yours = projectAccountValue(engine, 2) + projectAccountValue(engine, 3);
    EXPECT_EQ(text(AlgBox::pctTxt), formatRate(std::min(100.0, std::min(yours, balance) * 100 / balance)));
    EXPECT_EQ(form().listState(AlgList::Combo2).index, 1);

    // Typing a percent goes back to "Unspecified".
    rules.editBox(AlgBox::pctTxt, "20");
    EXPECT_EQ(form().listState(AlgList::Combo2).index, 0);

    // The account is stored in its stored form and found again next time.
    ASSERT_TRUE(rules.chooseItem(AlgList::Combo2, ira));
    ASSERT_TRUE(rules.apply().stored);
    // The stored form pads the owner, and reopening finds the same item and percent again.
    EXPECT_EQ(doc.alg.seppAccounts, "You          Rollover IRA");
    openDialog();
    EXPECT_EQ(form().listState(AlgList::Combo2).index, ira);
    EXPECT_EQ(text(AlgBox::pctTxt), percent);
}

TEST_F(AlgSettingsTest, ConversionAgesFollowTheStartAge) {
    doc.alg.seppConvertAge = 55;
    // A start age of 45 lists "at age 46" through "at age 59", so 55 is found.
    openDialog();  // start age 45: 46 to 59
    EXPECT_EQ(form().listState(AlgList::Combo3).text(), "at age 55");
    EXPECT_EQ(form().listState(AlgList::Combo3).items.back(), "at age 59");

    // A start age whose list no longer holds the chosen age falls back to "when safe".
    ASSERT_TRUE(enter(AlgBox::seppAgeTxt, "58"));
    EXPECT_EQ(form().listState(AlgList::Combo3).items,
              (std::vector<std::string>{"when safe", "at age 59", "at age 60", "at age 61", "at age 62"}));
    EXPECT_EQ(form().listState(AlgList::Combo3).index, 0);
    EXPECT_EQ(form().pending.convertAge, 0);

    // Ages of three digits are read whole.
    ASSERT_TRUE(enter(AlgBox::seppAgeTxt, "100"));
    rules.chooseItem(AlgList::Combo3, 1);
    EXPECT_EQ(form().listState(AlgList::Combo3).text(), "at age 101");
    EXPECT_EQ(form().pending.convertAge, 101);
    ASSERT_TRUE(rules.apply().stored);
    EXPECT_EQ(doc.alg.seppConvertAge, 101);
    EXPECT_EQ(doc.alg.seppMinAge, 100);
}

TEST_F(AlgSettingsTest, AStoredConversionAgeOutsideTheListIsKeptUntilChosen) {
    doc.alg.seppConvertAge = 75;
    openDialog();
    // 75 is not in the list: "when safe" is shown, but the pending age keeps 75.
    EXPECT_EQ(form().listState(AlgList::Combo3).index, 0);
    EXPECT_EQ(form().pending.convertAge, 75);
    // After a change in another group, Apply still stores the kept 75.
    rules.chooseBorrowing(BorrowChoice::Eliminate);
    ASSERT_TRUE(rules.apply().stored);
    EXPECT_EQ(doc.alg.seppConvertAge, 75);
}

}  // namespace
}  // namespace kv
