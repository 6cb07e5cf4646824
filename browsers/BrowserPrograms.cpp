/*
 * Holds a fixed table of browser programs and answers two lookups over it. Each row pairs a file
 * name with a display name, a flag for Windows programs and a search number. One lookup gives the
 * file masks of one search; the other finds the row for a file name.
 */
#include "browsers/BrowserPrograms.h"

namespace {

// Rows with search 1 become the first search's masks and rows with 2 the second's. Several file
// names share one display name; chromium and chromium-browser, for example, both list as Chromium.
const TBrowserPrograms::Program Programs[] = {
    {"netscape.exe", "Netscape ", true, 1},
    {"firefox", "Firefox", false, 1},
    {"firefox-esr", "Firefox ESR", false, 1},
    {"librewolf", "LibreWolf", false, 1},
    {"seamonkey", "SeaMonkey", false, 1},
    {"epiphany", "Epiphany", false, 1},
    {"konqueror", "Konqueror", false, 1},
    {"falkon", "Falkon", false, 1},
    {"opera", "Opera", false, 1},
    {"Iexplore.exe", "Internet Explorer ", true, 2},
    {"chromium", "Chromium", false, 2},
    {"chromium-browser", "Chromium", false, 2},
    {"google-chrome", "Google Chrome", false, 2},
    {"google-chrome-stable", "Google Chrome", false, 2},
    {"brave-browser", "Brave", false, 2},
    {"brave-browser-stable", "Brave", false, 2},
    {"microsoft-edge", "Microsoft Edge", false, 2},
    {"microsoft-edge-stable", "Microsoft Edge", false, 2},
    {"vivaldi", "Vivaldi", false, 2},
    {"vivaldi-stable", "Vivaldi", false, 2},
};

} // namespace

// Masks come out in table order. A search number other than 1 or 2 gives an empty list.
QStringList TBrowserPrograms::masks(int search)
{
    QStringList out;
    for (const Program& p : Programs)
        if (p.search == search)
            out << QLatin1String(p.file);
    return out;
}

// Returns the first match in table order. The pointer refers to the static table, so it stays
// valid for the whole run.
const TBrowserPrograms::Program* TBrowserPrograms::find(const QString& fileName)
{
    for (const Program& p : Programs)
        if (fileName.compare(QLatin1String(p.file), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}
