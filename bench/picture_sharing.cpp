// Opening a design of 99 buttons whose three states all show one 4000 x 3000 JPEG (Resize),
// next to decoding that JPEG once with libjpeg into a QImage. Each side runs in a child process
// of its own, so its peak resident memory is its own; the figures and their ratios are printed
// with the targets: peak memory within 1.5 x the single decode plus 50 MB, time within 1.5 x.
#include "document/NewApplet.h"
#include "document/ProjectFile.h"
#include "render/ButtonPainter.h"
#include "render/ImageFiles.h"
#include "shell/ProjectCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <jpeglib.h>
}

// Passed to posix_spawn in runChild, so each child gets the parent's environment, including the
// QT_QPA_PLATFORM value main sets before the first spawn.
extern char** environ;

namespace {

// The size of the shared photo: 4000 x 3000 is 12 million pixels, 48 MB once decoded at four bytes
// a pixel.
constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;
constexpr int ButtonCount = 99;

// A photo-like picture: smooth shading with fine detail, so the file is as large as a camera's.
void writePhoto(const QString& path, int width = PhotoWidth, int height = PhotoHeight, int quality = 90,
                bool progressive = false)
{
    // libjpeg needs the error manager in place before jpeg_create_compress, and in_color_space
    // must be set before jpeg_set_defaults, which chooses its defaults from it.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE keeps the quantisation tables within baseline limits, which matters only at very low
    // qualities such as the 8 used below.
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // One RGB row, reused for every scanline: 3 bytes a pixel, so 12 000 bytes for the 4000-pixel
    // photo.
    std::vector<JSAMPLE> row(size_t(width) * 3);
    // A fixed seed, so every run writes the same file and the timings compare the same bytes.
    unsigned noise = 12345;
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // With a 32-bit unsigned, shifting by 27 keeps the top five bits, so n is 0 to 31: the
            // fine detail laid over the shading.
            const int n = int(noise >> 27);
            // Red rises one step every 16 columns and wraps with & 0xFF; at x = 320 and n = 5 it
            // is 20 + 5 = 25.
            row[size_t(x) * 3] = JSAMPLE((x / 16 + n) & 0xFF);
            row[size_t(x) * 3 + 1] = JSAMPLE((y / 12 + n) & 0xFF);
            row[size_t(x) * 3 + 2] = JSAMPLE(((x + y) / 28 + n) & 0xFF);
        }
        // jpeg_write_scanlines takes an array of row pointers; here it is handed one row per call.
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Finish flushes the last data into the file, so it must come before the destroy and before
    // fclose closes the stream.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

// Every state of every button points at the same photo file, which is what the picture sharing
// measured here depends on.
void writeDesign(const QString& project, const QString& photo)
{
    std::unique_ptr<TTazuForm> form = NewAppletDocument();
    form->SetClientSize(1000, 500);
    for (int i = 0; i < ButtonCount; ++i) {
        const int slot = form->CreateMenuItem();
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* panel = form->panel(s, slot);
            // Nine buttons a row, 105 px apart, rows 40 px apart: button 10 sits at (110, 45), and
            // the last of 11 rows ends at y = 435, inside the 1000 x 500 client.
            panel->SetBounds(5 + (i % 9) * 105, 5 + (i / 9) * 40, 95, 30);
            panel->SetimageName(QStringLiteral("photo.jpg"));
            panel->SetimagePath(photo);
            panel->SetimageStyle(5);
        }
    }
    const QString error = writeProjectFile(*form, project);
    // An empty string means the save worked; on failure the whole run stops, since nothing could
    // be measured.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
}

// The child's work; prints its wall time in milliseconds.
int openDesign(const char* project)
{
    // The time covers the load and painting all three states of every button, but not process
    // start-up.
    QElapsedTimer timer;
    timer.start();
    TLoadResult result = LoadProject(nullptr, QString::fromLocal8Bit(project));
    if (!result.form) {
        std::fprintf(stderr, "cannot open the design: %s\n", qPrintable(result.error));
        return 1;
    }
    TTazuForm& form = *result.form;
    // Positions run from 0 to buttonCount() - 1 and slotAt maps each to the slot that panel()
    // takes.
    for (int position = 0; position < form.buttonCount(); ++position)
        for (int s = 1; s <= 3; ++s)
            PaintButton(*form.panel(s, form.slotAt(position)), form);
    // The single stdout line the parent reads through the pipe and turns into milliseconds with
    // atof.
    std::printf("%lld\n", timer.elapsed());
    return 0;
}

// Our decoder on one file, as the program reads it.
int decodeOurs(const char* path)
{
    QElapsedTimer timer;
    timer.start();
    QImage picture;
    QString error;
    // The failing case is expected for the baseline run on a missing file; that run passes
    // mayFail, so only its memory is used.
    if (!decodeImageFile(QString::fromLocal8Bit(path), picture, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%lld\n", timer.elapsed());
    return 0;
}

// A GIF of a 4096 x 4096 screen holding one pixel: 35 bytes.
void writeHugeGif(const QString& path)
{
    const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 0x00, 0x10, 0x00, 0x10, 0x80, 0,
                                   0,   255, 0,   0,   0,   0,   255,  0x2C, 0,    0,    0,    0,
                                   1,   0,   1,   0,   0,   2,   2,    0x44, 0x01, 0,    0x3B};
    // If the file cannot be created nothing is written, and the later --ours child on it fails,
    // which ends the run in runChild.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The reference decode: the whole file read into memory, then libjpeg writes each row straight
// into the QImage's own scanline, so the pixels are held once.
int decodeOnce(const char* path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    // BGRA bytes match QImage::Format_RGB32's layout on a little-endian machine, so no conversion
    // pass follows.
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    QImage image(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::printf("%lld\n", timer.elapsed());
    // Exit status 1 on a null image makes runChild treat the run as failed.
    return image.isNull() ? 1 : 0;
}

// One child's result: milliseconds as the child printed them, peak resident memory from the
// kernel's accounting.
struct TRun {
    double milliseconds = 0;
    double peakMegabytes = 0;
};

// Runs this program again as a child doing `mode` on `argument`; its printed time and its peak
// resident memory.
TRun runChild(const char* self, const char* mode, const QString& argument, bool mayFail = false)
{
    const QByteArray arg = QFile::encodeName(argument);
    // posix_spawn takes a null-terminated array of non-const pointers, hence the casts; the
    // strings themselves are only read.
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(mode), const_cast<char*>(arg.constData()),
                    nullptr};
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout (fd 1) becomes the pipe's write end and the unused read end is closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    // /proc/self/exe respawns this same executable whatever argv[0] says; self only becomes the
    // child's argv[0].
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ) != 0)
        std::exit(1);
    // The parent closes its write end so that read returns 0 instead of blocking if the child
    // exits without printing.
    close(pipeFds[1]);
    char text[64] = {};
    // One read of at most 63 bytes, leaving a zero byte for atof; the child prints one short line.
    const ssize_t n = read(pipeFds[0], text, sizeof text - 1);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 returns the exit status and the child's rusage; ru_maxrss is in kilobytes on Linux, so
    // 524 288 becomes 512 MB.
    wait4(pid, &status, 0, &usage);
    if (!mayFail && (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        std::fprintf(stderr, "the %s child failed\n", mode);
        std::exit(1);
    }
    // If nothing was read the zeroed buffer gives 0 ms.
    return {std::atof(text), double(usage.ru_maxrss) / 1024.0};
}

// Keeps the smallest time and the smallest peak separately, so the two may come from different
// runs; runs = 1 is a single run.
TRun best(const char* self, const char* mode, const QString& argument, int runs, bool mayFail = false)
{
    TRun result = runChild(self, mode, argument, mayFail);
    for (int i = 1; i < runs; ++i) {
        const TRun r = runChild(self, mode, argument, mayFail);
        result.milliseconds = std::min(result.milliseconds, r.milliseconds);
        result.peakMegabytes = std::min(result.peakMegabytes, r.peakMegabytes);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // The children paint text and need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same binary is parent and child: three arguments with one of these flags pick the
    // child's work, anything else runs the parent.
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) {
        // The children paint or decode images and get a QGuiApplication; the parent only writes
        // files and spawns.
        QGuiApplication app(argc, argv);
        return openDesign(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "--ours") == 0) {
        QGuiApplication app(argc, argv);
        return decodeOurs(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "--decode") == 0) {
        QGuiApplication app(argc, argv);
        return decodeOnce(argv[2]);
    }
    QCoreApplication app(argc, argv);
    // The directory and its files are removed when main returns, after every child has exited.
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    const QString project = dir.filePath(QStringLiteral("photos.qmf"));
    writePhoto(photo);
    writeDesign(project, photo);
    const int runs = 3;
    const TRun single = best(argv[0], "--decode", photo, runs);
    const TRun open = best(argv[0], "--open", project, runs);
    // Example: a single decode peaking at 100 MB and taking 200 ms gives targets of 200 MB and 300
    // ms.
    const double memoryTarget = 1.5 * single.peakMegabytes + 50;
    const double timeTarget = 1.5 * single.milliseconds;
    std::printf("picture sharing: one %dx%d JPEG (%.1f MB file), %d buttons x 3 states, Resize; best of %d\n",
                PhotoWidth, PhotoHeight, double(QFile(photo).size()) / (1024.0 * 1024.0), ButtonCount, runs);
    std::printf("  %-34s %8.0f ms  %8.1f MB peak\n", "libjpeg, one decode into a QImage", single.milliseconds,
                single.peakMegabytes);
    std::printf("  %-34s %8.0f ms  %8.1f MB peak\n", "open the design, paint all states", open.milliseconds,
                open.peakMegabytes);
    std::printf("  time %.2f x (target <= 1.5 x: %s), memory %.1f MB (target <= %.1f MB: %s)\n",
                open.milliseconds / std::max(1.0, single.milliseconds),
                open.milliseconds <= timeTarget ? "met" : "missed", open.peakMegabytes, memoryTarget,
                open.peakMegabytes <= memoryTarget ? "met" : "missed");

    // The largest pictures a small file can declare, each decoded by the program's decoder: time
    // and peak memory beyond the 64 MB picture (targets: under 100 ms and 64 MB).
    std::printf("16-megapixel pictures from files under 1 MB, our decoder; best of %d\n", runs);
    // A run on a missing file gives the program's own peak without any picture, subtracted below.
    const TRun empty = best(argv[0], "--ours", QStringLiteral("/nonexistent.gif"), 1, true);
    struct TSmall {
        const char* what;
        QString path;
    } smalls[] = {{"4096x4096 JPEG, baseline", dir.filePath(QStringLiteral("baseline.jpg"))},
                  {"4096x4096 JPEG, progressive", dir.filePath(QStringLiteral("progressive.jpg"))},
                  {"4096x4096 GIF screen, one pixel", dir.filePath(QStringLiteral("screen.gif"))}};
    // Quality 8 keeps a 16-megapixel file small, which is the point of these cases.
    writePhoto(smalls[0].path, 4096, 4096, 8);
    writePhoto(smalls[1].path, 4096, 4096, 8, true);
    writeHugeGif(smalls[2].path);
    for (const TSmall& small : smalls) {
        const TRun r = best(argv[0], "--ours", small.path, runs);
        std::printf("  %-34s %6.2f MB file %6.0f ms  %6.1f MB beyond the picture and the program\n",
                    small.what, double(QFile(small.path).size()) / (1024.0 * 1024.0), r.milliseconds,
                    r.peakMegabytes - empty.peakMegabytes - 64.0);
    }
    return 0;
}
