#include "support/click_through_message.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "support/scripted_prompter.h"

namespace kv {

void clickThroughMessage(QWidget* control, ScriptedPrompter& prompter, std::optional<QPoint> at) {
    QWidget* window = control->window();
    const QPoint inWindow = control->mapTo(window, at.value_or(control->rect().center()));
    // The message box: the release lands on it.
    QWindow messageBox;
    messageBox.setGeometry(0, 0, 40, 20);
    prompter.setWhileOpen([&messageBox](const PromptRecord&) {
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            QTest::mouseRelease(&messageBox, Qt::LeftButton, {}, QPoint(1, 1));
        }
    });
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, inWindow);
    prompter.setWhileOpen({});
    // The release on the control is sent only if no message took it.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, inWindow);
    }
    QCoreApplication::processEvents();
}

}  // namespace kv
