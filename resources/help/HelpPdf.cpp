// Turns a help document written in Markdown into a PDF file: A4 pages with margins, page numbers
// at the foot, the document's first heading as the PDF's title, and the pictures it names (paths
// relative to the document) fitted to the page's width. A table that fits on a page is never split
// between pages (nor is a heading parted from what follows it); a paragraph, list item or heading
// that reaches past a page's end is broken between its lines there, or moves whole to the next page
// when that would leave a line alone on either page, so that every line is drawn on one page only.
// Run at build time:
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
#include <QTextLayout>
#include <QTextList>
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

// The number of the block's first line that is laid out on a later page than its first line; 0
// when the block stands on one page.
int firstLineOnTheNextPage(const QTextBlock& block, qreal pageHeight)
{
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() < 2)
        return 0;
    const qreal top = layout->position().y();
    const int firstPage = pageOf(top + layout->lineAt(0).y(), pageHeight);
    for (int i = 1; i < layout->lineCount(); ++i)
        if (pageOf(top + layout->lineAt(i).y(), pageHeight) != firstPage)
            return i;
    return 0;
}

// Breaks the block before its line `line`: the lines from there on become a block of their own that
// starts the next page, in the same place across the page (a list item's continuation takes no
// marker of its own and stands under the item's text).
void breakBetweenLines(QTextBlock block, int line)
{
    const QTextLine at = block.layout()->lineAt(line);
    QTextCursor c(block);
    c.setPosition(block.position() + at.textStart());
    c.insertBlock();
    const QTextBlock rest = c.block();
    // Out of the list, the list's indent becomes the block's own.
    if (QTextList* list = rest.textList())
        list->remove(rest);
    QTextBlockFormat f = rest.blockFormat();
    f.setTopMargin(0);
    f.setTextIndent(0);
    f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    c.setBlockFormat(f);
}

// One step of keeping things together: the first table or picture that fits on a page but crosses
// a page's end, or the first heading whose next line is on the next page, moves to the next page
// (a table or picture with the heading just before it); the first text block that reaches past a
// page's end is broken there, or moved whole (with the heading just before it) when a line of it
// would stand alone on either page. False when nothing had to move.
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
        // A text block whose lines reach past a page's end, or that starts on a page and has its
        // first line on the next (the layout moved the line, not the block).
        const QTextLayout* lines = block.layout();
        const int line = firstLineOnTheNextPage(block, pageHeight);
        if (line > 0
            || (lines->lineCount() > 0
                && pageOf(r.top(), pageHeight) != pageOf(lines->position().y() + lines->lineAt(0).y(), pageHeight))) {
            const QTextBlock moved = heading.isValid() ? heading : block;
            const bool alone = line < 2 || lines->lineCount() - line < 2;
            if (alone && r.height() <= pageHeight && !breaksBefore(moved.blockFormat())) {
                breakBefore(moved);
                return true;
            }
            if (line > 0) {
                breakBetweenLines(block, line);
                return true;
            }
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
        // What is drawn at all: every block that reaches into this rectangle, whole. A block of the
        // page before ends by this page's top, one of the next page may start a little above that
        // page's top (see pageOf): the rectangle stays clear of both, so that each block is drawn
        // on its own page only (what lay beyond the page would be cut off the picture, but its
        // text would stay in the file, a second time).
        context.clip = QRectF(0, view.top() + 2, view.width(), view.height() - 5);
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
