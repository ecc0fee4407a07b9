#pragma once
// The About box: the program's version and the maker's notices, the web-site
// link and the platform's details.

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace kv {

class Form1;

// The text of the box's label: four paragraphs separated by blank lines. The
// third points to the web-site button only when there is a web site.
std::string aboutText(const std::string& versionText, const std::string& websiteAddress);

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(Form1& planner);
    QLabel* label() const { return label_; }
    QPushButton* systemButton() const { return system_; }
    QPushButton* websiteButton() const { return website_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form1& planner_;
    QLabel* label_;
    QPushButton* website_;
    QPushButton* system_;
};

}  // namespace kv
