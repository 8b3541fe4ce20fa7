// The printer setup: the default printer's page, printable area and resolution, in its dots, and
// its page-setup dialog. A machine without a default printer has none (Qt would still offer a PDF
// printer): then every question fails with a RuntimeException.
#pragma once
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace fw {

class PrinterSetup {
public:
    // The setup of the system's default printer (or the one the tests stand in).
    PrinterSetup();
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup&) = delete;
    PrinterSetup& operator=(const PrinterSetup&) = delete;

    bool Landscape() const;
    void setLandscape(bool on);

    // The page and the printable area as the page lies in the orientation set: the page's corner
    // relative to the printable area's (zero or negative), its size, and the printable size.
    int PageTop() const;
    int PageLeft() const;
    int PageHeight() const;
    int PageWidth() const;
    int Height() const;
    int Width() const;
    int HorizontalResolution() const;
    int VerticalResolution() const;

    // The same measures with the page upright, whatever the orientation set.
    struct Measures {
        int pageTop = 0, pageLeft = 0, pageHeight = 0, pageWidth = 0;
        int height = 0, width = 0;
        int horizontalResolution = 0, verticalResolution = 0;
    };
    Measures Portrait() const;

    // Shows the printer's page-setup dialog; true when the user confirms it.
    bool PageSetupDialog(QWidget* parent = nullptr);

    // Tests stand in the default printer: `make` gives the printer, or none for a machine without
    // one; an empty function asks the system again.
    static void setDefaultPrinterForTests(std::function<std::unique_ptr<QPrinter>()> make);

private:
    QPrinter& printer() const;
    Measures measures(bool upright) const;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace fw
