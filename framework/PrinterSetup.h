// The printer setup: the default printer's page, printable area and resolution, in its dots, for
// portrait or landscape. Every question fails with a RuntimeException when there is no printer.
#pragma once
#include <memory>

class QPrinter;

namespace fw {

class PrinterSetup {
public:
    // The setup of the system's default printer.
    PrinterSetup();
    ~PrinterSetup();
    PrinterSetup(const PrinterSetup&) = delete;
    PrinterSetup& operator=(const PrinterSetup&) = delete;

    void setLandscape(bool on);
    int PageHeight() const;
    int PageWidth() const;
    int HorizontalResolution() const;
    int VerticalResolution() const;
    // The printable area.
    int Height() const;
    int Width() const;

private:
    QPrinter& printer() const;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace fw
