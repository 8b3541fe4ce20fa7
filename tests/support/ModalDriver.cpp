/*
 * Builds a ModalWatch whose target test and action both look up the button to press, keeping the
 * message box texts seen in a list shared with the callback.
 */
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace testx {

namespace {

// The button to press: the visible one with the text, or the default push button (else the first).
QAbstractButton* buttonOf(QWidget* window, const QString& text)
{
    QAbstractButton* found = nullptr;
    // With a text, the first visible button whose text without '&' matches wins. Without one, only
    // push buttons count: the first becomes the choice, and any later default one replaces it. For
    // example, with Cancel and a default OK, Cancel is taken first, then OK.
    for (auto* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible())
            continue;
        if (!text.isEmpty()) {
            if (b->text().remove(QLatin1Char('&')) == text)
                return b;
            continue;
        }
        auto* pb = qobject_cast<QPushButton*>(b);
        if (pb && (pb->isDefault() || !found))
            found = b;
    }
    return found;
}

} // namespace

ModalDriver::ModalDriver(const QString& buttonText, int timeoutMs, std::function<void(QWidget*)> inspect)
    : texts_(std::make_shared<QStringList>())
{
    auto texts = texts_;
    ModalWatch::Rules rules;
    rules.driver = QStringLiteral("ModalDriver");
    rules.timeoutMs = timeoutMs;
    rules.isTarget = [buttonText](QWidget* w) {
        // A message box is always a target; another window only when it is the front modal one and
        // already has the button.
        return qobject_cast<QMessageBox*>(w) || (w == frontModalWindow() && buttonOf(w, buttonText));
    };
    rules.act = [buttonText, inspect, texts](QWidget* w) {
        // A message box that lacks the button is not acted on.
        if (!buttonOf(w, buttonText))
            return false;
        if (auto* box = qobject_cast<QMessageBox*>(w))
            texts->append(box->text());
        // The pointer goes null if inspect deletes the window, and the button is looked up again,
        // so the click goes only to a window still shown after inspect.
        QPointer<QWidget> window = w;
        if (inspect)
            inspect(w);
        if (window && window->isVisible())
            if (QAbstractButton* b = buttonOf(window, buttonText))
                b->click();
        return true;
    };
    rules.stuck = [buttonText](QWidget*) {
        return buttonText.isEmpty() ? QStringLiteral("has no push button")
                                    : QStringLiteral("has no button \"%1\"").arg(buttonText);
    };
    watch_ = std::make_unique<ModalWatch>(std::move(rules));
}

} // namespace testx
