/*
 * Turns the addresses compiled in as macros into web-page addresses, passing each through
 * isWebPageAddress so that anything else comes back empty.
 */
#include "platform/outside_pages.h"

#include <QString>
#include <QUrl>

// The build passes the addresses in (src/platform/CMakeLists.txt); a build
// without them links to nothing.
#ifndef KV_WEBSITE_URL
#define KV_WEBSITE_URL ""
#endif
#ifndef KV_SEPP_RATES_URL
#define KV_SEPP_RATES_URL ""
#endif
#ifndef KV_REVERSE_MORTGAGE_URL
#define KV_REVERSE_MORTGAGE_URL ""
#endif
#ifndef KV_SS_CALCULATOR_URL
#define KV_SS_CALCULATOR_URL ""
#endif

namespace kv {

namespace {

// An empty compiled-in address, or one that is not a web page, yields an empty string.
std::string webPageOrNothing(const char* address) {
    const std::string a = address;
    return isWebPageAddress(a) ? a : std::string();
}

}  // namespace

std::string websiteAddress() { return webPageOrNothing(KV_WEBSITE_URL); }
std::string seppRatesAddress() { return webPageOrNothing(KV_SEPP_RATES_URL); }
std::string reverseMortgagePageAddress() { return webPageOrNothing(KV_REVERSE_MORTGAGE_URL); }
std::string ssCalculatorAddress() { return webPageOrNothing(KV_SS_CALCULATOR_URL); }

bool isWebPageAddress(const std::string& address) {
    if (address.empty()) return false;
    // StrictMode rejects addresses with invalid characters instead of repairing them.
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return false;
    const QString scheme = url.scheme().toLower();
    // The scheme is compared lower-cased, so "HTTPS" passes too. An address with a scheme but no
    // host, such as "http:foo", is not relative yet still fails here.
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace kv
