// What an overlay's window is made of: the part of its mask that shows, the one colour it shows
// there, and the outline that takes the mouse (holes filled).
#include "plugins/OverlayShape.h"

#include <QPainter>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A picture drawn from rows of characters: '#' black, '.' white, 'r' red.
fw::PicturePtr drawn(std::initializer_list<const char*> rows)
{
    const int h = int(rows.size()), w = int(std::strlen(*rows.begin()));
    auto pic = std::make_shared<fw::Picture>(w, h);
    QImage& img = pic->mutableImage();
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, row[x] == '#' ? qRgb(0, 0, 0) : row[x] == 'r' ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
        ++y;
    }
    return pic;
}

QString rowsOf(const QRegion& r, int w, int h)
{
    QString s;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            s += r.contains(QPoint(x, y)) ? QLatin1Char('#') : QLatin1Char('.');
        s += QLatin1Char('|');
    }
    return s;
}

} // namespace

TEST(OverlayShape, HolesAreFilledButOpeningsToTheEdgeAreNot)
{
    struct Case { std::initializer_list<const char*> mask; const char* outline; };
    const Case cases[] = {
        // A ring: its middle is filled.
        { { ".....", ".###.", ".#.#.", ".###.", "....." }, ".....|.###.|.###.|.###.|.....|" },
        // A ring open on one side: nothing to fill.
        { { ".....", ".###.", ".#...", ".###.", "....." }, ".....|.###.|.#...|.###.|.....|" },
        // Only a corner step between the hole and the outside: still closed.
        { { "......", ".####.", ".#..#.", ".#..#.", "..###.", "......" }, "......|.####.|.####.|.####.|..###.|......|" },
        // A cross of arms inside a ring: every pocket filled, the arms outside left.
        { { "..#..", ".###.", "##.##", ".###.", "..#.." }, "..#..|.###.|#####|.###.|..#..|" },
        // A line: nothing to fill.
        { { "#....", ".#...", "..#..", "...#.", "....#" }, "#....|.#...|..#..|...#.|....#|" },
    };
    for (const Case& c : cases) {
        fw::PicturePtr mask = drawn(c.mask);
        const QRegion shown = OverlayShape::Opaque(*mask);
        const QRegion outline = OverlayShape::WithHolesFilled(shown, QSize(mask->Width(), mask->Height()));
        EXPECT_EQ(rowsOf(outline, mask->Width(), mask->Height()).toStdString(), c.outline);
        EXPECT_TRUE((shown - outline).isEmpty());
    }
}

TEST(OverlayShape, APictureOfOneColourWhereItShowsNeedsNoPixels)
{
    fw::PicturePtr mask = drawn({ "##..", "##..", "...." });
    const QRegion shown = OverlayShape::Opaque(*mask);
    EXPECT_TRUE((shown ^ QRegion(0, 0, 2, 2)).isEmpty());
    // Red where it shows, whatever lies outside: one colour.
    EXPECT_EQ(OverlayShape::PlainColour(*drawn({ "rr..", "rr.#", "#..." }), shown), std::optional<fw::Color>(0xFF0000));
    // Two colours where it shows: none.
    EXPECT_EQ(OverlayShape::PlainColour(*drawn({ "r#..", "rr..", "...." }), shown), std::nullopt);
    // A picture kept as a shape answers without pixels: its ink inside the shape, its ground outside.
    auto line = fw::Picture::Shaped(10, 10, { 0xFFFFFF, 0x00FF00, QRegion(2, 2, 3, 3) });
    EXPECT_EQ(OverlayShape::PlainColour(*line, QRegion(2, 2, 3, 3)), std::optional<fw::Color>(0x00FF00));
    EXPECT_EQ(OverlayShape::PlainColour(*line, QRegion(6, 6, 2, 2)), std::optional<fw::Color>(0xFFFFFF));
    EXPECT_EQ(OverlayShape::PlainColour(*line, QRegion(1, 1, 3, 3)), std::nullopt);
    EXPECT_TRUE(line->shape());
    // And its mask's opaque part is its shape.
    auto lineMask = fw::Picture::Shaped(10, 10, { 0xFFFFFF, 0x000000, QRegion(2, 2, 3, 3) });
    EXPECT_TRUE((OverlayShape::Opaque(*lineMask) ^ QRegion(2, 2, 3, 3)).isEmpty());
    EXPECT_TRUE(lineMask->shape());
}
