// What a tick redraws: every change of the screen under a still pointer shows at the next tick, a
// part of the view redrawn alone comes out as the whole view drawn anew, an unchanged screen costs
// no repaint, and a hidden or minimised window captures nothing.
#include "MagnifierFixture.h"

#include <QEvent>
#include <QPaintEvent>
#include <QWidget>

using namespace testx;

namespace {

// A small window of one colour over the pattern.
class Patch : public QWidget {
public:
    explicit Patch(const QRect& where)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAutoFillBackground(true);
        setGeometry(where);
    }
    // Shows the colour and waits until the screen has it.
    ::testing::AssertionResult show(fw::Color c)
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, fw::toQColor(c));
        setPalette(pal);
        QWidget::show();
        raise();
        repaint();
        const QRect r = geometry();
        if (waitUntil([&] {
                const QImage img = grabScreen(r.x(), r.y(), r.width(), r.height());
                return fw::fromQRgb(img.pixel(0, 0)) == c && fw::fromQRgb(img.pixel(r.width() - 1, r.height() - 1)) == c;
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the patch does not show";
    }
    // The screen as the tick should see it: the pattern, with the patch over it.
    std::function<fw::Color(int, int)> screen() const
    {
        const QRect r = geometry();
        const fw::Color c = fw::fromQRgb(palette().color(QPalette::Window).rgb());
        return [r, c](int x, int y) { return r.contains(x, y) ? c : patternColor(x, y); };
    }
};

// Counts the paint events of some widgets, and where the canvas was painted.
class Paints : public QObject {
public:
    explicit Paints(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }
    int count = 0;
    QRegion region;  // of every paint, in the painted widget's units

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++count;
            region += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

// Everything that the tick asked for is painted and sent to the screen.
void settle()
{
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

TEST_F(MagnifierTest, AScreenChangingUnderAStillPointerShowsEveryChangeAtTheNextTick)
{
    MW& w = MW::Instance();
    w.setHeight(346);
    pointTo(640, 400);
    // Beside the sampled pixel, and under it.
    Patch beside(QRect(649, 390, 7, 5));
    Patch under(QRect(638, 399, 3, 3));
    const fw::Color colours[] = { 0xFF0000, 0x00C000, 0x1020F0, 0xFFFFFF };
    for (int zoom : { 1, 2, 4, 8 }) {
        w.ZoomFactor = zoom;
        for (Patch* patch : { &beside, &under }) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << (patch == &under ? " under" : " beside"));
            for (const fw::Color c : colours) {
                // Without the reticle, unit for unit.
                ModLoupe::ReticuleOn = false;
                ASSERT_TRUE(patch->show(c));
                w.Timer1_Action();
                expectView(w.Cnvs()->Backdrop->image(), 640, 400, zoom, patch->screen());
                EXPECT_EQ(w.LocalColor, patch->screen()(640, 400));
                EXPECT_EQ(w.LabelData()->Text(), expectedStatus(640, 400, w.ZoomVal, 0, 0, w.LocalColor));

                // With the reticle, the view redrawn in part is the view drawn anew.
                ModLoupe::ReticuleOn = true;
                w.Timer1_Action();
                ASSERT_TRUE(patch->show(c ^ 0x808080));
                w.Timer1_Action();
                const QImage inPart = w.Cnvs()->Backdrop->image().copy();
                w.Cnvs()->Backdrop = std::make_shared<fw::Picture>(w.Cnvs()->width(), w.Cnvs()->height());
                w.Timer1_Action();
                EXPECT_EQ(w.Cnvs()->Backdrop->image(), inPart);
            }
            patch->hide();
        }
    }
}

TEST_F(MagnifierTest, AnUnchangedScreenCausesNoRepaint)
{
    MW& w = MW::Instance();
    w.setHeight(346);
    w.ZoomFactor = 4;
    ModLoupe::ReticuleOn = true;
    pointTo(640, 400);
    Patch beside(QRect(660, 380, 4, 4));
    ASSERT_TRUE(beside.show(0xFF0000));
    w.Timer1_Action();
    settle();

    Paints paints{ &w, w.Cnvs(), w.LabelData(), w.LocalCnvs() };
    const QImage shown = w.Cnvs()->Backdrop->image().copy();
    const QString text = w.LabelData()->Text();
    for (int k = 0; k < 5; ++k) {
        w.Timer1_Action();
        settle();
    }
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(w.Cnvs()->Backdrop->image(), shown);
    EXPECT_EQ(w.LabelData()->Text(), text);

    // A change beside the pointer repaints the blocks that show it, and nothing else.
    ASSERT_TRUE(beside.show(0x0000FF));
    w.Timer1_Action();
    settle();
    EXPECT_GE(paints.count, 1);
    const int W = w.Cnvs()->width(), H = w.Cnvs()->height();
    const QRect blocks((W / 2) - ((W / 2) % 4) + (660 - 640) * 4, (H / 2) - ((H / 2) % 4) + (380 - 400) * 4, 16, 16);
    EXPECT_EQ(paints.region, QRegion(blocks)) << paints.region.boundingRect().x() << ","
                                              << paints.region.boundingRect().y();
    EXPECT_EQ(w.LabelData()->Text(), text);
}

TEST_F(MagnifierTest, AHiddenOrMinimisedWindowCapturesNothing)
{
    MW& w = MW::Instance();
    ModLoupe::ReticuleOn = false;
    w.setHeight(346);
    pointTo(640, 400);
    w.Timer1_Action();
    ASSERT_TRUE(w.LabelData()->Text().startsWith(QStringLiteral("X = 640, Y = 400")));
    const QImage shown = w.Cnvs()->Backdrop->image().copy();

    w.hide();
    pointTo(600, 380);
    w.Timer1_Action();
    EXPECT_TRUE(w.LabelData()->Text().startsWith(QStringLiteral("X = 640, Y = 400")));
    EXPECT_EQ(w.Cnvs()->Backdrop->image(), shown);
    w.show();
    ASSERT_TRUE(waitUntil([&] { return w.isVisible(); }));
    // The pattern over the window again.
    ASSERT_TRUE(pattern_.show()) << "the pattern does not cover the screen";
    w.Timer1_Action();
    EXPECT_TRUE(w.LabelData()->Text().startsWith(QStringLiteral("X = 600, Y = 380")));
    expectView(w.Cnvs()->Backdrop->image(), 600, 380, 1);

    w.showMinimized();
    ASSERT_TRUE(waitUntil([&] { return w.isMinimized(); }));
    pointTo(610, 390);
    w.Timer1_Action();
    EXPECT_TRUE(w.LabelData()->Text().startsWith(QStringLiteral("X = 600, Y = 380")));
    w.showNormal();
    ASSERT_TRUE(waitUntil([&] { return !w.isMinimized() && w.isVisible(); }));
    w.Timer1_Action();
    EXPECT_TRUE(w.LabelData()->Text().startsWith(QStringLiteral("X = 610, Y = 390")));
}
