/*
 * Shows a non-modal About dialog with the given plain text in a wrapped label and three buttons.
 * OK hides the box rather than destroying it, so the owner can show it again. A mouse release
 * anywhere on the box, or on its label through the event filter, also hides it. The web-site
 * button only re-emits websiteClicked for the owner to act on, while System Resources opens a
 * modal SystemInfoDialog centred over the planner.
 */
#include "planner/about_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/settings_store.h"
#include "platform/system_info.h"
#include "platform/window_routines.h"

namespace kv {

// The planner is both the Qt parent, so the box is deleted with it, and the window the system
// dialog is centred over.
AboutBox::AboutBox(const std::string& text, bool hasWebsite, QWidget& planner)
    : QDialog(&planner), planner_(planner) {
    setObjectName("About");
    setModal(false);
    setWindowTitle(QString::fromUtf8(kAppName));
    label_ = new QLabel(QString::fromStdString(text), this);
    label_->setObjectName("Label1");
    label_->setWordWrap(true);
    // Plain text, so characters in the supplied text are shown as typed and never read as
    // rich-text markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setMinimumWidth(440);
    // Lets eventFilter see mouse releases on the label, so a click on the text hides the box too.
    label_->installEventFilter(this);
    website_ = new QPushButton("Visit Our Website...", this);
    website_->setObjectName("websiteBtn");
    auto* system = new QPushButton("System Resources...", this);
    system->setObjectName("systemBtn");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("okBtn");
    ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(website_);
    buttons->addWidget(system);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::hide);
    // Signal to signal: the box opens nothing itself, and whoever holds it connects to
    // websiteClicked.
    connect(website_, &QPushButton::clicked, this, &AboutBox::websiteClicked);
    // Without the maker's address there is nowhere to go.
    website_->setVisible(hasWebsite);
    connect(system, &QPushButton::clicked, this, &AboutBox::showSystemInfo);

    setFormFonts(this);
    adjustSize();
}

void AboutBox::showSystemInfo() {
    // The platform's details come from the program itself; no outside tool is started.
    SystemInfoDialog info(this);
    // The dialog lives on the stack: exec() runs until it is closed, and it is destroyed when this
    // method returns.
    centerPopup(&info, &planner_);
    info.exec();
}

void AboutBox::mouseReleaseEvent(QMouseEvent* event) {
    hide();
    QDialog::mouseReleaseEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease) {
        hide();
        // Returning true keeps the release from the label once the box is hidden.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kv
