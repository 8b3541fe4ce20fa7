#include "framework/PrinterSetup.h"

#include "framework/Exceptions.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace fw {

PrinterSetup::PrinterSetup()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

PrinterSetup::~PrinterSetup() = default;

QPrinter& PrinterSetup::printer() const
{
    if (!printer_ || !printer_->isValid())
        throw RuntimeException("no printer");
    return *printer_;
}


void PrinterSetup::setLandscape(bool on)
{
    if (!printer().setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait))
        throw RuntimeException("the printer refuses the orientation");
}

int PrinterSetup::PageHeight() const { return printer().pageLayout().fullRectPixels(printer().resolution()).height(); }
int PrinterSetup::PageWidth() const { return printer().pageLayout().fullRectPixels(printer().resolution()).width(); }
int PrinterSetup::HorizontalResolution() const { return printer().resolution(); }
int PrinterSetup::VerticalResolution() const { return printer().resolution(); }
int PrinterSetup::Height() const { return printer().pageLayout().paintRectPixels(printer().resolution()).height(); }
int PrinterSetup::Width() const { return printer().pageLayout().paintRectPixels(printer().resolution()).width(); }

} // namespace fw
