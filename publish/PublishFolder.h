#pragma once

#include "document/TazuForm.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Publishes the design into `folder` so that it can be uploaded as it is: the page
// "index.html" (publishedPage), the applet class file and the menu script when they are
// installed, and every image and sound the design names. Files already in the folder are
// replaced. Returns the error, empty on success. Every file the page names that is not in the
// folder afterwards (see filesNotPublished) makes an error naming them all, after everything
// else has been written; `missing`, when given, receives them one by one.
QString PublishFolder(TTazuForm& form, const QString& folder, QStringList* missing = nullptr);

// The files the page refers to that are not in `folder`: each as "name (reason)". The page
// names the design's pictures and sounds as they are; a name with a folder part counts as
// present when the user has put that file there, an absolute name never does. `copyFailures`
// ("target: reason", as the copies report them) give the reason of a copy that failed.
QStringList filesNotPublished(const TTazuForm& form, const QString& folder,
                              const QStringList& copyFailures = {});

inline constexpr const char* PublishedPageName = "index.html";

// The language of published pages: the string value "pageLanguage" in the advanced window's key
// of the settings store, when it is a language tag ("de", "pt-BR"); "en" otherwise.
inline constexpr const char* PageLanguageValue = "pageLanguage";
QString publishedPageLanguage();

// The page's title: the project file's name without its extension, or "Menu" for a design that
// has no file.
QString publishedPageTitle(const TTazuForm& form);

// The test page's lines with a language on HTML and a HEAD naming the encoding and the title.
// The title is escaped; the language is put in as it is.
QStringList publishedPageLines(const QStringList& fragment, const QString& title, const QString& language,
                               const QString& charset);

// The page's bytes: Windows-1252 when every character fits, otherwise UTF-8 with the byte-order
// mark, the META line naming the one used. CR LF line ends.
QByteArray publishedPage(const QStringList& fragment, const QString& title, const QString& language);
