// JPEG files written with libjpeg: full colour resolution (no chroma subsampling), so that a
// one-pixel colour detail survives, at the quality asked for.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

namespace fw {

// The image as JPEG data; empty when the image is empty or the encoder fails.
QByteArray encodeJpeg(const QImage& image, int quality);

// Writes the image as a JPEG file, whole or not at all (WholeFile.h). Returns the file error code
// (FileCodes.h): 0 none, 100 the folder does not exist, 103 the picture could not be encoded.
int saveJpeg(const QImage& image, const QString& path, int quality);

} // namespace fw
