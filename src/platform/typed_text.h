#pragma once
// What the user is typing into a box outlives the window showing the plan
// again. A window that fills its boxes when it becomes active once more (the
// user looked at help, or at another of the program's windows, and came back)
// would otherwise write the plan's value over a box the user had not left
// yet. The box keeps its text, cursor and selection; the text reaches the
// plan when the user leaves the box, through the box's own checks.

#include <QObject>
#include <QPointer>
#include <functional>

class QLineEdit;
class QWidget;

namespace kv {

class TypedText final : public QObject {
    Q_OBJECT
public:
    explicit TypedText(QWidget* window);

    // The box of the window the user is typing in: the window's focused box,
    // changed by the user since the focus last came to it from within the
    // window. Null when there is none.
    QLineEdit* box() const;

    // Runs `show` (the window filling its controls from the plan), then puts
    // back the text, cursor and selection of the box being typed in.
    void keepWhile(const std::function<void()>& show) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);

    QWidget* window_;
};

}  // namespace kv
