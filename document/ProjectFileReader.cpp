#include "document/ProjectFileReader.h"

#include "document/CaptionLines.h"
#include "document/ColorNames.h"
#include "document/NewApplet.h"
#include "document/ProjectFileText.h"
#include "document/ProjectFileWriter.h"
#include "document/ProjectNumbers.h"
#include "platform/AppGlobals.h"

#include <QStringList>

namespace {

struct ReadError {
    QString message;
};

QString shown(QStringView text)
{
    constexpr int MaxShown = 40;
    return text.size() > MaxShown ? text.left(MaxShown).toString() + QStringLiteral("...") : text.toString();
}

// Captions keep CR LF between their lines whatever the file had.
QString normalCaption(const QString& caption)
{
    return joinCaptionLines(captionLines(caption));
}

class LineReader {
public:
    explicit LineReader(const QList<QStringView>& lines) : m_lines(lines) {}

    QString line() { return view().toString(); }
    QStringView view()
    {
        if (m_next >= m_lines.size())
            throw ReadError{QStringLiteral("line %1: the file ends too early").arg(m_next + 1)};
        return m_lines[m_next++];
    }
    qint32 integer()
    {
        const QStringView text = view();
        qint32 value = 0;
        if (!parseProjectInteger(text, value))
            throw ReadError{
                QStringLiteral("line %1: '%2' is not a valid integer value").arg(m_next).arg(shown(text))};
        return value;
    }
    bool boolean() { return view() == u"1"; }
    TColor color()
    {
        const QStringView text = view();
        TColor value = 0;
        if (!colorFromString(text, value))
            throw ReadError{
                QStringLiteral("line %1: '%2' is not a valid colour value").arg(m_next).arg(shown(text))};
        return value;
    }
    void skip(int count)
    {
        for (int i = 0; i < count; ++i)
            view();
    }
    qint32 buttonCount()
    {
        const qint32 count = integer();
        if (count < 0 || count > TTazuForm::MaxButtons)
            throw ReadError{QStringLiteral("line %1: the file declares %2 buttons; a design holds 0 to %3")
                                .arg(m_next)
                                .arg(count)
                                .arg(TTazuForm::MaxButtons)};
        return count;
    }
    bool atEnd() const { return m_next >= m_lines.size(); }

private:
    const QList<QStringView>& m_lines;
    qsizetype m_next = 0;
};

void readState(LineReader& in, TTazuPanel& p, int state, TProjectLayout layout)
{
    in.line();
    if (state == 1)
        p.SetitemName(in.line());
    const int width = in.integer();
    const int height = in.integer();
    const int left = in.integer();
    const int top = in.integer();
    p.SetBounds(left, top, width, height);
    p.SetbkColor(in.color());
    p.SetfadeColor(in.color());
    p.SetborderColor(in.color());
    p.SetborderWidth(qint16(in.integer()));
    p.SetborderStyle(qint16(in.integer()));
    p.SetborderShading(in.integer());
    p.Setraised(in.boolean());
    p.Setfade(in.boolean());
    p.SetfontShadow(in.boolean());
    p.SetfontName(quint8(in.integer()));
    p.SetfontSize(quint8(in.integer()));
    p.SetfontStyle(quint8(in.integer()));
    p.SetfontColor(in.color());
    p.SetfontShadowColor(in.color());
    p.SetfontAlignment(quint8(in.integer()));
    p.SethintText(in.line());
    p.SethintFont(quint8(in.integer()));
    p.SethintSize(qint16(in.integer()));
    p.SethintStyle(quint8(in.integer()));
    p.SethintBkClr(in.color());
    p.SethintBdrClr(in.color());
    p.SethintTextClr(in.color());
    p.Setstatus(in.line());
    p.SetitemLink(qint16(in.integer()));
    p.SetimageName(in.line());
    p.SetimagePath(in.line());
    p.SetimageStyle(quint8(in.integer()));
    p.SetimageX(qint16(in.integer()));
    p.SetimageY(qint16(in.integer()));
    p.SetsoundName(in.line());
    p.SetsoundPath(in.line());
    p.Setlink(in.line());
    p.Setframe(in.line());
    if (layout == TProjectLayout::Version40) {
        p.SetCaption(normalCaption(in.line()));
    } else {
        const qint32 count = in.integer();
        if (count < 0)
            throw ReadError{QStringLiteral("a caption declares %1 lines").arg(count)};
        QStringList lines;
        for (qint32 i = 0; i < count; ++i)
            lines << in.line();
        p.SetCaption(normalCaption(joinCaptionLines(lines)));
    }
    p.SethighlightColor(in.color());
    p.SetshowHighlight(in.boolean());
    p.SettransparentBk(in.boolean());
    in.skip(6);
    if (layout == TProjectLayout::Version40 && state != 2)
        p.SetshowHighlight(false);
}

void readCurrent(LineReader& in, TTazuForm& form, TProjectLayout layout)
{
    in.skip(3);
    const qint32 count = in.buttonCount();
    const int width = in.integer();
    const int height = in.integer();
    form.SetClientSize(width, height);
    form.SetborderWidth(qint16(in.integer()));
    form.SetbdrStyle(qint16(in.integer()));
    form.SetborderShading(in.integer());
    form.SetimageName(in.line());
    form.SetimagePath(in.line());
    form.SetimageX(qint16(in.integer()));
    form.SetimageY(qint16(in.integer()));
    form.SetimageStyle(quint8(in.integer()));
    const QString altHtml = in.line();
    form.SetloadText(in.line());
    form.SetfadeColor(in.color());
    form.SetborderColor(in.color());
    form.SetbkColor(in.color());
    form.SetloadBkColor(in.color());
    form.SetloadFontColor(in.color());
    form.Setraised(in.boolean());
    form.Setfade(in.boolean());
    const bool escaped = in.line() == QLatin1String(AltHtmlEscapedMarker);
    form.SetaltHTML(escaped ? unescapeAltHtml(altHtml) : altHtml);
    in.skip(9);

    for (qint32 position = 0; position < count; ++position) {
        const int slot = form.CreateMenuItem(false);
        for (int state = 1; state <= 3; ++state)
            readState(in, *form.panel(state, slot), state, layout);
    }
    form.Setmodified(false);
}

void readOlderState(LineReader& in, TTazuPanel& p)
{
    switch (in.integer()) {
    case 1:
        p.SetimageStyle(2);
        break;
    case 2:
        p.SetimageStyle(1);
        break;
    case 3:
        p.SetimageStyle(3);
        break;
    default:
        break;
    }
    p.SetborderShading(in.integer());
    const qint32 texts = in.integer();
    if (texts < 0)
        throw ReadError{QStringLiteral("a button state declares %1 text entries").arg(texts)};
    p.SetimageX(qint16(in.integer()));
    p.SetimageY(qint16(in.integer()));
    p.SetborderWidth(qint16(in.integer()));
    in.skip(2);
    p.SetbkColor(in.color());
    p.SetborderColor(in.color());
    in.skip(1);
    if (in.line() == QLatin1String("1"))
        p.SettransparentBk(true);
    if (in.line() == QLatin1String("1"))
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
    p.SetCaption(normalCaption(caption));
    p.Setfade(false);
    p.SetshowHighlight(false);
}

void readOlder(LineReader& in, TTazuForm& form)
{
    in.skip(20);
    const int width = in.integer();
    const int height = in.integer();
    form.SetClientSize(width, height);
    in.skip(2);
    form.SetborderWidth(qint16(in.integer()));
    form.SetborderShading(in.integer());
    const QString border = in.line();
    form.SetbdrStyle(3);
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
        const int slot = form.CreateMenuItem(false);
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
    QString last;
    bool any = false;
    while (!in.atEnd()) {
        last = in.line();
        any = true;
    }
    if (any)
        form.SetaltHTML(last);
    form.Setmodified(true);
}

} // namespace

TProjectReadResult readProjectText(const QString& text)
{
    TProjectReadResult result;
    const QList<QStringView> lines = projectLineViews(text);
    if (lines.isEmpty() || (lines[0] != QLatin1String(ProjectFileFirstLine) &&
                            lines[0] != QLatin1String(ProjectFileSecondFirstLine)))
        return result;
    result.isProject = true;
    const QStringView version = lines.size() > 1 ? lines[1] : QStringView();
    if (version == QLatin1String(ProjectVersion45Line))
        result.layout = TProjectLayout::Current;
    else if (version == QLatin1String(ProjectVersion40Line))
        result.layout = TProjectLayout::Version40;
    else
        result.layout = TProjectLayout::Older;

    auto form = NewAppletDocument();
    // Buttons are created while the document is filled; no window may react to them.
    UpdatingControlsGuard guard;
    LineReader in(lines);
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

TProjectReadResult readProjectBytes(const QByteArray& bytes)
{
    return readProjectText(decodeProjectText(bytes));
}
