// The view's drawing: the magnified capture and the reticle come out pixel for pixel as the
// toolkit's own drawing calls make them (scaling, lines, text), and a part of the canvas drawn alone
// comes out as it does when the whole canvas is drawn.
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "magnifier/MagnifiedView.h"
#include "magnifier/Reticle.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

// A picture of noise: every pixel differs from its neighbours, so a pixel out of place shows.
std::shared_ptr<fw::Picture> noise(int w, int h, unsigned seed)
{
    auto pic = std::make_shared<fw::Picture>(w, h);
    std::mt19937 rng(seed);
    QImage& img = pic->mutableImage();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
    }
    return pic;
}

std::shared_ptr<fw::Picture> copyOf(fw::Picture& pic) { return std::make_shared<fw::Picture>(pic.image().copy()); }

// The canvas cut into tiles of w x h.
std::vector<QRect> tiles(int W, int H, int w = 53, int h = 37)
{
    std::vector<QRect> out;
    for (int y = 0; y < H; y += h)
        for (int x = 0; x < W; x += w)
            out.emplace_back(x, y, w, h);
    return out;
}

int differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

TEST(MagnifiedView, TheReticleIsDrawnAsTheToolkitDrawsItsLinesAndLabels)
{
    for (const QSize size : { QSize(195, 195), QSize(296, 296), QSize(550, 550), QSize(551, 551) })
        for (int zoom : { 1, 2, 4, 8 })
            for (fw::Color colour : { 0xFFFFFFu, 0x000000u, 0x12C0FEu }) {
                SCOPED_TRACE(testing::Message() << size.width() << " zoom " << zoom << " colour " << std::hex << colour);
                const int W = size.width(), H = size.height();
                auto background = noise(W, H, unsigned(W * 31 + zoom));
                MagnifiedView::ReticleDrawing reticle;
                reticle.prepare(W, H, zoom);

                // Lines and labels one by one through the drawing calls of a picture's graphics.
                auto expected = copyOf(*background);
                fw::Graphics& g = expected->graphics();
                g.setFont(Reticle::LabelFont());
                g.ForeColor = colour;
                for (const Reticle::Line& l : reticle.plan().lines)
                    g.DrawLine(l.x1, l.y1, l.x2, l.y2);
                for (const Reticle::Label& l : reticle.plan().labels)
                    g.DrawString(l.text, l.x, l.y);
                ASSERT_FALSE(reticle.plan().labels.empty());

                auto whole = copyOf(*background);
                reticle.draw(*whole, colour, QRect(0, 0, W, H));
                EXPECT_EQ(differences(whole->image(), expected->image()), 0);

                // In tiles, large and small: a label cut by a tile's edge is drawn in both.
                for (const QSize tile : { QSize(53, 37), QSize(7, 5) }) {
                    auto parts = copyOf(*background);
                    for (const QRect& t : tiles(W, H, tile.width(), tile.height()))
                        reticle.draw(*parts, colour, t);
                    EXPECT_EQ(differences(parts->image(), expected->image()), 0) << "tiles " << tile.width();
                }
            }
}

TEST(MagnifiedView, TheCaptureIsDrawnAsTheToolkitScalesItWithGreyAround)
{
    struct Case { const char* name; CaptureRect r; int zoom; };
    // Canvas 296; the capture rectangles of a pointer in the middle, at the left edge, near the
    // bottom-right corner, and wholly beyond the screen.
    const Case cases[] = {
        { "middle zoom 1", { 492, 252, 788, 548, 0, 0, 296, 296, 296, 296 }, 1 },
        { "middle zoom 2", { 566, 326, 714, 474, 0, 0, 296, 296, 148, 148 }, 2 },
        { "left edge zoom 2", { 0, 326, 75, 474, 146, 0, 150, 296, 75, 148 }, 2 },
        { "corner zoom 8", { 1261, 781, 1280, 800, 0, 0, 152, 152, 19, 19 }, 8 },
        { "zoom 4, a block cut at the edge", { 600, 400, 674, 474, 0, 0, 296, 296, 74, 74 }, 4 },
        { "zoom 8, the last blocks cut by the canvas", { 600, 400, 638, 438, 0, 0, 304, 304, 38, 38 }, 8 },
        { "beyond the screen", { 1863, 263, 1280, 538, 0, 0, -1166, 296, -583, 148 }, 2 },
    };
    const int W = 296, H = 296;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CaptureRect& r = c.r;
        auto captured = noise(std::max(r.capW, 1), std::max(r.capH, 1), 7);
        auto background = noise(W, H, 11);

        // Grey, then the source rectangle scaled into the destination by the toolkit.
        auto expected = copyOf(*background);
        fw::Graphics& g = expected->graphics();
        g.ForeColor = MagnifiedView::Grey;
        g.FillRect(0, 0, W, H);
        g.DrawPicture(*captured, r.padX, r.padY, r.destW, r.destH, 0, 0, r.capW, r.capH);

        auto whole = copyOf(*background);
        MagnifiedView::DrawCapture(*whole, captured.get(), r, c.zoom, QRect(0, 0, W, H));
        EXPECT_EQ(differences(whole->image(), expected->image()), 0);

        auto parts = copyOf(*background);
        for (const QRect& t : tiles(W, H))
            MagnifiedView::DrawCapture(*parts, captured.get(), r, c.zoom, t);
        EXPECT_EQ(differences(parts->image(), expected->image()), 0);
    }
}

TEST(MagnifiedView, ChangedPixelsAreRedrawnAsWholeBlocks)
{
    const QSize canvas(296, 296);
    // Zoom 2, 146 grey units on the left: pixel (0, 0) of the capture is the block at 146.
    const CaptureRect left{ 0, 326, 75, 474, 146, 0, 150, 296, 75, 148 };
    EXPECT_EQ(MagnifiedView::CanvasArea(left, 2, QRect(0, 0, 1, 1), canvas), QRect(146, 0, 2, 2));
    EXPECT_EQ(MagnifiedView::CanvasArea(left, 2, QRect(10, 20, 3, 4), canvas), QRect(166, 40, 6, 8));
    // Canvas 195 at zoom 8: the last block is cut by the canvas's edge.
    const CaptureRect cut{ 988, 388, 1013, 413, 0, 0, 200, 200, 25, 25 };
    EXPECT_EQ(MagnifiedView::CanvasArea(cut, 8, QRect(24, 0, 1, 1), QSize(195, 195)), QRect(192, 0, 3, 8));
    EXPECT_EQ(MagnifiedView::CanvasArea(cut, 8, QRect(), QSize(195, 195)), QRect());
    // Pixels that are no whole blocks (a display ratio of 2): all of the canvas.
    const CaptureRect ratio2{ 566, 326, 714, 474, 0, 0, 296, 296, 296, 296 };
    EXPECT_EQ(MagnifiedView::CanvasArea(ratio2, 2, QRect(3, 3, 1, 1), canvas), QRect(0, 0, 296, 296));
}
