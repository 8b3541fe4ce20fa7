#include "support/ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace testx {

namespace {

// A window shown modally is modal from its showing on: one that is not has not long to become so.
constexpr qint64 NotModalGraceMs = 1000;

// How many drivers are acting on a window now (a script may run a while in the window's loop).
int g_acting = 0;

struct Tracked {
    QPointer<QWidget> window;
    QString name;
    qint64 seenAt = 0;
    qint64 actedAt = -1;
    bool done = false;
};

// The shown top-level windows, the one in front first.
QList<QWidget*> shownWindows()
{
    QList<QWidget*> out;
    if (QWidget* front = frontModalWindow())
        out << front;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !out.contains(w))
            out << w;
    return out;
}

} // namespace

struct ModalWatch::State {
    Rules rules;
    QElapsedTimer clock;
    std::vector<Tracked> tracked;
    bool alive = true;
    bool acted = false;
    bool timedOut = false;

    void fail(Tracked& t, const QString& why)
    {
        timedOut = true;
        t.done = true;
        ADD_FAILURE() << rules.driver.toStdString() << ": " << t.name.toStdString() << " " << why.toStdString()
                      << "; closed so that the test goes on";
        if (t.window && t.window->isVisible())
            closeWindow(t.window);
    }

    bool tracks(QWidget* w) const
    {
        for (const Tracked& t : tracked)
            if (t.window == w && !t.done)
                return true;
        return false;
    }

    bool finished() const
    {
        if (rules.every || tracked.empty())
            return false;
        return tracked.front().done;
    }

    void tick()
    {
        const qint64 now = clock.elapsed();
        for (QWidget* w : shownWindows()) {
            if (!rules.every && !tracked.empty())
                break;
            if (!tracks(w) && rules.isTarget(w))
                tracked.push_back({ w, describeWindow(w), now });
        }
        for (size_t i = 0; i < tracked.size(); ++i) {
            if (tracked[i].done)
                continue;
            QPointer<QWidget> w = tracked[i].window;
            if (!w || (!w->isVisible() && tracked[i].actedAt >= 0)) {
                tracked[i].done = true;
                continue;
            }
            const qint64 timeout = rules.timeoutMs;
            if (tracked[i].actedAt >= 0) {
                if (now - tracked[i].actedAt > timeout)
                    fail(tracked[i], QStringLiteral("is still shown %1 ms after the driver acted").arg(timeout));
                continue;
            }
            if (!w->isVisible()) {
                // Hidden again before its turn: it counts from its next showing.
                tracked.erase(tracked.begin() + long(i));
                --i;
                continue;
            }
            ++g_acting;
            const bool didAct = w == frontModalWindow() && rules.act(w);
            --g_acting;
            if (didAct) {
                // The act may have run a while (a script): the time to go counts from its end. The
                // list may have grown meanwhile, so the entry is found again.
                for (Tracked& t : tracked)
                    if (t.window == w && t.actedAt < 0 && !t.done)
                        t.actedAt = clock.elapsed();
                acted = true;
                continue;
            }
            if (!w->isModal() && now - tracked[i].seenAt > std::min(NotModalGraceMs, timeout)) {
                fail(tracked[i], QStringLiteral("is shown but not modal"));
                continue;
            }
            if (now - tracked[i].seenAt > timeout) {
                QString why;
                if (w != frontModalWindow())
                    why = QStringLiteral("has been shown for %1 ms behind another modal window").arg(timeout);
                else if (rules.stuck)
                    why = rules.stuck(w);
                else
                    why = QStringLiteral("has been in front for %1 ms but was never ready").arg(timeout);
                fail(tracked[i], why);
            }
        }
    }
};

ModalWatch::ModalWatch(Rules rules)
    : state_(std::make_shared<State>())
{
    state_->rules = std::move(rules);
    state_->clock.start();
    auto state = state_;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [state, timer] {
        if (!state->alive || state->finished()) {
            timer->deleteLater();
            return;
        }
        state->tick();
    });
    timer->start(20);
}

ModalWatch::~ModalWatch()
{
    state_->alive = false;
    // The call that showed the window has returned while it is still up: it was not shown modally,
    // or it did not go when the driver acted.
    for (Tracked& t : state_->tracked)
        if (!t.done && t.window && t.window->isVisible() && (t.actedAt >= 0 || !t.window->isModal()))
            state_->fail(t, QStringLiteral("is still shown when its driver ends"));
}

bool ModalWatch::acted() const { return state_->acted; }
bool ModalWatch::timedOut() const { return state_->timedOut; }

void guardStrayModalWindows(int afterMs)
{
    struct Front {
        QPointer<QWidget> window;
        QElapsedTimer since;
    };
    auto front = std::make_shared<Front>();
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [front, afterMs] {
        QWidget* w = frontModalWindow();
        if (w != front->window || g_acting > 0) {
            front->window = w;
            front->since.start();
            return;
        }
        if (w && front->since.elapsed() > afterMs) {
            ADD_FAILURE() << describeWindow(w).toStdString() << " has been in front for " << afterMs / 1000
                          << " s with nothing to answer it; closed so that the test goes on";
            closeWindow(w);
            front->window = nullptr;
        }
    });
    timer->start(250);
}

QWidget* frontModalWindow()
{
    QWidget* w = QApplication::activeModalWidget();
    return w && w->isVisible() ? w : nullptr;
}

void closeWindow(QWidget* w)
{
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->hide();
}

QString describeWindow(QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
}

} // namespace testx
