/*
 * Holds the default printer as a QPrinter, or none, chosen once at construction: the test factory
 * when one is set, otherwise Qt's default printer, asked for only when PrintSystem says one could
 * be named. Every query goes through printer(), which throws RuntimeException when there is no
 * printer or it is not valid. Each measure is derived afresh by measures() from the page layout at
 * the printer's resolution.
 */
#include "framework/PrinterSetup.h"

#include "framework/Exceptions.h"
#include "framework/PrintSystem.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace fw {

namespace {
// Read only by the constructor, so a change affects only PrinterSetups made after it.
std::function<std::unique_ptr<QPrinter>()> g_printerForTests;
} // namespace

PrinterSetup::PrinterSetup()
{
    // The factory may return null, which stands for a machine without a printer.
    if (g_printerForTests) {
        printer_ = g_printerForTests();
        return;
    }
    // Without a print server or a printer named for the user there is no default printer, and the
    // print system is not loaded only to say so.
    if (!PrintSystem::MayNameADefaultPrinter())
        return;
    // A null QPrinterInfo means the system names no default printer, and printer_ stays empty.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

PrinterSetup::~PrinterSetup() = default;

void PrinterSetup::setDefaultPrinterForTests(std::function<std::unique_ptr<QPrinter>()> make)
{
    g_printerForTests = std::move(make);
}

QPrinter& PrinterSetup::printer() const
{
    if (!printer_ || !printer_->isValid())
        throw RuntimeException("no printer");
    return *printer_;
}

bool PrinterSetup::Landscape() const { return printer().pageLayout().orientation() == QPageLayout::Landscape; }

void PrinterSetup::setLandscape(bool on)
{
    // setPageOrientation returns false when the printer refuses the orientation, and that becomes
    // an exception.
    if (!printer().setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait))
        throw RuntimeException("the printer refuses the orientation");
}

PrinterSetup::Measures PrinterSetup::measures(bool upright) const
{
    QPrinter& p = printer();
    const int resolution = p.resolution();
    // The pixel rectangles below need a positive resolution to convert the layout into dots.
    if (resolution <= 0)
        throw RuntimeException("the printer has no resolution");
    QPageLayout layout = p.pageLayout();
    // Only this copy of the layout is turned upright; the printer keeps its own orientation.
    if (upright)
        layout.setOrientation(QPageLayout::Portrait);
    const QRect page = layout.fullRectPixels(resolution);
    const QRect printable = layout.paintRectPixels(resolution);
    if (page.isEmpty() || printable.isEmpty())
        throw RuntimeException("the printer has no page");
    Measures m;
    // The page's corner relative to the printable area: a 100-dot top margin gives -100.
    m.pageTop = page.top() - printable.top();
    m.pageLeft = page.left() - printable.left();
    m.pageHeight = page.height();
    m.pageWidth = page.width();
    m.height = printable.height();
    m.width = printable.width();
    m.horizontalResolution = resolution;
    // QPrinter has one resolution for both axes.
    m.verticalResolution = resolution;
    return m;
}

PrinterSetup::Measures PrinterSetup::Portrait() const { return measures(true); }

// Each accessor recomputes every measure in the orientation set and returns one of them.
int PrinterSetup::PageTop() const { return measures(false).pageTop; }
int PrinterSetup::PageLeft() const { return measures(false).pageLeft; }
int PrinterSetup::PageHeight() const { return measures(false).pageHeight; }
int PrinterSetup::PageWidth() const { return measures(false).pageWidth; }
int PrinterSetup::Height() const { return measures(false).height; }
int PrinterSetup::Width() const { return measures(false).width; }
int PrinterSetup::HorizontalResolution() const { return measures(false).horizontalResolution; }
int PrinterSetup::VerticalResolution() const { return measures(false).verticalResolution; }

bool PrinterSetup::PageSetupDialog(QWidget* parent)
{
    // printer() throws before any dialog is shown when there is no printer; the dialog edits that
    // printer in place.
    QPageSetupDialog dialog(&printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace fw
