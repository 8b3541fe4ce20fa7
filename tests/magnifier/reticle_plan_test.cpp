#include "magnifier/Reticle.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using Reticle::Kind;
using Reticle::Label;
using Reticle::Line;

namespace {

// A text measure of 7 units per character: "20" is 14 wide, "100" 21.
double sevenPerChar(const QString& s) { return 7.0 * s.size(); }

// The ticks across the horizontal axis right of the centre, in order: (x, kind).
std::vector<std::pair<int32_t, Kind>> ticksRightOf(const Reticle::Plan& plan, int32_t cx, int32_t cy, int32_t upTo)
{
    std::vector<std::pair<int32_t, Kind>> out;
    for (const Line& l : plan.lines)
        if (l.kind != Kind::Axis && l.x1 == l.x2 && l.y1 < cy && l.x1 > cx && l.x1 <= upTo)
            out.emplace_back(l.x1, l.kind);
    return out;
}

std::vector<QString> texts(const Reticle::Plan& plan, const std::function<bool(const Label&)>& which)
{
    std::vector<QString> out;
    for (const Label& l : plan.labels)
        if (which(l))
            out.push_back(l.text);
    return out;
}

bool has(const Reticle::Plan& plan, const Line& line)
{
    return std::find(plan.lines.begin(), plan.lines.end(), line) != plan.lines.end();
}

} // namespace

TEST(ReticlePlan, ZoomOneOn550)
{
    const auto plan = Reticle::MakePlan(550, 550, 1, 12, sevenPerChar);
    ASSERT_GE(plan.lines.size(), 7u);
    EXPECT_EQ(plan.lines[0], (Line{ Kind::Axis, 0, 275, 550, 275 }));
    EXPECT_EQ(plan.lines[1], (Line{ Kind::Axis, 275, 0, 275, 550 }));
    // Centre tick, three minor ticks, then a major one with the label 20 above the axis.
    EXPECT_EQ(plan.lines[2], (Line{ Kind::Major, 275, 270, 275, 280 }));
    EXPECT_EQ(plan.lines[3], (Line{ Kind::Minor, 280, 273, 280, 277 }));
    EXPECT_EQ(plan.lines[4], (Line{ Kind::Minor, 285, 273, 285, 277 }));
    EXPECT_EQ(plan.lines[5], (Line{ Kind::Minor, 290, 273, 290, 277 }));
    EXPECT_EQ(plan.lines[6], (Line{ Kind::Major, 295, 270, 295, 280 }));
    EXPECT_EQ(plan.labels.at(0), (Label{ "20", 288, 268 }));
    // Labels keep clear of the last one drawn: 100 (left edge 364, 16 after 80's) is skipped, and
    // from there every other three-digit label.
    const auto right = texts(plan, [](const Label& l) { return l.y == 268 && l.x > 275; });
    const std::vector<QString> expectedRight{ "20", "40", "60", "80", "120", "160", "200", "240" };
    EXPECT_EQ(right, expectedRight);
    EXPECT_NE(std::find(plan.labels.begin(), plan.labels.end(), Label{ "120", 384, 268 }), plan.labels.end());
    // To the left the labels are negative and start from the centre: "-40" (left edge 224) is only
    // 20 units left of "-20" (244), and 21 wide.
    const auto left = texts(plan, [](const Label& l) { return l.y == 268 && l.x < 275; });
    ASSERT_GE(left.size(), 3u);
    EXPECT_EQ(left[0], "-20");
    EXPECT_EQ(left[1], "-60");
    // Downwards the first label -20 sits right of the axis, its baseline a third of th below the tick.
    EXPECT_TRUE(has(plan, Line{ Kind::Major, 270, 295, 280, 295 }));
    EXPECT_NE(std::find(plan.labels.begin(), plan.labels.end(), Label{ "-20", 282, 299 }), plan.labels.end());
    EXPECT_NE(std::find(plan.labels.begin(), plan.labels.end(), Label{ "20", 282, 259 }), plan.labels.end());
    // The right run ends with a tick on the canvas's edge; the left run goes on to -W/2.
    EXPECT_TRUE(has(plan, Line{ Kind::Minor, 550, 273, 550, 277 }));
    EXPECT_FALSE(has(plan, Line{ Kind::Minor, 555, 273, 555, 277 }));
    EXPECT_TRUE(has(plan, Line{ Kind::Minor, -275, 273, -275, 277 }));
    EXPECT_FALSE(has(plan, Line{ Kind::Minor, -280, 273, -280, 277 }));
}

TEST(ReticlePlan, VerticalLabelsNeedTwiceTheTextHeight)
{
    // The first candidate downwards is 25 units below its starting mark: drawn when th <= 12.
    struct Case { int32_t th; const char* first; int32_t y; };
    for (const Case& c : { Case{ 12, "-20", 299 }, Case{ 13, "-40", 319 }, Case{ 30, "-60", 345 } }) {
        const auto plan = Reticle::MakePlan(550, 550, 1, c.th, sevenPerChar);
        const auto down = std::find_if(plan.labels.begin(), plan.labels.end(),
                                       [](const Label& l) { return l.x == 282 && l.y > 275; });
        ASSERT_NE(down, plan.labels.end()) << c.th;
        EXPECT_EQ(down->text, c.first) << c.th;
        EXPECT_EQ(down->y, c.y) << c.th;
    }
}

TEST(ReticlePlan, TicksAndLabelsFollowTheZoom)
{
    struct Case {
        int32_t zoom;
        std::vector<std::pair<int32_t, Kind>> firstTicks;  // right of the centre
        std::vector<QString> firstLabels;                  // right of the centre
        int32_t labelStep;                                 // canvas units between labels
    };
    const Case cases[] = {
        { 1, { { 280, Kind::Minor }, { 285, Kind::Minor }, { 290, Kind::Minor }, { 295, Kind::Major } },
          { "20", "40", "60" }, 20 },
        { 2, { { 279, Kind::Minor }, { 283, Kind::Minor }, { 287, Kind::Minor }, { 291, Kind::Minor },
               { 295, Kind::Major } },
          { "10", "20", "30" }, 20 },
        // Zoom 4: an intermediate tick every 20 units (over the major ones too).
        { 4, { { 279, Kind::Minor }, { 283, Kind::Minor }, { 287, Kind::Minor }, { 291, Kind::Minor },
               { 295, Kind::Minor }, { 295, Kind::Intermediate }, { 299, Kind::Minor }, { 303, Kind::Minor },
               { 307, Kind::Minor }, { 311, Kind::Minor }, { 315, Kind::Major }, { 315, Kind::Intermediate } },
          { "10", "20", "30" }, 40 },
        { 8, { { 283, Kind::Minor }, { 291, Kind::Minor }, { 299, Kind::Minor }, { 307, Kind::Minor },
               { 315, Kind::Major } },
          { "5", "10", "15" }, 40 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        const auto plan = Reticle::MakePlan(550, 550, c.zoom, 12, sevenPerChar);
        const int32_t upTo = c.firstTicks.back().first;
        EXPECT_EQ(ticksRightOf(plan, 275, 275, upTo), c.firstTicks);
        std::vector<Label> right;
        for (const Label& l : plan.labels)
            if (l.y == 268 && l.x > 275)
                right.push_back(l);
        ASSERT_GE(right.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(right[k].text, c.firstLabels[k]);
            // Each label is centred on its tick.
            const int32_t tick = 275 + c.labelStep * int32_t(k + 1);
            EXPECT_EQ(right[k].x, int32_t(tick - 7.0 * right[k].text.size() / 2));
        }
        // No intermediate ticks but at zoom 4.
        const bool intermediate = std::any_of(plan.lines.begin(), plan.lines.end(),
                                              [](const Line& l) { return l.kind == Kind::Intermediate; });
        EXPECT_EQ(intermediate, c.zoom == 4);
    }
}

TEST(ReticlePlan, OddCanvasAndOtherZooms)
{
    // 551: W/2 is 275.5, so the axis is at 275 and the ticks at trunc(275.5 +- 5i).
    const auto plan = Reticle::MakePlan(551, 551, 1, 12, sevenPerChar);
    ASSERT_GE(plan.lines.size(), 2u);
    EXPECT_EQ(plan.lines[1], (Line{ Kind::Axis, 275, 0, 275, 551 }));
    EXPECT_TRUE(has(plan, Line{ Kind::Minor, 280, 273, 280, 277 }));
    EXPECT_TRUE(has(plan, Line{ Kind::Minor, 285, 273, 285, 277 }));
    EXPECT_TRUE(has(plan, Line{ Kind::Minor, 270, 273, 270, 277 }));
    EXPECT_TRUE(has(plan, Line{ Kind::Minor, 265, 273, 265, 277 }));
    // A zoom without graduations gives the axes alone.
    for (int32_t zoom : { 0, 3, 16 }) {
        const auto bare = Reticle::MakePlan(550, 550, zoom, 12, sevenPerChar);
        EXPECT_EQ(bare.lines.size(), 2u) << zoom;
        EXPECT_TRUE(bare.labels.empty()) << zoom;
    }
}
