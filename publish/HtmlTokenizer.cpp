#include "publish/HtmlTokenizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Character classes of the tag states, looked up instead of compared one by one.
enum : unsigned char {
    Space = 1,
    EndsTagName = 2,
    EndsAttributeName = 4,
    EndsUnquoted = 8,
    QuoteOrEnd = 16,
    Letter = 32,
    // The first letters of the names of interest (ElementNames), in either case.
    StartsNameOfInterest = 64,
};

constexpr std::array<unsigned char, 256> makeClasses()
{
    std::array<unsigned char, 256> c{};
    for (unsigned char s : {' ', '\t', '\n', '\f', '\r'})
        c[s] = Space | EndsTagName | EndsAttributeName | EndsUnquoted;
    c['/'] = EndsTagName | EndsAttributeName;
    c['>'] = EndsTagName | EndsAttributeName | EndsUnquoted;
    c['='] = EndsAttributeName;
    c['>'] |= QuoteOrEnd;
    c['"'] = QuoteOrEnd;
    c['\''] = QuoteOrEnd;
    for (int l = 0; l < 26; ++l) {
        c[std::size_t('a' + l)] = Letter;
        c[std::size_t('A' + l)] = Letter;
    }
    for (char first : {'a', 'p', 's', 't', 'm', 'x', 'i', 'n'}) {
        c[std::size_t(first)] |= StartsNameOfInterest;
        c[std::size_t(first - 'a' + 'A')] |= StartsNameOfInterest;
    }
    return c;
}

constexpr std::array<unsigned char, 256> Classes = makeClasses();

bool has(char c, unsigned char cls)
{
    return Classes[static_cast<unsigned char>(c)] & cls;
}

bool isAsciiLetter(char c)
{
    return has(c, Letter);
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

struct ElementName {
    QByteArrayView name;
    THtmlElement element;
};

constexpr ElementName ElementNames[] = {
    {"applet", THtmlElement::Applet},     {"param", THtmlElement::Param},
    {"script", THtmlElement::Script},     {"template", THtmlElement::Template},
    {"meta", THtmlElement::Meta},         {"plaintext", THtmlElement::Plaintext},
    {"style", THtmlElement::Style},       {"xmp", THtmlElement::Xmp},
    {"iframe", THtmlElement::Iframe},     {"noembed", THtmlElement::Noembed},
    {"noframes", THtmlElement::Noframes}, {"noscript", THtmlElement::Noscript},
    {"title", THtmlElement::Title},       {"textarea", THtmlElement::Textarea},
};

// Every name of interest has three to nine letters and starts with one of a few letters; most
// tags leave here.
inline bool mayBeOfInterest(const char* name, qsizetype size)
{
    return size >= 3 && size <= 9 && has(name[0], StartsNameOfInterest);
}

// The first eight bytes of a name of at most eight bytes, little end first, with ASCII letters
// in lower case; a byte beyond the name is 0. Names of interest are letters only, and a byte that
// turns into a lower-case letter here was a letter already.
constexpr std::uint64_t lowerWord(const char* name, qsizetype size)
{
    std::uint64_t word = 0;
    for (qsizetype i = std::min<qsizetype>(size, 8) - 1; i >= 0; --i)
        word = (word << 8) | (static_cast<unsigned char>(name[i]) | 0x20u);
    return word;
}

struct NameWord {
    std::uint64_t word;
    THtmlElement element;
};

// The names of interest by their length (3 to 8; "plaintext", the only one of nine, apart).
constexpr auto NamesBySize = [] {
    std::array<std::array<NameWord, 4>, 9> table{};
    for (const ElementName& e : ElementNames) {
        if (e.name.size() > 8)
            continue;
        for (NameWord& slot : table[std::size_t(e.name.size())])
            if (slot.element == THtmlElement::Other) {
                slot = {lowerWord(e.name.data(), e.name.size()), e.element};
                break;
            }
    }
    return table;
}();

// Every name of interest is found by mayBeOfInterest() and the table.
static_assert([] {
    for (const ElementName& e : ElementNames) {
        if (!(Classes[static_cast<unsigned char>(e.name[0])] & StartsNameOfInterest))
            return false;
        bool found = e.name.size() > 8;
        for (const NameWord& n : NamesBySize[std::size_t(std::min<qsizetype>(e.name.size(), 8))])
            found = found || n.element == e.element;
        if (!found)
            return false;
    }
    return true;
}());

// The element of a tag name that starts at `name` and has `size` bytes; `end` is the end of the
// page, so that a whole word can be read when it lies within the page.
inline THtmlElement elementOf(const char* name, qsizetype size, const char* end)
{
    if (!mayBeOfInterest(name, size))
        return THtmlElement::Other;
    std::uint64_t word;
    if (std::endian::native == std::endian::little && end - name >= 8) {
        std::memcpy(&word, name, 8);
        if (size < 8)
            word &= (std::uint64_t(1) << (8 * size)) - 1;
        word |= 0x2020202020202020u & ((size < 8 ? std::uint64_t(1) << (8 * size) : 0) - 1);
    } else {
        word = lowerWord(name, size);
    }
    if (size == 9) {
        static constexpr std::uint64_t Plaintext = lowerWord("plaintext", 8);
        return word == Plaintext && (static_cast<unsigned char>(name[8]) | 0x20u) == 't'
                   ? THtmlElement::Plaintext
                   : THtmlElement::Other;
    }
    for (const NameWord& n : NamesBySize[std::size_t(size)])
        if (n.word == word && n.element != THtmlElement::Other)
            return n.element;
    return THtmlElement::Other;
}

QByteArrayView nameOf(THtmlElement element)
{
    for (const ElementName& e : ElementNames)
        if (e.element == element)
            return e.name;
    return {};
}

bool keepsAttributes(THtmlElement e)
{
    return e == THtmlElement::Applet || e == THtmlElement::Param || e == THtmlElement::Script ||
           e == THtmlElement::Meta;
}

// The script text states of a browser's tokenizer, as far as they decide where the script ends.
enum class Script {
    Data,
    LessThan,
    EscapeStart,
    EscapeStartDash,
    Escaped,
    EscapedDash,
    EscapedDashDash,
    EscapedLessThan,
    DoubleEscapeStart,
    DoubleEscaped,
    DoubleEscapedDash,
    DoubleEscapedDashDash,
    DoubleEscapedLessThan,
    DoubleEscapeEnd,
};

// The first `c` from `at`, or `size`: the text between tags and the values of attributes are
// often short, so the first sixteen bytes are looked at here, the rest by memchr.
inline qsizetype findByte(const char* p, qsizetype at, qsizetype size, char c)
{
    if (at < size && p[at] == c)
        return at;
#if defined(__SSE2__)
    if (at + 16 <= size) {
        const unsigned m = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), _mm_set1_epi8(c))));
        if (m != 0)
            return at + std::countr_zero(m);
        at += 16;
    }
#endif
    if (at >= size)
        return size;
    const void* found = std::memchr(p + at, c, size_t(size - at));
    return found ? static_cast<const char*>(found) - p : size;
}

} // namespace

QByteArray asciiLower(QByteArrayView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = lowerAscii(text[i]);
    return out;
}

bool THtmlTokenizer::is(THtmlRange r, QByteArrayView lower) const
{
    if (r.size() != lower.size())
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i)
        if (lowerAscii(m_page[r.begin + i]) != lower[i])
            return false;
    return true;
}

const THtmlAttribute* THtmlTokenizer::attribute(const THtmlTag& tag, QByteArrayView lower) const
{
    for (const THtmlAttribute& a : tag.attributes)
        if (is(a.name, lower))
            return &a;
    return nullptr;
}

void THtmlTokenizer::skipTo(char c, qsizetype at)
{
    const qsizetype size = m_page.size();
    if (at >= size) {
        m_pos = size;
        return;
    }
    const void* found = std::memchr(m_page.data() + at, c, size_t(size - at));
    m_pos = found ? static_cast<const char*>(found) - m_page.data() + 1 : size;
}

// `at` is just after "<!--". A comment ends at "-->" or "--!>" (more dashes allowed), or at once
// for "<!-->" and "<!--->"; one that never ends runs to the end of the page.
void THtmlTokenizer::skipComment(qsizetype at)
{
    const qsizetype size = m_page.size();
    const char* p = m_page.data();
    if (at < size && p[at] == '>') {
        m_pos = at + 1;
        return;
    }
    if (at + 1 < size && p[at] == '-' && p[at + 1] == '>') {
        m_pos = at + 2;
        return;
    }
    qsizetype i = at;
    while (i < size) {
        const void* found = std::memchr(p + i, '-', size_t(size - i));
        if (!found)
            break;
        qsizetype dash = static_cast<const char*>(found) - p;
        qsizetype end = dash;
        while (end < size && p[end] == '-')
            ++end;
        if (end - dash >= 2 && end < size) {
            if (p[end] == '>') {
                m_pos = end + 1;
                return;
            }
            if (p[end] == '!' && end + 1 < size && p[end + 1] == '>') {
                m_pos = end + 2;
                return;
            }
        }
        i = end;
    }
    m_pos = size;
}

bool THtmlTokenizer::endTagOf(qsizetype at, QByteArrayView lower) const
{
    // "</" + name + a blank, "/" or ">": the end tag that closes a raw text element.
    const qsizetype after = at + 2 + lower.size();
    if (after >= m_page.size() || m_page[at] != '<' || m_page[at + 1] != '/')
        return false;
    if (!is(THtmlRange{at + 2, after}, lower))
        return false;
    const char c = m_page[after];
    return isSpace(c) || c == '/' || c == '>';
}

qsizetype THtmlTokenizer::rawTextEnd(qsizetype at) const
{
    const qsizetype size = m_page.size();
    const char* p = m_page.data();
    while (at < size) {
        const void* found = std::memchr(p + at, '<', size_t(size - at));
        if (!found)
            return size;
        const qsizetype lt = static_cast<const char*>(found) - p;
        if (endTagOf(lt, m_rawName))
            return lt;
        at = lt + 1;
    }
    return size;
}

qsizetype THtmlTokenizer::scriptEnd(qsizetype at) const
{
    static constexpr QByteArrayView Name = "script";
    const qsizetype size = m_page.size();
    const char* p = m_page.data();
    Script state = Script::Data;
    // While a tag name is read in the double-escape states: how many letters, and whether they
    // spell "script" so far.
    qsizetype letters = 0;
    bool spellsScript = true;
    auto startName = [&] {
        letters = 0;
        spellsScript = true;
    };
    auto addLetter = [&](char c) {
        spellsScript = spellsScript && letters < Name.size() && lowerAscii(c) == Name[letters];
        ++letters;
    };
    auto isScript = [&] { return spellsScript && letters == Name.size(); };

    qsizetype i = at;
    while (i < size) {
        const char c = p[i];
        switch (state) {
        case Script::Data: {
            // Only "<" leaves this state.
            i = findByte(p, i, size, '<');
            if (i >= size)
                return size;
            ++i;
            state = Script::LessThan;
            break;
        }
        case Script::LessThan:
            if (c == '/') {
                if (endTagOf(i - 1, Name))
                    return i - 1;
                state = Script::Data;
                ++i;
            } else if (c == '!') {
                state = Script::EscapeStart;
                ++i;
            } else {
                state = Script::Data;
            }
            break;
        case Script::EscapeStart:
            state = c == '-' ? Script::EscapeStartDash : Script::Data;
            if (c == '-')
                ++i;
            break;
        case Script::EscapeStartDash:
            state = c == '-' ? Script::EscapedDashDash : Script::Data;
            if (c == '-')
                ++i;
            break;
        case Script::Escaped:
        case Script::EscapedDash:
        case Script::EscapedDashDash:
            if (c == '-')
                state = state == Script::Escaped ? Script::EscapedDash : Script::EscapedDashDash;
            else if (c == '<')
                state = Script::EscapedLessThan;
            else if (c == '>' && state == Script::EscapedDashDash)
                state = Script::Data;
            else
                state = Script::Escaped;
            ++i;
            break;
        case Script::EscapedLessThan:
            if (c == '/') {
                if (endTagOf(i - 1, Name))
                    return i - 1;
                state = Script::Escaped;
                ++i;
            } else if (isAsciiLetter(c)) {
                startName();
                state = Script::DoubleEscapeStart;
            } else {
                state = Script::Escaped;
            }
            break;
        case Script::DoubleEscapeStart:
        case Script::DoubleEscapeEnd:
            if (isSpace(c) || c == '/' || c == '>') {
                const bool starting = state == Script::DoubleEscapeStart;
                state = isScript() ? (starting ? Script::DoubleEscaped : Script::Escaped)
                                   : (starting ? Script::Escaped : Script::DoubleEscaped);
                ++i;
            } else if (isAsciiLetter(c)) {
                addLetter(c);
                ++i;
            } else {
                state = state == Script::DoubleEscapeStart ? Script::Escaped : Script::DoubleEscaped;
            }
            break;
        case Script::DoubleEscaped:
        case Script::DoubleEscapedDash:
        case Script::DoubleEscapedDashDash:
            if (c == '-')
                state = state == Script::DoubleEscaped ? Script::DoubleEscapedDash
                                                       : Script::DoubleEscapedDashDash;
            else if (c == '<')
                state = Script::DoubleEscapedLessThan;
            else if (c == '>' && state == Script::DoubleEscapedDashDash)
                state = Script::Data;
            else
                state = Script::DoubleEscaped;
            ++i;
            break;
        case Script::DoubleEscapedLessThan:
            if (c == '/') {
                startName();
                state = Script::DoubleEscapeEnd;
                ++i;
            } else {
                state = Script::DoubleEscaped;
            }
            break;
        }
    }
    return size;
}

// From the end of a tag's name: the index after the ">" that ends the tag, or -1 when the page
// ends inside it. With `tag`, says whether the tag ends with "/>", and keeps its attributes there
// when `keep`.
qsizetype THtmlTokenizer::attributesEnd(qsizetype i, THtmlTag* tag, bool keep) const
{
    const qsizetype size = m_page.size();
    const char* p = m_page.data();
    auto skipSpace = [&] {
        while (i < size && has(p[i], Space))
            ++i;
    };
    for (;;) {
        skipSpace();
        if (i >= size)
            break;
        if (p[i] == '>')
            return i + 1;
        if (p[i] == '/') {
            ++i;
            if (i < size && p[i] == '>') {
                if (tag)
                    tag->selfClosing = true;
                return i + 1;
            }
            continue;
        }
        THtmlAttribute a;
        a.name.begin = i++;
        while (i < size && !has(p[i], EndsAttributeName))
            ++i;
        a.name.end = i;
        skipSpace();
        if (i < size && p[i] == '=') {
            ++i;
            skipSpace();
            if (i >= size)
                break;
            if (p[i] == '"' || p[i] == '\'') {
                const char quote = p[i];
                const qsizetype close = findByte(p, i + 1, size, quote);
                if (close >= size)
                    break;
                a.value = {i + 1, close};
                i = close + 1;
            } else if (p[i] != '>') {
                const qsizetype begin = i;
                while (i < size && !has(p[i], EndsUnquoted))
                    ++i;
                a.value = {begin, i};
            } else {
                a.value = {i, i};
            }
        } else {
            a.value = {i, i};
        }
        if (keep)
            tag->attributes.push_back(a);
    }
    return -1;
}

bool THtmlTokenizer::readTag(qsizetype at, bool endTag, THtmlTag& tag)
{
    const qsizetype size = m_page.size();
    const char* p = m_page.data();
    const qsizetype nameBegin = at + (endTag ? 2 : 1);
    qsizetype nameEnd = nameBegin;
    while (nameEnd < size && !has(p[nameEnd], EndsTagName))
        ++nameEnd;
    return readTag(at, endTag, nameEnd, elementOf(p + nameBegin, nameEnd - nameBegin, p + size), tag);
}

bool THtmlTokenizer::readTag(qsizetype at, bool endTag, qsizetype nameEnd, THtmlElement element,
                             THtmlTag& tag)
{
    const qsizetype size = m_page.size();
    const char* p = m_page.data();
    tag.endTag = endTag;
    tag.selfClosing = false;
    tag.attributes.clear();
    qsizetype i = nameEnd;
    tag.name = {at + (endTag ? 2 : 1), nameEnd};
    tag.element = element;
    const bool keep = !endTag && keepsAttributes(tag.element);
    auto finish = [&] {
        tag.whole = {at, i};
        m_pos = i;
        return true;
    };
    if (!keep) {
        // Only a quoted attribute value can hide a ">": without a quote before the first ">",
        // that one ends the tag.
        qsizetype j = i;
        while (j < size && !has(p[j], QuoteOrEnd))
            ++j;
        if (j >= size) {
            m_pos = size;
            return false;
        }
        if (p[j] == '>') {
            i = j + 1;
            return finish();
        }
    }
    const qsizetype end = attributesEnd(i, &tag, keep);
    if (end < 0) {
        // The page ends inside the tag: a browser drops it.
        m_pos = size;
        return false;
    }
    i = end;
    return finish();
}

bool THtmlTokenizer::nextOfInterest(THtmlTag& tag)
{
    for (;;) {
        if (m_text == Text::Data) {
            // A tag of interest where the passing over stopped is read here at once.
            const PlainStop stop = skipPlainTags();
            if (stop.element != THtmlElement::Other) {
                if (!readTag(m_pos, stop.endTag, stop.nameEnd, stop.element, tag))
                    continue;
                if (!stop.endTag)
                    enterText(tag.element);
                return true;
            }
        }
        if (!next(tag))
            return false;
        if (tag.element != THtmlElement::Other)
            return true;
    }
}

// Most of a page is text, comments and tags of no interest. In the data state this passes over
// them in one loop, as next() would read them but without handing each one out, and stops at the
// "<" of the first tag of interest, or near the end of the page, where next() goes on.
THtmlTokenizer::PlainStop THtmlTokenizer::skipPlainTags()
{
    const char* p = m_page.data();
    const qsizetype size = m_page.size();
    qsizetype i = m_pos;
    for (;;) {
        i = findByte(p, i, size, '<');
        if (i + 2 >= size)
            break;
        qsizetype name = i + 1;
        if (!isAsciiLetter(p[name])) {
            const char c = p[name];
            if (c == '!' || c == '?') {
                if (c == '!' && p[i + 2] == '-' && i + 3 < size && p[i + 3] == '-')
                    skipComment(i + 4);
                else
                    skipTo('>', i + 2); // DOCTYPE, CDATA outside foreign content, bogus comments
                i = m_pos;
                continue;
            }
            if (c != '/') {
                ++i; // "<" and no tag
                continue;
            }
            if (!isAsciiLetter(p[i + 2])) {
                if (p[i + 2] == '>') {
                    i += 3;
                } else {
                    skipTo('>', i + 2);
                    i = m_pos;
                }
                continue;
            }
            ++name;
        }
        qsizetype end = name + 1;
        while (end < size && !has(p[end], EndsTagName))
            ++end;
        if (const THtmlElement element = elementOf(p + name, end - name, p + size);
            element != THtmlElement::Other) {
            m_pos = i;
            return {element, name != i + 1, end};
        }
        // As readTag() reads a tag whose attributes nobody reads; most have none.
        if (end < size && p[end] == '>') {
            i = end + 1;
            continue;
        }
        qsizetype close = end;
        while (close < size && !has(p[close], QuoteOrEnd))
            ++close;
        if (close < size && p[close] != '>')
            close = attributesEnd(end, nullptr, false) - 1;
        if (close < 0 || close >= size) {
            i = size; // the page ends inside the tag, which is then no tag
            break;
        }
        i = close + 1;
    }
    m_pos = i;
    return {};
}

bool THtmlTokenizer::next(THtmlTag& tag)
{
    const qsizetype size = m_page.size();
    const char* p = m_page.data();
    for (;;) {
        if (m_text == Text::Plain) {
            m_pos = size;
            return false;
        }
        if (m_text != Text::Data) {
            const qsizetype end = m_text == Text::Script ? scriptEnd(m_pos) : rawTextEnd(m_pos);
            m_text = Text::Data;
            if (end >= size) {
                m_pos = size;
                return false;
            }
            if (readTag(end, true, tag))
                return true;
            continue;
        }
        if (m_pos >= size)
            return false;
        const qsizetype lt = findByte(p, m_pos, size, '<');
        if (lt >= size) {
            m_pos = size;
            return false;
        }
        if (lt + 1 >= size) {
            m_pos = size;
            return false;
        }
        const char c = p[lt + 1];
        if (c == '!') {
            if (lt + 3 < size && p[lt + 2] == '-' && p[lt + 3] == '-')
                skipComment(lt + 4);
            else
                skipTo('>', lt + 2); // DOCTYPE, CDATA outside foreign content, bogus comments
            continue;
        }
        if (c == '?') {
            skipTo('>', lt + 2);
            continue;
        }
        if (c == '/') {
            if (lt + 2 >= size) {
                m_pos = size;
                return false;
            }
            const char d = p[lt + 2];
            if (isAsciiLetter(d)) {
                if (readTag(lt, true, tag))
                    return true;
                continue;
            }
            if (d == '>')
                m_pos = lt + 3;
            else
                skipTo('>', lt + 2);
            continue;
        }
        if (!isAsciiLetter(c)) {
            m_pos = lt + 1;
            continue;
        }
        if (!readTag(lt, false, tag))
            continue;
        enterText(tag.element);
        return true;
    }
}

void THtmlTokenizer::enterText(THtmlElement element)
{
    switch (element) {
    case THtmlElement::Script:
        m_text = Text::Script;
        break;
    case THtmlElement::Plaintext:
        m_text = Text::Plain;
        break;
    case THtmlElement::Style:
    case THtmlElement::Xmp:
    case THtmlElement::Iframe:
    case THtmlElement::Noembed:
    case THtmlElement::Noframes:
    case THtmlElement::Noscript:
    case THtmlElement::Title:
    case THtmlElement::Textarea:
        m_text = Text::Raw;
        m_rawName = nameOf(element);
        break;
    default:
        break;
    }
}
