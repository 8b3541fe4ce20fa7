// Turns a help document written in Markdown into a PDF file: A4 pages with margins, page numbers
// at the foot, the document's first heading as the PDF's title, and the pictures it names (paths
// relative to the document) fitted to the page's width. A table that fits on a page is never split
// between pages (nor is a heading parted from what follows it). Run at build time:
//   HelpPdf <source.md> <target.pdf>
// It needs no display (run it with QT_QPA_PLATFORM=offscreen).
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <cmath>
#include <cstdio>

namespace {

// The page that a y position of the laid-out document falls on. A page's top is not a whole
// number: a line laid out at the top of a page may start a little above it.
int pageOf(qreal y, qreal pageHeight) { return int(std::floor((y + 2) / pageHeight)); }

// The document laid out anew from its start to its end (a change of format leaves the layout of
// what follows it to be done later, bit by bit).
void layOut(QTextDocument& doc)
{
    doc.markContentsDirty(0, doc.characterCount());
    (void)doc.pageCount();
}

bool breaksBefore(const QTextFormat& f) { return f.intProperty(QTextFormat::PageBreakPolicy) & QTextFormat::PageBreak_AlwaysBefore; }

// Every picture keeps its proportions and is made no wider than the page. False when a picture is
// missing.
bool fitPictures(QTextDocument& doc, qreal pageWidth)
{
    bool allFound = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(image.name()));
            const QImage picture = resource.typeId() == QMetaType::QPixmap ? resource.value<QPixmap>().toImage()
                                                                           : resource.value<QImage>();
            if (picture.isNull()) {
                std::fprintf(stderr, "HelpPdf: no picture %s\n", qPrintable(image.name()));
                allFound = false;
                continue;
            }
            // A screen's pixel at its usual size (96 to the inch), the page permitting. The size is
            // given at 96 dots to the inch: the layout scales it to the PDF's resolution.
            const qreal scale = doc.documentLayout()->paintDevice()->logicalDpiX() / 96.0;
            const qreal width = std::min(qreal(picture.width()), pageWidth / scale);
            image.setWidth(width);
            image.setHeight(width * picture.height() / picture.width());
            QTextCursor c(&doc);
            c.setPosition(fragment.position());
            c.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(image);
        }
    }
    return allFound;
}

bool holdsPicture(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            return true;
    return false;
}

// Starts the block or the table on a new page.
void breakBefore(QTextBlock block)
{
    QTextBlockFormat f = block.blockFormat();
    f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(f);
}

void breakBefore(QTextTable* table)
{
    QTextTableFormat f = table->format();
    f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    table->setFormat(f);
}

// One step of keeping things together: the first table or picture that fits on a page but crosses
// a page's end, or the first heading whose next line is on the next page, moves to the next page
// (a table or picture with the heading just before it). False when nothing had to move.
bool keepOneTogether(QTextDocument& doc, qreal pageHeight)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    layOut(doc);
    QTextBlock heading;
    for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            const QRectF r = layout->frameBoundingRect(table);
            const bool apart = heading.isValid()
                && pageOf(layout->blockBoundingRect(heading).top(), pageHeight) != pageOf(r.top(), pageHeight);
            if (apart || (r.height() <= pageHeight && pageOf(r.top(), pageHeight) != pageOf(r.bottom() - 4, pageHeight))) {
                if (heading.isValid() && !breaksBefore(heading.blockFormat()))
                    breakBefore(heading);
                else if (!breaksBefore(table->format()))
                    breakBefore(table);
                else
                    continue;
                return true;
            }
            heading = QTextBlock();
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QRectF r = layout->blockBoundingRect(block);
        if (holdsPicture(block) && r.height() <= pageHeight && !breaksBefore(block.blockFormat())
            && pageOf(r.top(), pageHeight) != pageOf(r.bottom() - 4, pageHeight)) {
            breakBefore(heading.isValid() && !breaksBefore(heading.blockFormat()) ? heading : block);
            return true;
        }
        if (heading.isValid()) {
            const QRectF h = layout->blockBoundingRect(heading);
            const QRectF next = layout->blockBoundingRect(block);
            if (pageOf(h.top(), pageHeight) != pageOf(next.bottom() - 4, pageHeight) && !breaksBefore(heading.blockFormat())) {
                breakBefore(heading);
                return true;
            }
        }
        heading = block.blockFormat().headingLevel() > 0 ? block : QTextBlock();
    }
    return false;
}

// Tables span the page's width, with thin single rules.
void shapeTables(QTextDocument& doc)
{
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat f = table->format();
        f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        f.setBorderCollapse(true);
        f.setBorder(1);
        f.setBorderBrush(QColor(0x99, 0x99, 0x99));
        f.setCellPadding(4);
        f.setCellSpacing(0);
        f.setHeaderRowCount(1);
        table->setFormat(f);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: HelpPdf <source.md> <target.pdf>\n");
        return 2;
    }
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    QFile source(sourcePath);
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
    // Laid out for the PDF itself, in its pixels; the page's foot holds the page number.
    doc.documentLayout()->setPaintDevice(&pdf);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; } td, th { padding: 3px; }"));
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(sourcePath).absoluteFilePath()));
    doc.setMarkdown(markdown);

    const QRectF paper = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const qreal foot = pdf.resolution() * 10 / 25.4;
    const QSizeF body(paper.width(), paper.height() - foot);
    doc.setPageSize(body);
    shapeTables(doc);
    if (!fitPictures(doc, body.width()))
        return 1;
    for (int step = 0; step < 100 && keepOneTogether(doc, body.height()); ++step) {
    }
    layOut(doc);

    QPainter painter(&pdf);
    painter.setFont(font);
    const int pages = doc.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            pdf.newPage();
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.drawText(QRectF(0, body.height(), body.width(), foot), Qt::AlignRight | Qt::AlignBottom,
                         QString::number(page + 1));
    }
    if (!painter.end() || !QFile::exists(target)) {
        std::fprintf(stderr, "HelpPdf: %s was not written\n", argv[2]);
        return 1;
    }
    return 0;
}
