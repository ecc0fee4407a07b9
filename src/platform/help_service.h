#pragma once
// Context-sensitive help: topics numbered by help context, written as HTML
// pages bundled with the program and shown in the program's own help window.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QTextBrowser;

namespace kv {

// The topics the program ships, in the order the contents list shows them.
struct HelpTopic {
    int context;
    const char* title;
};
const std::vector<HelpTopic>& helpTopics();

// True when the program ships a page for the context number.
bool hasHelpTopic(int context);

// The resource path of a topic's page (":/help/topic<n>.html"); an unknown
// context number gives the contents page, topic 1.
QString helpTopicPath(int context);

class HelpService {
public:
    virtual ~HelpService() = default;
    // Opens the topic of a help-context number (what pressing F1 does in a
    // window whose context number is set).
    virtual void showTopic(int context) = 0;
};

// Help by control, as every window gives it: F1 anywhere in a window opens
// the help context of the focused control or of its nearest parent that has
// one (setHelpContext), up to the window's own; 0 where none has one.
void setHelpContext(QWidget* control, int context);
int helpContextOf(const QWidget* control);
// F1 in `window` (and in its controls) calls showTopic with that context.
void installHelpKey(QWidget* window, std::function<void(int)> showTopic);
// The same for a window with one topic of its own, opened through `help`.
void installHelpKey(QWidget* window, HelpService& help, int context);

// The help window: the contents on the left, the topic on the right.
class HelpWindow final : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void showTopic(int context);
    int currentTopic() const { return current_; }
    QString currentText() const;

private:
    QListWidget* contents_;
    QTextBrowser* browser_;
    int current_ = 0;
};

// Shows topics in one help window, created on first use and then reused.
class WindowHelpService final : public HelpService {
public:
    explicit WindowHelpService(QWidget* parent = nullptr) : parent_(parent) {}
    ~WindowHelpService() override;
    WindowHelpService(const WindowHelpService&) = delete;
    WindowHelpService& operator=(const WindowHelpService&) = delete;

    void setParent(QWidget* parent) { parent_ = parent; }
    void showTopic(int context) override;
    HelpWindow* window() const { return window_; }

private:
    QWidget* parent_;
    QPointer<HelpWindow> window_;  // cleared when its parent window goes first
};

}  // namespace kv
