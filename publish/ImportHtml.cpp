/*
 * Imports one menu design from an HTML page. TPageMenus::Parsed decodes and tokenizes the page
 * once and finds its menu APPLET elements, and menu() runs a fresh Importer on the chosen one.
 * Importer::run first fills a ParamTable with the first PARAM of each name, then reads the APPLET
 * size, GENERAL, BORDER and every button PARAM, so those readers must come after readParams. Each
 * value is cut at "|" and read field by field through FieldReader, which checks every field
 * against what the document can hold and keeps the new design's value when it cannot. The
 * alternate HTML is then rebuilt and re-parsed to see whether it reads back, picture and sound
 * files are looked up, and every message goes into the shared TImportResult.
 */
#include "publish/ImportHtml.h"

#include "document/NewApplet.h"
#include "document/ProjectFileReader.h"
#include "platform/AppGlobals.h"
#include "publish/AppletElements.h"
#include "publish/HtmlFragment.h"
#include "publish/HtmlText.h"
#include "publish/WorkingFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <QVarLengthArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

// A button value holds LeadCount fields for the whole button, then StateCount fields for each of
// its three states.
constexpr int LeadCount = 14;
constexpr int StateCount = 29;
// 14 + 3 * 29 = 101 fields in a complete button value.
constexpr int ButtonFieldCount = LeadCount + 3 * StateCount;
// More names than this in one message are counted, not listed.
constexpr int ListedNames = 5;

// Labels for the twelve GENERAL fields, shown in messages through FieldReader::field: label i
// belongs to field i + 1. The "always" entries name fields that FieldReader::constant only checks.
constexpr const char* GeneralLabels[12] = {
    "button count",    "always 10",          "background colour",   "background image",
    "image placement", "image left",         "image top",           "always 1000",
    "loading message", "loading background", "loading text colour", "gradient colour",
};
// Labels of the five BORDER fields, in the order readBorder reads them.
constexpr const char* BorderLabels[5] = {"border width", "border colour", "border style", "raised",
                                         "shading"};
// Labels of the fields that come before the first state in a button value. These fields are read
// into the button's first panel.
constexpr const char* LeadLabels[LeadCount] = {
    "width",
    "height",
    "left",
    "top",
    "tool-tip",
    "tool-tip font",
    "tool-tip size",
    "tool-tip style",
    "tool-tip background",
    "tool-tip border",
    "tool-tip text colour",
    "link",
    "frame",
    "always 0",
};
// Labels of one state's fields. readState applies them from LeadCount + (state - 1) * StateCount
// onwards.
constexpr const char* StateLabels[StateCount] = {
    "border width",  "border style", "raised",          "shading",         "background colour",
    "border colour", "image",        "image placement", "image left",      "image top",
    "text",          "font",         "font size",       "font style",      "alignment",
    "always 0",      "always 0",     "shadow",          "text colour",     "shadow colour",
    "status",        "sound",        "always 1",        "gradient colour", "transparent",
    "highlight",     "always 0",     "always 0",        "always 0",
};

// The upper bound for fields stored as quint8, so that 0..255 is their accepted range.
constexpr qint64 Int8Max = 255;
constexpr qint64 Int16Min = std::numeric_limits<qint16>::min();
constexpr qint64 Int16Max = std::numeric_limits<qint16>::max();
constexpr qint64 Int32Min = std::numeric_limits<qint32>::min();
constexpr qint64 Int32Max = std::numeric_limits<qint32>::max();

// Cuts the text at 40 characters and adds "...", and turns each LF into a blank so that a message
// stays on one line. A 45-character text comes back as its first 40 characters plus "...", in
// double quotes.
QString quoted(QStringView text)
{
    constexpr qsizetype MaxShown = 40;
    QString shown =
        text.size() > MaxShown ? text.first(MaxShown).toString() + QStringLiteral("...") : text.toString();
    shown.replace(u'\n', u' ');
    return u'"' + shown + u'"';
}

// Quotes at most ListedNames names and counts the rest: seven names give five quoted ones followed
// by " and 2 more".
QString listed(const QStringList& names)
{
    QStringList shown = names.mid(0, ListedNames);
    for (QString& n : shown)
        n = quoted(n);
    QString text = shown.join(QStringLiteral(", "));
    if (names.size() > ListedNames)
        text += QStringLiteral(" and %1 more").arg(names.size() - ListedNames);
    return text;
}

// Drops every leading and trailing character that QChar::isSpace accepts, and returns a view into
// the same text.
QStringView trimmedEnds(QStringView text)
{
    while (!text.isEmpty() && text.front().isSpace())
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// QStringView::trimmed(), at the cost of two comparisons for the many fields that have no blank
// to lose.
inline QStringView trimmedView(QStringView text)
{
    // Printable ASCII other than the blank: a field such as "12" is returned unchanged after two
    // tests. Everything else goes through the full trim.
    auto plain = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; };
    return !text.isEmpty() && plain(text.front()) && plain(text.back()) ? text : trimmedEnds(text);
}

// Equality with a short ASCII text, without a call into the library.
inline bool equalsAscii(QStringView text, QLatin1String ascii)
{
    // Differing lengths fail at once. Otherwise each UTF-16 unit is compared with the Latin-1
    // character at the same place.
    if (text.size() != ascii.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] != QChar(ascii[i]))
            return false;
    return true;
}

// `text` is the one character `c`.
inline bool isJust(QStringView text, char16_t c)
{
    return text.size() == 1 && text.front() == c;
}

// Whether `text` holds any of the characters `cs`; fields are short, so one plain pass beats a
// search per character.
template <char16_t... cs> inline bool holdsAny(QStringView text)
{
    // The fold expression tests each character against every one of `cs` in a single pass.
    for (const QChar c : text)
        if (((c.unicode() == cs) || ...))
            return true;
    return false;
}

// The position that a PARAM name gives a button: the name is a number as the fragment writes
// it (digits, no leading zero, no sign) and not beyond what parseInteger tells apart.
std::optional<qint64> buttonPosition(QStringView name)
{
    // 2^40 has 13 digits, so a name of at most 13 digits cannot overflow qint64 while it is
    // summed. Only then is it compared with 2^40. "0" and "12" are positions; "07", "+3" and ""
    // are not.
    constexpr qint64 Largest = qint64(1) << 40;
    if (name.isEmpty() || name.size() > 13 || (name.size() > 1 && name.front() == u'0'))
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : name) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= Largest ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<qint64> parseInteger(QStringView text)
{
    // After trimming, an optional "+" or "-" is followed by decimal digits only. Empty text or a
    // lone sign gives nullopt. The value is clamped at 2^40 as it is summed, so "-99999999999999"
    // yields -2^40 with no overflow, and every range check later rejects it.
    text = trimmedView(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Far beyond every range; only "too large" matters past it.
        value = std::min<qint64>(value * 10 + (c - u'0'), qint64(1) << 40);
    }
    return negative ? -value : value;
}

std::optional<TColor> parseColor(QStringView text)
{
    text = trimmedView(text);
    // Exactly six hex digits after trimming, in either case. "FF8000" gives red 255, green 128 and
    // blue 0, while "#FF8000" and "FFF" fail.
    if (text.size() != 6)
        return std::nullopt;
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            digits[i] = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digits[i] = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digits[i] = c - u'A' + 10;
        else
            return std::nullopt;
    }
    return makeColor(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
}

// Only blanks, tabs and form feeds are allowed, so an empty line counts as blank. The lines given
// here never hold CR or LF, because alternateHtml splits at them.
bool isBlankLine(QByteArrayView line)
{
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\f')
            return false;
    return true;
}

// The fields of one PARAM value; a button's fit without a heap allocation.
using Fields = QVarLengthArray<QStringView, ButtonFieldCount + 2>;

// `text` cut at every "|", eight characters looked at a time where the processor can.
Fields splitAtBars(QStringView text)
{
    // There is always at least one field, and n bars give n + 1 fields: "a||b" gives "a", "", "b".
    // The fields are views into `text`, which must outlive them.
    Fields fields;
    const char16_t* d = text.utf16();
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Compares eight UTF-16 units at once. The byte mask sets two bits per matching unit, so bit k
    // belongs to unit k / 2, and both of its bits are cleared before the next match is taken.
    // Example: a bar at unit 3 of a block sets bits 6 and 7, countr_zero gives 6, and the field
    // ends at i + 3.
    const __m128i bar = _mm_set1_epi16(short(u'|'));
    for (; i + 8 <= size; i += 8) {
        // Two bits for each character that is a bar.
        unsigned bars = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i)), bar)));
        while (bars != 0) {
            const int k = std::countr_zero(bars);
            fields.append(text.sliced(start, i + k / 2 - start));
            start = i + k / 2 + 1;
            bars &= ~(3u << k);
        }
    }
#endif
    // The rest of fewer than eight units, or the whole text when SSE2 is not there, goes one unit
    // at a time with the same bookkeeping.
    for (; i < size; ++i)
        if (d[i] == u'|') {
            fields.append(text.sliced(start, i - start));
            start = i + 1;
        }
    // The text after the last bar, which may be empty, is the last field.
    fields.append(text.sliced(start));
    return fields;
}

// A button's value cut into fields; a value that ends with "|" has no empty field after it.
Fields splitFields(const QString& value)
{
    // Only one trailing empty field is dropped: "a|b|" gives a and b, while "a|b||" gives a, b and
    // "". An empty value stays one empty field, because of the size check.
    Fields fields = splitAtBars(value);
    if (fields.size() > 1 && fields.back().isEmpty())
        fields.pop_back();
    return fields;
}

// The text field as the menu script reads it: lines end with "~"; one blank on each side of a
// "~" belongs to it, and text after the last "~" is one more line. Lines are joined by CR LF;
// a line break inside the field becomes a blank, and `broken` says so.
QString captionFromField(QStringView field, bool& broken)
{
    QString unbroken;
    // When the field holds line breaks it is copied with each CR and LF made a blank. `field` then
    // views that copy, which lives until the function returns.
    broken = holdsAny<u'\n', u'\r'>(field);
    if (broken) {
        unbroken = field.toString();
        unbroken.replace(u'\n', u' ');
        unbroken.replace(u'\r', u' ');
        field = unbroken;
    }
    auto nextTilde = [&](qsizetype from) {
        for (qsizetype i = from; i < field.size(); ++i)
            if (field[i] == u'~')
                return i;
        return qsizetype(-1);
    };
    // A field without "~" is one line, returned with its blanks as they are.
    qsizetype tilde = nextTilde(0);
    if (tilde < 0)
        return field.toString();
    // Each "~" becomes CR LF: the caption is at most twice as long as the field, and is written
    // in place.
    QString caption(2 * field.size() + 2, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(caption.data());
    char16_t* out = begin;
    auto put = [&](QStringView s) {
        std::memcpy(out, s.utf16(), std::size_t(s.size()) * sizeof(char16_t));
        out += s.size();
    };
    auto newLine = [&] {
        *out++ = u'\r';
        *out++ = u'\n';
    };
    qsizetype start = 0;
    // Tracing "Home ~ Page~x": the first line "Home " loses its trailing blank. The second line "
    // Page" loses its leading blank and comes after a CR LF, and the rest "x" adds a CR LF and
    // "x", giving "Home\r\nPage\r\nx". The first line keeps a leading blank, because of the start
    // > 0 test.
    while (tilde >= 0) {
        QStringView line = field.sliced(start, tilde - start);
        if (start > 0 && line.startsWith(u' '))
            line = line.sliced(1);
        if (line.endsWith(u' '))
            line.chop(1);
        if (start > 0)
            newLine();
        put(line);
        start = tilde + 1;
        tilde = nextTilde(start);
    }
    const QStringView rest = field.sliced(start);
    // A rest of only blanks is dropped, so a field that ends with "~" gets no empty last line.
    if (!trimmedView(rest).isEmpty()) {
        newLine();
        put(rest.startsWith(u' ') ? rest.sliced(1) : rest);
    }
    // Cuts the reserved buffer back to what was written.
    caption.truncate(out - begin);
    return caption;
}

class Importer;

// The first PARAM of each name, in the order of the page, found by name through a table of
// indexes (open addressing, at most half full): a QHash built for the hundred PARAMs of a menu
// cost more than reading their values.
class ParamTable {
public:
    // A PARAM's name and value as readParams gives them: the name trimmed and upper-cased, the
    // value decoded.
    struct Entry {
        QString name;
        QString value;
    };

    // The slot count is a power of two of at least 8 and at least twice `count`; 100 PARAMs give
    // bit_ceil(200) = 256. As long as callers add no more than `count` entries, at least half the
    // slots stay -1, so probing always ends.
    explicit ParamTable(std::size_t count)
        : m_slots(std::bit_ceil(std::max<std::size_t>(2 * count, 8)), -1), m_seed(QHashSeed::globalSeed())
    {
        m_entries.reserve(count);
    }

    // Adds a PARAM whose name is not there yet; returns its index.
    qsizetype add(const QString& name, const QString& value)
    {
        // `slot` gives the free slot, since the name is absent. The slot takes the new entry's
        // index, and that index is returned so that readParams can keep it in m_buttons.
        const std::size_t at = slot(name);
        m_slots[at] = qsizetype(m_entries.size());
        m_entries.push_back({name, value});
        return m_slots[at];
    }
    const QString* find(QStringView name) const
    {
        // -1 in the slot means that no PARAM has this name.
        const qsizetype i = m_slots[slot(name)];
        return i < 0 ? nullptr : &m_entries[std::size_t(i)].value;
    }
    const Entry& operator[](qsizetype i) const { return m_entries[std::size_t(i)]; }

private:
    // The slot that holds `name`, or the free one where it would go.
    std::size_t slot(QStringView name) const
    {
        // Linear probing from the hashed slot, wrapping with the mask. It stops at the entry with
        // an equal name or at the first free slot.
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = qHash(name, m_seed) & mask;; at = (at + 1) & mask)
            if (m_slots[at] < 0 || m_entries[std::size_t(m_slots[at])].name == name)
                return at;
    }

    // Entries in the order they were added; the indexes in m_slots and in Importer::m_buttons
    // point here.
    std::vector<Entry> m_entries;
    // Each slot holds an index into m_entries, or -1 when free.
    std::vector<qsizetype> m_slots;
    std::size_t m_seed;
};

// The look of one state, as far as the fragment carries it.
void copyState(const TTazuPanel& from, TTazuPanel& to)
{
    // Every look field a state holds is copied; size and position are set apart by readButton, and
    // the tool-tip, link and frame fields stay on the first panel.
    to.SetborderWidth(from.borderWidth());
    to.SetborderStyle(from.borderStyle());
    to.Setraised(from.raised());
    to.SetborderShading(from.borderShading());
    to.SetbkColor(from.bkColor());
    to.SetborderColor(from.borderColor());
    to.SetimageName(from.imageName());
    to.SetimageStyle(from.imageStyle());
    to.SetimageX(from.imageX());
    to.SetimageY(from.imageY());
    to.SetCaption(from.Caption());
    to.SetfontName(from.fontName());
    to.SetfontSize(from.fontSize());
    to.SetfontStyle(from.fontStyle());
    to.SetfontAlignment(from.fontAlignment());
    to.SetfontShadow(from.fontShadow());
    to.SetfontColor(from.fontColor());
    to.SetfontShadowColor(from.fontShadowColor());
    to.Setstatus(from.status());
    to.SetsoundName(from.soundName());
    to.Setfade(from.fade());
    to.SetfadeColor(from.fadeColor());
    to.SettransparentBk(from.transparentBk());
    // A hidden highlight box keeps the colour of its own state.
    if (from.showHighlight())
        to.SethighlightColor(from.highlightColor());
    to.SetshowHighlight(from.showHighlight());
}

// Reads the fields of one PARAM value (or of one state within it) into the document, each
// value checked against what the document can hold; what it cannot take is reported and the
// document keeps its value.
class FieldReader {
public:
    // Reads field offset + i of `fields` for index i. `labels` and `prefix` only shape the name
    // that messages give the field.
    FieldReader(Importer& importer, const QString& param, const QString& prefix, const Fields& fields,
                qsizetype offset, const char* const* labels)
        : m_importer(importer), m_param(param), m_prefix(prefix), m_fields(fields), m_offset(offset),
          m_labels(labels)
    {
    }

    // A field past the end of the value is not there: every reader then returns nullopt without a
    // note, and the document keeps its value.
    bool has(int i) const { return m_offset + i < m_fields.size(); }
    QStringView at(int i) const { return m_fields[m_offset + i]; }
    QString field(int i) const
    {
        // With prefix "state 2 " and i = 10, this gives "state 2 field 11 (text)".
        return m_prefix + QStringLiteral("field %1 (%2)").arg(i + 1).arg(QLatin1String(m_labels[i]));
    }

    std::optional<qint64> integer(int i, qint64 lo, qint64 hi, qint64 current);
    std::optional<TColor> color(int i, TColor current);
    // "1" or "0"; anything else is read as a browser's menu script reads it: true only for "1".
    std::optional<bool> flag(int i);
    // The text; the fragment's one blank is the empty text. A line break becomes a blank, as
    // one-line texts keep none.
    std::optional<QString> text(int i);
    // Only reports a field that differs from `expected`; nothing is stored either way.
    void constant(int i, QLatin1String expected);

    Importer& m_importer;
    QString m_param;
    QString m_prefix;
    // A reference: a FieldReader must not outlive the Fields it was given.
    const Fields& m_fields;
    qsizetype m_offset;
    const char* const* m_labels;
};

class Importer {
public:
    // Holds references to the parsed page, its encoding and the result, all of which must outlive
    // it; run is called once for one APPLET.
    Importer(const TAppletElements& elements, const THtmlEncoding& encoding, TImportResult& result)
        : m_elements(elements), m_encoding(encoding), m_result(result)
    {
    }

    void run(const TAppletElement& applet, const QString& pagePath, bool lookUpWithoutPage);

    void note(const QString& param, const QString& field, const QString& text,
              TImportMessage::Kind kind = TImportMessage::Kind::Note)
    {
        // Messages keep the order in which they were noted.
        m_result.messages.append(TImportMessage{kind, param, field, text});
    }
    // Something the fragment of the imported design will not carry as the page has it; all of
    // them go into one note at the end.
    void cannotKeep(const QString& where, const QString& what)
    {
        // Stored as "where: what"; run joins them all into one note.
        m_unkept << where + QStringLiteral(": ") + what;
    }
    // Checks a text that will go back into an attribute value; `where` names it.
    template <typename Where> void checkText(Where where, const QString& text)
    {
        // `where` is a callable, so the label is built only when a problem is found.
        // changesInAttribute runs only for texts holding "&".
        if (text.contains(u'"'))
            cannotKeep(where(), QStringLiteral("a double quote, which would end the PARAM value"));
        if (text.contains(u'&') && changesInAttribute(text))
            cannotKeep(where(),
                       QStringLiteral("an \"&\" that a browser would read as a character reference"));
    }

private:
    QString value(THtmlRange raw) const
    {
        // Decodes the raw attribute text with the page's encoding, character references included
        // as htmlAttributeValue reads them.
        return htmlAttributeValue(m_elements.tokenizer().slice(raw), m_encoding);
    }
    void readParams(const TAppletElement& applet);
    void readSize(const TAppletElement& applet, TTazuForm& form);
    void readGeneral(TTazuForm& form, int& count);
    void readBorder(TTazuForm& form);
    void readButtons(TTazuForm& form, int count);
    void readButton(TTazuForm& form, int position, const QString& value);
    void readState(TTazuPanel& p, const QString& param, int state, const Fields& fields, qsizetype offset);
    QString alternateHtml(const TAppletElement& applet);
    void lookUpFiles(TTazuForm& form, const TAppletElement& applet, const QString& pagePath);

    const TAppletElements& m_elements;
    const THtmlEncoding& m_encoding;
    TImportResult& m_result;
    // The first PARAM of each name, as the menu script takes them; of those named by a button
    // position, the position and the index in m_params, in page order.
    ParamTable m_params{0};
    // One pair per PARAM whose name is a button position.
    std::vector<std::pair<qint64, qsizetype>> m_buttons;
    // What cannotKeep collected; empty means that the fragment reads back as the page has it.
    QStringList m_unkept;
};

// nullopt when the field is missing, is not a whole number, or lies outside lo..hi; the last two
// cases are noted with the kept value. Example: "300" for 0..255 gives "outside 0..255; 5 is kept"
// when the document held 5.
std::optional<qint64> FieldReader::integer(int i, qint64 lo, qint64 hi, qint64 current)
{
    if (!has(i))
        return std::nullopt;
    const std::optional<qint64> v = parseInteger(at(i));
    if (!v) {
        m_importer.note(
            m_param, field(i),
            QStringLiteral("%1 is not a whole number; %2 is kept").arg(quoted(at(i))).arg(current));
        return std::nullopt;
    }
    if (*v < lo || *v > hi) {
        m_importer.note(m_param, field(i),
                        QStringLiteral("%1 is outside %2..%3; %4 is kept")
                            .arg(quoted(at(i)))
                            .arg(lo)
                            .arg(hi)
                            .arg(current));
        return std::nullopt;
    }
    return v;
}

std::optional<TColor> FieldReader::color(int i, TColor current)
{
    // A missing field is silent; a bad one is noted with the current colour in hex, and nullopt
    // leaves the caller's value alone.
    if (!has(i))
        return std::nullopt;
    const std::optional<TColor> c = parseColor(at(i));
    if (!c)
        m_importer.note(m_param, field(i),
                        QStringLiteral("%1 is not a colour (RRGGBB); %2 is kept")
                            .arg(quoted(at(i)), getHexColor(current)));
    return c;
}

std::optional<bool> FieldReader::flag(int i)
{
    if (!has(i))
        return std::nullopt;
    // After trimming, "1" is true and "0" is false, both without a note; "yes" or "" is false with
    // a note.
    const QStringView v = trimmedView(at(i));
    const bool one = isJust(v, u'1');
    if (!one && !isJust(v, u'0'))
        m_importer.note(
            m_param, field(i),
            QStringLiteral("%1 is neither 0 nor 1; read as %2").arg(quoted(at(i))).arg(one ? 1 : 0));
    return one;
}

std::optional<QString> FieldReader::text(int i)
{
    if (!has(i))
        return std::nullopt;
    // Most texts hold nothing to look at twice.
    if (!holdsAny<u'\n', u'\r', u'"', u'&'>(at(i)))
        return isJust(at(i), u' ') ? QString() : at(i).toString();
    QString t = isJust(at(i), u' ') ? QString() : at(i).toString();
    if (t.contains(u'\n') || t.contains(u'\r')) {
        t.replace(u'\n', u' ');
        t.replace(u'\r', u' ');
        m_importer.note(m_param, field(i), QStringLiteral("a line break is kept as a blank"));
        // The fragment writes the empty text as one blank: a lone line break reads back as that.
        if (t == u" ")
            t.clear();
    }
    // The label is built only if checkText finds something to report.
    m_importer.checkText([&] { return QStringLiteral("PARAM \"%1\", %2").arg(m_param, field(i)); }, t);
    return t;
}

void FieldReader::constant(int i, QLatin1String expected)
{
    // A missing field passes silently; the comparison is made after trimming, so " 10 " matches
    // "10".
    if (has(i) && !equalsAscii(trimmedView(at(i)), expected))
        m_importer.note(m_param, field(i),
                        QStringLiteral("%1 is not kept: a design always has %2 here")
                            .arg(quoted(at(i)), quoted(QString(expected))));
}

// Walks the APPLET's PARAMs in page order. Names are trimmed and upper-cased, so "general" and "
// GENERAL " are the same key, and only the first of a key is kept. GENERAL, BORDER and GENERATOR
// are stored but are not buttons; every other name must be a button position or it is reported as
// unknown.
void Importer::readParams(const TAppletElement& applet)
{
    // Sized for every PARAM of the element, so the table never gets more than half full.
    m_params = ParamTable(applet.endParam - applet.firstParam);
    // Only the number of unnamed PARAMs is shown, so their list holds empty strings.
    QStringList unnamed, unknown, repeated;
    qint64 lastButton = -1;
    QString outOfOrder;
    for (std::size_t i = applet.firstParam; i < applet.endParam; ++i) {
        const TParamElement& p = m_elements.params[i];
        // A PARAM without a NAME attribute and one with a blank name are both unnamed.
        const QString name = p.hasName ? value(p.name).trimmed().toUpper() : QString();
        if (name.isEmpty()) {
            unnamed << QString();
            continue;
        }
        // Checking first keeps the rule of ParamTable::add that a name is never added twice.
        if (m_params.find(name)) {
            repeated << name;
            continue;
        }
        // The value is stored for the three reserved names too, so that readGeneral and readBorder
        // find it in the table.
        const qsizetype entry = m_params.add(name, p.hasValue ? value(p.value) : QString());
        if (name == u"GENERAL" || name == u"BORDER" || name == u"GENERATOR")
            continue;
        const std::optional<qint64> position = buttonPosition(name);
        if (!position) {
            unknown << name;
            continue;
        }
        m_buttons.push_back({*position, entry});
        // Only the first disorder is reported. For PARAMs 0, 2, 1 the note says that PARAM "1"
        // comes after PARAM "2", because lastButton holds the largest position seen so far.
        if (*position < lastButton && outOfOrder.isEmpty())
            outOfOrder = QStringLiteral("PARAM \"%1\" comes after PARAM \"%2\"").arg(name).arg(lastButton);
        lastButton = std::max(lastButton, *position);
    }
    if (!unnamed.isEmpty())
        note(QString(), QString(),
             QStringLiteral("%1 PARAM elements without a name are ignored").arg(unnamed.size()));
    if (!unknown.isEmpty())
        note(QString(), QString(),
             QStringLiteral("PARAM names the menu does not use are ignored: %1").arg(listed(unknown)));
    if (!repeated.isEmpty())
        note(QString(), QString(),
             QStringLiteral("a PARAM name given twice counts the first time only, as in a browser: %1")
                 .arg(listed(repeated)));
    if (!outOfOrder.isEmpty())
        note(QString(), QString(),
             QStringLiteral(
                 "the button PARAMs are out of order (%1); the buttons follow the numbers in their names")
                 .arg(outOfOrder));
}

void Importer::readSize(const TAppletElement& applet, TTazuForm& form)
{
    // Starts from the form's current client size, which run sets to 300 by 200. A side that cannot
    // be read keeps that value, with a note.
    const THtmlTokenizer& t = m_elements.tokenizer();
    int size[2] = {form.ClientWidth(), form.ClientHeight()};
    const char* names[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        // Messages name the attribute in upper case, such as "WIDTH", while the lookup uses the
        // lower-case name.
        const QString field = QString::fromLatin1(names[i]).toUpper();
        const THtmlAttribute* a = t.attribute(applet.startTag, names[i]);
        if (!a) {
            note(QStringLiteral("APPLET"), field, QStringLiteral("missing; %1 is used").arg(size[i]));
            continue;
        }
        const QString text = value(a->value);
        const std::optional<qint64> v = parseInteger(text);
        // WIDTH="-5" or "abc" is not a size; "100000" is read but lies beyond MaxAppletSide, so it
        // gets the range note instead.
        if (!v || *v < 0 || *v > Int32Max)
            note(QStringLiteral("APPLET"), field,
                 QStringLiteral("%1 is not a size in pixels; %2 is used").arg(quoted(text)).arg(size[i]));
        else if (*v > MaxAppletSide)
            note(QStringLiteral("APPLET"), field,
                 QStringLiteral("%1 is outside 0..%2; %3 is used")
                     .arg(quoted(text))
                     .arg(MaxAppletSide)
                     .arg(size[i]));
        else
            size[i] = int(*v);
    }
    form.SetClientSize(size[0], size[1]);
}

void Importer::readGeneral(TTazuForm& form, int& count)
{
    const QString param = QStringLiteral("GENERAL");
    // -1 asks readButtons to count the buttons itself; it stays so when GENERAL is missing or its
    // first field is not a usable count.
    count = -1;
    const QString* found = m_params.find(param);
    if (!found) {
        note(param, QString(), QStringLiteral("missing; the applet keeps the values of a new design"));
        return;
    }
    const QString& text = *found;
    Fields fields = splitAtBars(text);
    // The loading message may hold "|": the fields beyond twelve belong to it.
    QString loadText;
    // Example with 14 fields and a loading text "a|b|c": the text spans fields 8 to 10, and fields
    // 11 to 13 are the last three. first is where fields[8] starts and last is where fields[10]
    // ends; removing fields 9 and 10 leaves 12, with fields[8] now viewing the joined text in
    // loadText.
    if (fields.size() > 12) {
        const qsizetype first = fields[8].data() - text.data();
        const qsizetype last =
            fields[fields.size() - 4].data() + fields[fields.size() - 4].size() - text.data();
        loadText = text.mid(first, last - first);
        fields.remove(9, fields.size() - 12);
        fields[8] = QStringView(loadText);
    }
    if (fields.size() < 12)
        note(
            param, QString(),
            QStringLiteral("%1 fields of 12; the others keep the values of a new design").arg(fields.size()));
    FieldReader in(*this, param, QString(), fields, 0, GeneralLabels);
    if (in.has(0)) {
        // The count is read directly rather than through integer(), because a bad value leads to
        // counting the buttons instead of keeping a value. A huge count is clamped to Int32Max,
        // and readButtons then caps it at MaxButtons with a note.
        const std::optional<qint64> v = parseInteger(in.at(0));
        if (!v || *v < 0)
            note(param, in.field(0),
                 QStringLiteral("%1 is not a number of buttons; the buttons are counted")
                     .arg(quoted(in.at(0))));
        else
            count = int(std::min<qint64>(*v, Int32Max));
    }
    in.constant(1, QLatin1String("10"));
    if (auto v = in.color(2, form.bkColor()))
        form.SetbkColor(*v);
    if (auto v = in.text(3))
        form.SetimageName(*v);
    if (auto v = in.integer(4, 0, Int8Max, form.imageStyle()))
        form.SetimageStyle(quint8(*v));
    if (auto v = in.integer(5, Int16Min, Int16Max, form.imageX()))
        form.SetimageX(qint16(*v));
    if (auto v = in.integer(6, Int16Min, Int16Max, form.imageY()))
        form.SetimageY(qint16(*v));
    in.constant(7, QLatin1String("1000"));
    if (auto v = in.text(8))
        form.SetloadText(*v);
    if (auto v = in.color(9, form.loadBkColor()))
        form.SetloadBkColor(*v);
    if (auto v = in.color(10, form.loadFontColor()))
        form.SetloadFontColor(*v);
    // Field 2 is read before this, so the comparison uses the new background. A gradient equal to
    // the background, such as FFFFFF on FFFFFF, turns the fade off; a different one turns it on
    // and stores the colour.
    if (auto v = in.color(11, form.bkColor())) {
        form.Setfade(*v != form.bkColor());
        if (form.fade())
            form.SetfadeColor(*v);
    } else if (form.fade() && form.fadeColor() == form.bkColor()) {
        form.Setfade(false); // as for a button's state
    }
}

void Importer::readBorder(TTazuForm& form)
{
    const QString param = QStringLiteral("BORDER");
    const QString* found = m_params.find(param);
    if (!found) {
        note(param, QString(), QStringLiteral("missing; the border keeps the values of a new design"));
        return;
    }
    const Fields fields = splitAtBars(*found);
    // Exactly five fields are expected; both fewer and more are noted, and the missing ones keep
    // the new design's values.
    if (fields.size() != 5)
        note(param, QString(),
             fields.size() < 5 ? QStringLiteral("%1 fields of 5; the others keep the values of a new design")
                                     .arg(fields.size())
                               : QStringLiteral("%1 fields of 5; the fields after the fifth are ignored")
                                     .arg(fields.size()));
    FieldReader in(*this, param, QString(), fields, 0, BorderLabels);
    // Held to what a project file may hold, so that the design saves and opens again.
    if (auto v = in.integer(0, Int16Min, MaxBorderWidth, form.borderWidth()))
        form.SetborderWidth(qint16(*v));
    if (auto v = in.color(1, form.borderColor()))
        form.SetborderColor(*v);
    if (auto v = in.integer(2, Int16Min, Int16Max, form.bdrStyle()))
        form.SetbdrStyle(qint16(*v));
    // The document's raised value is set to the opposite of the flag, so "1" stores false.
    if (auto v = in.flag(3))
        form.Setraised(!*v);
    if (auto v = in.integer(4, Int32Min, Int32Max, form.borderShading()))
        form.SetborderShading(qint32(*v));
}

void Importer::readButtons(TTazuForm& form, int count)
{
    // Positions at or past MaxButtons are left out here. Each position appears at most once,
    // because names are unique and buttonPosition refuses leading zeros, so "01" never stands for
    // 1.
    std::array<const QString*, TTazuForm::MaxButtons> byPosition{};
    for (const auto& [position, entry] : m_buttons)
        if (position < TTazuForm::MaxButtons)
            byPosition[std::size_t(position)] = &m_params[entry].value;
    if (count < 0) {
        // Counting stops at the first gap: PARAMs 0, 1 and 3 give two buttons, and "3" is then
        // listed as beyond them.
        count = 0;
        while (count < TTazuForm::MaxButtons && byPosition[std::size_t(count)])
            ++count;
    }
    if (count > TTazuForm::MaxButtons) {
        note(QStringLiteral("GENERAL"), QStringLiteral("field 1 (button count)"),
             QStringLiteral("%1 buttons; a design holds %2, so the buttons after the %2th are not imported")
                 .arg(count)
                 .arg(TTazuForm::MaxButtons));
        count = TTazuForm::MaxButtons;
    }
    QStringList beyond;
    // Every button PARAM at or past the count is listed, including those beyond MaxButtons.
    for (const auto& [position, entry] : m_buttons)
        if (position >= count)
            beyond << m_params[entry].name;
    if (!beyond.isEmpty()) {
        std::sort(beyond.begin(), beyond.end(), [](const QString& a, const QString& b) {
            // Shorter names first, then text order; with no leading zeros this is numeric order,
            // so "9" comes before "10".
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        note(QString(), QString(),
             QStringLiteral("button PARAMs beyond the %1 buttons that GENERAL names are not imported: %2")
                 .arg(count)
                 .arg(listed(beyond)));
    }
    for (int position = 0; position < count; ++position) {
        // A position with no PARAM gets a Skipped message and no menu item, so fewer items than
        // `count` may be created.
        if (!byPosition[std::size_t(position)]) {
            note(QString::number(position), QString(),
                 QStringLiteral("missing; button %1 is skipped").arg(position + 1),
                 TImportMessage::Kind::Skipped);
            continue;
        }
        readButton(form, position, *byPosition[std::size_t(position)]);
    }
}

void Importer::readButton(TTazuForm& form, int position, const QString& value)
{
    const QString param = QString::number(position);
    const Fields fields = splitFields(value);
    // A button needs its lead fields and a whole first state: 14 + 29 = 43 fields of the full 101.
    if (fields.size() < LeadCount + StateCount) {
        note(param, QString(),
             QStringLiteral("%1 fields, too few for a button (at least %2 of %3); button %4 is skipped")
                 .arg(fields.size())
                 .arg(LeadCount + StateCount)
                 .arg(ButtonFieldCount)
                 .arg(position + 1),
             TImportMessage::Kind::Skipped);
        return;
    }
    if (fields.size() > ButtonFieldCount)
        note(param, QString(),
             QStringLiteral("%1 fields of %2; the fields after field %2 are ignored")
                 .arg(fields.size())
                 .arg(ButtonFieldCount));
    else if (fields.size() < ButtonFieldCount)
        note(
            param, QString(),
            QStringLiteral("%1 fields of %2; a missing state looks like the state before it, as in a browser")
                .arg(fields.size())
                .arg(ButtonFieldCount));

    // The first state's panel also holds the button-wide fields: tool-tip, link and frame.
    const int slot = form.CreateMenuItem();
    TTazuPanel& first = *form.panel(1, slot);
    FieldReader in(*this, param, QString(), fields, 0, LeadLabels);
    // The fields come as width, height, left, top, but SetBounds takes left, top, width, height.
    // All three states get the same rectangle.
    int bounds[4] = {first.Width(), first.Height(), first.Left(), first.Top()};
    for (int i = 0; i < 4; ++i)
        if (auto v = in.integer(i, Int32Min, Int32Max, bounds[i]))
            bounds[i] = int(*v);
    for (int s = 1; s <= 3; ++s)
        form.panel(s, slot)->SetBounds(bounds[2], bounds[3], bounds[0], bounds[1]);
    if (auto v = in.text(4))
        first.SethintText(*v);
    if (auto v = in.integer(5, 0, Int8Max, first.hintFont()))
        first.SethintFont(quint8(*v));
    if (auto v = in.integer(6, Int16Min, Int16Max, first.hintSize()))
        first.SethintSize(qint16(*v));
    if (auto v = in.integer(7, 0, Int8Max, first.hintStyle()))
        first.SethintStyle(quint8(*v));
    if (auto v = in.color(8, first.hintBkClr()))
        first.SethintBkClr(*v);
    if (auto v = in.color(9, first.hintBdrClr()))
        first.SethintBdrClr(*v);
    if (auto v = in.color(10, first.hintTextClr()))
        first.SethintTextClr(*v);
    if (auto v = in.text(11))
        first.Setlink(*v);
    if (auto v = in.text(12))
        first.Setframe(*v);
    in.constant(13, QLatin1String("0"));

    // The states start at fields 14, 43 and 72. With 60 fields, state 2 is read partly, and its
    // missing fields keep their values; state 3 starts past the end and is copied from state 2.
    // State 1 always starts within the value, so panel 0 is never copied from.
    for (int s = 1; s <= 3; ++s) {
        const qsizetype offset = LeadCount + (s - 1) * StateCount;
        // A state that is not there at all looks like the one before it.
        if (offset >= fields.size())
            copyState(*form.panel(s - 1, slot), *form.panel(s, slot));
        else
            readState(*form.panel(s, slot), param, s, fields, offset);
    }
    // The item name is the first line of state 1's caption, trimmed: the caption "Home\r\nPage"
    // gives "Home". A blank first line leaves the item name as it was.
    const QString& caption = first.Caption();
    qsizetype lineEnd = 0;
    while (lineEnd < caption.size() && caption[lineEnd] != u'\r' && caption[lineEnd] != u'\n')
        ++lineEnd;
    const QStringView firstLine = trimmedView(QStringView(caption).first(lineEnd));
    if (!firstLine.isEmpty())
        first.SetitemName(firstLine.toString());
}

void Importer::readState(TTazuPanel& p, const QString& param, int state, const Fields& fields,
                         qsizetype offset)
{
    // One prefix per state, so that messages read "state 1 field ...".
    static const QString Prefixes[3] = {QStringLiteral("state 1 "), QStringLiteral("state 2 "),
                                        QStringLiteral("state 3 ")};
    FieldReader in(*this, param, Prefixes[state - 1], fields, offset, StateLabels);
    if (auto v = in.integer(0, Int16Min, MaxBorderWidth, p.borderWidth()))
        p.SetborderWidth(qint16(*v));
    if (auto v = in.integer(1, Int16Min, Int16Max, p.borderStyle()))
        p.SetborderStyle(qint16(*v));
    if (auto v = in.flag(2))
        p.Setraised(!*v);
    if (auto v = in.integer(3, Int32Min, Int32Max, p.borderShading()))
        p.SetborderShading(qint32(*v));
    if (auto v = in.color(4, p.bkColor()))
        p.SetbkColor(*v);
    if (auto v = in.color(5, p.borderColor()))
        p.SetborderColor(*v);
    if (auto v = in.text(6))
        p.SetimageName(*v);
    if (auto v = in.integer(7, 0, Int8Max, p.imageStyle()))
        p.SetimageStyle(quint8(*v));
    if (auto v = in.integer(8, Int16Min, Int16Max, p.imageX()))
        p.SetimageX(qint16(*v));
    if (auto v = in.integer(9, Int16Min, Int16Max, p.imageY()))
        p.SetimageY(qint16(*v));
    // A missing text field leaves the caption as it was; a field holding only one blank gives the
    // empty caption.
    if (in.has(10)) {
        QString caption;
        // A caption of one line with nothing to check is the field itself.
        if (!holdsAny<u'\n', u'\r', u'~', u'"', u'&'>(in.at(10))) {
            caption = in.at(10).toString();
            if (caption == u" ")
                caption.clear();
        } else {
            bool broken = false;
            caption = captionFromField(in.at(10), broken);
            if (broken)
                note(param, in.field(10), QStringLiteral("a line break inside a line is kept as a blank"));
            if (caption == u" ")
                caption.clear();
            // The caption keeps the field's quotes and ampersands.
            if (holdsAny<u'"', u'&'>(in.at(10)))
                checkText([&] { return QStringLiteral("PARAM \"%1\", %2").arg(param, in.field(10)); },
                          caption);
        }
        p.SetCaption(caption);
    }
    if (auto v = in.integer(11, 0, Int8Max, p.fontName()))
        p.SetfontName(quint8(*v));
    if (auto v = in.integer(12, 0, Int8Max, p.fontSize()))
        p.SetfontSize(quint8(*v));
    if (auto v = in.integer(13, 0, Int8Max, p.fontStyle()))
        p.SetfontStyle(quint8(*v));
    if (auto v = in.integer(14, 0, Int8Max, p.fontAlignment()))
        p.SetfontAlignment(quint8(*v));
    in.constant(15, QLatin1String("0"));
    in.constant(16, QLatin1String("0"));
    if (auto v = in.flag(17))
        p.SetfontShadow(*v);
    if (auto v = in.color(18, p.fontColor()))
        p.SetfontColor(*v);
    if (auto v = in.color(19, p.fontShadowColor()))
        p.SetfontShadowColor(*v);
    if (auto v = in.text(20))
        p.Setstatus(*v);
    if (auto v = in.text(21))
        p.SetsoundName(v->isEmpty() ? QStringLiteral(" ") : *v);
    in.constant(22, QLatin1String("1"));
    // The background was read from field 4 just before, so a gradient equal to it means no fade.
    // Unlike GENERAL, the colour is stored either way.
    if (auto v = in.color(23, p.fadeColor())) {
        p.Setfade(*v != p.bkColor());
        p.SetfadeColor(*v);
    } else if (p.fade() && p.fadeColor() == p.bkColor()) {
        // The kept fade colour is the background: the fragment, like the menu script, reads a
        // fade to the background as none.
        p.Setfade(false);
    }
    if (auto v = in.flag(24))
        p.SettransparentBk(*v);
    if (in.has(25)) {
        // "0" hides the highlight box and leaves its colour alone; any other value must be a
        // colour, which also shows the box. A bad colour is noted and changes neither.
        if (isJust(trimmedView(in.at(25)), u'0')) {
            p.SetshowHighlight(false);
        } else if (auto v = in.color(25, p.highlightColor())) {
            p.SethighlightColor(*v);
            p.SetshowHighlight(true);
        }
    }
    in.constant(26, QLatin1String("0"));
    in.constant(27, QLatin1String("0"));
    in.constant(28, QLatin1String("0"));
}

// The content of the element without its PARAM elements: a line that held only PARAMs and
// blanks goes, and so do the rest of the APPLET tag's line and the start of the end tag's line
// when they are blank, which is exactly what the fragment adds around the alternate HTML.
QString Importer::alternateHtml(const TAppletElement& applet)
{
    // The content is cut into lines at CR, LF or CR LF, and each PARAM tag is cut out with its
    // line marked. The first line is the rest of the APPLET tag's line, and the last is the start
    // of the end tag's line.
    const QByteArrayView page = m_elements.page();
    struct Line {
        QByteArray text;
        bool hadParam = false;
    };
    std::vector<Line> lines(1);
    std::size_t param = applet.firstParam;
    qsizetype pos = applet.content.begin;
    while (pos < applet.content.end) {
        // Text is copied up to the next PARAM's tag, or to the end of the content once no PARAM is
        // left.
        const qsizetype stop =
            param < applet.endParam ? m_elements.params[param].tag.begin : applet.content.end;
        while (pos < stop) {
            qsizetype end = pos;
            while (end < stop && page[end] != '\n' && page[end] != '\r')
                ++end;
            lines.back().text += page.sliced(pos, end - pos);
            pos = end;
            if (pos < stop) {
                // CR LF counts as one line break; a lone CR or LF counts as one too.
                if (page[pos] == '\r' && pos + 1 < applet.content.end && page[pos + 1] == '\n')
                    ++pos;
                ++pos;
                lines.emplace_back();
            }
        }
        // PARAMs are taken in the order of m_elements.params, which must follow their order in the
        // page for pos to meet each tag.
        if (param < applet.endParam && pos == m_elements.params[param].tag.begin) {
            lines.back().hadParam = true;
            pos = m_elements.params[param].tag.end;
            ++param;
        }
    }
    const std::size_t last = lines.size() - 1;
    QByteArray alt;
    bool firstKept = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool blank = isBlankLine(lines[i].text);
        // Example: content "\n  <PARAM ...>\n  <b>x</b>\n" gives the lines "", "  " (had a PARAM),
        // "  <b>x</b>" and "". Only the third survives, because the others are blank and are the
        // first line, a PARAM's line or the last line.
        if (blank && (lines[i].hadParam || i == 0 || i == last))
            continue;
        // Kept lines are joined by CR LF whatever breaks the page used.
        if (!firstKept)
            alt += "\r\n";
        alt += lines[i].text;
        firstKept = false;
    }
    // A NUL stands in no text of a design (a project file holding one is refused); a browser
    // shows U+FFFD for it, as attribute values already give it.
    QString text = decodeHtmlPiece(alt, m_encoding);
    text.replace(QChar(0), QChar(0xFFFD));
    return text;
}

// True when the fragment's closing tag after `alt` is the one that ends the element again, with
// no PARAM of the alternate HTML taken for a PARAM of the menu.
bool altHtmlReadsBack(const QString& alt)
{
    // Builds the smallest page the fragment would write around `alt`: the start tag, the text, a
    // line break and the end tag, in UTF-8. It then parses that page again with the same element
    // finder.
    const QByteArray head = "<APPLET CODE=\"tazubutton.class\">\n";
    const QByteArray end = "</APPLET>";
    const QByteArray page = head + alt.toUtf8() + "\n" + end;
    const TAppletElements elements(page);
    if (elements.applets.empty())
        return false;
    // The end tag must be the fragment's own: one that the alternate HTML starts ("</APPLET"
    // at its very end) would end the element earlier.
    const TAppletElement& a = elements.applets.front();
    return a.terminated && a.endTag.begin == page.size() - end.size() && a.endTag.end == page.size() &&
           a.firstParam == a.endParam;
}

QStringList lookupFolders(const TAppletElement& applet, const TAppletElements& elements,
                          const THtmlEncoding& encoding, const QString& pagePath, const char* start)
{
    // Searched in this order: the local CODEBASE folder, the page's folder, the two working
    // folders, the program's `start` subfolder, and the program folder itself.
    QStringList folders;
    // A page without a file has no folder, and neither has a CODEBASE relative to it.
    if (!pagePath.isEmpty()) {
        const QString pageFolder = QFileInfo(pagePath).absolutePath();
        if (const QString folder =
                localCodebaseFolder(appletCodebase(elements, applet, encoding), pageFolder);
            !folder.isEmpty())
            folders << folder;
        folders << pageFolder;
    }
    // These folders are searched even when the page has no file.
    folders << workingFolder(RequiredFilesFolder) << workingFolder(AppletTempFolder);
    if (!programFolder().isEmpty())
        folders << programFolder() + QLatin1String(start) << programFolder();
    return folders;
}

QString findFile(const QString& name, const QStringList& folders)
{
    // Backslashes become slashes. A name that percent-decodes to something else is also tried
    // decoded, after the literal name: "my%20pic.gif" then "my pic.gif".
    QString plain = name;
    plain.replace(u'\\', u'/');
    QStringList candidates{plain};
    const QString decoded = QUrl::fromPercentEncoding(plain.toUtf8());
    if (decoded != plain)
        candidates << decoded;
    for (const QString& c : std::as_const(candidates)) {
        // An absolute name is checked as it stands, never against the folders.
        if (QDir::isAbsolutePath(c)) {
            if (QFileInfo(c).isFile())
                return QFileInfo(c).absoluteFilePath();
            continue;
        }
        // The first folder that holds a file of that relative name wins; an empty result means
        // none did.
        for (const QString& folder : folders) {
            const QFileInfo info(QDir(folder).filePath(c));
            if (info.isFile())
                return info.absoluteFilePath();
        }
    }
    return {};
}

void Importer::lookUpFiles(TTazuForm& form, const TAppletElement& applet, const QString& pagePath)
{
    const QStringList images = lookupFolders(applet, m_elements, m_encoding, pagePath, "Button Images");
    const QStringList sounds = lookupFolders(applet, m_elements, m_encoding, pagePath, "Sounds");
    // Pictures and sounds are looked for in different folders: a name found as one is not
    // found as the other.
    QHash<const QStringList*, QHash<QString, QString>> foundIn;
    auto look = [&](const QString& name, const QStringList& folders) -> QString {
        // A blank name is not looked up and is never reported as missing.
        if (name.trimmed().isEmpty())
            return {};
        QHash<QString, QString>& found = foundIn[&folders];
        const auto known = found.constFind(name);
        if (known != found.cend())
            return *known;
        const QString path = findFile(name, folders);
        found.insert(name, path);
        // Each name missing from the folders is added once to missingFiles, however many states
        // use it.
        if (path.isEmpty() && !m_result.missingFiles.contains(name))
            m_result.missingFiles << name;
        return path;
    };
    const QString back = look(form.imageName(), images);
    if (!back.isEmpty())
        form.SetimagePath(back);
    // Every state of every button created, reached through the slot at each position.
    for (int position = 0; position < form.buttonCount(); ++position)
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel& p = *form.panel(s, form.slotAt(position));
            const QString image = look(p.imageName(), images);
            if (!image.isEmpty())
                p.SetimagePath(image);
            const QString sound = look(p.soundName(), sounds);
            if (!sound.isEmpty())
                p.SetsoundPath(sound);
        }
}

void Importer::run(const TAppletElement& applet, const QString& pagePath, bool lookUpWithoutPage)
{
    // Every field that the page does not give keeps this new document's value.
    auto form = NewAppletDocument();
    if (!applet.terminated)
        note(QStringLiteral("APPLET"), QString(),
             QStringLiteral(
                 "the element has no end tag, so it runs to the end of the page; its alternate HTML "
                 "is all that follows its PARAMs"));
    // Must come first: every reader below looks up m_params or m_buttons.
    readParams(applet);
    // Without a size the menu script draws the applet at this one.
    form->SetClientSize(300, 200);
    readSize(applet, *form);
    int count = -1;
    readGeneral(*form, count);
    readBorder(*form);
    readButtons(*form, count);

    const QString alt = alternateHtml(applet);
    // An alternate HTML that does not read back is still stored; the problem goes into the unkept
    // note.
    if (!alt.isEmpty() && !altHtmlReadsBack(alt))
        cannotKeep(
            QStringLiteral("the alternate HTML"),
            QStringLiteral("it leaves something open (a comment, tag, script or template) or holds an APPLET "
                           "end tag or a PARAM, so the element would not end where it should"));
    form->SetaltHTML(alt);

    // readsBack is true only when nothing was collected by cannotKeep.
    m_result.readsBack = m_unkept.isEmpty();
    if (!m_unkept.isEmpty())
        note(QString(), QString(),
             QStringLiteral(
                 "the design keeps what the page shows, but its fragment cannot carry all of it as it "
                 "is: %1")
                 .arg(m_unkept.join(QStringLiteral("; "))));
    // With no page path the folders are still searched when the caller asks for it, without the
    // page and CODEBASE folders.
    if (!pagePath.isEmpty() || lookUpWithoutPage)
        lookUpFiles(*form, applet, pagePath);
    // The imported form has no file name and no changes, as if it had just been created.
    form->fileName.clear();
    form->Setmodified(false);
    m_result.form = std::move(form);
}

} // namespace

QString TImportMessage::toString() const
{
    // "APPLET" is shown bare, and any other parameter as PARAM "name". Param "3" with field "field
    // 5 (tool-tip)" gives: PARAM "3", field 5 (tool-tip): text. A button's parameter is its
    // position, so button 4 shows as "3".
    QString where;
    if (param == u"APPLET")
        where = QStringLiteral("APPLET");
    else if (!param.isEmpty())
        where = QStringLiteral("PARAM \"%1\"").arg(param);
    if (!field.isEmpty())
        where += (where.isEmpty() ? QString() : QStringLiteral(", ")) + field;
    return where.isEmpty() ? text : where + QStringLiteral(": ") + text;
}

struct TPageMenus::Parsed {
    // Members are built in declaration order: the encoding is found, the page is turned into
    // `text`, the elements are found in `text`, and then the menus among them. `text` must be
    // declared before `elements`, which point into it.
    Parsed(const QByteArray& page, const TImportOptions& options)
        : options(options), encoding(htmlEncoding(page)), text(tokenizablePage(page, encoding)),
          elements(text), found(menuApplets(elements, encoding))
    {
    }
    TImportOptions options;
    THtmlEncoding encoding;
    QByteArray text; // what the elements point into
    TAppletElements elements;
    std::vector<const TAppletElement*> found;
};

// Parses once; menu() can then be called for each menu, with a new Importer and result every time.
TPageMenus::TPageMenus(const QByteArray& page, const TImportOptions& options)
    : m_parsed(std::make_unique<Parsed>(page, options))
{
}

TPageMenus::~TPageMenus() = default;

int TPageMenus::count() const
{
    return int(m_parsed->found.size());
}

// `menu` counts from 0, but messages show menu + 1 to the user.
TImportResult TPageMenus::menu(int menu) const
{
    TImportResult result;
    result.menuCount = count();
    // No menu and a menu number out of range both give an error with no form.
    if (m_parsed->found.empty()) {
        result.error = QStringLiteral("the page holds no menu (no APPLET element for %1)")
                           .arg(QLatin1String(AppletClassFile));
        return result;
    }
    if (menu < 0 || menu >= result.menuCount) {
        result.error = QStringLiteral("the page holds %1 menu%2; there is no menu %3")
                           .arg(result.menuCount)
                           .arg(result.menuCount == 1 ? "" : "s")
                           .arg(menu + 1);
        return result;
    }
    Importer importer(m_parsed->elements, m_parsed->encoding, result);
    importer.run(*m_parsed->found[std::size_t(menu)], m_parsed->options.pagePath,
                 m_parsed->options.lookUpWithoutPage);
    return result;
}

TImportResult TImportHtml::fromBytes(const QByteArray& page, const TImportOptions& options)
{
    // Parses the page and imports the menu that options.menu names.
    return TPageMenus(page, options).menu(options.menu);
}

QByteArray TImportHtml::textBytes(const QString& page)
{
    // With a byte-order mark, whatever encoding a META in the text names.
    return "\xEF\xBB\xBF" + page.toUtf8();
}

TImportResult TImportHtml::fromText(const QString& page, const TImportOptions& options)
{
    return fromBytes(textBytes(page), options);
}

// Returns an error message, or an empty string on success with the page in `bytes`. The size limit
// is checked before anything is read.
QString TImportHtml::readPage(const QString& path, QByteArray& bytes)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(shown, file.errorString());
    if (file.size() > MaxImportPageSize)
        return QStringLiteral("%1: the page is too large (%2 bytes)").arg(shown).arg(file.size());
    // Exactly the size the file has: a larger buffer would be allocated and copied again.
    bytes = QByteArray(file.size(), Qt::Uninitialized);
    // A short read leaves `bytes` at the size actually read; any error clears it.
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (got >= 0)
        bytes.truncate(got);
    if (got < 0 || file.error() != QFileDevice::NoError) {
        bytes.clear();
        return QStringLiteral("%1: %2").arg(shown, file.errorString());
    }
    return {};
}

void TImportHtml::nameThePage(TImportResult& result, const QString& pagePath)
{
    // Only an error is prefixed with the page's path; a result without one is left alone.
    if (!result.error.isEmpty())
        result.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(pagePath), result.error);
}

TImportResult TImportHtml::fromFile(const TImportOptions& options)
{
    QByteArray bytes;
    // A page that cannot be read gives a result holding only the error, already naming the file.
    if (QString error = readPage(options.pagePath, bytes); !error.isEmpty()) {
        TImportResult result;
        result.error = std::move(error);
        return result;
    }
    TImportResult result = fromBytes(bytes, options);
    nameThePage(result, options.pagePath);
    return result;
}

int TImportHtml::menuCount(const QByteArray& page)
{
    // Parses with default options only to count the menus.
    return TPageMenus(page, {}).count();
}

QString TImportHtml::missingFilesMessage(const QStringList& names)
{
    // Unlike listed, every name is shown and none is shortened; no names give an empty message.
    if (names.isEmpty())
        return {};
    QStringList shown = names;
    for (QString& n : shown)
        n = u'"' + n + u'"';
    return QStringLiteral(
               "These images and sounds were not found beside the page or in the working folders: %1")
        .arg(shown.join(QStringLiteral(", ")));
}
