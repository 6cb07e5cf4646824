#include "render/JpegDecoder.h"

#include "render/ExifOrientation.h"
#include "render/ImageLimits.h"

#include <QColorSpace>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

namespace {

// A progressive file can carry thousands of tiny scans, each a pass over the whole image; the
// picture shows the scans up to this one.
constexpr int MaxScans = 500;
// The whole-image coefficient buffer of a progressive file is the decoder's one large need: a
// 16-megapixel file with three full-size components takes 96 MB. A file that needs more (four
// full-size components) shows nothing.
constexpr long MaxDecoderMemory = 100L * 1024 * 1024;

// Everything the decoder touches lives in this plain struct (calloc'd), so leaving a frame by
// longjmp skips no destructor.
struct TJpegJob {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errorManager;
    jpeg_source_mgr source;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
    bool created;
    int corruptWarnings;
    int orientation;
    bool cmyk;
    JOCTET* icc;
    unsigned iccSize;
    // The picture's pixels after orientation: width x height, `stride` bytes a row.
    unsigned char* bits;
    long stride;
    int width;
    int height;
    // One decoded row, when rows cannot be decoded straight into the picture.
    unsigned char* row;
    int rowsDone;
    bool scanLimitReached;
};

TJpegJob& jobOf(j_common_ptr cinfo)
{
    return *static_cast<TJpegJob*>(cinfo->client_data);
}

// libjpeg's own error_exit ends the process; this one leaves through the job's jump buffer.
[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    TJpegJob& job = jobOf(cinfo);
    (*cinfo->err->format_message)(cinfo, job.message);
    std::longjmp(job.escape, 1);
}

// Warnings (junk before a marker, an unknown JFIF revision, damaged entropy data) do not stop
// the decoder, as they do not stop a browser's; damaged data in a progressive file ends the
// reading of further scans.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    jpeg_error_mgr* err = cinfo->err;
    ++err->num_warnings;
    const int code = err->msg_code;
    if (code > 0 && code <= err->last_jpeg_message && err->jpeg_message_table[code] &&
        std::strncmp(err->jpeg_message_table[code], "Corrupt JPEG", 12) == 0)
        ++jobOf(cinfo).corruptWarnings;
}

// The whole file is in memory. At its end the source suspends instead of inventing an end
// marker, so the decoder keeps the rows it finished and leaves the rest undrawn.
void initSource(j_decompress_ptr) {}
boolean fillInput(j_decompress_ptr)
{
    return FALSE;
}
void skipInput(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* src = cinfo->src;
    const size_t n = count <= 0 ? 0 : std::min(size_t(count), src->bytes_in_buffer);
    src->next_input_byte += n;
    src->bytes_in_buffer -= n;
}
void termSource(j_decompress_ptr) {}

// Reads the header and chooses the output. False with `message` set when the file cannot be
// shown at all.
bool readHeader(TJpegJob& job, const unsigned char* data, size_t size)
{
    job.cinfo.err = jpeg_std_error(&job.errorManager);
    job.errorManager.error_exit = errorExit;
    job.errorManager.emit_message = emitMessage;
    job.cinfo.client_data = &job;
    if (setjmp(job.escape))
        return false;
    jpeg_create_decompress(&job.cinfo);
    job.created = true;
    job.cinfo.mem->max_memory_to_use = MaxDecoderMemory;
    job.source.next_input_byte = data;
    job.source.bytes_in_buffer = size;
    job.source.init_source = initSource;
    job.source.fill_input_buffer = fillInput;
    job.source.skip_input_data = skipInput;
    job.source.resync_to_restart = jpeg_resync_to_restart;
    job.source.term_source = termSource;
    job.cinfo.src = &job.source;
    jpeg_save_markers(&job.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&job.cinfo, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&job.cinfo, TRUE) != JPEG_HEADER_OK) {
        std::snprintf(job.message, sizeof job.message, "the file ends before its header is complete");
        return false;
    }
    job.orientation = 1;
    for (jpeg_saved_marker_ptr m = job.cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && std::memcmp(m->data, "Exif", std::min(4u, m->data_length)) == 0) {
            job.orientation = exifOrientation(m->data, m->data_length);
            break;
        }
    switch (job.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_RGB:
    case JCS_YCbCr:
        job.cinfo.out_color_space = JCS_EXT_BGRA;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        // libjpeg turns YCCK into CMYK but neither into RGB; the rows are converted here.
        job.cinfo.out_color_space = JCS_CMYK;
        job.cmyk = true;
        break;
    default:
        std::snprintf(job.message, sizeof job.message,
                      "the colour space of the file (%d components) is not supported",
                      job.cinfo.num_components);
        return false;
    }
    if (!jpeg_read_icc_profile(&job.cinfo, &job.icc, &job.iccSize))
        job.icc = nullptr;
    job.cinfo.buffered_image = jpeg_has_multiple_scans(&job.cinfo);
    jpeg_calc_output_dimensions(&job.cinfo);
    const bool turned = job.orientation >= 5;
    job.width = int(turned ? job.cinfo.output_height : job.cinfo.output_width);
    job.height = int(turned ? job.cinfo.output_width : job.cinfo.output_height);
    return true;
}

// Copies decoded row `y` into the picture, converting CMYK and applying the orientation.
void placeRow(TJpegJob& job, int y)
{
    const int w = int(job.cinfo.output_width);
    const int h = int(job.cinfo.output_height);
    quint32* const pixels = reinterpret_cast<quint32*>(job.row);
    if (job.cmyk) {
        // Stored inverted, as Adobe's programs write it (and as browsers read every CMYK file):
        // red = C * K / 255, and so on.
        const unsigned char* s = job.row;
        for (int x = 0; x < w; ++x, s += 4) {
            const unsigned k = s[3];
            pixels[x] = 0xFF000000u | (s[0] * k / 255) << 16 | (s[1] * k / 255) << 8 | (s[2] * k / 255);
        }
    }
    auto at = [&job](int x, int yy) -> quint32& {
        return reinterpret_cast<quint32*>(job.bits + long(yy) * job.stride)[x];
    };
    switch (job.orientation) {
    case 1:
        std::memcpy(job.bits + long(y) * job.stride, pixels, size_t(w) * 4);
        break;
    case 2:
        for (int x = 0; x < w; ++x)
            at(w - 1 - x, y) = pixels[x];
        break;
    case 3:
        for (int x = 0; x < w; ++x)
            at(w - 1 - x, h - 1 - y) = pixels[x];
        break;
    case 4:
        std::memcpy(job.bits + long(h - 1 - y) * job.stride, pixels, size_t(w) * 4);
        break;
    case 5:
        for (int x = 0; x < w; ++x)
            at(y, x) = pixels[x];
        break;
    case 6:
        for (int x = 0; x < w; ++x)
            at(h - 1 - y, x) = pixels[x];
        break;
    case 7:
        for (int x = 0; x < w; ++x)
            at(h - 1 - y, w - 1 - x) = pixels[x];
        break;
    default:
        for (int x = 0; x < w; ++x)
            at(y, w - 1 - x) = pixels[x];
        break;
    }
}

// Decodes rows of the current output pass until the pass ends (true) or the data does (false).
bool outputRows(TJpegJob& job)
{
    jpeg_decompress_struct& cinfo = job.cinfo;
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        JSAMPROW target = job.row ? job.row : job.bits + long(y) * job.stride;
        if (jpeg_read_scanlines(&cinfo, &target, 1) != 1)
            return false;
        if (job.row)
            placeRow(job, y);
        job.rowsDone = std::max(job.rowsDone, y + 1);
    }
    return true;
}

// Takes in the data that is there; before the first picture is drawn, damaged data ends the
// reading, so the picture shows the scans before the damage.
int consumeInput(TJpegJob& job, bool stopAtDamage)
{
    int status = 0;
    do {
        if (stopAtDamage && job.corruptWarnings)
            break;
        if (job.cinfo.input_scan_number > MaxScans) {
            job.scanLimitReached = true;
            break;
        }
        status = jpeg_consume_input(&job.cinfo);
    } while (status != JPEG_SUSPENDED && status != JPEG_REACHED_EOI);
    return status;
}

// Decodes into the picture as far as the data allows. A progressive file is taken in as far as
// it goes, then drawn from its last complete scan, as browsers draw a file that is all there.
// An error ends the decoding; the rows drawn before it stay.
void decodeRows(TJpegJob& job)
{
    if (setjmp(job.escape))
        return;
    if (!jpeg_start_decompress(&job.cinfo))
        return;
    if (!job.cinfo.buffered_image) {
        if (outputRows(job))
            jpeg_finish_decompress(&job.cinfo);
        return;
    }
    int status = consumeInput(job, true);
    int scan = job.cinfo.input_scan_number;
    if (scan > 1 && status != JPEG_REACHED_EOI)
        --scan;
    for (int pass = 0; pass < 4; ++pass) {
        if (!jpeg_start_output(&job.cinfo, scan) || !outputRows(job) || !jpeg_finish_output(&job.cinfo))
            return;
        if (job.scanLimitReached ||
            (jpeg_input_complete(&job.cinfo) && job.cinfo.input_scan_number == job.cinfo.output_scan_number))
            break;
        // Scans that arrived after the one just drawn: take them all in, then draw the last.
        status = consumeInput(job, false);
        scan = job.cinfo.input_scan_number;
    }
    jpeg_finish_decompress(&job.cinfo);
}

// Rows the decoder never reached are transparent.
void clearUndecoded(QImage& image, const TJpegJob& job)
{
    if (job.orientation == 1) {
        for (int y = job.rowsDone; y < image.height(); ++y)
            std::memset(image.scanLine(y), 0, size_t(image.bytesPerLine()));
    }
}

void convertToSrgb(QImage& image, const TJpegJob& job)
{
    // A CMYK profile cannot describe the RGB rows made here.
    if (!job.icc || job.cmyk)
        return;
    const QColorSpace space = QColorSpace::fromIccProfile(
        QByteArray::fromRawData(reinterpret_cast<const char*>(job.icc), qsizetype(job.iccSize)));
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb))
        return;
    image.setColorSpace(space);
    image.convertToColorSpace(QColorSpace::SRgb);
}

} // namespace

bool decodeJpeg(const QByteArray& data, QImage& picture, QString& error)
{
    picture = QImage();
    if (data.isEmpty()) {
        error = QStringLiteral("the file is empty");
        return false;
    }
    auto* job = static_cast<TJpegJob*>(std::calloc(1, sizeof(TJpegJob)));
    if (!job) {
        error = QStringLiteral("not enough memory");
        return false;
    }
    if (!readHeader(*job, reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()))) {
        error = QString::fromLocal8Bit(job->message);
    } else if (const QString tooLarge = imageSizeError(job->width, job->height); !tooLarge.isEmpty()) {
        error = tooLarge;
    } else {
        QImage image(job->width, job->height, QImage::Format_ARGB32);
        const bool direct = job->orientation == 1 && !job->cmyk;
        if (!direct)
            job->row = static_cast<unsigned char*>(std::malloc(size_t(job->cinfo.output_width) * 4));
        if (image.isNull() || (!direct && !job->row)) {
            error = QStringLiteral("not enough memory for a picture of %1 x %2 pixels")
                        .arg(job->width)
                        .arg(job->height);
        } else {
            if (!direct)
                image.fill(0);
            job->bits = image.bits();
            job->stride = long(image.bytesPerLine());
            decodeRows(*job);
            if (job->rowsDone == int(job->cinfo.output_height)) {
                image.reinterpretAsFormat(QImage::Format_RGB32);
            } else {
                clearUndecoded(image, *job);
            }
            convertToSrgb(image, *job);
            picture = image;
        }
        std::free(job->row);
    }
    if (job->created)
        jpeg_destroy_decompress(&job->cinfo);
    std::free(job->icc);
    std::free(job);
    return !picture.isNull();
}
