#include "support/ModalScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

namespace testx {

ModalScript::ModalScript(std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> script, int timeoutMs)
    : state_(std::make_shared<State>())
{
    auto timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto state = state_;
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (!state->alive) {
            timer->deleteLater();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        const bool up = modal && modal->isVisible();
        if (clock->elapsed() > timeoutMs) {
            state->timedOut = true;
            if (up)
                qWarning("ModalScript: closing %s \"%s\" at the time-out", modal->metaObject()->className(),
                         qPrintable(modal->windowTitle()));
            timer->deleteLater();
            if (up) {
                if (auto* dlg = qobject_cast<QDialog*>(modal))
                    dlg->reject();
                else
                    modal->hide();
            }
            return;
        }
        if (state->ran) {
            // Watching until the script's window is gone: a script that failed before closing it
            // must not leave the test hanging.
            if (!up)
                timer->deleteLater();
            return;
        }
        if (!up || (ready && !ready(modal)))
            return;
        state->ran = true;
        script(modal);
    });
    timer->start(20);
}

ModalScript::~ModalScript() { state_->alive = false; }

bool clickButton(QWidget* w, const QString& text)
{
    for (auto* b : w->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == text) {
            b->click();
            return true;
        }
    }
    return false;
}

} // namespace testx
