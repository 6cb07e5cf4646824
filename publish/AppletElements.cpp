/*
 * Builds the applet list of a page in one pass and answers questions about single applets. The
 * constructor walks the tags with its own tokenizer and keeps a stack of open applets and a
 * template depth. Each PARAM seen while an applet is open goes into one shared params list, and
 * each applet records the slice of that list filled between its start and its end. The free
 * functions read attributes back through the stored tokenizer and decode them with the page's
 * encoding, so they need the TAppletElements that found the applet.
 */
#include "publish/AppletElements.h"

#include "publish/HtmlFragment.h"
#include "publish/HtmlText.h"

#include <QDir>
#include <QString>
#include <QUrl>

TAppletElements::TAppletElements(QByteArrayView page) : m_tokenizer(page)
{
    // A copy of the tokenizer's state walks the page; the member stays at the start for callers
    // that read names and attributes through it.
    THtmlTokenizer walker(page);
    // Indexes into applets of the applets still open, innermost last; an end tag closes the last
    // one.
    std::vector<std::size_t> open;
    // Template nesting depth; a stray end tag at depth zero is ignored rather than driving it
    // negative.
    qsizetype templates = 0;
    THtmlTag tag;
    while (walker.nextOfInterest(tag)) {
        const bool start = !tag.endTag;
        // A template's contents are not part of the document a script sees.
        if (tag.element == THtmlElement::Template) {
            if (start)
                ++templates;
            else if (templates > 0)
                --templates;
            continue;
        }
        if (templates > 0)
            continue;
        if (tag.element == THtmlElement::Applet) {
            if (start) {
                TAppletElement a;
                a.startTag = tag;
                // Starts empty at the end of the start tag; the matching end tag or the loop after
                // the walk fills in its end.
                a.content = {tag.whole.end, tag.whole.end};
                // Params appended from here on fall in this applet's range. Example: in
                // <applet><param a><applet><param b></applet></applet> the outer applet gets
                // firstParam 0 and the inner 1, and both close with endParam 2, so the outer range
                // [0,2) holds b as well.
                a.firstParam = params.size();
                open.push_back(applets.size());
                applets.push_back(std::move(a));
            } else if (!open.empty()) {
                TAppletElement& a = applets[open.back()];
                open.pop_back();
                a.content.end = tag.whole.begin;
                a.endTag = tag.whole;
                a.terminated = true;
                a.endParam = params.size();
            }
        } else if (start && !open.empty() && tag.element == THtmlElement::Param) {
            TParamElement p;
            p.tag = tag.whole;
            if (const THtmlAttribute* name = walker.attribute(tag, "name")) {
                p.name = name->value;
                p.hasName = true;
            }
            if (const THtmlAttribute* value = walker.attribute(tag, "value")) {
                p.value = value->value;
                p.hasValue = true;
            }
            params.push_back(p);
        } else if (start && tag.element == THtmlElement::Script) {
            const THtmlAttribute* src = walker.attribute(tag, "src");
            scriptSources.push_back(src ? src->value : THtmlRange{});
        }
    }
    // Applets left open run to the end of the page: they get an empty end tag there, terminated
    // stays false, and their range takes every param read so far.
    for (std::size_t index : open) {
        TAppletElement& a = applets[index];
        a.content.end = page.size();
        a.endTag = {page.size(), page.size()};
        a.endParam = params.size();
    }
}

QString localCodebaseFolder(const QString& codebase, const QString& pageFolder)
{
    QString address = codebase.trimmed();
    address.replace(u'\\', u'/');
    // An empty address, or one that starts at the site's root, names no folder relative to the
    // page.
    if (address.isEmpty() || address.startsWith(u'/'))
        return {};
    const QUrl url(address);
    if (!url.isValid() || !url.scheme().isEmpty() || !url.host().isEmpty())
        return {};
    // The trailing slash makes the folder itself the base; without it, resolution would replace
    // its last segment. Example: pageFolder "/site/pages" and codebase "../classes" resolve to
    // "/site/classes".
    const QUrl base = QUrl::fromLocalFile(QDir(pageFolder).absolutePath() + u'/');
    const QUrl resolved = base.resolved(url);
    if (!resolved.isLocalFile())
        return {};
    // cleanPath drops a trailing slash and any leftover dot segments.
    return QDir::cleanPath(resolved.toLocalFile());
}

bool isMenuApplet(const TAppletElements& elements, const TAppletElement& applet,
                  const THtmlEncoding& encoding)
{
    const THtmlAttribute* code = elements.tokenizer().attribute(applet.startTag, "code");
    if (!code)
        return false;
    const QString value = htmlAttributeValue(elements.tokenizer().slice(code->value), encoding);
    return value.trimmed().compare(QLatin1String(AppletClassFile), Qt::CaseInsensitive) == 0;
}

std::vector<const TAppletElement*> menuApplets(const TAppletElements& elements, const THtmlEncoding& encoding)
{
    std::vector<const TAppletElement*> found;
    for (const TAppletElement& a : elements.applets)
        if (isMenuApplet(elements, a, encoding))
            found.push_back(&a);
    return found;
}

QString appletCodebase(const TAppletElements& elements, const TAppletElement& applet,
                       const THtmlEncoding& encoding)
{
    const THtmlAttribute* codebase = elements.tokenizer().attribute(applet.startTag, "codebase");
    return codebase ? htmlAttributeValue(elements.tokenizer().slice(codebase->value), encoding) : QString();
}
