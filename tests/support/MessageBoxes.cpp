#include "support/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace testx {

MessageBoxes::MessageBoxes()
    : seen_(std::make_shared<QList<Box>>())
    , alive_(std::make_shared<bool>(true))
{
    auto timer = new QTimer(qApp);
    auto seen = seen_;
    auto alive = alive_;
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (!*alive) {
            timer->deleteLater();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        seen->append({ box->text(), box->windowTitle(), box->icon() });
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->close();
    });
    timer->start(20);
}

MessageBoxes::~MessageBoxes() { *alive_ = false; }

QStringList MessageBoxes::texts() const
{
    QStringList out;
    for (const Box& b : *seen_)
        out << b.text;
    return out;
}

} // namespace testx
