/*
 * Gathers details from Qt's own queries into newline-joined "Name: value" lines: the operating
 * system, kernel, processor, host, Qt version, window system, each screen and the program's
 * folders. The dialog shows that text in a read-only editor with a single OK button. The text is
 * built once, in the constructor, so it does not change while the dialog is open.
 */
#include "platform/system_info.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QVBoxLayout>

#include "model/settings_store.h"

namespace kv {

QString systemInfoText() {
    QStringList lines;
    lines << "Operating system: " + QSysInfo::prettyProductName();
    lines << "Kernel: " + QSysInfo::kernelType() + " " + QSysInfo::kernelVersion();
    lines << "Processor architecture: " + QSysInfo::currentCpuArchitecture();
    // Processors are counted as Qt's ideal thread count.
    lines << "Processors: " + QString::number(QThread::idealThreadCount());
    lines << "Computer name: " + QSysInfo::machineHostName();
    lines << "Qt version: " + QString::fromLatin1(qVersion());
    lines << "Window system: " + QGuiApplication::platformName();
    const auto screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QScreen* s = screens[i];
        // Screens are numbered from 1 in Qt's screen order. The size is in device-independent
        // pixels, and the logical dpi is rounded, so 95.6 shows as 96.
        lines << QString("Screen %1: %2 x %3 pixels, %4 dpi")
                     .arg(i + 1)
                     .arg(s->size().width())
                     .arg(s->size().height())
                     .arg(qRound(s->logicalDotsPerInch()));
    }
    lines << "Program folder: " + QCoreApplication::applicationDirPath();
    lines << "Data folder: " + QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The lines are joined with "\n" only, with no trailing newline.
    return lines.join('\n');
}

SystemInfoDialog::SystemInfoDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("systemInfo");
    setWindowTitle(QString::fromUtf8(kAppName) + " - System Information");
    // The editor, button box and layout are parented to the dialog, so they are deleted along with
    // it.
    auto* text = new QPlainTextEdit(systemInfoText(), this);
    text->setObjectName("systemInfoText");
    text->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(520, 300);
}

}  // namespace kv
