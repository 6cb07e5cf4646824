#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// A piece of the page: byte offsets, end excluded.
struct THtmlRange {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype size() const { return end - begin; }
};

struct THtmlAttribute {
    THtmlRange name;
    THtmlRange value; // the raw text, without quotes; empty when the attribute has no value
};

// The elements whose tags the readers of a page look at; every other tag is Other.
enum class THtmlElement {
    Other,
    Applet,
    Param,
    Script,
    Template,
    Meta,
    Plaintext,
    // Elements whose text runs to their own end tag.
    Style,
    Xmp,
    Iframe,
    Noembed,
    Noframes,
    Noscript,
    Title,
    Textarea,
};

struct THtmlTag {
    THtmlElement element = THtmlElement::Other;
    bool endTag = false;
    bool selfClosing = false;
    THtmlRange whole; // from "<" to after ">"
    THtmlRange name;
    // In the order of the page, repeats included: a browser keeps the first of each name. Only
    // the start tags of APPLET, PARAM, SCRIPT and META keep them.
    std::vector<THtmlAttribute> attributes;
};

// Finds the start and end tags of a page the way a browser's tokenizer does, so that what a
// browser takes for a comment, a script's text or a quoted attribute value is never taken for a
// tag: comments (also "<!-->" and "--!>"), bogus comments ("<!...>", "<?...>", "</ ...>"),
// DOCTYPE, the text of script (with its escaped and double-escaped states), style, xmp, iframe,
// noembed, noframes, noscript (scripting on, as the menu script needs), title, textarea, and
// plaintext, which runs to the end. A tag the page ends inside is not a tag.
//
// The page is bytes in an encoding in which "<", ">", quotes, "=", "/", "!", "-", blanks and ASCII
// letters are single bytes that stand for themselves (UTF-8, Windows-1252, ...). Every byte is
// looked at a bounded number of times, so the time is linear in the size of the page whatever it
// holds.
class THtmlTokenizer {
public:
    explicit THtmlTokenizer(QByteArrayView page) : m_page(page) {}

    // The next tag; false at the end of the page.
    bool next(THtmlTag& tag);
    // The next tag of an element of interest (not THtmlElement::Other): what next() would give
    // without the others, which it passes over quickly.
    bool nextOfInterest(THtmlTag& tag);

    QByteArrayView page() const { return m_page; }
    QByteArrayView slice(THtmlRange r) const { return m_page.sliced(r.begin, r.size()); }
    // The tag's name or an attribute name equals `lower` (ASCII letters compared without case).
    bool is(THtmlRange r, QByteArrayView lower) const;
    // The first attribute of `tag` named `lower`, or nullptr.
    const THtmlAttribute* attribute(const THtmlTag& tag, QByteArrayView lower) const;

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

private:
    enum class Text { Data, Raw, Script, Plain };

    bool readTag(qsizetype at, bool endTag, THtmlTag& tag);
    bool readTag(qsizetype at, bool endTag, qsizetype nameEnd, THtmlElement element, THtmlTag& tag);
    // Where skipPlainTags() stopped: at the "<" of a tag of interest (its element, whether it is
    // an end tag, where its name ends), or (Other) anywhere else next() goes on from.
    struct PlainStop {
        THtmlElement element = THtmlElement::Other;
        bool endTag = false;
        qsizetype nameEnd = 0;
    };
    PlainStop skipPlainTags();
    void enterText(THtmlElement element);
    qsizetype attributesEnd(qsizetype i, THtmlTag* tag, bool keep) const;
    void skipComment(qsizetype at);
    void skipTo(char c, qsizetype at);
    qsizetype rawTextEnd(qsizetype at) const;
    qsizetype scriptEnd(qsizetype at) const;
    bool endTagOf(qsizetype at, QByteArrayView lower) const;

    QByteArrayView m_page;
    qsizetype m_pos = 0;
    Text m_text = Text::Data;
    QByteArrayView m_rawName;
};

// ASCII lower case of a tag or attribute name.
QByteArray asciiLower(QByteArrayView text);
