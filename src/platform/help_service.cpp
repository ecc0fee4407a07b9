/*
 * Serves context-sensitive help from HTML pages compiled in as Qt resources. A fixed table maps
 * context numbers to titles, and any unknown number falls back to topic 1. Each control stores its
 * number as a dynamic property, and a window's F1 shortcut looks it up by walking from the focused
 * control to the window. It then hands that number to a service. The service keeps one HelpWindow,
 * created on first use, matches its modality to whether a modal dialog is up, and loads the
 * topic's page into a text browser.
 */
#include "platform/help_service.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QShortcut>
#include <QTextBrowser>

#include "model/settings_store.h"
#include "platform/window_routines.h"

// The pages live in a static library; registering them by hand keeps the
// linker from dropping them.
static void registerHelpPages() {
    // The static's initializer runs only on the first call, so the resource is registered once
    // however often paths are built.
    static const bool done = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)done;
}

namespace kv {

const std::vector<HelpTopic>& helpTopics() {
    static const std::vector<HelpTopic> topics = {
        {1, "Contents"},
        {2, "Overview and Getting Started"},
        {13, "Retirement Age"},
        {20, "ROI Calculator"},
        {23, "Graph"},
        {24, "Report"},
        {25, "Tax Categories"},
        {28, "Summary of Changes"},
        {32, "Retirement Account Types"},
        {34, "72(t) and Loan Calculators"},
        {35, "Client and Consultant Details"},
        {36, "Importing and Exporting Assets"},
        {40, "Social Security Calculator"},
    };
    return topics;
}

bool hasHelpTopic(int context) {
    for (const HelpTopic& t : helpTopics()) {
        if (t.context == context) return true;
    }
    return false;
}

QString helpTopicPath(int context) {
    registerHelpPages();
    // An unknown number becomes 1, so the path always names a topic in the table; for example, 99
    // gives ":/help/topic1.html".
    if (!hasHelpTopic(context)) context = 1;
    return QStringLiteral(":/help/topic%1.html").arg(context);
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("helpWindow");
    setWindowTitle(QString::fromUtf8(kAppName) + " Help");
    setModal(false);
    contents_ = new QListWidget(this);
    contents_->setObjectName("helpContents");
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("helpBrowser");
    // Clicked links are not followed by the browser but reach the anchorClicked handler below,
    // which maps them back to topic numbers.
    browser_->setOpenLinks(false);
    for (const HelpTopic& t : helpTopics()) {
        auto* item = new QListWidgetItem(QString::fromUtf8(t.title), contents_);
        item->setData(Qt::UserRole, t.context);
    }
    // Sized to the widest title plus a fixed margin, so the list keeps that width while the
    // browser takes the stretch.
    contents_->setFixedWidth(contents_->sizeHintForColumn(0) + 24);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(contents_);
    layout->addWidget(browser_, 1);
    resize(760, 520);

    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toInt()); });
    // Links between topics are written as "topic<n>.html".
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        QString name = url.fileName();
        if (name.startsWith("topic") && name.endsWith(".html")) {
            bool ok = false;
            // Drops the five letters of "topic" and the five of ".html", so "topic24.html" gives
            // "24". Text that is not a number leaves ok false, and the click does nothing.
            const int n = name.mid(5, name.size() - 10).toInt(&ok);
            if (ok) showTopic(n);
        }
    });
}

void HelpWindow::showTopic(int context) {
    if (!hasHelpTopic(context)) context = 1;
    current_ = context;
    QFile page(helpTopicPath(context));
    QString html;
    // When the page cannot be opened, html stays empty and the browser is cleared.
    if (page.open(QIODevice::ReadOnly)) html = QString::fromUtf8(page.readAll());
    browser_->setHtml(html);
    // Selects the matching row, so the contents list follows topics reached through links as well
    // as clicks.
    for (int i = 0; i < contents_->count(); ++i) {
        if (contents_->item(i)->data(Qt::UserRole).toInt() == context) {
            contents_->setCurrentRow(i);
            break;
        }
    }
}

QString HelpWindow::currentText() const { return browser_->toPlainText(); }

WindowHelpService::~WindowHelpService() {
    // The window belongs to its parent when it has one; an orphan is ours.
    if (!window_.isNull() && window_->parent() == nullptr) delete window_.data();
}

namespace {

// The name of the dynamic property in which setHelpContext stores a control's number and
// helpContextOf looks for it.
constexpr const char* kHelpProperty = "kvHelpContext";

}  // namespace

void setHelpContext(QWidget* control, int context) { control->setProperty(kHelpProperty, context); }

int helpContextOf(const QWidget* control) {
    // Stops at the control's own window, so a dialog never inherits the context of the window
    // behind it.
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const QVariant v = w->property(kHelpProperty);
        if (v.isValid()) return v.toInt();
        if (w->isWindow()) break;
    }
    return 0;
}

void installHelpKey(QWidget* window, std::function<void(int)> showTopic) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // WindowShortcut makes F1 fire from any control in this window but not from other windows.
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, window, [window, showTopic = std::move(showTopic)] {
        QWidget* focus = window->focusWidget();
        showTopic(helpContextOf(focus != nullptr ? focus : window));
    });
}

void installHelpKey(QWidget* window, HelpService& help, int context) {
    setHelpContext(window, context);
    // The lambda keeps `help` by reference, so the service must outlive the shortcut of this
    // window.
    installHelpKey(window, [&help](int c) { help.showTopic(c); });
}

void WindowHelpService::showTopic(int context) {
    // QPointer turns null once a parent deletes the window, so the next call builds a fresh one.
    if (window_.isNull()) window_ = new HelpWindow(parent_);
    // F1 in a modal dialog (the wizard, the new-plan screen): the help window
    // stands modal above it, so it can be read and closed; elsewhere it stays
    // beside the other windows.
    const QWidget* modal = QApplication::activeModalWidget();
    // The check modal != window_ keeps the help window, when it is itself the active modal, from
    // counting as a dialog above it.
    const Qt::WindowModality wanted = modal != nullptr && modal != window_ ? Qt::ApplicationModal : Qt::NonModal;
    if (window_->windowModality() != wanted) {
        // Qt applies a new modality only when a window is shown again, so the window is hidden
        // before the switch.
        window_->hide();
        window_->setWindowModality(wanted);
    }
    window_->showTopic(context);
    // Closed, it gives the front back to the window F1 was pressed in.
    openInFront(window_);
}

}  // namespace kv
