/*
 * Parses project files and pasted button lists straight from their bytes into a TTazuForm.
 * readProjectBytes finds the encoding, looks at the first two lines to pick a layout, refuses any
 * NUL, and then fills a new-applet document with either readCurrent (the current and 4.0 layouts,
 * which walk the field tables) or readOlder (fixed offsets). LineReader consumes one line per
 * value and throws ReadError, numbered by line, when the file is short or a value is malformed.
 * The error becomes the result's message and no form is returned. Per-field caches share decoded
 * texts across the three states of each button.
 */
#include "document/ProjectFileReader.h"

#include "document/CaptionLines.h"
#include "document/Codes.h"
#include "document/ColorNames.h"
#include "document/NewApplet.h"
#include "document/ProjectFileLayout.h"
#include "document/ProjectFileText.h"
#include "document/ProjectFileWriter.h"
#include "document/ProjectNumbers.h"

#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <optional>
#include <type_traits>

namespace {

// Thrown anywhere under the reading functions; it is caught only in readProjectBytes and
// readButtonRecords, which turn it into result.error.
struct ReadError {
    QString message;
};

QString shown(QStringView text)
{
    // A bad value is quoted with at most 40 characters plus "...", with control characters
    // escaped, so a binary line still gives a short, readable message.
    constexpr int MaxShown = 40;
    return text.size() > MaxShown ? printableText(text.left(MaxShown)) + QStringLiteral("...")
                                  : printableText(text);
}

// Captions keep CR LF between their lines whatever the file had.
QString normalCaption(const QString& caption)
{
    return joinCaptionLines(captionLines(caption));
}

bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

// Reads the lines of a project file straight from its bytes: numbers and fixed lines are read
// without decoding, and only the texts the document keeps become strings.
class LineReader {
public:
    // m_rest is the unread tail of the input; every raw() cuts one line off its front. m_next
    // counts the lines taken so far.
    LineReader(QByteArrayView bytes, bool utf8) : m_rest(bytes), m_utf8(utf8) {}

    // The next line without its line end.
    QByteArrayView raw()
    {
        // The missing line is the one after the last line read, hence m_next + 1. The messages
        // below use m_next, which is the line just read.
        if (m_rest.isEmpty())
            throw ReadError{QStringLiteral("line %1: the file ends too early").arg(m_next + 1)};
        ++m_next;
        return takeProjectLine(m_rest);
    }

    QString decode(QByteArrayView bytes) const { return decodeProjectLine(bytes, m_utf8); }

    QString line() { return decode(raw()); }

    // A text that is often the same in the three states of a button: when it repeats the line
    // read last into `cache`, the string is shared instead of decoded again.
    struct Cache {
        QByteArrayView bytes;
        QString text;
    };
    QString line(Cache& cache)
    {
        const QByteArrayView bytes = raw();
        // A null data pointer marks a cache that is still empty. The comparison is by content,
        // because each line sits at a different place in the input.
        if (cache.bytes.data() == nullptr || !sameBytes(bytes, cache.bytes)) {
            cache.bytes = bytes;
            cache.text = decode(bytes);
        }
        return cache.text;
    }

    qint32 integer()
    {
        const QByteArrayView bytes = raw();
        qint32 value = 0;
        // The bytes are parsed first, and the line is decoded to text only when that fails.
        if (!parseProjectInteger(bytes, value) && !parseProjectInteger(decode(bytes), value))
            throw ReadError{QStringLiteral("line %1: '%2' is not a valid integer value")
                                .arg(m_next)
                                .arg(shown(decode(bytes)))};
        return value;
    }
    bool boolean()
    {
        const QByteArrayView bytes = raw();
        // Only a line that is exactly "1" reads as true; "0", an empty line or anything else reads
        // as false.
        return bytes.size() == 1 && bytes[0] == '1';
    }
    TColor color()
    {
        const QByteArrayView bytes = raw();
        TColor value = 0;
        if (!colorFromString(bytes, value) && !colorFromString(decode(bytes), value))
            throw ReadError{QStringLiteral("line %1: '%2' is not a valid colour value")
                                .arg(m_next)
                                .arg(shown(decode(bytes)))};
        return value;
    }
    // An integer that must lie in min..max, such as a size the controls could not show.
    qint32 ranged(qint32 min, qint32 max, const char* what)
    {
        // For example, ranged(0, MaxAppletSide, "the applet width") on the line "-5" throws "line
        // N: the applet width -5 is outside the allowed 0 to ... pixels".
        const qint32 value = integer();
        if (value < min || value > max)
            throw ReadError{QStringLiteral("line %1: %2 %3 is outside the allowed %4 to %5 pixels")
                                .arg(m_next)
                                .arg(QLatin1String(what))
                                .arg(value)
                                .arg(min)
                                .arg(max)};
        return value;
    }
    // A border width: wider than the controls allow is refused; zero or less draws no border,
    // as it always has.
    qint32 borderWidth()
    {
        const qint32 value = integer();
        if (value > MaxBorderWidth)
            throw ReadError{QStringLiteral("line %1: the border width %2 is more than the allowed %3 pixels")
                                .arg(m_next)
                                .arg(value)
                                .arg(MaxBorderWidth)};
        return value;
    }
    void skip(int count)
    {
        for (int i = 0; i < count; ++i)
            raw();
    }
    // Blank lines that an editor may have trimmed from the end of the file.
    void skipPadding(int count)
    {
        // Unlike skip(), this stops quietly at the end of the input instead of throwing.
        for (int i = 0; i < count && !atEnd(); ++i)
            raw();
    }
    qint32 buttonCount()
    {
        const qint32 count = integer();
        // The count is bounded before any button is created, so the loops that follow never make
        // more than MaxButtons buttons.
        if (count < 0 || count > TTazuForm::MaxButtons)
            throw ReadError{QStringLiteral("line %1: the file declares %2 buttons; a design holds 0 to %3")
                                .arg(m_next)
                                .arg(count)
                                .arg(TTazuForm::MaxButtons)};
        return count;
    }
    // A caption of `count` lines joined by CR LF. A CR inside a line is a line break of its own.
    QString caption(qint32 count, Cache& cache)
    {
        // An empty caption resets the cache to a non-null empty view, so the cache always holds
        // what was returned last.
        if (count == 0) {
            cache.bytes = QByteArrayView("", 0);
            cache.text.clear();
            return {};
        }
        // A negative count is refused by the caller. A large count is bounded only by the lines
        // the file actually has, because each line is taken through raw(), which throws at the
        // end.
        const char* first = m_rest.data();
        QVarLengthArray<QByteArrayView, 4> lines;
        bool loneCr = false;
        qsizetype size = 0;
        for (qint32 i = 0; i < count; ++i) {
            const QByteArrayView l = raw();
            loneCr = loneCr || l.contains('\r');
            size += l.size() + 2;
            lines.append(l);
        }
        // `all` spans the caption's lines as they sit in the input, line ends included, so a
        // single comparison checks them against the cached caption.
        const QByteArrayView all(first, lines.back().data() + lines.back().size() - first);
        if (cache.bytes.data() != nullptr && sameBytes(all, cache.bytes))
            return cache.text;
        QString text;
        // Fast path for Windows-1252 without a lone CR: every byte becomes one UTF-16 unit, so
        // `size` (each line plus 2 for CR LF, less the 2 after the last line) is the exact length.
        // For example, the lines "ab" and "c" give size 7 and a text of 5 units: a, b, CR, LF, c.
        if (!m_utf8 && !loneCr) {
            text.resize(size - 2);
            auto* out = reinterpret_cast<char16_t*>(text.data());
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0) {
                    *out++ = u'\r';
                    *out++ = u'\n';
                }
                decodeWindows1252(lines[i].data(), lines[i].size(), out);
                out += lines[i].size();
            }
        } else {
            // UTF-8 lines, or lines holding a CR, are decoded one by one and joined. A CR inside a
            // line is then split into a line of its own by normalCaption.
            text.reserve(size);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    text += QLatin1String("\r\n");
                text += decode(lines[i]);
            }
            if (loneCr)
                text = normalCaption(text);
        }
        cache.bytes = all;
        cache.text = text;
        return text;
    }
    bool atEnd() const { return m_rest.isEmpty(); }

private:
    QByteArrayView m_rest;
    bool m_utf8;
    qsizetype m_next = 0;
};

// Texts are read through one cache per field: the three states of a button often repeat them.
struct StateCaches {
    // Indexed by the property's number, so each field keeps its own last text. One set of caches
    // serves every button in the file.
    std::array<LineReader::Cache, PanelPropertyCount> fields;
};

// The values a file may not set beyond what the windows' controls allow: a larger applet or
// border costs time and memory out of all proportion, and no control could show it.
template <typename Object, typename Property>
void readValue(LineReader& in, Object& o, Property property, LineReader::Cache* cache)
{
    // Decided at compile time: only the applet has ClientWidth and ClientHeight, so the check is
    // not compiled for button states.
    if constexpr (std::is_same_v<Property, TFormProperty>) {
        if (property == TFormProperty::ClientWidth || property == TFormProperty::ClientHeight) {
            const char* what =
                property == TFormProperty::ClientWidth ? "the applet width" : "the applet height";
            o.setValue(property, TPropertyValue::of(in.ranged(0, MaxAppletSide, what)));
            return;
        }
    }
    // Both property enums have borderWidth; it is range-checked like this for the applet and for
    // buttons alike.
    if (property == Property::borderWidth) {
        o.setValue(property, TPropertyValue::of(in.borderWidth()));
        return;
    }
    switch (Object::kind(property)) {
    case TPropertyKind::Color:
        o.setValue(property, TPropertyValue::of(in.color()));
        break;
    case TPropertyKind::Bool:
        o.setValue(property, TPropertyValue::of(in.boolean()));
        break;
    case TPropertyKind::Integer:
        o.setValue(property, TPropertyValue::of(in.integer()));
        break;
    case TPropertyKind::Text:
        // Applet fields pass no cache and are always decoded.
        o.setValue(property, TPropertyValue::of(cache ? in.line(*cache) : in.line()));
        break;
    }
}

void readState(LineReader& in, TTazuPanel& p, int state, TProjectLayout layout, StateCaches& c)
{
    // The state's header line is skipped without checking its content.
    in.raw();
    // Only state 1 carries the button's name, read before the fields in the table.
    if (state == 1)
        p.SetitemName(in.line());
    for (TPanelProperty field : ProjectStateFields) {
        auto& cache = c.fields[size_t(field)];
        if (field != TPanelProperty::Caption) {
            readValue(in, p, field, &cache);
            continue;
        }
        // In the 4.0 layout a caption is always exactly one line with no count before it.
        if (layout == TProjectLayout::Version40) {
            p.SetCaption(in.caption(1, cache));
        } else {
            const qint32 count = in.integer();
            if (count < 0)
                throw ReadError{QStringLiteral("a caption declares %1 lines").arg(count)};
            p.SetCaption(in.caption(count, cache));
        }
    }
    in.skipPadding(ProjectStatePadding);
    // After a 4.0-layout state is read, the highlight box is switched off in states 1 and 3 and
    // left as read in state 2.
    if (layout == TProjectLayout::Version40 && state != 2)
        p.SetshowHighlight(false);
}

void readCurrent(LineReader& in, TTazuForm& form, TProjectLayout layout)
{
    // The three header lines were already checked by readProjectBytes through a separate reader,
    // so here they are only passed over.
    in.skip(3);
    const qint32 count = in.buttonCount();
    QString altHtml;
    for (TFormProperty field : ProjectAppletFields) {
        // The alternate HTML is held as raw text, because whether it is escaped is known only from
        // the marker line that follows `fade`.
        if (field == TFormProperty::altHTML)
            altHtml = in.line();
        else
            readValue(in, form, field, nullptr);
    }
    // The marker, if present, is the first of the ten padding lines, hence ProjectAppletPadding -
    // 1 below. A file that ends right after `fade` is read as not escaped.
    const bool escaped = !in.atEnd() && in.line() == QLatin1String(AltHtmlEscapedMarker);
    form.SetaltHTML(escaped ? unescapeAltHtml(altHtml) : altHtml);
    in.skipPadding(ProjectAppletPadding - 1);

    StateCaches caches;
    for (qint32 position = 0; position < count; ++position) {
        // Buttons are created in file order, and the three states of each are read in turn.
        const int slot = form.CreateMenuItem();
        for (int state = 1; state <= 3; ++state)
            readState(in, *form.panel(state, slot), state, layout, caches);
    }
    // A design just read from a current or 4.0 file starts out unmodified.
    form.Setmodified(false);
}

void readOlderState(LineReader& in, TTazuPanel& p)
{
    // The older layout numbered the placements left 1, centre 2, right 3.
    switch (in.integer()) {
    case 1:
        p.SetimageStyle(ImagePlacement::Left);
        break;
    case 2:
        p.SetimageStyle(ImagePlacement::Center);
        break;
    case 3:
        p.SetimageStyle(ImagePlacement::Right);
        break;
    // Any other number leaves the image placement at its default.
    default:
        break;
    }
    p.SetborderShading(in.integer());
    // The number of text entries is read here, but the entries themselves come after the links and
    // paths below.
    const qint32 texts = in.integer();
    if (texts < 0)
        throw ReadError{QStringLiteral("a button state declares %1 text entries").arg(texts)};
    p.SetimageX(qint16(in.integer()));
    p.SetimageY(qint16(in.integer()));
    p.SetborderWidth(qint16(in.borderWidth()));
    in.skip(2);
    p.SetbkColor(in.color());
    p.SetborderColor(in.color());
    in.skip(1);
    if (in.raw() == "1")
        p.SettransparentBk(true);
    if (in.raw() == "1")
        p.SetimageStyle(5);
    p.Setlink(in.line());
    const QString sound = in.line();
    p.SetsoundPath(sound);
    p.SetsoundName(sound);
    p.Setframe(in.line());
    p.Setstatus(in.line());
    p.SetimagePath(in.line());
    p.SetimageName(in.line());
    p.SetsoundPath(in.line());

    // The text entries are joined without a separator, and each entry overwrites the font values.
    // With two entries, the button keeps the font colour, size, name and style of the second.
    QString caption;
    for (qint32 i = 0; i < texts; ++i) {
        caption += in.line();
        p.SetfontColor(in.color());
        in.skip(1);
        p.SetfontSize(quint8(in.integer()));
        in.skip(2);
        p.SetfontName(quint8(in.integer()));
        p.SetfontStyle(quint8(in.integer()));
        in.skip(2);
    }
    // The joined caption has its inner CRs turned into CR LF breaks, and the gradient fill and
    // highlight box are switched off.
    p.SetCaption(normalCaption(caption));
    p.Setfade(false);
    p.SetshowHighlight(false);
}

void readOlder(LineReader& in, TTazuForm& form)
{
    in.skip(20);
    const int width = in.ranged(0, MaxAppletSide, "the applet width");
    const int height = in.ranged(0, MaxAppletSide, "the applet height");
    form.SetClientSize(width, height);
    in.skip(2);
    form.SetborderWidth(qint16(in.borderWidth()));
    form.SetborderShading(in.integer());
    const QString border = in.line();
    form.SetbdrStyle(3);
    // The border style is always set to 3; the line read only decides `raised`, which is true for
    // "0" or "2".
    form.Setraised(border == QLatin1String("0") || border == QLatin1String("2"));
    in.skip(1);
    form.SetborderColor(in.color());
    in.skip(8);
    const qint32 count = in.buttonCount();
    in.skip(6);
    form.SetimageX(qint16(in.integer()));
    form.SetimageY(qint16(in.integer()));
    form.SetimageName(in.line());
    form.SetimagePath(in.line());
    form.SetimageStyle(quint8(in.integer()));
    in.skip(1);
    form.SetbkColor(in.color());

    for (qint32 position = 0; position < count; ++position) {
        const int slot = form.CreateMenuItem();
        TTazuPanel& first = *form.panel(1, slot);
        first.SetitemName(in.line());
        const int left = in.integer();
        const int top = in.integer();
        const int width = in.integer();
        const int height = in.integer();
        in.skip(1);
        // The older files kept one position and size per button; every state gets it, so the
        // button does not jump when the mouse moves over it.
        for (int state = 1; state <= 3; ++state)
            form.panel(state, slot)->SetBounds(left, top, width, height);
        for (int state = 1; state <= 3; ++state)
            readOlderState(in, *form.panel(state, slot));
    }
    // Every line left after the buttons is read; only the last one becomes the alternate HTML.
    QString last;
    bool any = false;
    while (!in.atEnd()) {
        last = in.line();
        any = true;
    }
    if (any)
        form.SetaltHTML(last);
    // Unlike readCurrent, a design read from the older layout is marked modified.
    form.Setmodified(true);
}

} // namespace

// No text may hold a NUL: every consumer of the texts (the fragment, the page, a terminal) would
// cut it there or carry it on. Empty, or the line that holds one.
static QString nulError(QByteArrayView body)
{
    const qsizetype nul = body.indexOf('\0');
    if (nul < 0)
        return {};
    const qsizetype line = body.first(nul).count('\n') + 1;
    return QStringLiteral("line %1: the line holds a NUL character").arg(line);
}

TProjectReadResult readProjectBytes(const QByteArray& bytes)
{
    TProjectReadResult result;
    bool utf8 = false;
    const QByteArrayView body = projectTextBody(bytes, utf8);
    LineReader in(body, utf8);
    // The layout is detected with a copy of the reader, so `in` still starts at line one for the
    // chosen reader.
    LineReader peek = in;
    // An empty input or an unknown first line returns with isProject false and no error, so the
    // caller can tell "not a project" apart from a broken project.
    if (peek.atEnd())
        return result;
    const QByteArrayView first = peek.raw();
    if (first != ProjectFileFirstLine && first != ProjectFileSecondFirstLine)
        return result;
    result.isProject = true;
    // A file with no second line, or any version line not listed, is read as the older layout.
    const QByteArrayView version = peek.atEnd() ? QByteArrayView() : peek.raw();
    if (version == ProjectVersion45Line)
        result.layout = TProjectLayout::Current;
    else if (version == ProjectVersion40Line)
        result.layout = TProjectLayout::Version40;
    else
        result.layout = TProjectLayout::Older;

    if (QString error = nulError(body); !error.isEmpty()) {
        result.error = std::move(error);
        return result;
    }

    // Parsing starts from the new-applet defaults, so any value a layout does not set keeps its
    // default.
    auto form = NewAppletDocument();
    try {
        if (result.layout == TProjectLayout::Older)
            readOlder(in, *form);
        else
            readCurrent(in, *form, result.layout);
    } catch (const ReadError& e) {
        result.error = e.message;
        return result;
    }
    result.form = std::move(form);
    return result;
}

TButtonRecordsResult readButtonRecords(const QByteArray& bytes)
{
    TButtonRecordsResult result;
    if (QString error = nulError(bytes); !error.isEmpty()) {
        result.error = std::move(error);
        return result;
    }
    // Button lists are always read as UTF-8 and must carry the current version line.
    LineReader in(QByteArrayView(bytes), true);
    try {
        if (in.atEnd() || in.raw() != ButtonRecordsFirstLine)
            throw ReadError{QStringLiteral("line 1: not a list of buttons")};
        if (in.raw() != ProjectVersion45Line)
            throw ReadError{QStringLiteral("line 2: a list of buttons of another version")};
        const qint32 count = in.buttonCount();
        StateCaches caches;
        for (qint32 i = 0; i < count; ++i) {
            TTazuForm::ButtonStates states;
            for (int state = 1; state <= 3; ++state) {
                states[state - 1] = std::make_unique<TTazuPanel>();
                readState(in, *states[state - 1], state, TProjectLayout::Current, caches);
            }
            result.buttons.push_back(std::move(states));
        }
    } catch (const ReadError& e) {
        // All or nothing: a failure in any button discards every button read before it.
        result.buttons.clear();
        result.error = e.message;
    }
    return result;
}

TProjectReadResult readProjectText(const QString& text)
{
    // The text is encoded back to bytes so that it follows the same path as a file read from disk.
    return readProjectBytes(encodeProjectText(text));
}

QString printableText(QStringView text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 controls and the range from DEL to 0x9F become \xHH with two upper-case hex digits;
        // for example, a tab becomes "\x09". Every other character is kept as it is.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            out += QLatin1String("\\x");
            out += QLatin1Char(Hex[u >> 4]);
            out += QLatin1Char(Hex[u & 15]);
        } else {
            out += c;
        }
    }
    return out;
}
