#include "planner/about_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/plan_document.h"
#include "model/settings_store.h"
#include "planner/form1.h"
#include "platform/system_info.h"
#include "platform/window_routines.h"

namespace kv {

namespace {
constexpr int kMajor = 11;
constexpr int kMinor = 1;
constexpr int kRevision = 1;
}  // namespace

std::string aboutText(const std::string& versionText, const std::string& websiteAddress) {
    const std::string product = kAppName;
    std::string text = product + " " + versionText + " - " + std::to_string(kMajor) + "." +
                       std::to_string(kMinor) + "." + std::to_string(kRevision) + "  for Linux";
    text += "\n\n";
    text += "Copyright (c) 2011 " + product + " Software.  All rights reserved.";
    text += "\n\n";
    // The web-site button shows only where there is a web site to go to.
    if (websiteAddress.empty()) {
        text += "Questions and suggestions are welcome.";
    } else {
        text += "Questions and suggestions are welcome: use \"Visit Our Website...\" below, or go to " +
                websiteAddress + ".";
    }
    text += "\n\n";
    text += product +
            " Software does not guarantee the technical accuracy of this program or of the "
            "statistical or tax data used in it, and is not liable for any loss or damage resulting "
            "from its use, misuse or failure to perform.";
    return text;
}

AboutBox::AboutBox(Form1& planner) : QDialog(&planner), planner_(planner) {
    setObjectName("About");
    setModal(false);
    setWindowTitle(QString::fromUtf8(kAppName));
    label_ = new QLabel(QString::fromStdString(aboutText(planner.doc().app.versionText, planner.services().websiteAddress)), this);
    label_->setObjectName("Label1");
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setMinimumWidth(440);
    label_->installEventFilter(this);
    website_ = new QPushButton("Visit Our Website...", this);
    website_->setObjectName("websiteBtn");
    system_ = new QPushButton("System Resources...", this);
    system_->setObjectName("systemBtn");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("okBtn");
    ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(website_);
    buttons->addWidget(system_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::hide);
    connect(website_, &QPushButton::clicked, this, [this] { planner_.mnuWebsite_Click(); });
    // Without the maker's address there is nowhere to go.
    website_->setVisible(!planner.services().websiteAddress.empty());
    // The platform's details come from the program itself; no outside tool is started.
    connect(system_, &QPushButton::clicked, this, [this] {
        SystemInfoDialog info(this);
        centerPopup(&info, &planner_);
        info.exec();
    });

    setFormFonts(this);
    adjustSize();
    planner.centerPopup(this);
}

void AboutBox::mouseReleaseEvent(QMouseEvent* event) {
    hide();
    QDialog::mouseReleaseEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease) {
        hide();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kv
