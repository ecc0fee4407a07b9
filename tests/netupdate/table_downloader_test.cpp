/*
 * Tests QtTableDownloader against a real HTTP server on the loopback interface, then runs the
 * whole table update through it. LocalHttpServer lives in the test's thread, so it answers only
 * while the downloader's local event loop spins. tablesText builds a well-formed tables file from
 * the built-in values. The fixture points the settings at the server, gives each test its own
 * temporary folder and a fixed clock, and records the messages the update shows.
 */
#include "netupdate/table_downloader.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "model/dates.h"
#include "model/historical_returns.h"
#include "model/plan_document.h"
#include "model/settings_store.h"
#include "model/tax_tables.h"
#include "support/fixed_clock.h"
#include "support/in_memory_settings_store.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// An HTTP server on 127.0.0.1 in this thread: the downloader's local event
// loop serves it while it waits. It answers every request with `body`, with
// 404, or never.
class LocalHttpServer {
public:
    enum class Mode { Serve, NotFound, Hang };

    LocalHttpServer() {
        // Port 0 lets the system pick a free port, which serverPort then reports for address().
        listening_ = server_.listen(QHostAddress::LocalHost, 0);
        // One newConnection signal can stand for several queued connections, so the loop drains
        // them all.
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) accept(s);
        });
    }

    bool listening() const { return listening_; }
    std::string address() const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort());
    }

    Mode mode = Mode::Serve;
    QByteArray body;
    std::vector<std::string> paths;  // the path of every request, in order

private:
    void accept(QTcpSocket* s) {
        // The buffer is shared so it outlives each readyRead call and gathers a request that
        // arrives in pieces. The socket is the connection's context, so the handler and its buffer
        // go away with the socket.
        auto received = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, received] {
            received->append(s->readAll());
            // Nothing is answered until the blank line that ends the headers arrives.
            if (!received->contains("\r\n\r\n")) return;
            const QList<QByteArray> requestLine = received->left(received->indexOf("\r\n")).split(' ');
            // The path is the second word of the request line. It is recorded before the mode is
            // consulted, so Hang mode still logs the request.
            paths.push_back(requestLine.size() > 1 ? requestLine[1].toStdString() : "");
            received->clear();
            if (mode == Mode::Hang) return;
            const bool found = mode == Mode::Serve;
            const QByteArray payload = found ? body : QByteArray("no such file");
            // Content-Length and Connection: close tell the client where the body ends.
            // disconnectFromHost closes only after the pending write drains.
            s->write("HTTP/1.1 " + QByteArray(found ? "200 OK" : "404 Not Found") +
                     "\r\nContent-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(payload.size()) + "\r\nConnection: close\r\n\r\n" + payload);
            s->disconnectFromHost();
        });
    }

    QTcpServer server_;
    bool listening_ = false;
};

// The 53 values of a tables file: the built-in tables with `year` and
// averages one point above the built-in ones.
std::string tablesText(int year) {
    // The year, 15 bracket bounds (five per status, bracket 0 skipped), six rates, the exemption,
    // five rows of three per-status values and 15 averages make 53 values.
    TaxTables t;
    loadBuiltInTaxTables(t);
    HistoricalReturns h;
    loadRiskArrays(h);
    std::ostringstream s;
    // Seventeen significant digits let each double read back exactly, so the applied values can be
    // compared with ==.
    s.precision(17);
    s << year;
    auto add = [&](double x) { s << ",\n" << x; };
    for (int status = 1; status <= 3; ++status) {
        for (int b = 1; b <= 5; ++b) add(t.fedBrackets[status][b]);
    }
    for (int b = 1; b <= 6; ++b) add(t.fedRates[b]);
    add(t.exemptionAmt);
    for (int status = 1; status <= 3; ++status) add(t.stdDeduction[status]);
    for (int status = 1; status <= 3; ++status) add(t.deduction65[status]);
    for (int status = 1; status <= 3; ++status) add(t.ssTaxBase[status]);
    for (int status = 1; status <= 3; ++status) add(t.exemptPhaseOut[status]);
    for (int status = 1; status <= 3; ++status) add(t.statusLimits[status]);
    // Adding 1 to each average makes an applied file visible: hist1926Stock must then read its
    // built-in value plus 1.
    for (int i = 0; i < 15; ++i) add(*h.averageInFileOrder(i) + 1);
    return s.str();
}

TEST(QtTableDownloader, WaitsTenSecondsByDefault) {
    EXPECT_EQ(QtTableDownloader().timeoutMs(), 10000);
}

TEST(QtTableDownloader, FetchesTheFileFromTheServer) {
    LocalHttpServer server;
    ASSERT_TRUE(server.listening());
    server.body = "2012,\n1,2,3\n";
    QtTableDownloader net;
    std::string text;
    ASSERT_TRUE(net.fetchText(server.address() + "/KVTables.txt", text));
    EXPECT_EQ(text, "2012,\n1,2,3\n");
    EXPECT_EQ(server.paths, std::vector<std::string>{"/KVTables.txt"});
}

TEST(QtTableDownloader, RefusesWhatIsNotTheFile) {
    LocalHttpServer server;
    ASSERT_TRUE(server.listening());
    QtTableDownloader net(2000);
    std::string text = "untouched";

    server.mode = LocalHttpServer::Mode::NotFound;
    EXPECT_FALSE(net.fetchText(server.address() + "/KVTables.txt", text));

    server.mode = LocalHttpServer::Mode::Serve;
    // 100 KiB of digits is refused for its size alone. Across every failure here the text passed
    // in stays untouched.
    server.body = QByteArray(100 * 1024, '1');
    EXPECT_FALSE(net.fetchText(server.address() + "/KVTables.txt", text)) << "far too large";

    // Empty, unparsable, non-HTTP and host-less addresses are refused.
    for (const char* address : {"", "not an address", "ftp://127.0.0.1/KVTables.txt",
                                "file:///etc/hostname", "http:///KVTables.txt"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(net.fetchText(address, text));
    }
    EXPECT_EQ(text, "untouched");
}

TEST(QtTableDownloader, NothingListeningFails) {
    std::string address;
    {
        // The server is destroyed at the end of this block, so its port no longer listens when the
        // fetch runs.
        LocalHttpServer closed;
        ASSERT_TRUE(closed.listening());
        address = closed.address();
    }
    std::string text;
    EXPECT_FALSE(QtTableDownloader(2000).fetchText(address + "/KVTables.txt", text));
}

TEST(QtTableDownloader, GivesUpAtTheTimeOut) {
    LocalHttpServer server;
    ASSERT_TRUE(server.listening());
    server.mode = LocalHttpServer::Mode::Hang;
    std::string text;
    EXPECT_FALSE(QtTableDownloader(200).fetchText(server.address() + "/KVTables.txt", text));
    // The timeout ended the fetch, not a refused connection: the server did record the request.
    EXPECT_EQ(server.paths.size(), 1u) << "the request reached the server";
}

// ---------------------------------------------------------------------------
// The whole update against the local server.

class RecordingUpdateHost final : public TableUpdateHost {
public:
    std::vector<std::string> messages;
    // Every question is answered yes, and each message is kept in order for comparison.
    bool askYesNo(const std::string&) override { return true; }
    void showMessage(const std::string& text, UpdateIcon) override { messages.push_back(text); }
    void setBusy(bool) override {}
};

class TablesUpdateOverHttp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listening());
        loadDefaultTaxTables(doc);
        loadRiskArrays(doc.hist);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep the folder unique to this run and test. Removing it
        // first clears anything an interrupted run left behind.
        folder = fs::temp_directory_path() /
                 ("kv-netupdate-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Storing the local address under kTablesServerKey makes the update fetch from this
        // server.
        saveSettingCompat(settings, kTablesServerKey, server.address());
    }
    void TearDown() override { fs::remove_all(folder); }

    // The clock is set to a day in the given year, which is the year the update requests and names
    // in its messages. The downloader is taken by value and waits three seconds by default.
    TableUpdateOutcome update(int calendarYear, QtTableDownloader net = QtTableDownloader(3000)) {
        clock.set(makeDate(calendarYear, 3, 1));
        return updateTables(doc, folder.string(), TableUpdateServices{settings, clock, net, host});
    }
    std::string fileText() const {
        std::ifstream in(folder / kTablesFileName, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    LocalHttpServer server;
    PlanDocument doc;
    fs::path folder;
    InMemorySettingsStore settings;
    FixedClock clock{0};
    RecordingUpdateHost host;
};

TEST_F(TablesUpdateOverHttp, GoodFileIsStoredAndPutInForce) {
    server.body = QByteArray::fromStdString(tablesText(2012));
    EXPECT_EQ(update(2012), TableUpdateOutcome::Updated);
    EXPECT_EQ(server.paths, std::vector<std::string>{"/KVTables.txt"});
    // The stored file is the body with a newline appended.
    EXPECT_EQ(fileText(), tablesText(2012) + "\n");
    EXPECT_EQ(doc.tax.taxTableYear, 2012);
    EXPECT_EQ(doc.hist.hist1926Stock, 11.35 + 1);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"IRS tables and ROI Calculator values have been updated for 2012"});
}

TEST_F(TablesUpdateOverHttp, BadFileChangesNothing) {
    server.body = "<html><body>Service unavailable</body></html>";
    // The HTML page is not a tables file, so it counts as a failed download: no file is written
    // and the default tables stay in force.
    EXPECT_EQ(update(2012), TableUpdateOutcome::DownloadFailed);
    EXPECT_FALSE(fs::exists(folder / kTablesFileName));
    EXPECT_EQ(doc.tax.taxTableYear, 2011);
    EXPECT_EQ(host.messages, std::vector<std::string>{
                                 "Failure downloading 2012 updates from Quarrydale Software (will "
                                 "continue using 2011 values and try again later)."});
}

TEST_F(TablesUpdateOverHttp, TimeOutIsAFailedDownload) {
    server.mode = LocalHttpServer::Mode::Hang;
    EXPECT_EQ(update(2012, QtTableDownloader(200)), TableUpdateOutcome::DownloadFailed);
    EXPECT_EQ(doc.tax.taxTableYear, 2011);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages.front().rfind("Failure downloading 2012 updates", 0), 0u);
}

TEST_F(TablesUpdateOverHttp, SameYearAsTheTablesInForceIsUnavailable) {
    // The folder already holds a file for the year the server offers. updateTables puts that file
    // in force, reports that year as unavailable for the clock's year and leaves the file as it
    // was.
    std::ofstream(folder / kTablesFileName) << tablesText(2012);
    server.body = QByteArray::fromStdString(tablesText(2012));
    EXPECT_EQ(update(2013), TableUpdateOutcome::Unavailable);
    EXPECT_EQ(doc.tax.taxTableYear, 2012) << "the folder's tables stay in force";
    EXPECT_EQ(fileText(), tablesText(2012));
    EXPECT_EQ(host.messages, std::vector<std::string>{
                                 "Updates for 2013 unavailable (will continue using 2012 values "
                                 "and try again later)."});
}

}  // namespace
}  // namespace kv
