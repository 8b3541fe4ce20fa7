// JPEG files written with libjpeg: full colour resolution (no chroma subsampling), so that a
// one-pixel colour detail survives, at the quality asked for.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

namespace fw {

// The image as JPEG data; empty when the image is empty or the encoder fails.
QByteArray encodeJpeg(const QImage& image, int quality);

// Writes the image as a JPEG file. The data goes to a temporary file beside the target, which is
// renamed over it once complete: the file is written whole or not at all. Returns the file's error
// code: 0 none, 100 the folder does not exist, 102 access denied, 103 not enough memory, or else
// the system's error number of the failed call.
int saveJpeg(const QImage& image, const QString& path, int quality);

} // namespace fw
