/*
 * Builds a ModalWatch that takes each QMessageBox, records its text, title, icon and probe result,
 * then answers it.
 */
#include "support/MessageBoxes.h"

#include <QAbstractButton>

namespace testx {

MessageBoxes::MessageBoxes(int timeoutMs)
    : MessageBoxes(std::function<QString()>(), timeoutMs)
{
}

MessageBoxes::MessageBoxes(std::function<QString()> probe, int timeoutMs)
    : seen_(std::make_shared<QList<Box>>())
{
    // The list is shared by this object and the act callback, which stores into it.
    auto seen = seen_;
    ModalWatch::Rules rules;
    rules.driver = QStringLiteral("MessageBoxes");
    rules.timeoutMs = timeoutMs;
    rules.every = true;
    rules.isTarget = [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; };
    rules.act = [seen, probe = std::move(probe)](QWidget* w) {
        auto* box = static_cast<QMessageBox*>(w);
        // The probe runs while the box is still up, before any button is clicked.
        seen->append({ box->text(), box->windowTitle(), box->icon(), probe ? probe() : QString() });
        // A box without an OK button is closed instead.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->close();
        return true;
    };
    watch_ = std::make_unique<ModalWatch>(std::move(rules));
}

QStringList MessageBoxes::texts() const
{
    QStringList out;
    for (const Box& b : *seen_)
        out << b.text;
    return out;
}

} // namespace testx
