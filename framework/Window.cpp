#include "framework/Window.h"

#include "framework/Controls.h"
#include "framework/Guard.h"
#include "framework/X11.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace fw {

namespace {
// The longest captions (the German actual-length caption in its 108-pixel label) fit at this size.
constexpr int DialogFacePixels = 11;
} // namespace

QFont DialogFace()
{
    QFont face = QGuiApplication::font();
    face.setPixelSize(DialogFacePixels);
    return face;
}

QPoint KeptInside(const QRect& frame, const QRect& area)
{
    auto axis = [](long long start, long long size, long long areaStart, long long areaSize) {
        const long long overshoot = (start + size) - (areaStart + areaSize);
        long long s = overshoot > 0 ? start - overshoot : start;
        if (s < areaStart)
            s = areaStart;
        return int(s);
    };
    return QPoint(axis(frame.x(), frame.width(), area.x(), area.width()),
                  axis(frame.y(), frame.height(), area.y(), area.height()));
}

Window::Window(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
}

Window::~Window()
{
    if (modalLoop_)
        modalLoop_->quit();
}

int Window::Left() const { return geometry().x(); }
int Window::Top() const { return geometry().y(); }

void Window::setLeft(int left) { setBounds(left, Top(), Width(), Height()); }
void Window::setTop(int top) { setBounds(Left(), top, Width(), Height()); }
void Window::setWidth(int w) { setSize(w, Height()); }
void Window::setHeight(int h) { setSize(Width(), h); }

void Window::setSize(int w, int h) { applySize(w, h); }

void Window::setBounds(int left, int top, int w, int h)
{
    programMove_ = true;
    const QRect g = geometry();
    setGeometry(left, top, g.width(), g.height());
    programMove_ = false;
    // A move alone is no size change: the resize handler runs only when a size is set.
    if (qBound(MinWidth, w, MaxWidth) != g.width() || qBound(MinHeight, h, MaxHeight) != g.height())
        applySize(w, h);
}

void Window::applySize(int w, int h)
{
    w = qBound(MinWidth, w, MaxWidth);
    h = qBound(MinHeight, h, MaxHeight);
    const QRect g = geometry();
    if (g.width() != w || g.height() != h) {
        setFixedSize(w, h);
        resize(w, h);
    }
    // The resize handler runs before the assignment returns.
    laidOutSize_ = size();
    if (opened_)
        guard([this] { Event_Resized(); });
}

void Window::CenterOnMainScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    setBounds(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2, Width(),
              Height());
}

QMargins Window::FrameMargins() const
{
    // As the window manager announces it now (the toolkit's own idea may lag behind).
    int left = 0, top = 0, right = 0, bottom = 0;
    if (testAttribute(Qt::WA_WState_Created) && x11::frameExtents(winId(), left, top, right, bottom))
        return QMargins(left, top, right, bottom);
    const QWindow* handle = windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void Window::KeepInside(const QRect& area, const QMargins& unframed)
{
    QMargins m = FrameMargins();
    if (m.isNull())
        m = unframed;
    const QRect frame = geometry().marginsAdded(m);
    const QPoint to = KeptInside(frame, area);
    if (to != frame.topLeft())
        setBounds(to.x() + m.left(), to.y() + m.top(), Width(), Height());
}

void Window::MakeSplash()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    x11::setSplashType(winId());
}

void Window::runOpen()
{
    opened_ = true;
    guard([this] { Event_Open(); });
}

void Window::ShowModal()
{
    if (modalLoop_)
        return;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    if (isVisible())
        loop.exec();
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
}

void Window::setBackdrop(PicturePtr picture)
{
    backdrop_ = std::move(picture);
    update();
}

void Window::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    if (backdrop_) {
        QPainter p(this);
        p.drawImage(0, 0, backdrop_->image());
    }
}

void Window::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (!programMove_)
        guard([this] { Event_Moved(); });
}

void Window::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!opened_ || size() == laidOutSize_)
        return;
    // The program fixes the size of its windows: another size can only be the window manager's
    // late notice of an earlier geometry (on a busy desktop it tells of the places and sizes the
    // program asked for one after the other, long after). The window keeps the size and the place
    // that the program set, on the X server too: the whole geometry is asked for again, as a size
    // alone would go with the notice's late place.
    if (minimumSize() == maximumSize() && laidOutSize_ == minimumSize()) {
        if (QWindow* handle = windowHandle())
            handle->setGeometry(QRect(geometry().topLeft(), laidOutSize_));
        resize(laidOutSize_);
        return;
    }
    laidOutSize_ = size();
    guard([this] { Event_Resized(); });
}

void Window::closeEvent(QCloseEvent* e)
{
    bool cancel = false;
    guard([&] { cancel = Event_CancelClose(false); });
    if (cancel) {
        e->ignore();
        return;
    }
    guard([this] { Event_Close(); });
    e->accept();
}

void Window::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (ActivateOnShow && !e->spontaneous()) {
        activatedByShow_ = true;
        guard([this] { Event_Activate(); });
    }
}

void Window::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (!e->spontaneous())
        activatedByShow_ = false;
    if (modalLoop_ && !e->spontaneous())
        modalLoop_->quit();
}

void Window::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
        // A late activation of a window hidden meanwhile is no activation.
        if (isActiveWindow() && isVisible()) {
            if (activatedByShow_)
                activatedByShow_ = false;
            else
                guard([this] { Event_Activate(); });
        }
        else
            guard([this] { Event_Deactivate(); });
    }
}

void Window::keyPressEvent(QKeyEvent* e)
{
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
    const bool escape = plain && e->key() == Qt::Key_Escape;
    if (enter || escape) {
        for (QPushButton* b : findChildren<QPushButton*>()) {
            auto* pb = qobject_cast<PushButton*>(b);
            const bool wanted = enter ? b->isDefault() : (pb && pb->Cancel);
            if (wanted && b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(e);
}

} // namespace fw
