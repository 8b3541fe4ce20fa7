// What the application object holds after it found no printer that works: the fallback metrics at
// 72 dots an inch, with the printable size of the orientation.
#pragma once
#include "app/App.h"

#include <gtest/gtest.h>

namespace testx {

inline void expectPrinterFallback(const App& app, int32_t printableWidth, int32_t printableHeight)
{
    EXPECT_FALSE(app.PrinterExist);
    EXPECT_EQ(app.HorizontalResolution, 72);
    EXPECT_EQ(app.VerticalResolution, 72);
    EXPECT_EQ(app.PrintableWidthInPixels, printableWidth);
    EXPECT_EQ(app.PrintableHeightInPixels, printableHeight);
    EXPECT_DOUBLE_EQ(app.HPixelsPerMM, 72 / 25.4);
    EXPECT_DOUBLE_EQ(app.VPixelsPerMM, 72 / 25.4);
}

} // namespace testx
