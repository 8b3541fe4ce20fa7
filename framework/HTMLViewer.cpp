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
    setHtml(BoundedPage(html));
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
