// The outside web pages: only absolute http and https addresses with a host
// go to the browser, and the addresses the build was configured with are
// such addresses or empty.

#include "platform/outside_pages.h"

#include <gtest/gtest.h>

#include "platform/desktop_launcher.h"

namespace kv {
namespace {

TEST(OutsidePages, OnlyHttpAndHttpsAddressesWithAHostAreWebPages) {
    struct Case {
        const char* address;
        bool webPage;
    };
    const Case cases[] = {
        {"https://www.ssa.gov/benefits/calculators/", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/a?b=c", true},
        {"", false},
        {"www.example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/file", false},
        {"https://", false},
        {"http:///path", false},
        {"/usr/bin/xterm", false},
        {"https://exa mple.org", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isWebPageAddress(c.address), c.webPage);
    }
}

TEST(OutsidePages, TheBuildSettingsAreWebPagesOrNothing) {
    for (const std::string& address :
         {websiteAddress(), seppRatesAddress(), reverseMortgagePageAddress(), ssCalculatorAddress()}) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(address.empty() || isWebPageAddress(address));
    }
}

// The desktop's browser is never handed anything but a web page.
TEST(SystemDesktopLauncher, OpensNoAddressThatIsNotAWebPage) {
    SystemDesktopLauncher desktop;
    for (const char* address : {"file:///etc/passwd", "/bin/sh", "", "javascript:alert(1)"}) {
        EXPECT_FALSE(desktop.openUrl(address)) << address;
    }
}

}  // namespace
}  // namespace kv
