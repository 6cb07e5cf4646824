#include "document/ProjectFileWriter.h"

#include "document/CaptionLines.h"
#include "document/ColorNames.h"
#include "document/ProjectFileText.h"

namespace {

// Only LF ends a line on reading; a lone CR stays inside its line.
bool hasLineBreak(const QString& s)
{
    return s.contains(u'\n');
}

QString oneLine(const QString& s)
{
    if (!hasLineBreak(s))
        return s;
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(u'\n', u' ');
    return t;
}

QString boolLine(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

void writeState(QStringList& out, const TTazuPanel& p, int position, int state)
{
    out << QStringLiteral("-------BUTTON %1, STATE %2----------").arg(position).arg(state);
    if (state == 1)
        out << oneLine(p.itemName());
    out << QString::number(p.Width()) << QString::number(p.Height()) << QString::number(p.Left())
        << QString::number(p.Top());
    out << colorToString(p.bkColor()) << colorToString(p.fadeColor()) << colorToString(p.borderColor());
    out << QString::number(p.borderWidth()) << QString::number(p.borderStyle())
        << QString::number(p.borderShading());
    out << boolLine(p.raised()) << boolLine(p.fade()) << boolLine(p.fontShadow());
    out << QString::number(p.fontName()) << QString::number(p.fontSize()) << QString::number(p.fontStyle());
    out << colorToString(p.fontColor()) << colorToString(p.fontShadowColor());
    out << QString::number(p.fontAlignment());
    out << oneLine(p.hintText());
    out << QString::number(p.hintFont()) << QString::number(p.hintSize()) << QString::number(p.hintStyle());
    out << colorToString(p.hintBkClr()) << colorToString(p.hintBdrClr()) << colorToString(p.hintTextClr());
    out << oneLine(p.status());
    out << QString::number(p.itemLink());
    out << oneLine(p.imageName()) << oneLine(p.imagePath());
    out << QString::number(p.imageStyle()) << QString::number(p.imageX()) << QString::number(p.imageY());
    out << oneLine(p.soundName()) << oneLine(p.soundPath());
    out << oneLine(p.link()) << oneLine(p.frame());
    const QStringList caption = captionLines(p.Caption());
    out << QString::number(caption.size());
    out << caption;
    out << colorToString(p.highlightColor());
    out << boolLine(p.showHighlight()) << boolLine(p.transparentBk());
    for (int i = 0; i < 6; ++i)
        out << QString();
}

} // namespace

QString escapeAltHtml(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            out += QLatin1String("\\\\");
        } else if (c == u'\n' || (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) {
            if (c == u'\r')
                ++i;
            out += QLatin1String("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapeAltHtml(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\' && i + 1 < line.size()) {
            if (line[i + 1] == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
            if (line[i + 1] == u'n') {
                out += QLatin1String("\r\n");
                ++i;
                continue;
            }
        }
        out += line[i];
    }
    return out;
}

QStringList projectFileLines(const TTazuForm& form)
{
    QStringList out;
    const int count = form.buttonCount();
    out.reserve(33 + count * 3 * 56);
    out << QLatin1String(ProjectFileFirstLine) << QLatin1String(ProjectVersion45Line)
        << QLatin1String(ProjectFileThirdLine);
    out << QString::number(count) << QString::number(form.ClientWidth())
        << QString::number(form.ClientHeight());
    out << QString::number(form.borderWidth()) << QString::number(form.bdrStyle())
        << QString::number(form.borderShading());
    out << oneLine(form.imageName()) << oneLine(form.imagePath());
    out << QString::number(form.imageX()) << QString::number(form.imageY())
        << QString::number(form.imageStyle());
    const bool escaped = hasLineBreak(form.altHTML());
    out << (escaped ? escapeAltHtml(form.altHTML()) : form.altHTML());
    out << oneLine(form.loadText());
    out << colorToString(form.fadeColor()) << colorToString(form.borderColor())
        << colorToString(form.bkColor()) << colorToString(form.loadBkColor())
        << colorToString(form.loadFontColor());
    out << boolLine(form.raised()) << boolLine(form.fade());
    out << (escaped ? QLatin1String(AltHtmlEscapedMarker) : QString());
    for (int i = 1; i < 10; ++i)
        out << QString();
    for (int position = 0; position < count; ++position) {
        const int slot = form.slotAt(position);
        for (int state = 1; state <= 3; ++state)
            if (const TTazuPanel* p = form.panel(state, slot))
                writeState(out, *p, position, state);
    }
    return out;
}

QByteArray projectFileBytes(const TTazuForm& form)
{
    return encodeProjectText(joinProjectLines(projectFileLines(form)));
}
