/*
 * Fetches a text body over HTTP or HTTPS in a local event loop that ends when the reply finishes.
 * A whole-request timer or a body over 64 KiB aborts the reply after setting a flag, and every
 * failure is judged after the loop returns.
 */
#include "netupdate/table_downloader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace kv {

namespace {

// A tables file is a few hundred bytes; a reply far larger is not one.
constexpr qint64 kMaxReplyBytes = 64 * 1024;

}  // namespace

bool QtTableDownloader::fetchText(const std::string& url, std::string& text) {
    // The local event loop needs the application's event dispatcher.
    if (QCoreApplication::instance() == nullptr) return false;
    // StrictMode parsing rejects malformed addresses rather than repairing them, so bad input
    // fails before any network object is made.
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return false;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs_);
    QNetworkReply* reply = manager.get(request);

    QEventLoop loop;
    bool timedOut = false;
    bool tooLarge = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The whole request, not only a silent stretch of it, ends with the time-out.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        // The flag keeps later progress signals from aborting a second time.
        if (received > kMaxReplyBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs_);
    // A reply that is already finished would not signal the loop to quit, so exec is skipped.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // With no status attribute, as after an abort, the code is 0 and fails the 2xx test.
    const int code = status.isValid() ? status.toInt() : 0;
    bool ok = !timedOut && !tooLarge && reply->error() == QNetworkReply::NoError &&
              code >= 200 && code < 300;
    if (ok) {
        const QByteArray body = reply->readAll();
        // The body itself is checked against the limit too; a 70000-byte body fails here, and text
        // stays untouched.
        ok = body.size() <= kMaxReplyBytes;
        if (ok) text.assign(body.constData(), static_cast<std::size_t>(body.size()));
    }
    reply->deleteLater();
    return ok;
}

}  // namespace kv
