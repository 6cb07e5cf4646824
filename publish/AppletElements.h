#pragma once

#include "publish/HtmlTokenizer.h"

#include <vector>

// The APPLET elements of a page with the PARAM elements inside them, as a browser builds them:
// nothing inside a comment, a script's text or a template's contents counts, an end tag closes
// the innermost open applet, and an applet without an end tag runs to the end of the page. A
// PARAM inside nested elements (a nested applet too) still belongs to every applet around it.
struct TParamElement {
    THtmlRange tag;
    // The first "name" and "value" attributes; `hasName`/`hasValue` tell whether there was one.
    THtmlRange name;
    THtmlRange value;
    bool hasName = false;
    bool hasValue = false;
};

struct TAppletElement {
    THtmlTag startTag;
    THtmlRange content;         // between the start tag and the end tag (or the end of the page)
    THtmlRange endTag;          // empty when there is none
    bool terminated = false;    // the element has its own end tag
    std::size_t firstParam = 0; // the PARAM elements inside: params[firstParam, endParam)
    std::size_t endParam = 0;
};

class TAppletElements {
public:
    // Reads the whole page once; time and memory linear in its size.
    explicit TAppletElements(QByteArrayView page);

    const THtmlTokenizer& tokenizer() const { return m_tokenizer; }
    QByteArrayView page() const { return m_tokenizer.page(); }

    // In the order of their start tags.
    std::vector<TAppletElement> applets;
    std::vector<TParamElement> params;
    // The "src" attribute of every script element (an empty range for none), for pages that
    // already load a script.
    std::vector<THtmlRange> scriptSources;

private:
    THtmlTokenizer m_tokenizer;
};

class QString;
struct THtmlEncoding;

// True when the element is a menu: its CODE names the class file (in any letter case, blanks
// around it ignored, as the menu script reads it).
bool isMenuApplet(const TAppletElements& elements, const TAppletElement& applet,
                  const THtmlEncoding& encoding);

// The applets that are menus, in the order of the page.
std::vector<const TAppletElement*> menuApplets(const TAppletElements& elements,
                                               const THtmlEncoding& encoding);

// The applet's CODEBASE as a browser reads it (character references decoded); empty for none.
QString appletCodebase(const TAppletElements& elements, const TAppletElement& applet,
                       const THtmlEncoding& encoding);

// The folder that an APPLET's CODEBASE names, when it is a relative address that leads to a
// folder on this machine (resolved against `pageFolder`, "\" read as "/", "%20" decoded); empty
// for an address with a scheme or a host, or one that starts at a site's root.
QString localCodebaseFolder(const QString& codebase, const QString& pageFolder);
