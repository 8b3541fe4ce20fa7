#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace testx {

ModalDriver::ModalDriver(const QString& buttonText, int timeoutMs, std::function<void(QWidget*)> inspect)
    : pressed_(std::make_shared<bool>(false))
    , texts_(std::make_shared<QStringList>())
    , alive_(std::make_shared<bool>(true))
{
    auto timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto pressed = pressed_;
    auto texts = texts_;
    auto alive = alive_;
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (!*alive || clock->elapsed() > timeoutMs) {
            timer->deleteLater();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            texts->append(box->text());
        if (inspect)
            inspect(modal);
        QAbstractButton* target = nullptr;
        for (auto* b : modal->findChildren<QAbstractButton*>()) {
            if (!b->isVisible())
                continue;
            const QString t = b->text().remove(QLatin1Char('&'));
            if (!buttonText.isEmpty() && t == buttonText) {
                target = b;
                break;
            }
            if (buttonText.isEmpty()) {
                auto* pb = qobject_cast<QPushButton*>(b);
                if (pb && (pb->isDefault() || !target))
                    target = b;
            }
        }
        if (!target)
            return;
        *pressed = true;
        timer->deleteLater();
        target->click();
    });
    timer->start(20);
}

ModalDriver::~ModalDriver() { *alive_ = false; }

} // namespace testx
