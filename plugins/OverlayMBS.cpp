#include "plugins/OverlayMBS.h"

#include "framework/Guard.h"
#include "framework/Stacking.h"
#include "framework/X11.h"
#include "plugins/OverlayShape.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <memory>
#include <vector>

// The window of an overlay. A picture of one colour where it shows (a segment's line, a path
// point's disc) needs no pixels: the server fills the shaped window with that colour. Any other
// picture is painted from a backing store of the window's size. A shape with holes gets an
// invisible window over its whole outline that takes the mouse there.
class OverlayWindow : public QWindow {
public:
    OverlayWindow(OverlayMBS* owner, bool topMost)
        : owner_(owner)
        , topMost_(topMost)
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                 | Qt::X11BypassWindowManagerHint | (topMost ? Qt::WindowStaysOnTopHint : Qt::Widget));
        setSurfaceType(QSurface::RasterSurface);
        setObjectName(QStringLiteral("OverlayMBS"));
        setProperty("_q_showWithoutActivating", true);
        fw::Stacking::LeaveOut(this);
    }
    ~OverlayWindow() override
    {
        dropInputArea();
        fw::Stacking::Forget(this);
    }

    bool topMost() const { return topMost_; }

    // The window passes to another overlay object (none while it waits, hidden, for the next one).
    void adopt(OverlayMBS* owner)
    {
        owner_ = owner;
        pressed_ = false;
        if (owner) {
            // A new overlay takes the mouse unless told otherwise.
            takeMouse(true);
        } else {
            image_ = QImage();
            store_.reset();
            dropInputArea();
            fw::Stacking::Forget(this);
        }
    }

    void takePicture(const fw::PicturePtr& pict, const fw::PicturePtr& mask)
    {
        const QRect all(QPoint(0, 0), size());
        const QRegion shown = pict && mask ? OverlayShape::Opaque(*mask) & all : QRegion(all);
        // An empty region would mean "no mask": a fully transparent picture shows nothing.
        setMask(shown.isEmpty() ? QRegion(-1, -1, 1, 1) : shown);
        const std::optional<fw::Color> plain = pict ? OverlayShape::PlainColour(*pict, shown) : fw::Color(0xFFFFFF);
        if (plain) {
            image_ = QImage();
            store_.reset();
            fw::x11::setBackgroundColour(winId(), *plain);
        } else {
            image_ = pict->image();
            if (!store_)
                store_ = std::make_unique<QBackingStore>(this);
            paint();
        }
        if (takesMouse_ != mouseTaken_) {
            fw::x11::setTakesPointer(winId(), takesMouse_);
            mouseTaken_ = takesMouse_;
        }
        const QRegion outline = OverlayShape::WithHolesFilled(shown, size());
        if (!takesMouse_ || (outline - shown).isEmpty()) {
            dropInputArea();
        } else {
            if (!input_)
                input_ = fw::x11::createInputArea([this](const fw::x11::PointerEvent& e) { pointer(e); });
            inputShape_.assign(outline.begin(), outline.end());
            placeInputArea();
        }
    }

    void showInFront()
    {
        if (!isVisible())
            show();
        if (input_)
            fw::x11::showInputArea(input_, true);
        std::vector<unsigned long> topFirst;
        if (input_)
            topFirst.push_back(input_);
        topFirst.push_back(winId());
        fw::Stacking::Raise(this, std::move(topFirst));
    }

    void hideAll()
    {
        hide();
        if (input_)
            fw::x11::showInputArea(input_, false);
    }

    void moveTo(int left, int top)
    {
        setPosition(left, top);
        placeInputArea();
    }

    // The window's next showing takes the mouse or lets it through (a window passed on from one
    // segment to the next asks the server nothing).
    void takeMouse(bool takes)
    {
        takesMouse_ = takes;
        if (!takes)
            dropInputArea();
    }

protected:
    void exposeEvent(QExposeEvent*) override { paint(); }
    void resizeEvent(QResizeEvent*) override { paint(); }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            press(e->position().toPoint(), int(e->modifiers()));
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons() & Qt::LeftButton)
            drag(e->position().toPoint(), int(e->modifiers()));
    }
    void mouseReleaseEvent(QMouseEvent*) override { pressed_ = false; }

private:
    void press(QPoint pt, int mods)
    {
        pressed_ = true;
        if (owner_)
            fw::guard([&] { owner_->MouseDown(pt.x(), pt.y(), mods); });
    }
    void drag(QPoint pt, int mods)
    {
        if (pressed_ && owner_)
            fw::guard([&] { owner_->MouseDragged(pt.x(), pt.y(), mods); });
    }
    // The pointer over the holes: the same as over the window, and like the window it waits while
    // a dialog of the program waits for an answer.
    void pointer(const fw::x11::PointerEvent& e)
    {
        if (QGuiApplication::modalWindow())
            return;
        switch (e.kind) {
        case fw::x11::PointerEvent::Press: press({ e.x, e.y }, e.modifiers); break;
        case fw::x11::PointerEvent::Move: drag({ e.x, e.y }, e.modifiers); break;
        case fw::x11::PointerEvent::Release: pressed_ = false; break;
        }
    }

    void paint()
    {
        if (image_.isNull() || !store_ || !isExposed())
            return;
        const QRect all(QPoint(0, 0), size());
        store_->resize(size());
        store_->beginPaint(all);
        QPainter p(store_->paintDevice());
        p.drawImage(all, image_);
        p.end();
        store_->endPaint();
        store_->flush(all);
    }

    void placeInputArea()
    {
        if (input_)
            fw::x11::placeInputArea(input_, geometry(), inputShape_);
    }
    void dropInputArea()
    {
        if (input_)
            fw::x11::destroyInputArea(input_);
        input_ = 0;
        inputShape_.clear();
    }

    OverlayMBS* owner_;
    bool topMost_;
    QImage image_;
    std::unique_ptr<QBackingStore> store_;
    unsigned long input_ = 0;
    std::vector<QRect> inputShape_;
    bool pressed_ = false;
    bool takesMouse_ = true;  // as asked
    bool mouseTaken_ = true;  // as the server has it
};

namespace {
// Windows of released overlays, hidden, kept for the next overlays: making a shaped window anew
// for every segment of a drag costs more than the drag step itself.
std::vector<OverlayWindow*>& spareWindows()
{
    static std::vector<OverlayWindow*> spare;
    return spare;
}
constexpr size_t kMaxSpareWindows = 8;
} // namespace

OverlayMBS::OverlayMBS(int left, int top, int width, int height, bool /*windowsNoActivate*/, bool windowsTopMost)
{
    auto& spare = spareWindows();
    for (auto it = spare.begin(); it != spare.end(); ++it) {
        if ((*it)->topMost() == windowsTopMost) {
            w_ = *it;
            spare.erase(it);
            w_->adopt(this);
            break;
        }
    }
    if (!w_)
        w_ = new OverlayWindow(this, windowsTopMost);
    w_->setGeometry(left, top, qMax(width, 1), qMax(height, 1));
}

OverlayMBS::~OverlayMBS()
{
    // Releasing the object closes its window.
    w_->hideAll();
    auto& spare = spareWindows();
    if (spare.size() < kMaxSpareWindows && QCoreApplication::instance()) {
        w_->adopt(nullptr);
        spare.push_back(w_);
    } else {
        delete w_;
    }
}

void OverlayMBS::ReleaseSpareWindows()
{
    auto& spare = spareWindows();
    for (OverlayWindow* w : spare)
        delete w;
    spare.clear();
}

int OverlayMBS::spareWindowCount() { return int(spareWindows().size()); }

int OverlayMBS::Left() const { return w_->geometry().x(); }
int OverlayMBS::Top() const { return w_->geometry().y(); }
int OverlayMBS::Width() const { return w_->width(); }
int OverlayMBS::Height() const { return w_->height(); }
void OverlayMBS::setLeft(int left) { w_->moveTo(left, w_->geometry().y()); }
void OverlayMBS::setTop(int top) { w_->moveTo(w_->geometry().x(), top); }

void OverlayMBS::UpdateShow()
{
    w_->takePicture(Pict, Mask);
    w_->showInFront();
}

void OverlayMBS::Hide() { w_->hideAll(); }
void OverlayMBS::setTakesMouse(bool takes) { w_->takeMouse(takes); }
bool OverlayMBS::isShown() const { return w_->isVisible(); }
bool OverlayMBS::MouseDown(int, int, int) { return false; }
bool OverlayMBS::MouseDragged(int, int, int) { return false; }
QWindow* OverlayMBS::window() const { return w_; }
