#pragma once
// The About box: the program's version and the maker's notices, the web-site
// button (only where there is a web site) and the platform's details.

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace kv {

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    // text: the label's paragraphs (aboutText); hasWebsite shows the web-site button.
    AboutBox(const std::string& text, bool hasWebsite, QWidget& planner);
    QLabel* label() const { return label_; }
    QPushButton* websiteButton() const { return website_; }

Q_SIGNALS:
    void websiteClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void showSystemInfo();

private:
    QWidget& planner_;
    QLabel* label_;
    QPushButton* website_;
};

}  // namespace kv
