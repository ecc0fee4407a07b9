#pragma once
// The client and consultant details: eleven name, address and contact lines
// that the report can print, each with a "Show on Report" tick.
//
// In client mode the lines are the plan's ClientDetails (saved with the plan)
// together with the plan password; in consultant mode they are the adviser's
// own details, kept in the settings store for every plan. The ticks are kept
// in the settings store in both modes ("clientHide1".."clientHide11",
// "companyHide1".."companyHide11": "1" leaves the line off the report).

#include <array>
#include <string>

namespace kv {

struct ClientDetails;
struct PlanDocument;
class SettingsStore;

inline constexpr int kDetailLines = 11;

inline constexpr const char* kHidePasswordsKey = "hidePasswords";

// The consultant's settings keys, lines 1 to 11.
const std::array<const char*, kDetailLines>& consultantKeys();

// "clientHide<n>" / "companyHide<n>" for line n (1..11).
std::string clientHideKey(int line);
std::string companyHideKey(int line);

// What the window shows and the user edits.
struct ClientDetailEntries {
    bool clientMode = true;
    std::string caption;      // "Client Detail for <plan name>" or "Consultant Detail"
    std::string line10Label;  // "Account Number:" or "Tax ID:"
    std::array<std::string, kDetailLines> texts;
    std::array<bool, kDetailLines> shown{};  // "Show on Report"
    // Client mode only.
    bool protect = false;        // "Password Protect this File"
    std::string password;
    bool hidePassword = false;   // "Hide Password:"
};

// A new plan's client: the eleven lines and the password emptied. The
// settings store is not touched.
void initClientDefs(ClientDetails& client);

// Opening in client mode: the plan's client lines (the name falls back to the
// Interview's name, then to the plan name), its password, and the ticks and
// the hide-password choice from the settings store.
ClientDetailEntries openClientEntries(const PlanDocument& doc, const SettingsStore& settings);

// Opening in consultant mode: the eleven lines and ticks from the settings store.
ClientDetailEntries openConsultantEntries(const SettingsStore& settings);

// OK in client mode: the client lines into the plan (a name also becomes the
// Interview's name; an "Anonymous" plan takes the client's name), the password
// (kept only while protection is ticked), and the ticks and the hide-password
// choice into the settings store. True when the plan's name changed.
bool applyClientEntries(PlanDocument& doc, SettingsStore& settings, const ClientDetailEntries& entries);

// OK in consultant mode: the eleven lines and the ticks into the settings store.
void applyConsultantEntries(SettingsStore& settings, const ClientDetailEntries& entries);

// After OK in either mode the plan counts as changed.
void markDetailsChanged(PlanDocument& doc);

}  // namespace kv
