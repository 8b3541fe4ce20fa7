// Turns a help document written in Markdown into a PDF file: A4 pages with margins, page numbers
// at the foot, the document's first heading as the PDF's title. Run at build time:
//   HelpPdf <source.md> <target.pdf>
// It needs no display (run it with QT_QPA_PLATFORM=offscreen).
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: HelpPdf <source.md> <target.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "HelpPdf: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());
    const QRegularExpressionMatch heading = QRegularExpression(QStringLiteral("^# (.+)$"),
                                                               QRegularExpression::MultilineOption)
                                                .match(markdown);

    // A document left by an earlier build must not pass for the new one.
    const QString target = QString::fromLocal8Bit(argv[2]);
    QFile::remove(target);
    QPdfWriter pdf(target);
    pdf.setTitle(heading.hasMatch() ? heading.captured(1).trimmed() : QString());
    pdf.setCreator(QStringLiteral("Vitrascope"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                  QPageLayout::Millimeter));

    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; } td, th { padding: 3px; }"));
    doc.setMarkdown(markdown);
    doc.print(&pdf);
    if (!QFile::exists(target)) {
        std::fprintf(stderr, "HelpPdf: %s was not written\n", argv[2]);
        return 1;
    }
    return 0;
}
