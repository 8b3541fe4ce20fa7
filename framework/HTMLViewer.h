// A viewer of web pages that come from outside and are not trusted. It shows the page's text and
// layout only: it runs no script, loads nothing (no picture, style sheet or frame, from the
// network or from a file) and follows no link. The page is given as its text, and laid out within
// the bounds of fw::ReadPage, so that no page, however nested, holds the program up for long.
#pragma once
#include <QTextBrowser>
#include <functional>

namespace fw {

class HTMLViewer : public QTextBrowser {
    Q_OBJECT
public:
    HTMLViewer(QWidget* parent, const QString& name);

    // Shows the page; `location` is where it came from (the progress handler receives it).
    void LoadPage(const QString& html, const QString& location);

    // Runs under the exception guard when the page is shown, with its location and 100 (percent).
    std::function<void(const QString& location, int percent)> DocumentProgressChanged;

    // The text of a saved page (its bytes) in the encoding that its bytes or its meta tag name,
    // else UTF-8.
    static QString DecodePage(const QByteArray& bytes);

protected:
    // Every resource that the page names is refused (the viewer's document refuses them too).
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace fw
