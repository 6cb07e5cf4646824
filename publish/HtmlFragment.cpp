/*
 * Writes the HTML fragment that embeds the applet. It holds an APPLET start tag sized to the
 * form's client area, a generator PARAM, GENERAL and BORDER PARAMs with the form's settings, one
 * PARAM per used button, the alternative HTML and the end tag. Each value is a string of fields
 * separated by "|". The form's values are joined, while a button's value is its leading fields
 * from the state 1 panel followed by the 29 fields of each of its three states. Colours go through
 * getHexColor, and empty texts become one blank.
 */
#include "publish/HtmlFragment.h"

#include "document/CaptionLines.h"
#include "publish/ScriptLine.h"

namespace {

const QString Blank = QStringLiteral(" ");

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The border flag is written inverted: "0" for raised.
QString borderFlag(bool raised)
{
    return raised ? QStringLiteral("0") : QStringLiteral("1");
}

QString orBlank(const QString& s)
{
    return s.isEmpty() ? Blank : s;
}

// Appends each field followed by "|".
QString terminated(const QStringList& fields)
{
    QString out;
    for (const QString& f : fields) {
        out += f;
        out += QLatin1Char('|');
    }
    return out;
}

} // namespace

QString getHexColor(TColor color)
{
    // arg with base 16 writes lower-case digits padded to two places, and toUpper raises them.
    // Example: red 255, green 8, blue 0 gives "FF0800".
    return QStringLiteral("%1%2%3")
        .arg(colorRed(color), 2, 16, QLatin1Char('0'))
        .arg(colorGreen(color), 2, 16, QLatin1Char('0'))
        .arg(colorBlue(color), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString AppletTag(const TTazuForm& form)
{
    return QStringLiteral("<APPLET CODE=\"%1\" WIDTH=%2 HEIGHT=%3>")
        .arg(QLatin1String(AppletClassFile))
        .arg(form.ClientWidth())
        .arg(form.ClientHeight());
}

QString GeneratorLine()
{
    return QStringLiteral("<PARAM NAME=\"GENERATOR\" VALUE=\"CREATED WITH THE QUELLMARK %1\">")
        .arg(QLatin1String(MakerAddress));
}

QString getMainHTML(const TTazuForm& form)
{
    const QStringList fields = {
        QString::number(form.buttonCount()),
        QStringLiteral("10"),
        getHexColor(form.bkColor()),
        orBlank(form.imageName()),
        QString::number(form.imageStyle()),
        QString::number(form.imageX()),
        QString::number(form.imageY()),
        QStringLiteral("1000"),
        orBlank(form.loadText()),
        getHexColor(form.loadBkColor()),
        getHexColor(form.loadFontColor()),
        getHexColor(form.fade() ? form.fadeColor() : form.bkColor()),
    };
    // Joined without a trailing "|", unlike the button values.
    return fields.join(QLatin1Char('|'));
}

QString GetBorderHTML(const TTazuForm& form)
{
    const QStringList fields = {
        QString::number(form.borderWidth()),   getHexColor(form.borderColor()),
        QString::number(form.bdrStyle()),      borderFlag(form.raised()),
        QString::number(form.borderShading()),
    };
    return fields.join(QLatin1Char('|'));
}

QString getBeginingHTML(const TTazuPanel& p)
{
    return terminated({
        QString::number(p.Width()),
        QString::number(p.Height()),
        QString::number(p.Left()),
        QString::number(p.Top()),
        orBlank(p.hintText()),
        QString::number(p.hintFont()),
        QString::number(p.hintSize()),
        QString::number(p.hintStyle()),
        getHexColor(p.hintBkClr()),
        getHexColor(p.hintBdrClr()),
        getHexColor(p.hintTextClr()),
        orBlank(p.link()),
        orBlank(p.frame()),
        QStringLiteral("0"),
    });
}

QString captionField(const QString& caption)
{
    // Example: a caption whose lines are "Home" and "Page" gives "Home ~ Page ~ "; this "~" is why
    // captions may not hold one.
    QString out;
    for (const QString& line : captionLines(caption))
        out += line + QStringLiteral(" ~ ");
    return out;
}

QString getMainHTML(const TTazuPanel& p)
{
    // The caption field carries several lines of its own, separated by " ~ ". The highlight field
    // is a colour only when highlighting is on and "0" otherwise.
    return terminated({
        QString::number(p.borderWidth()),
        QString::number(p.borderStyle()),
        borderFlag(p.raised()),
        QString::number(p.borderShading()),
        getHexColor(p.bkColor()),
        getHexColor(p.borderColor()),
        orBlank(p.imageName()),
        QString::number(p.imageStyle()),
        QString::number(p.imageX()),
        QString::number(p.imageY()),
        captionField(orBlank(p.Caption())),
        QString::number(p.fontName()),
        QString::number(p.fontSize()),
        QString::number(p.fontStyle()),
        QString::number(p.fontAlignment()),
        QStringLiteral("0"),
        QStringLiteral("0"),
        flag(p.fontShadow()),
        getHexColor(p.fontColor()),
        getHexColor(p.fontShadowColor()),
        orBlank(p.status()),
        orBlank(p.soundName()),
        QStringLiteral("1"),
        getHexColor(p.fade() ? p.fadeColor() : p.bkColor()),
        flag(p.transparentBk()),
        p.showHighlight() ? getHexColor(p.highlightColor()) : QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
    });
}

QStringList BuildHtml(const TTazuForm& form)
{
    QStringList lines;
    lines << AppletTag(form) << GeneratorLine();
    lines << QStringLiteral("<PARAM NAME=\"GENERAL\" VALUE=\"%1\">").arg(getMainHTML(form));
    lines << QStringLiteral("<PARAM NAME=\"BORDER\"  VALUE=\"%1\">").arg(GetBorderHTML(form));
    // Buttons are written in display position order: slotAt maps each position to the slot that
    // holds its button.
    QList<int> order;
    for (int position = 0; position < form.buttonCount(); ++position)
        order << form.slotAt(position);
    lines << buttonParamLines(form, order);
    if (!form.altHTML().isEmpty())
        lines << captionLines(form.altHTML());
    lines << QStringLiteral("</APPLET>");
    // The script line goes after the end tag, only when appendScriptLine allows it.
    if (appendScriptLine())
        lines << QLatin1String(MenuScriptLine);
    return lines;
}

QStringList buttonParamLines(const TTazuForm& form, const QList<int>& buttons)
{
    QStringList lines;
    for (int slot : buttons) {
        // Unused slots are skipped without using up a number.
        if (!form.slotUsed(slot))
            continue;
        QString value = getBeginingHTML(*form.panel(1, slot));
        for (int s = 1; s <= 3; ++s)
            value += getMainHTML(*form.panel(s, slot));
        // The PARAM name is the count of lines so far, so names stay consecutive. Example: slots
        // [3, 5, 7] with 5 unused give PARAM "0" for slot 3 and "1" for slot 7.
        lines << QStringLiteral("<PARAM NAME=\"%1\" VALUE=\"%2\">").arg(lines.size()).arg(value);
    }
    return lines;
}

std::optional<TForbiddenCharacter> forbiddenCharacter(const QString& text, TTextRule rule)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Example: "a~b|" is refused at position 1 for a caption ('~') but at position 3 for a
        // value ('|').
        if (c == u'|' || c == u'"' || (rule == TTextRule::Caption && c == u'~'))
            return TForbiddenCharacter{c, i};
    }
    return std::nullopt;
}

QString forbiddenCharacterMessage(TTextRule rule)
{
    return QString::fromLatin1(rule == TTextRule::Caption ? CaptionCharacterMessage : ValueCharacterMessage);
}
