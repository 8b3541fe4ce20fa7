#include "framework/Window.h"

#include "framework/ApplicationFilter.h"
#include "framework/Controls.h"
#include "framework/Guard.h"
#include "framework/X11.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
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

QSize FittedSize(const QSize& design, const QMargins& frame, const QRect& area, int scrollBar)
{
    const int roomWidth = area.width() - frame.left() - frame.right();
    const int roomHeight = area.height() - frame.top() - frame.bottom();
    if (design.width() <= roomWidth && design.height() <= roomHeight)
        return design;
    const bool cutHeight = design.height() > roomHeight;
    const int width = qMin(design.width() + (cutHeight ? scrollBar : 0), roomWidth);
    const bool cutWidth = width - (cutHeight ? scrollBar : 0) < design.width();
    const int height = qMin(design.height() + (cutWidth && !cutHeight ? scrollBar : 0), roomHeight);
    return QSize(qMax(width, 1), qMax(height, 1));
}

// A fitted window's parts: the body, a scroll area over the window but its bottom, shows the sheet
// that holds the controls above the foot; the foot, the window's bottom, shows the part of the foot
// sheet that holds its buttons (and what goes with them). Both sheets have the window's design
// size and coordinates, so that every control keeps the place that the program gave it.
struct Window::Fit {
    QSize design;
    QScrollArea* body = nullptr;
    QWidget* sheet = nullptr;
    QWidget* foot = nullptr;
    QWidget* footSheet = nullptr;
};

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
int Window::Width() const { return fit_ ? fit_->design.width() : width(); }
int Window::Height() const { return fit_ ? fit_->design.height() : height(); }

void Window::setLeft(int left) { setBounds(left, Top(), Width(), Height()); }
void Window::setTop(int top) { setBounds(Left(), top, Width(), Height()); }
void Window::setWidth(int w) { setSize(w, Height()); }
void Window::setHeight(int h) { setSize(Width(), h); }

void Window::setSize(int w, int h) { applySize(w, h); }

void Window::setBounds(int left, int top, int w, int h)
{
    moveTo(left, top);
    // A move alone is no size change: the resize handler runs only when a size is set.
    if (qBound(MinWidth, w, MaxWidth) != Width() || qBound(MinHeight, h, MaxHeight) != Height())
        applySize(w, h);
}

void Window::moveTo(int left, int top)
{
    programMove_ = true;
    const QRect g = geometry();
    setGeometry(left, top, g.width(), g.height());
    programMove_ = false;
}

void Window::applySize(int w, int h)
{
    w = qBound(MinWidth, w, MaxWidth);
    h = qBound(MinHeight, h, MaxHeight);
    if (fit_) {
        // Fitted anew at once while shown, else at the next showing.
        fit_->design = QSize(w, h);
        if (isVisible())
            fitToScreen();
    } else if (!(isVisible() && fitToScreen(QSize(w, h)))) {
        const QRect g = geometry();
        if (g.width() != w || g.height() != h) {
            setFixedSize(w, h);
            resize(w, h);
        }
        laidOutSize_ = size();
    }
    // The resize handler runs before the assignment returns.
    if (opened_)
        guard([this] { Event_Resized(); });
}

void Window::CenterOnMainScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    moveTo(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

namespace {

// The window manager's frame around the window as it announces it now (the toolkit's own idea may
// lag behind); none while the window is not framed.
QMargins frameNow(const QWidget& w)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    if (w.testAttribute(Qt::WA_WState_Created) && x11::frameExtents(w.winId(), left, top, right, bottom))
        return QMargins(left, top, right, bottom);
    const QWindow* handle = w.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The frame that the window has, or will have once the window manager frames it: for a window not
// on the screen yet, it says which (a round trip to it, which may be loaded: a generous time).
// Without its answer the frame is taken as none until the window is framed.
QMargins expectedFrame(const QWidget& w)
{
    const QMargins framed = frameNow(w);
    if (!framed.isNull() || (w.windowFlags() & Qt::FramelessWindowHint) || w.testAttribute(Qt::WA_Mapped))
        return framed;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (x11::requestFrameExtents(w.winId(), left, top, right, bottom, 1000))
        return QMargins(left, top, right, bottom);
    return QMargins();
}

// Where the content area of a window of that size goes for its frame to lie in the area: the
// middle for a window that nothing placed, else moved as little as needed.
QPoint placeInside(const QWidget& w, const QSize& size, const QMargins& frame, const QRect& area)
{
    const QPoint inner(frame.left(), frame.top());
    if (!w.testAttribute(Qt::WA_Moved)) {
        const QSize outer = size.grownBy(frame);
        return area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2)
            + inner;
    }
    return KeptInside(QRect(w.geometry().topLeft(), size).marginsAdded(frame), area) + inner;
}

// A window that a layout of its own (or the user) sizes, made no larger than the area holds with
// its frame (nor smaller than its minimum size); one that something placed is moved into the area,
// others the window manager places. One that the area holds stays as it is.
void fitLaidOutWindow(QWidget& w, const QMargins& frame, const QRect& area)
{
    QSize fitted = FittedSize(w.size(), frame, area, 0);
    if (fitted == w.size())
        return;
    // Narrower, it may need more height for its texts, which the area may still hold.
    if (fitted.width() < w.width() && w.hasHeightForWidth())
        fitted.setHeight(qBound(fitted.height(), w.heightForWidth(fitted.width()),
                                area.height() - frame.top() - frame.bottom()));
    fitted = fitted.expandedTo(w.minimumSize());
    w.resize(fitted);
    // Moved by its frame's corner: a later size that the window's own code sets with a place that
    // the toolkit has not heard of yet leaves the frame where it was, not the content area.
    if (w.testAttribute(Qt::WA_Moved)) {
        const QPoint to = placeInside(w, fitted, frame, area) - QPoint(frame.left(), frame.top());
        if (to != w.geometry().topLeft() - QPoint(frame.left(), frame.top()))
            w.move(to);
    }
}

// Fits the program's other windows (message boxes, Qt's dialogs, the update framework's window)
// to the screen as they are shown, once their own showing has sized them. A window fitted before
// the window manager said what frame it gives (a busy one may answer late) is fitted again once
// the frame is there. A shown window that gets another size is fitted again, and moved back into
// the area if it grew past its edge: the update window grows from its progress to its answer, and
// a busy window manager's late notice of the size that a window had before its fitting comes back
// when the window's own code asks for that size again.
class ScreenFitWatch : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (type == QEvent::Show && obj->isWindowType()) {
            auto* window = static_cast<QWindow*>(obj);
            QWidget* w = window->handle() ? QWidget::find(window->winId()) : nullptr;
            if (!watched(w))
                return false;
            const QMargins frame = expectedFrame(*w);
            fit(*w, frame);
            unframed_.removeAll(w);
            if (frame.isNull())
                unframed_ << w;
            return false;
        }
        if (!obj->isWidgetType()
            || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::ActivationChange
                && type != QEvent::Hide))
            return false;
        auto* w = static_cast<QWidget*>(obj);
        if (!unframed_.isEmpty() && unframed_.contains(w)) {
            const QMargins frame = type == QEvent::Hide ? QMargins() : frameNow(*w);
            if (type != QEvent::Hide && frame.isNull())
                return false;
            unframed_.removeAll(w);
            unframed_.removeIf([](const QPointer<QWidget>& gone) { return gone.isNull(); });
            if (type != QEvent::Hide)
                fit(*w, frame);
        } else if (type == QEvent::Resize && w->isWindow() && w->isVisible() && watched(w)) {
            // Once the window has taken in its new size.
            QMetaObject::invokeMethod(w, [w] { fitGrown(*w); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // The windows fitted here: framed windows and dialogs that are not the program's own.
    static bool watched(const QWidget* w)
    {
        return w && !qobject_cast<const Window*>(w)
            && !(w->windowFlags() & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint))
            && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
    }

    static void fit(QWidget& w, const QMargins& frame)
    {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            fitLaidOutWindow(w, frame, screen->availableGeometry());
    }

    // A framed window that has a new size: fitted, and one that the window manager placed before
    // it grew past the area's edge is moved back into it.
    static void fitGrown(QWidget& w)
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QMargins frame = w.isVisible() ? frameNow(w) : QMargins();
        if (!screen || frame.isNull())
            return;
        const QRect area = screen->availableGeometry();
        fitLaidOutWindow(w, frame, area);
        if (!w.testAttribute(Qt::WA_Mapped))
            return;
        const QRect outer = w.geometry().marginsAdded(frame);
        const QPoint to = KeptInside(outer, area);
        if (to != outer.topLeft())
            w.move(to);
    }

    // The shown windows fitted without their frame.
    QList<QPointer<QWidget>> unframed_;
};

} // namespace

void WatchScreenFit() { FilterApplicationOnce<ScreenFitWatch>(); }

QMargins Window::FrameMargins() const { return frameNow(*this); }

void Window::KeepInside(const QRect& area, const QMargins& unframed)
{
    QMargins m = FrameMargins();
    if (m.isNull())
        m = unframed;
    const QRect frame = geometry().marginsAdded(m);
    const QPoint to = KeptInside(frame, area);
    if (to != frame.topLeft())
        moveTo(to.x() + m.left(), to.y() + m.top());
}

void Window::setVisible(bool visible)
{
    if (visible && isWindow() && !isVisible()) {
        fitToScreen();
        // Each showing starts from the top of what scrolls.
        if (fit_) {
            fit_->body->horizontalScrollBar()->setValue(0);
            fit_->body->verticalScrollBar()->setValue(0);
        }
    }
    QWidget::setVisible(visible);
}

bool Window::fitToScreen(std::optional<QSize> size)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!FitToScreen || !isWindow() || !screen)
        return false;
    const QRect area = screen->availableGeometry();
    const QMargins frame = expectedFrame(*this);
    fitFrame_ = frame;
    if (!size && minimumSize() != maximumSize()) {
        fitLaidOutWindow(*this, frame, area);
        return false;
    }
    // A window of a fixed size: its controls are laid out in the window of the size the program
    // set, shown through a smaller one.
    const QSize design = size ? *size : fit_ ? fit_->design : this->size();
    const QSize fitted =
        FittedSize(design, frame, area, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    if (fitted == design) {
        if (fit_)
            unfit();
        return false;
    }
    layOutFitted(design, fitted);
    const QPoint to = placeInside(*this, fitted, frame, area);
    if (to != geometry().topLeft())
        moveTo(to.x(), to.y());
    return true;
}

namespace {

// The program hid the control (one that only waits for its window to show is not hidden).
bool hiddenByProgram(const QWidget* w)
{
    return w->testAttribute(Qt::WA_WState_Hidden) && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Moves the control into another parent at the same coordinates, shown or hidden as it was.
void moveInto(QWidget* control, QWidget* parent)
{
    if (control->parentWidget() == parent)
        return;
    const QRect place = control->geometry();
    const bool hidden = hiddenByProgram(control);
    control->setParent(parent);
    control->setGeometry(place);
    control->setVisible(!hidden);
}

} // namespace

void Window::layOutFitted(const QSize& design, const QSize& fitted)
{
    QWidget* focused = focusWidget();
    if (!fit_) {
        fit_ = std::make_unique<Fit>();
        fit_->body = new QScrollArea(this);
        fit_->body->setObjectName(QStringLiteral("FittedBody"));
        fit_->body->setFrameShape(QFrame::NoFrame);
        fit_->body->setFocusPolicy(Qt::NoFocus);
        fit_->sheet = new QWidget;
        fit_->body->setWidget(fit_->sheet);
        fit_->foot = new QWidget(this);
        fit_->foot->setObjectName(QStringLiteral("FittedFoot"));
        fit_->footSheet = new QWidget(fit_->foot);
        fit_->body->show();
        fit_->foot->show();
    }
    fit_->design = design;

    const QList<QWidget*> controls = fittedControls();
    // The foot, which stays in sight: the push buttons below the other controls and, when the
    // window lists or says something in a control that scrolls, whatever lies below the lowest such
    // control (the questions that go with a list, say), if that takes no more than half the window.
    int lowestOther = 0, lowestList = -1;
    for (const QWidget* c : controls) {
        if (hiddenByProgram(c))
            continue;
        const int bottom = c->geometry().bottom() + 1;
        if (!qobject_cast<const QPushButton*>(c))
            lowestOther = qMax(lowestOther, bottom);
        if (qobject_cast<const QAbstractScrollArea*>(c))
            lowestList = qMax(lowestList, bottom);
    }
    bool buttonsBelow = false;
    for (const QWidget* c : controls)
        buttonsBelow = buttonsBelow || (qobject_cast<const QPushButton*>(c) && !hiddenByProgram(c) && c->y() >= lowestOther);
    int footTop = design.height();
    if (buttonsBelow) {
        footTop = lowestOther;
        if (lowestList >= 0 && lowestList < footTop && design.height() - lowestList <= fitted.height() / 2)
            footTop = lowestList;
        // A foot of buttons higher than half the window shows its lower half.
        footTop = qMax(footTop, design.height() - fitted.height() / 2);
    }
    const auto inFoot = [&](const QWidget* c) { return c->y() >= footTop; };

    // The foot's controls keep their places across the window, or are moved together no further
    // than needed to show them all in a narrower one.
    int left = design.width(), right = 0;
    int sheetHeight = footTop;
    for (const QWidget* c : controls) {
        if (inFoot(c)) {
            left = qMin(left, c->x());
            right = qMax(right, c->geometry().right() + 1);
        } else {
            sheetHeight = qMax(sheetHeight, c->geometry().bottom() + 1);
        }
    }
    const int shift = right <= fitted.width() ? 0 : qMax(-left, (fitted.width() - left - right) / 2);

    for (QWidget* c : controls)
        moveInto(c, inFoot(c) ? fit_->footSheet : fit_->sheet);
    const int footHeight = design.height() - footTop;
    fit_->sheet->resize(design.width(), sheetHeight);
    fit_->body->setGeometry(0, 0, fitted.width(), fitted.height() - footHeight);
    fit_->foot->setGeometry(0, fitted.height() - footHeight, fitted.width(), footHeight);
    fit_->footSheet->setGeometry(shift, -footTop, design.width(), design.height());
    settle(fitted, focused);
}

void Window::unfit()
{
    const QSize design = fit_->design;
    QWidget* focused = focusWidget();
    for (QWidget* c : fittedControls())
        moveInto(c, this);
    delete fit_->body;
    delete fit_->foot;
    fit_.reset();
    settle(design, focused);
}

QList<QWidget*> Window::fittedControls() const
{
    QList<QWidget*> controls;
    for (QWidget* parent : { static_cast<QWidget*>(const_cast<Window*>(this)), fit_->sheet, fit_->footSheet })
        for (QObject* child : parent->children()) {
            auto* c = qobject_cast<QWidget*>(child);
            if (c && !c->isWindow() && c != fit_->body && c != fit_->foot)
                controls << c;
        }
    return controls;
}

void Window::settle(const QSize& size, QWidget* focused)
{
    // Moved to another parent, the control that had the focus lost it.
    if (focused && focusWidget() != focused)
        focused->setFocus();
    laidOutSize_ = size;
    setFixedSize(size);
    resize(size);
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
    if (!programMove_) {
        confirmFrame();
        guard([this] { Event_Moved(); });
    }
}

void Window::confirmFrame()
{
    if (!FitToScreen || frameSeen_ || !isVisible())
        return;
    const QMargins framed = FrameMargins();
    if (framed.isNull())
        return;
    frameSeen_ = true;
    // The window manager gave another frame than it said, or said none.
    if (framed != fitFrame_)
        fitToScreen();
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
    // alone would go with the notice's late place. A window that the window manager places keeps
    // its place: only the size is asked for (the toolkit may not know the place yet, and a place
    // asked for would pin the window there, its title bar off the screen at 0, 0).
    if (minimumSize() == maximumSize() && laidOutSize_ == minimumSize()) {
        QWindow* handle = windowHandle();
        if (handle && testAttribute(Qt::WA_Moved))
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
    if (!e->spontaneous()) {
        activatedByShow_ = false;
        frameSeen_ = false;
    }
    if (modalLoop_ && !e->spontaneous())
        modalLoop_->quit();
}

void Window::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
        confirmFrame();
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
