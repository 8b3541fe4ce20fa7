#include "plugins/OverlayMBS.h"

#include "framework/Guard.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

class OverlayWidget : public QWidget {
public:
    explicit OverlayWidget(OverlayMBS* owner, bool topMost)
        : QWidget(nullptr,
                  Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                      | Qt::X11BypassWindowManagerHint | (topMost ? Qt::WindowStaysOnTopHint : Qt::Widget))
        , owner_(owner)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("OverlayMBS"));
    }

    void takePicture(const fw::PicturePtr& pict, const fw::PicturePtr& mask)
    {
        shown_ = pict ? pict->image() : QImage();
        if (mask && pict) {
            // Black in the mask is opaque; anything lighter than mid-grey is left out of the shape.
            const QImage& m = mask->image();
            QImage bits(m.size(), QImage::Format_Mono);
            bits.setColor(0, qRgb(255, 255, 255));
            bits.setColor(1, qRgb(0, 0, 0));
            bits.fill(0);
            for (int y = 0; y < m.height(); ++y)
                for (int x = 0; x < m.width(); ++x)
                    if (qGray(m.pixel(x, y)) < 128)
                        bits.setPixel(x, y, 1);
            setMask(QBitmap::fromImage(bits));
        } else {
            clearMask();
        }
        update();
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
        fw::guard([&] { owner_->MouseDown(pt.x(), pt.y(), mods); });
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!pressed_ || !(e->buttons() & Qt::LeftButton))
            return;
        const QPoint pt = e->position().toPoint();
        const int mods = int(e->modifiers());
        fw::guard([&] { owner_->MouseDragged(pt.x(), pt.y(), mods); });
    }
    void mouseReleaseEvent(QMouseEvent*) override { pressed_ = false; }

private:
    OverlayMBS* owner_;
    QImage shown_;
    bool pressed_ = false;
};

OverlayMBS::OverlayMBS(int left, int top, int width, int height, bool /*windowsNoActivate*/, bool windowsTopMost)
    : w_(new OverlayWidget(this, windowsTopMost))
{
    w_->setGeometry(left, top, qMax(width, 1), qMax(height, 1));
}

OverlayMBS::~OverlayMBS()
{
    // Releasing the object closes its window.
    delete w_;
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
