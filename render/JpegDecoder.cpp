#include "render/JpegDecoder.h"

#include "render/ImageLimits.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

namespace {

// A progressive file can carry thousands of tiny scans, each a pass over the whole image.
constexpr int MaxScans = 200;
constexpr long MaxDecoderMemory = 512L * 1024 * 1024;

struct TJpegJob {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errorManager;
    jpeg_progress_mgr progress;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
    unsigned char* pixels;
    int width;
    int height;
};

// libjpeg's own error_exit ends the process; this one leaves the decoder through the job's
// jump buffer, taking libjpeg's message along.
[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    TJpegJob* job = reinterpret_cast<TJpegJob*>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, job->message);
    std::longjmp(job->escape, 1);
}

// Warnings mean corrupt or truncated data; the preview refuses such files instead of showing
// a half-grey picture.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        errorExit(cinfo);
}

void limitScans(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor) {
        auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
        if (d->input_scan_number > MaxScans) {
            TJpegJob* job = reinterpret_cast<TJpegJob*>(cinfo->client_data);
            std::snprintf(job->message, sizeof job->message, "too many scans (more than %d)", MaxScans);
            std::longjmp(job->escape, 1);
        }
    }
}

// Plain C-style on purpose: no object with a destructor lives in this frame, so leaving it by
// longjmp skips nothing. On success `job.pixels` holds width x height BGRA pixels from malloc.
bool runDecoder(TJpegJob& job, const unsigned char* data, unsigned long size)
{
    job.pixels = nullptr;
    job.message[0] = '\0';
    job.cinfo.err = jpeg_std_error(&job.errorManager);
    job.errorManager.error_exit = errorExit;
    job.errorManager.emit_message = emitMessage;
    job.cinfo.client_data = &job;
    if (setjmp(job.escape)) {
        jpeg_destroy_decompress(&job.cinfo);
        std::free(job.pixels);
        job.pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&job.cinfo);
    job.cinfo.mem->max_memory_to_use = MaxDecoderMemory;
    job.progress.progress_monitor = limitScans;
    job.cinfo.progress = &job.progress;
    jpeg_mem_src(&job.cinfo, data, size);
    jpeg_read_header(&job.cinfo, TRUE);
    if (!imageSizeAllowed(job.cinfo.image_width, job.cinfo.image_height)) {
        std::snprintf(job.message, sizeof job.message, "the picture is too large (%u x %u pixels)",
                      job.cinfo.image_width, job.cinfo.image_height);
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    job.cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&job.cinfo);
    job.width = int(job.cinfo.output_width);
    job.height = int(job.cinfo.output_height);
    const size_t stride = size_t(job.width) * 4;
    job.pixels = static_cast<unsigned char*>(std::malloc(stride * size_t(job.height)));
    if (!job.pixels) {
        std::snprintf(job.message, sizeof job.message, "not enough memory for the picture");
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        JSAMPROW row = job.pixels + stride * job.cinfo.output_scanline;
        jpeg_read_scanlines(&job.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&job.cinfo);
    jpeg_destroy_decompress(&job.cinfo);
    return true;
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
    const bool ok = runDecoder(*job, reinterpret_cast<const unsigned char*>(data.constData()),
                               static_cast<unsigned long>(data.size()));
    if (ok) {
        QImage image(job->width, job->height, QImage::Format_RGB32);
        if (image.isNull()) {
            error = QStringLiteral("not enough memory for the picture");
        } else {
            const size_t stride = size_t(job->width) * 4;
            for (int y = 0; y < job->height; ++y)
                std::memcpy(image.scanLine(y), job->pixels + stride * size_t(y), stride);
            picture = image;
        }
        std::free(job->pixels);
    } else {
        error = QString::fromLocal8Bit(job->message);
    }
    std::free(job);
    return !picture.isNull();
}
