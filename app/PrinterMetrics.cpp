// The printer utilities of the application object: the default printer's metrics, the page-setup
// dialog, and the metrics' rules.
#include "app/PrinterMetrics.h"

#include "app/App.h"
#include "framework/Exceptions.h"

namespace PrinterMetrics {

Sizes ForOrientation(const fw::PrinterSetup::Measures& upright, int32_t orientation)
{
    // Example: an upright page 842 high and 595 wide gives, for orientation 2, a page height of
    // 595 and a page width of 842.
    if (orientation == 1)
        return { upright.pageHeight, upright.pageWidth, upright.height, upright.width };
    return { upright.pageWidth, upright.pageHeight, upright.width, upright.height };
}

Fallback FallbackFor(int32_t orientation)
{
    // Only 2 is landscape; any other value gets the portrait area, 559 wide and 783 high.
    const bool landscape = orientation == 2;
    return { 72, landscape ? 783 : 559, landscape ? 559 : 783 };
}

void ApplyFallback(App& app)
{
    const Fallback f = FallbackFor(app.Orientation);
    // With PrinterExist false, Refresh keeps taking the fallback until DefaultPrinter or
    // PrinterSetUp reads a printer again.
    app.PrinterExist = false;
    app.HorizontalResolution = f.resolution;
    app.VerticalResolution = f.resolution;
    app.PrintableWidthInPixels = f.printableWidth;
    app.PrintableHeightInPixels = f.printableHeight;
}

void Read(App& app, fw::PrinterSetup& setup)
{
    setup.setLandscape(app.Orientation == 2);
    // Qt turns the page with the orientation already: the sizes are taken upright and then
    // exchanged for the orientation.
    const fw::PrinterSetup::Measures upright = setup.Portrait();
    const Sizes sizes = ForOrientation(upright, app.Orientation);
    // Every value is read from the setup before any field of `app` is written, so a throw partway
    // leaves `app` unchanged.
    const int32_t pageTop = setup.PageTop();
    const int32_t pageLeft = setup.PageLeft();
    app.PageTop = pageTop;
    app.PageLeft = pageLeft;
    app.HorizontalResolution = upright.horizontalResolution;
    app.VerticalResolution = upright.verticalResolution;
    app.PageHeight = sizes.pageHeight;
    app.PageWidth = sizes.pageWidth;
    app.PrintableHeightInPixels = sizes.printableHeight;
    app.PrintableWidthInPixels = sizes.printableWidth;
}

void Refresh(App& app)
{
    try {
        // Refresh never makes a setup. A missing printer is thrown, so one catch applies the
        // fallback for both that case and a failing setup.
        if (!app.PrinterExist)
            throw fw::RuntimeException("no printer");
        Read(app, fw::deref(app.PtrSp, "no printer setup"));
    } catch (const std::exception&) {
        ApplyFallback(app);
    }
}

void SetDotsPerMillimetre(App& app)
{
    // There are 25.4 millimetres to an inch: 72 dots per inch gives about 2.83 dots per
    // millimetre.
    app.HPixelsPerMM = app.HorizontalResolution / 25.4;
    app.VPixelsPerMM = app.VerticalResolution / 25.4;
}

} // namespace PrinterMetrics

void App::DefaultPrinter()
{
    PrinterExist = false;
    try {
        if (!PtrSp)
            PtrSp = std::make_shared<fw::PrinterSetup>();
        PrinterMetrics::Read(*this, *PtrSp);
        PrinterExist = true;
    } catch (const std::exception&) {
        PrinterMetrics::ApplyFallback(*this);
    }
    // This runs on both paths, so the dots per millimetre always match the resolutions just set.
    PrinterMetrics::SetDotsPerMillimetre(*this);
}

void App::PrinterSetUp()
{
    try {
        if (!PtrSp)
            PtrSp = std::make_shared<fw::PrinterSetup>();
        fw::PrinterSetup& setup = *PtrSp;
        // Cancel leaves every value as it was.
        if (setup.PageSetupDialog()) {
            // All values are read into locals first, so the fields change together or not at all.
            const int32_t pageTop = setup.PageTop(), pageLeft = setup.PageLeft();
            const int32_t pageHeight = setup.PageHeight(), pageWidth = setup.PageWidth();
            const int32_t h = setup.HorizontalResolution(), v = setup.VerticalResolution();
            const int32_t printableHeight = setup.Height(), printableWidth = setup.Width();
            const bool landscape = setup.Landscape();
            PageTop = pageTop;
            PageLeft = pageLeft;
            PageHeight = pageHeight;
            PageWidth = pageWidth;
            HorizontalResolution = h;
            VerticalResolution = v;
            PrintableHeightInPixels = printableHeight;
            PrintableWidthInPixels = printableWidth;
            PrinterExist = true;
            // The dialog's orientation replaces the user's. ApplyFallback and Refresh then use it,
            // and the next WritePreferences stores it.
            Orientation = landscape ? 2 : 1;
        }
    } catch (const std::exception&) {
        // No printer, or it failed: the values of a machine without one, in the orientation the
        // user has.
        PrinterMetrics::ApplyFallback(*this);
    }
    // This runs after Cancel too, recomputing from the unchanged resolutions.
    PrinterMetrics::SetDotsPerMillimetre(*this);
}
