#include "framework/HTMLViewer.h"

#include "framework/Guard.h"
#include "framework/PageBounds.h"

#include <QStringDecoder>
#include <QTextDocument>

namespace fw {

namespace {

// A document that loads no resource: no picture, style sheet or other file that a page names,
// whatever its scheme (a document of its own reads local files, "file:///dev/zero" too).
class ClosedDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

} // namespace

HTMLViewer::HTMLViewer(QWidget* parent, const QString& name)
    : QTextBrowser(parent)
{
    setObjectName(name);
    setDocument(new ClosedDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

void HTMLViewer::LoadPage(const QString& html, const QString& location)
{
    // Qt's layout lays out nothing while the document's page size is null: the page is read and
    // bounded first, then laid out once, at the viewer's width, from its start.
    QTextDocument* const page = document();
    const QSizeF size = page->pageSize();
    page->setPageSize(QSizeF(0, 0));
    ReadPage(*page, html);
    page->setPageSize(size);
    moveCursor(QTextCursor::Start);
    if (DocumentProgressChanged)
        guard([&] { DocumentProgressChanged(location, 100); });
}

QString HTMLViewer::DecodePage(const QByteArray& bytes)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

QVariant HTMLViewer::loadResource(int, const QUrl&) { return QVariant(); }

} // namespace fw
