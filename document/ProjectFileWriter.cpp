/*
 * Writes a document as project-file lines through LineSink, whose helpers turn numbers, colours,
 * flags and texts into single lines. Its subclasses collect those lines as a list, as Windows-1252
 * bytes, or as one CR LF text. writeProject emits the header lines, the button count, the applet
 * fields, the marker line and padding, then the three states of each button in position order.
 * projectFileBytes writes once as Windows-1252 and writes again as UTF-8 only when some character
 * did not fit.
 */
#include "document/ProjectFileWriter.h"

#include "document/CaptionLines.h"
#include "document/ColorNames.h"
#include "document/ProjectFileLayout.h"
#include "document/ProjectFileText.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace {

// Only LF ends a line on reading; a lone CR stays inside its line.
bool hasLineBreak(const QString& s)
{
    return s.contains(u'\n');
}

// A CR LF pair becomes one blank before lone LFs are replaced, so "a\r\nb" gives "a b" rather than
// two blanks. A lone CR stays.
QString oneLine(const QString& s)
{
    if (!hasLineBreak(s))
        return s;
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(u'\n', u' ');
    return t;
}

// Where the lines of a project file go: a list of lines, or one text with CR LF after each.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void line(QStringView text) = 0;
    virtual void line(QLatin1String text) = 0;

    void number(qint64 value)
    {
        char buffer[24];
        // A qint64 has at most 19 digits plus a sign, so 24 characters always suffice.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        line(QLatin1String(buffer, end - buffer));
    }
    void color(TColor value)
    {
        std::array<char, 9> buffer;
        line(colorText(value, buffer));
    }
    void boolean(bool value) { line(value ? QLatin1String("1") : QLatin1String("0")); }
    void text(const QString& value) { line(QStringView(oneLine(value))); }
    void empty(int count)
    {
        for (int i = 0; i < count; ++i)
            line(QLatin1String());
    }
};

class ListSink : public LineSink {
public:
    void line(QStringView text) override { lines << text.toString(); }
    void line(QLatin1String text) override { lines << QString(text); }
    QStringList lines;
};

// Windows-1252 bytes straight away; `fits` turns false at the first character that has none.
class Windows1252Sink : public LineSink {
public:
    void line(QStringView text) override
    {
        // Once `fits` is false the append is skipped for later lines, but their CR LF is still
        // added. projectFileBytes discards these bytes in that case.
        fits = fits && appendWindows1252(bytes, text);
        bytes += "\r\n";
    }
    void line(QLatin1String text) override
    {
        // Latin-1 lines are copied byte for byte, with no check and without touching `fits`.
        bytes.append(text.data(), text.size());
        bytes += "\r\n";
    }
    QByteArray bytes;
    bool fits = true;
};

class TextSink : public LineSink {
public:
    void line(QStringView text) override
    {
        result += text;
        result += QLatin1String("\r\n");
    }
    void line(QLatin1String text) override
    {
        result += text;
        result += QLatin1String("\r\n");
    }
    QString result;
};

template <typename Object, typename Property>
void writeValue(LineSink& out, const Object& o, Property property)
{
    const TPropertyValue v = o.value(property);
    // The property's kind picks the line format: colours, flags and integers all come from
    // `number`, and only Text uses `text`.
    switch (Object::kind(property)) {
    case TPropertyKind::Color:
        out.color(TColor(v.number));
        break;
    case TPropertyKind::Bool:
        out.boolean(v.number != 0);
        break;
    case TPropertyKind::Integer:
        out.number(v.number);
        break;
    case TPropertyKind::Text:
        out.text(v.text);
        break;
    }
}

void writeState(LineSink& out, const TTazuPanel& p, int position, int state)
{
    char header[64];
    const int size =
        std::snprintf(header, sizeof header, "-------BUTTON %d, STATE %d----------", position, state);
    out.line(QLatin1String(header, size));
    // Only state 1 carries the item name line, just before the fields.
    if (state == 1)
        out.text(p.itemName());
    for (TPanelProperty field : ProjectStateFields) {
        if (field != TPanelProperty::Caption) {
            writeValue(out, p, field);
            continue;
        }
        // The caption is the one field that spans several lines: a count, then that many lines. A
        // two-line caption writes "2" and both lines.
        const QStringList caption = captionLines(p.Caption());
        out.number(caption.size());
        for (const QString& l : caption)
            out.line(QStringView(l));
    }
    out.empty(ProjectStatePadding);
}

void writeProject(LineSink& out, const TTazuForm& form)
{
    const int count = form.buttonCount();
    out.line(QLatin1String(ProjectFileFirstLine));
    out.line(QLatin1String(ProjectVersion45Line));
    out.line(QLatin1String(ProjectFileThirdLine));
    out.number(count);
    // Only an LF triggers escaping, matching the reader, which ends lines at LF alone.
    const bool escaped = hasLineBreak(form.altHTML());
    for (TFormProperty field : ProjectAppletFields) {
        if (field == TFormProperty::altHTML)
            out.line(QStringView(escaped ? escapeAltHtml(form.altHTML()) : form.altHTML()));
        else
            writeValue(out, form, field);
    }
    // The marker, or an empty line, takes the place of the first padding line; that is why one
    // fewer empty line follows.
    out.line(escaped ? QLatin1String(AltHtmlEscapedMarker) : QLatin1String());
    out.empty(ProjectAppletPadding - 1);
    for (int position = 0; position < count; ++position) {
        // The file lists buttons by position; each position is mapped to its storage slot, and a
        // state with no panel writes no record.
        const int slot = form.slotAt(position);
        for (int state = 1; state <= 3; ++state)
            if (const TTazuPanel* p = form.panel(state, slot))
                writeState(out, *p, position, state);
    }
}

} // namespace

QString escapeAltHtml(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Backslashes are doubled first so the reader can tell a literal backslash-n in the HTML
        // ("\\n" in the file) from an escaped line break ("\n").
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
        // A trailing backslash, or one before any other character, falls through and is copied
        // unchanged.
        if (line[i] == u'\\' && i + 1 < line.size()) {
            if (line[i + 1] == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
            if (line[i + 1] == u'n') {
                // Every break comes back as CR LF, so HTML that used LF alone does not round-trip
                // byte for byte.
                out += QLatin1String("\r\n");
                ++i;
                continue;
            }
        }
        out += line[i];
    }
    return out;
}

QString buttonRecordsText(const TTazuForm& form, const QList<int>& buttons)
{
    TextSink out;
    out.line(QLatin1String(ButtonRecordsFirstLine));
    out.line(QLatin1String(ProjectVersion45Line));
    QList<int> present;
    // Unused slots are dropped, so the count and the record numbers (from 0) cover only the
    // buttons actually written.
    for (int slot : buttons)
        if (form.slotUsed(slot))
            present << slot;
    out.number(present.size());
    for (int i = 0; i < present.size(); ++i)
        for (int state = 1; state <= 3; ++state)
            writeState(out, *form.panel(state, present[i]), i, state);
    return out.result;
}

QStringList projectFileLines(const TTazuForm& form)
{
    ListSink out;
    // Only a capacity hint: a wrong estimate costs reallocations, not output.
    out.lines.reserve(33 + form.buttonCount() * 3 * 56);
    writeProject(out, form);
    return out.lines;
}

QByteArray projectFileBytes(const TTazuForm& form)
{
    // About 280 bytes a button state and 200 for the applet lines.
    const qsizetype expected = 1024 + form.buttonCount() * 3 * 320;
    Windows1252Sink bytes;
    bytes.bytes.reserve(expected);
    writeProject(bytes, form);
    // The second pass repeats the whole walk into a QString, because the bytes already written
    // cannot be re-encoded in place.
    if (bytes.fits)
        return bytes.bytes;
    TextSink text;
    text.result.reserve(expected);
    writeProject(text, form);
    return withUtf8Bom(text.result);
}
