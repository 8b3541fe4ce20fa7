// Plain TIFF pictures read without Qt's TIFF plug-in, which brings libtiff and its codecs (about a
// megabyte once loaded) into the process for a 32 x 32 cursor.
#pragma once
#include <QByteArray>
#include <QImage>

namespace fw {

// The first image of a TIFF file that is stored plainly: no compression, 8 bits per sample, the
// samples of a pixel together, rows from the top left; grey (black is zero), RGB, or RGB with an
// alpha sample. A null image for any other TIFF file (Qt's plug-in reads those) and for a file
// that is not TIFF or is cut short.
QImage readPlainTiff(const QByteArray& data);

} // namespace fw
