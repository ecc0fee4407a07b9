#pragma once
// The password prompt of a protected plan as a small modal dialog: the entry
// is masked and handed over once; Cancel and the close box give the empty text.

#include "planfile/plan_file_host.h"

class QWidget;

namespace kv {

class DialogPasswordPrompter final : public PasswordPrompter {
public:
    explicit DialogPasswordPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    std::string askPassword(const std::string& planPath) override;

private:
    QWidget* parent_;
};

}  // namespace kv
