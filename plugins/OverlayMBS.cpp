#include "plugins/OverlayMBS.h"

#include "framework/Guard.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <vector>

class OverlayWidget : public QWidget {
public:
    explicit OverlayWidget(OverlayMBS* owner, bool topMost)
        : QWidget(nullptr,
                  Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                      | Qt::X11BypassWindowManagerHint | (topMost ? Qt::WindowStaysOnTopHint : Qt::Widget))
        , owner_(owner)
        , topMost_(topMost)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("OverlayMBS"));
    }

    bool topMost() const { return topMost_; }
    // The window passes to another overlay object (none while it waits, hidden, for the next one).
    void adopt(OverlayMBS* owner)
    {
        owner_ = owner;
        pressed_ = false;
        if (!owner)
            shown_ = QImage();
    }

    void takePicture(const fw::PicturePtr& pict, const fw::PicturePtr& mask)
    {
        shown_ = pict ? pict->image() : QImage();
        if (mask && pict) {
            const QRegion shape = shapeOf(mask->image());
            // An empty region would mean "no mask": a fully transparent picture shows nothing.
            if (shape.isEmpty())
                setMask(QRegion(-1, -1, 1, 1));
            else
                setMask(shape);
        } else {
            clearMask();
        }
        update();
    }

    // The opaque part of a mask: black is opaque, anything lighter than mid-grey is left out.
    // Built from the runs of each line, already in the banded order that a region keeps.
    static QRegion shapeOf(const QImage& maskImage)
    {
        const QImage m = maskImage.format() == QImage::Format_RGB32 || maskImage.format() == QImage::Format_ARGB32
            ? maskImage
            : maskImage.convertToFormat(QImage::Format_RGB32);
        std::vector<QRect> runs;
        for (int y = 0; y < m.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(m.constScanLine(y));
            int x = 0;
            while (x < m.width()) {
                while (x < m.width() && qGray(line[x]) >= 128)
                    ++x;
                const int start = x;
                while (x < m.width() && qGray(line[x]) < 128)
                    ++x;
                if (x > start)
                    runs.emplace_back(start, y, x - start, 1);
            }
        }
        QRegion shape;
        shape.setRects(runs.data(), int(runs.size()));
        return shape;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (!shown_.isNull())
            p.drawImage(rect(), shown_);
        else
            p.fillRect(rect(), Qt::white);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        pressed_ = true;
        const QPoint pt = e->position().toPoint();
        const int mods = int(e->modifiers());
        if (owner_)
            fw::guard([&] { owner_->MouseDown(pt.x(), pt.y(), mods); });
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!pressed_ || !(e->buttons() & Qt::LeftButton))
            return;
        const QPoint pt = e->position().toPoint();
        const int mods = int(e->modifiers());
        if (owner_)
            fw::guard([&] { owner_->MouseDragged(pt.x(), pt.y(), mods); });
    }
    void mouseReleaseEvent(QMouseEvent*) override { pressed_ = false; }

private:
    OverlayMBS* owner_;
    bool topMost_;
    QImage shown_;
    bool pressed_ = false;
};

namespace {
// Windows of released overlays, hidden, kept for the next overlays: making a shaped window anew
// for every segment of a drag costs more than the drag step itself.
std::vector<OverlayWidget*>& spareWindows()
{
    static std::vector<OverlayWidget*> spare;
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
        w_ = new OverlayWidget(this, windowsTopMost);
    w_->setGeometry(left, top, qMax(width, 1), qMax(height, 1));
}

OverlayMBS::~OverlayMBS()
{
    // Releasing the object closes its window.
    w_->hide();
    auto& spare = spareWindows();
    if (spare.size() < kMaxSpareWindows && QCoreApplication::instance()) {
        w_->adopt(nullptr);
        spare.push_back(w_);
    } else {
        delete w_;
    }
}

int OverlayMBS::Left() const { return w_->geometry().x(); }
int OverlayMBS::Top() const { return w_->geometry().y(); }
int OverlayMBS::Width() const { return w_->width(); }
int OverlayMBS::Height() const { return w_->height(); }
void OverlayMBS::setLeft(int left) { w_->move(left, w_->geometry().y()); }
void OverlayMBS::setTop(int top) { w_->move(w_->geometry().x(), top); }

void OverlayMBS::UpdateShow()
{
    w_->takePicture(Pict, Mask);
    w_->show();
    w_->raise();
}

void OverlayMBS::Hide() { w_->hide(); }
bool OverlayMBS::isShown() const { return w_->isVisible(); }
bool OverlayMBS::MouseDown(int, int, int) { return false; }
bool OverlayMBS::MouseDragged(int, int, int) { return false; }
QWidget* OverlayMBS::widget() const { return w_; }
