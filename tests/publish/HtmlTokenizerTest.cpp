/*
 * Tests THtmlTokenizer against the tags a browser finds. The cases cover comments, doctypes,
 * processing instructions, bogus tags, quoted '>' in attributes, raw-text elements, script's
 * escaped comments, and plaintext. nextOfInterest must yield the same tags of interest as next()
 * for every prefix of each page. The tests also check raw attribute slices, TAppletElements'
 * grouping of PARAMs under applets, and character references in attribute values. Finally,
 * htmlEncoding must choose UTF-8 for an undeclared page exactly when its bytes are valid UTF-8,
 * and Windows-1252 otherwise.
 */
#include "publish/HtmlTokenizer.h"
#include "publish/AppletElements.h"
#include "publish/HtmlText.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// The tags a browser's tokenizer finds, as "name" or "/name", lower case.
QStringList tagsOf(const QByteArray& page)
{
    THtmlTokenizer t(page);
    THtmlTag tag;
    QStringList tags;
    while (t.next(tag))
        tags << QString::fromLatin1((tag.endTag ? "/" : "") + asciiLower(t.slice(tag.name)));
    return tags;
}

TEST(HtmlTokenizer, FindsTheTagsABrowserFinds)
{
    struct Case {
        const char* page;
        const char* tags; // joined by blanks
    };
    // Edge cases include "<!-->" closing at once and an unclosed comment or quote swallowing the
    // rest. "</ 3" makes a bogus comment up to '>', and "< b" is text. Inside a script, "<!--"
    // followed by "<script>" keeps the next "</script>" from ending it. After "<plaintext>"
    // nothing is a tag.
    const Case cases[] = {
        {"<p>a<B>b</B></p>", "p b /b /p"},
        {"<!-- <applet> --><i>", "i"},
        {"<!--><applet>", "applet"},
        {"<!---><applet>", "applet"},
        {"<!-- a --!><applet>", "applet"},
        {"<!-- a -- > b ---><applet>", "applet"},
        {"<!-- never closed <applet>", ""},
        {"<!DOCTYPE html><?php echo '<applet>' ?><applet>", "applet"},
        {"<! bogus <applet> ><b>", "b"},
        {"</ 3 <applet>><b></><i>", "b i"},
        {"a < b <3 <applet>", "applet"},
        {"<a title='x > <applet>' href=\"y>\">", "a"},
        {"<a title=x><applet>", "a applet"},
        {"<a b='c'd=e><f>", "a f"},
        {"<a =\"x>\"><f>", "a f"},
        {"<p title=\"never closed><applet>", ""},
        {"<script>if (a<b) document.write('<applet></applet>')</script><i>", "script /script i"},
        {"<SCRIPT type=x>a</scripty></ScRiPt ><i>", "script /script i"},
        {"<script><!-- <script> </script> <applet> --></script><i>", "script /script i"},
        {"<script><!-- </script><applet>", "script /script applet"},
        {"<script><!--<script>--></script><i>", "script /script i"},
        {"<style>p{} <applet></style><textarea><applet></TEXTAREA/><title><b></title>",
         "style /style textarea /textarea title /title"},
        {"<noscript><applet></noscript><xmp><i></xmp><iframe><i></iframe>",
         "noscript /noscript xmp /xmp iframe /iframe"},
        {"<plaintext></plaintext><applet>", "plaintext"},
        {"<applet\ncode=x\n>\n<param name=a value=b/>", "applet param"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(tagsOf(c.page).join(' ').toStdString(), c.tags);
    }
}

// The tags of elements of interest as next() finds them among all the others, or as
// nextOfInterest() finds them passing over the others: their names, where they are, how they end
// and their attributes, one line each.
std::string tagsOfInterest(QByteArrayView page, bool passingOver)
{
    THtmlTokenizer t(page);
    THtmlTag tag;
    QStringList tags;
    while (passingOver ? t.nextOfInterest(tag) : t.next(tag)) {
        // Other tags are skipped in both modes, so only the tags of interest are compared.
        if (tag.element == THtmlElement::Other)
            continue;
        // The format is name@begin-end, with "/" for an end tag, " /" for a self-closing tag, and
        // then each attribute's raw name=value.
        QString s = QStringLiteral("%1%2@%3-%4")
                        .arg(tag.endTag ? "/" : "", QString::fromLatin1(asciiLower(t.slice(tag.name))))
                        .arg(tag.whole.begin)
                        .arg(tag.whole.end);
        if (tag.selfClosing)
            s += QStringLiteral(" /");
        for (const THtmlAttribute& a : tag.attributes)
            s += QStringLiteral(" %1=%2").arg(QString::fromLatin1(t.slice(a.name)),
                                              QString::fromLatin1(t.slice(a.value)));
        tags << s;
    }
    return tags.join(u'\n').toStdString();
}

TEST(HtmlTokenizer, PassingOverTagsOfNoInterestFindsTheSameTags)
{
    struct Case {
        std::string_view piece;
        const char* names; // the tags of interest, joined by blanks
    };
    // The sv literal keeps the embedded NUL, which a plain const char* would cut off.
    const Case cases[] = {
        {"<table><tr><td><APPLET code=a></td></table>", "applet"},
        {"<a title='<applet>'><scripty><applets><Param name=x>", "param"},
        {"<a<applet b><x y=\"a>b\"><applet>", "applet"},
        {"text < applet> <3 </ applet> </>< /applet><applet>", "applet"},
        {"<div\x01"
         "applet><applet\x0b><p\x00><xmp>a</xmp>"sv,
         "xmp /xmp"},
        {"<br/><img src='a\"b'><x y=z=\"w\"><a =\"b>\"><i/applet>", ""},
        {"<!-- <applet> --><!DOCTYPE x><?x <applet>?></applet >", "/applet"},
        {"<style>p{}</style ><title><b></title><textarea></textarea/>",
         "style /style title /title textarea /textarea"},
        {"<script src=m.js>if (a<b) x('</p>')</script><noscript><applet></noscript>",
         "script /script noscript /noscript"},
        {"<meta charset=utf-8><template><param></template><plaintext><applet>",
         "meta template param /template plaintext"},
        {"<appletsandparamsandscripts x><applet>", "applet"},
        {"<div class=\"never closed><applet>", ""},
    };
    // Each piece alone, in the middle of content that is passed over, and at its end; and every
    // page cut short at every length, so that tags and names end with the page.
    const QByteArray plain = "<div><b>text</b> a < b <p class=\"x\" title='y > z'></p>\r\n";
    for (const Case& c : cases) {
        // The array is built from the data and size so the NUL byte stays in the piece.
        const QByteArray piece(c.piece.data(), qsizetype(c.piece.size()));
        SCOPED_TRACE(piece.toStdString());
        QStringList names;
        for (const QString& tag :
             QString::fromStdString(tagsOfInterest(piece, true)).split(u'\n', Qt::SkipEmptyParts))
            names << tag.section(u'@', 0, 0);
        EXPECT_EQ(names.join(u' ').toStdString(), c.names);
        for (const QByteArray& page : {piece, plain + piece + plain, plain + plain + piece})
            for (qsizetype size = 0; size <= page.size(); ++size) {
                const QByteArrayView cut = QByteArrayView(page).first(size);
                ASSERT_EQ(tagsOfInterest(cut, true), tagsOfInterest(cut, false))
                    << cut.toByteArray().constData();
            }
    }
}

TEST(HtmlTokenizer, AttributesKeepTheirRawValues)
{
    // The value keeps "&amp;" undecoded and loses its quotes, and a name with no value gives an
    // empty slice.
    const QByteArray page = "<APPLET Code = \"a&amp;b\" WIDTH=100 height='5' code=second mayscript>";
    THtmlTokenizer t(page);
    THtmlTag tag;
    ASSERT_TRUE(t.next(tag));
    EXPECT_EQ(tag.element, THtmlElement::Applet);
    EXPECT_EQ(t.slice(t.attribute(tag, "code")->value), "a&amp;b") << "the first of a name counts";
    EXPECT_EQ(t.slice(t.attribute(tag, "width")->value), "100");
    EXPECT_EQ(t.slice(t.attribute(tag, "height")->value), "5");
    EXPECT_TRUE(t.slice(t.attribute(tag, "mayscript")->value).isEmpty());
    EXPECT_EQ(t.attribute(tag, "codebase"), nullptr);
}

TEST(AppletElements, ElementsAsABrowserBuildsThem)
{
    // Covers a nested applet, PARAMs outside any applet, a template that hides its PARAM, a
    // comment hiding one, and a last applet that is never closed.
    const QByteArray page = "<applet code=a><param name=1><div><param name=2></div>"
                            "<applet code=b><param name=3></applet><param name=4>text</applet>"
                            "<param name=outside><applet code=c><template><param name=hidden></template>"
                            "<!-- <param name=comment> --><param name=5>";
    const TAppletElements e(page);
    ASSERT_EQ(e.applets.size(), 3u);
    // firstParam to endParam is a half-open range of indexes into e.params.
    auto params = [&](const TAppletElement& a) {
        QStringList names;
        for (std::size_t i = a.firstParam; i < a.endParam; ++i)
            names << QString::fromLatin1(e.tokenizer().slice(e.params[i].name));
        return names.join(' ').toStdString();
    };
    EXPECT_EQ(params(e.applets[0]), "1 2 3 4") << "PARAMs of a nested applet are the outer one's too";
    EXPECT_EQ(params(e.applets[1]), "3");
    EXPECT_EQ(params(e.applets[2]), "5");
    EXPECT_TRUE(e.applets[0].terminated);
    EXPECT_FALSE(e.applets[2].terminated);
    // The content of an unclosed applet runs to the end of the page.
    EXPECT_EQ(e.applets[2].content.end, page.size());
    EXPECT_EQ(e.tokenizer().slice(e.applets[1].content), "<param name=3>");
}

TEST(HtmlText, CharacterReferencesInAttributeValues)
{
    struct Case {
        const char* raw;
        const char* decoded;
    };
    // Named references without a semicolon decode only when the next character is not alphanumeric
    // or '=', so URL-like text stays as written. Numeric references in decimal or hex decode with
    // or without the semicolon. Out-of-range, surrogate and zero code points give the replacement
    // character.
    const Case cases[] = {
        {"a&amp;b", "a&b"},
        {"AT&T & co", "AT&T & co"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&amp without semicolon", "& without semicolon"},
        {"?a=1&copy=2", "?a=1&copy=2"},
        {"&copyx &copy", "&copyx \u00a9"},
        {"&notit; &notin;", "&notit; \u2209"},
        {"&#124;&#x7C;&#X7c", "|||"},
        {"&#0;&#xD800;&#x110000;&#99999999999;", "\ufffd\ufffd\ufffd\ufffd"},
        {"&#128;&#x9F;&#x81;", "\u20ac\u0178\u0081"},
        {"&#;&#x;&;&#65", "&#;&#x;&;A"},
        {"&NotNestedGreaterGreater;", "\u2aa2\u0338"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(decodeCharacterReferences(QString::fromUtf8(c.raw)).toStdString(), c.decoded);
        // changesInAttribute is true exactly when decoding would change the text.
        EXPECT_EQ(changesInAttribute(QString::fromUtf8(c.raw)), std::string(c.raw) != c.decoded);
    }
    THtmlEncoding utf8;
    utf8.kind = THtmlEncoding::Utf8;
    // CRLF and a lone CR become LF, while a CR written as a reference survives.
    EXPECT_EQ(htmlAttributeValue("a\r\nb\rc&#13;", utf8), "a\nb\nc\r") << "line ends as a browser reads them";
}

} // namespace

TEST(HtmlText, AnUndeclaredPageIsUtf8WhenItsBytesAreValidUtf8)
{
    // Sequences valid and not, each at every offset of an ASCII page long enough to be passed
    // over in chunks, and alone, and after a valid sequence far before it.
    const struct {
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"\xC3\xA9", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xC3", false},
        {"\xC3"
         "a",
         false},
        {"\xE2\x82", false},
        {"\xC0\xAF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\x80", false},
        {"\xFF", false},
        {"\xC3\xA9\xC3\xA9\xE2\x82\xAC", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        // 80 offsets with 150 bytes after each put every sequence at each position relative to the
        // chunks the scan passes over.
        for (qsizetype at = 0; at <= 80; ++at) {
            const QByteArray text = QByteArray(at, 'x') + c.bytes + QByteArray(150, 'y');
            for (const QByteArray& page :
                 {text, text.first(at + c.bytes.size()), "\xC3\xA9" + QByteArray(100, 'z') + text}) {
                EXPECT_EQ(htmlEncoding(page).kind, c.valid ? THtmlEncoding::Utf8 : THtmlEncoding::Windows1252)
                    << "at " << at;
                // Qt's own UTF-8 check must agree, so the encoding choice matches that validity
                // test.
                EXPECT_EQ(QByteArrayView(page).isValidUtf8(), c.valid);
            }
        }
    }
}
