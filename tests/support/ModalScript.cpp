/*
 * Adapts a ready test and a script into ModalWatch rules, either picking the window with the ready
 * test or comparing against one given window. clickButton and hasFocusOrAsk are helpers for the
 * scripts.
 */
#include "support/ModalScript.h"

#include "support/X11Input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace testx {

namespace {

ModalWatch::Rules scriptRules(std::function<bool(QWidget*)> isTarget, std::function<bool(QWidget*)> ready,
                              std::function<void(QWidget*)> script, int timeoutMs)
{
    ModalWatch::Rules rules;
    rules.driver = QStringLiteral("ModalScript");
    rules.timeoutMs = timeoutMs;
    rules.isTarget = std::move(isTarget);
    rules.act = [ready = std::move(ready), script = std::move(script)](QWidget* w) {
        // A null ready lets the script run on the first look at the window.
        if (ready && !ready(w))
            return false;
        script(w);
        return true;
    };
    return rules;
}

} // namespace

ModalScript::ModalScript(std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> script, int timeoutMs)
    : watch_(std::make_unique<ModalWatch>(scriptRules(ready, nullptr, std::move(script), timeoutMs)))
{
}

ModalScript::ModalScript(QWidget* window, std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> script,
                         int timeoutMs)
    : watch_(std::make_unique<ModalWatch>(
          scriptRules([window](QWidget* w) { return w == window; }, std::move(ready), std::move(script), timeoutMs)))
{
}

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

bool hasFocusOrAsk(QWidget* w)
{
    // Both the X server's focus and Qt's active window must be the window.
    if (focusedWindow() == w->winId() && QApplication::activeWindow() == w)
        return true;
    // Asked again now and then, not at every look: a request needs a while to be answered.
    static QPointer<QWidget> asked;
    static QElapsedTimer since;
    // The statics are shared by every call: the window manager is asked again only for a different
    // window, on the first call, or once 500 ms have passed since the last request. Polled every
    // 50 ms, it asks at most about twice a second.
    if (asked != w || !since.isValid() || since.elapsed() > 500) {
        asked = w;
        since.start();
        activateWindow(w->winId());
    }
    // False even right after asking; the answer shows up on a later call.
    return false;
}

} // namespace testx
