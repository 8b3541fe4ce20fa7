/*
 * Turns an image into JPEG data in memory with libjpeg, then writes that data as a file.
 * encodeJpeg converts the image to packed RGB and feeds it row by row to a compressor that writes
 * into a buffer libjpeg grows itself. Any libjpeg error jumps back to one cleanup branch, which
 * frees the compressor and the buffer and returns empty data. saveJpeg checks the folder first,
 * then encodes, then hands the bytes to WriteWhole.
 */
#include "framework/Jpeg.h"

#include "framework/FileCodes.h"
#include "framework/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace fw {

namespace {

// The libjpeg error manager comes first, so the pointer libjpeg keeps to it can be cast back to
// the whole struct to reach the jump buffer.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Replaces libjpeg's default exit on a fatal error: control returns to the setjmp in encodeJpeg
// instead of ending the process.
[[noreturn]] void onError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings and messages are dropped rather than printed.
void quiet(j_common_ptr) {}

} // namespace

QByteArray encodeJpeg(const QImage& image, int quality)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    // RGB888 stores three bytes per pixel in R, G, B order, which matches input_components 3 and
    // JCS_RGB, so each scan line is passed to libjpeg as it is.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = quiet;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    // setjmp answers 0 when first called and nonzero when onError jumps back; the jump can come
    // from any libjpeg call below.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // Set after jpeg_set_defaults, which would otherwise reset the quality; TRUE keeps the
    // quantization values within baseline limits.
    jpeg_set_quality(&cinfo, quality, TRUE);
    // One sample of each colour component per pixel (4:4:4).
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The data is copied out before the compressor is destroyed and the buffer freed.
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

int saveJpeg(const QImage& image, const QString& path, int quality)
{
    if (!QFileInfo(path).absoluteDir().exists())
        return FileCode::DestDoesNotExist;
    const QByteArray data = encodeJpeg(image, quality);
    // An empty result is reported as this code, whether the image was empty or the encoder failed.
    if (data.isEmpty())
        return FileCode::NotEnoughMemory;
    return WriteWhole(path, data);
}

} // namespace fw
