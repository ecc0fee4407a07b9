#pragma once
// The outside web pages the program links to. Each address is a build
// setting (the CMake cache variables KV_WEBSITE_URL, KV_SEPP_RATES_URL,
// KV_REVERSE_MORTGAGE_URL and KV_SS_CALCULATOR_URL, declared together in the
// top CMakeLists.txt). An empty address, or one that is not an http or https
// address, comes back empty, and the window leaves its link or button out.

#include <string>

namespace kv {

// The maker's web site (the Help menu's entry and the About box's link).
std::string websiteAddress();
// The page of estimated 72(t) interest rates (Algorithm Settings, the 72(t) calculator).
std::string seppRatesAddress();
// The page about reverse mortgages (the event wizard).
std::string reverseMortgagePageAddress();
// The Social Security benefit calculator (the Interview, the Social Security calculator).
std::string ssCalculatorAddress();

// Whether an address may be handed to the web browser: an absolute http or
// https address with a host.
bool isWebPageAddress(const std::string& address);

}  // namespace kv
