#pragma once
// The tax-table file fetched over HTTP(S) with Qt's network classes. The fetch
// blocks the calling (window) thread in a local event loop until the transfer
// ends or the time-out passes, as the update expects.

#include <string>

#include "engine/tax_table_file.h"

namespace kv {

// The request time-out of the update: 10 seconds.
inline constexpr int kTablesDownloadTimeoutMs = 10000;

class QtTableDownloader final : public TableDownloader {
public:
    explicit QtTableDownloader(int timeoutMs = kTablesDownloadTimeoutMs) : timeoutMs_(timeoutMs) {}

    // The body of an http or https address. False for any other address, an
    // error or non-2xx status, no reply within the time-out, a body larger
    // than a tables file can be, or when no Qt application object exists.
    bool fetchText(const std::string& url, std::string& text) override;

    int timeoutMs() const { return timeoutMs_; }

private:
    int timeoutMs_;
};

}  // namespace kv
