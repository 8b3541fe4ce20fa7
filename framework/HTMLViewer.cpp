#include "framework/HTMLViewer.h"

#include "framework/Guard.h"

#include <QStringDecoder>

namespace fw {

HTMLViewer::HTMLViewer(QWidget* parent, const QString& name)
    : QTextBrowser(parent)
{
    setObjectName(name);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

void HTMLViewer::LoadPage(const QString& html, const QString& location)
{
    setHtml(html);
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
