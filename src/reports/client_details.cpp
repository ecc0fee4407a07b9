/*
 * Converts the details between their stores and the entries the window edits: the open functions
 * gather a ClientDetailEntries from the plan and the settings store, and the apply functions write
 * one back. clientFields, consultantKeys and the hide keys share one line order, so index i means
 * line i + 1 throughout. Ticks are stored inverted, as hide flags.
 */
#include "reports/client_details.h"

#include "model/plan_document.h"
#include "model/settings_store.h"

namespace kv {

namespace {

// The plan name that applyClientEntries swaps for the client's name.
constexpr const char* kAnonymousPlanName = "Anonymous";

// The plan's client lines in line order 1..11 (pointers to const for a const record).
template <typename Details>
auto clientFields(Details& c) {
    // A template so the one list serves both the const record openClientEntries reads and the one
    // applyClientEntries writes.
    return std::array{&c.clientName,  &c.clientCompany, &c.clientAddr1,  &c.clientAddr2,
                      &c.clientCity,  &c.clientCountry, &c.clientPhone,  &c.clientPhone2,
                      &c.clientEmail, &c.clientAcctNo,  &c.clientOther};
}

bool isSet(const SettingsStore& settings, const std::string& key) {
    // Only the exact text "1" counts as set; any other stored value reads as unset.
    return getSettingCompat(settings, key) == "1";
}

void readTicks(const SettingsStore& settings, std::string (*keyOf)(int), ClientDetailEntries& e) {
    // Keys count from 1 and the array from 0, and a tick is the inverse of its hide key:
    // clientHide3 set to "1" leaves shown[2] false.
    for (int n = 1; n <= kDetailLines; ++n) e.shown[n - 1] = !isSet(settings, keyOf(n));
}

void storeTicks(SettingsStore& settings, std::string (*keyOf)(int), const ClientDetailEntries& e) {
    // Every line's key is written, "0" for a shown line.
    for (int n = 1; n <= kDetailLines; ++n) saveSettingCompat(settings, keyOf(n), e.shown[n - 1] ? "0" : "1");
}

}  // namespace

const std::array<const char*, kDetailLines>& consultantKeys() {
    static const std::array<const char*, kDetailLines> keys = {
        "companyName",  "companyCompany", "companyAddr1", "companyAddr2",
        "companyCity",  "companyCountry", "companyPhone", "companyPhone2",
        "companyEmail", "companyTaxId",   "companyOther"};
    return keys;
}

std::string clientHideKey(int line) { return "clientHide" + std::to_string(line); }
std::string companyHideKey(int line) { return "companyHide" + std::to_string(line); }

void initClientDefs(ClientDetails& client) {
    for (std::string* field : clientFields(client)) field->clear();
    client.planPassword.clear();
}

ClientDetailEntries openClientEntries(const PlanDocument& doc, const SettingsStore& settings) {
    ClientDetailEntries e;
    e.clientMode = true;
    e.caption = "Client Detail for " + doc.plan.planName;
    e.line10Label = "Account Number:";
    const auto fields = clientFields(doc.client);
    for (int i = 0; i < kDetailLines; ++i) e.texts[i] = *fields[i];
    if (e.texts[0].empty()) e.texts[0] = doc.intvw.intvwName;
    if (e.texts[0].empty()) e.texts[0] = doc.plan.planName;
    e.password = doc.client.planPassword;
    // Protection follows a non-empty password, so a tick saved with an empty password opens
    // unticked next time.
    e.protect = !doc.client.planPassword.empty();
    e.hidePassword = isSet(settings, kHidePasswordsKey);
    readTicks(settings, clientHideKey, e);
    return e;
}

ClientDetailEntries openConsultantEntries(const SettingsStore& settings) {
    ClientDetailEntries e;
    e.clientMode = false;
    e.caption = "Consultant Detail";
    e.line10Label = "Tax ID:";
    for (int i = 0; i < kDetailLines; ++i) e.texts[i] = getSettingCompat(settings, consultantKeys()[i]);
    readTicks(settings, companyHideKey, e);
    return e;
}

bool applyClientEntries(PlanDocument& doc, SettingsStore& settings, const ClientDetailEntries& entries) {
    ClientDetails& client = doc.client;
    const auto fields = clientFields(client);
    for (int i = 0; i < kDetailLines; ++i) *fields[i] = entries.texts[i];
    // An empty client name leaves the Interview's name as it was.
    if (!client.clientName.empty()) doc.intvw.intvwName = client.clientName;
    bool renamed = false;
    if (doc.plan.planName == kAnonymousPlanName) {
        doc.plan.planName = client.clientName;
        renamed = true;
    }
    // Unticking protection discards the password typed.
    client.planPassword = entries.protect ? entries.password : std::string();
    saveSettingCompat(settings, kHidePasswordsKey, entries.hidePassword ? "1" : "0");
    storeTicks(settings, clientHideKey, entries);
    return renamed;
}

void applyConsultantEntries(SettingsStore& settings, const ClientDetailEntries& entries) {
    for (int i = 0; i < kDetailLines; ++i) saveSettingCompat(settings, consultantKeys()[i], entries.texts[i]);
    storeTicks(settings, companyHideKey, entries);
}

void markDetailsChanged(PlanDocument& doc) { doc.app.planChanged = true; }

}  // namespace kv
