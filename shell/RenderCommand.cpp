/*
 * Runs the render command line. It parses an output file, an optional project file, and --state
 * and --scale options in any order. It then loads the design as the other commands do, renders it
 * with RenderDocument and writes a PNG. The exit status is 2 for usage errors, 1 for a load,
 * render or write failure and 0 for success.
 */
#include "shell/Commands.h"

#include "platform/FileOps.h"
#include "render/RenderDocument.h"
#include "render/ScaledPicture.h"
#include "shell/ProjectCommands.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdio>

namespace {

// Returns 2 so that each caller can return the result directly as its exit status.
int usageError(const char* message)
{
    std::fprintf(stderr, "quellmark: %s\n", message);
    std::fprintf(stderr, "usage: quellmark --render OUT.png [--state N] [--scale N] [PROJECT]\n");
    return 2;
}

} // namespace

int runRenderCommand(const QStringList& args)
{
    QString output;
    QString project;
    int state = 1;
    int scale = 1;
    // The first plain argument is the output and the second is the project; a third is rejected.
    // For example, "out.png --scale 2 a.qmk" gives output out.png, scale 2 and project a.qmk.
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--state")) {
            if (i + 1 >= args.size())
                return usageError("--state needs a number");
            bool ok = false;
            // The pre-increment consumes the value, so it is not also taken as a plain argument.
            state = args.at(++i).toInt(&ok);
            // toInt fails on non-numbers, so "--state two" and "--state 0" both end here.
            if (!ok || state < 1 || state > 3)
                return usageError("the state is 1 (On Load), 2 (On MouseOver) or 3 (On Click)");
        } else if (arg == QLatin1String("--scale")) {
            if (i + 1 >= args.size())
                return usageError("--scale needs a number");
            bool ok = false;
            scale = args.at(++i).toInt(&ok);
            if (!ok || scale < 1 || scale > MaxPictureScale)
                return usageError("the scale is 1 to 4 device pixels per pixel");
        } else if (output.isEmpty()) {
            output = arg;
        } else if (project.isEmpty()) {
            project = arg;
        } else {
            return usageError("--render takes one output file and at most one project file");
        }
    }
    if (output.isEmpty())
        return usageError("--render needs an output file");

    QString error;
    QStringList notes;
    // The project name is empty when only an output was given.
    const std::unique_ptr<TTazuForm> form = commandLineDocument(project, error, notes);
    for (const QString& note : std::as_const(notes))
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(note));
    if (!form) {
        std::fprintf(stderr, "quellmark: %s\n", qPrintable(error));
        return 1;
    }
    const QImage picture = RenderDocument(*form, state, scale);
    // RenderDocument returns a null image when the applet area is empty.
    if (picture.isNull()) {
        std::fprintf(stderr, "quellmark: the applet area is empty; nothing to write\n");
        return 1;
    }
    // Encoded in memory and written in one go: a disk that fills up leaves no picture cut short.
    QBuffer encoded;
    // With no byte array given, the buffer writes into its own internal one, and data() returns it
    // afterwards.
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "png");
    QString failure;
    // An encoder failure reports the writer's message. Otherwise writeFileAtomically returns an
    // empty string on success, or the reason it failed.
    if (!writer.write(picture))
        failure = writer.errorString();
    else
        failure = writeFileAtomically(output, encoded.data());
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "quellmark: cannot write \"%s\": %s\n", qPrintable(output), qPrintable(failure));
        return 1;
    }
    return 0;
}
