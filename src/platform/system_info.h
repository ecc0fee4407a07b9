#pragma once
// The platform's details shown inside the program (operating system, kernel,
// processor, Qt version, screens and the program's folders). Nothing outside
// the program is started to show them.

#include <QDialog>
#include <QString>

namespace kv {

// The details as plain text, one "Name: value" line each.
QString systemInfoText();

class SystemInfoDialog final : public QDialog {
    Q_OBJECT
public:
    explicit SystemInfoDialog(QWidget* parent = nullptr);
};

}  // namespace kv
