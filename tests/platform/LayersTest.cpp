// The layers of DESIGN.md, checked on the sources themselves: the linker only sees what is
// called, so an include of a higher layer in inline code would otherwise pass unnoticed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One row of the DESIGN.md layer table: the folder it names, the set of folders its quoted
// includes may start with, and whether its files may include widget headers.
struct Layer {
    QString folder;
    QSet<QString> mayInclude; // folders, itself among them
    // Set when the may-use cell mentions QtWidgets or everything; it also lets the layer include
    // platform/Prompts.h.
    bool widgets = false;
};

// The QM_SOURCE_DIR macro comes from the build. DESIGN.md and every layer folder are looked up
// below this path.
QString sourceDir()
{
    return QStringLiteral(QM_SOURCE_DIR);
}

// The rows of the layer table, top to bottom. "the libraries above" and "everything" allow every
// folder of an earlier row; a named library allows its folder and what that folder may include.
QList<Layer> readLayerTable()
{
    // A missing or unreadable DESIGN.md yields an empty table. The first test then stops at its
    // check for the seven expected rows.
    QFile file(sourceDir() + QStringLiteral("/DESIGN.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QList<Layer> layers;
    QHash<QString, int> byLibrary;
    bool inSection = false;
    for (const QString& line : lines) {
        // Every level-two heading opens or closes the section. Only rows under exactly "## Layers"
        // count, and the next heading ends them.
        if (line.startsWith(QLatin1String("## ")))
            inSection = line == QLatin1String("## Layers");
        if (!inSection || !line.startsWith(QLatin1String("| `")))
            continue;
        // Splitting on '|' leaves an empty cell before the first bar. A row like | `render/` |
        // qm_render ... | qm_platform | gives five cells: empty, folder, library, may-use text,
        // empty. Rows with fewer cells are skipped.
        const QStringList cells = line.split(u'|');
        if (cells.size() < 5)
            continue;
        Layer layer;
        layer.folder = cells[1].trimmed().remove(u'`').remove(u'/');
        // Only the first word of the library cell is kept, so notes after the name do not matter.
        const QString library = cells[2].trimmed().section(u' ', 0, 0);
        const QString mayUse = cells[3].trimmed();
        layer.mayInclude.insert(layer.folder);
        layer.widgets =
            mayUse.contains(QLatin1String("QtWidgets")) || mayUse.contains(QLatin1String("everything"));
        // Only rows already read count as above, so the first row gets nothing from this phrase
        // but its own folder.
        if (mayUse.contains(QLatin1String("the libraries above")) ||
            mayUse.contains(QLatin1String("everything")))
            for (const Layer& above : std::as_const(layers))
                layer.mayInclude.insert(above.folder);
        static const QRegularExpression named(QStringLiteral("\\bqm_(\\w+)"));
        // A named library counts only if its row came earlier; a later or unknown name is ignored.
        // The earlier row's whole set is copied, so permission is transitive: naming qm_platform
        // also grants everything platform may include.
        for (auto it = named.globalMatch(mayUse); it.hasNext();) {
            const QString lib = QStringLiteral("qm_") + it.next().captured(1);
            if (byLibrary.contains(lib))
                layer.mayInclude.unite(layers[byLibrary.value(lib)].mayInclude);
        }
        // The row is recorded only after it is resolved, so a row naming its own library gains
        // nothing. A repeated library name maps to the later row.
        byLibrary.insert(library, int(layers.size()));
        layers << layer;
    }
    return layers;
}

// File names in Qt's QtWidgets header folder, such as QWidget, so that an angle include without a
// folder prefix is still recognized as a widget header.
QSet<QString> widgetHeaders()
{
    const QDir dir(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets"));
    const QStringList names = dir.entryList(QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

TEST(Layers, EveryIncludeStaysWithinTheLayersTheDesignNotesAllow)
{
    const QList<Layer> layers = readLayerTable();
    QSet<QString> folders;
    for (const Layer& layer : layers)
        folders.insert(layer.folder);
    // With no rows or a misread table, the loops below would check nothing and pass; this stops
    // the test first.
    for (const char* expected : {"platform", "document", "render", "publish", "browsers", "editor", "shell"})
        ASSERT_TRUE(folders.contains(QLatin1String(expected)))
            << "no row for " << expected << " in DESIGN.md";
    const QSet<QString> widgets = widgetHeaders();
    // An empty set would let every widget include through, so the test stops if Qt's headers are
    // not at the path QLibraryInfo reports.
    ASSERT_TRUE(widgets.contains(QStringLiteral("QWidget"))) << "the QtWidgets headers were not found";

    // Group 1 is the opening delimiter and group 2 the path up to the closing one. Blanks are
    // allowed before and after '#'.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));
    QStringList faults;
    for (const Layer& layer : layers) {
        const QDir dir(sourceDir() + u'/' + layer.folder);
        // Only files directly in each layer folder are read; entryList does not descend into
        // subfolders.
        for (const QString& name :
             dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
            int number = 0;
            for (const QByteArray& raw : file.readAll().split('\n')) {
                ++number;
                const auto match = include.match(QString::fromUtf8(raw));
                if (!match.hasMatch())
                    continue;
                const QString where = QStringLiteral("%1/%2:%3").arg(layer.folder, name).arg(number);
                const QString target = match.captured(2);
                // Angle includes are checked only for widget headers: by last path segment, as in
                // <QPushButton> or <QtWidgets/QDialog>, or by a QtWidgets prefix.
                if (match.captured(1) == QLatin1String("<")) {
                    const QString header = target.section(u'/', -1);
                    if (!layer.widgets &&
                        (widgets.contains(header) || target.startsWith(QLatin1String("QtWidgets"))))
                        faults << where + QStringLiteral(": a widget header below the windows: ") + target;
                    continue;
                }
                // A quoted include must start with a layer folder, as in platform/SettingsStore.h.
                // A bare "Foo.h" or an unknown first folder is reported before the layer rule is
                // tried, so each include gets at most one fault.
                const QString folder = target.section(u'/', 0, 0);
                if (!target.contains(u'/') || !folders.contains(folder))
                    faults << where + QStringLiteral(": not written from the repository root: ") + target;
                else if (!layer.mayInclude.contains(folder))
                    faults << where + QStringLiteral(": includes a higher layer: ") + target;
                // Below the windows nothing asks or tells the user: what went wrong is returned.
                else if (!layer.widgets && layer.folder != QLatin1String("platform") &&
                         target == QLatin1String("platform/Prompts.h"))
                    faults << where + QStringLiteral(": shows messages below the windows: ") + target;
            }
        }
    }
    // Faults are gathered first, so one run lists every offending include, each as
    // folder/file:line.
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(u'\n'));
}

// The check above must see a fault where there is one: a table that forbids what the sources
// do is broken by them.
TEST(Layers, TheTableIsReadAsWritten)
{
    // A folder without a row yields a default Layer with an empty set and widgets off, which fails
    // the EXPECT_TRUE lines.
    const QList<Layer> layers = readLayerTable();
    QHash<QString, Layer> byFolder;
    for (const Layer& layer : layers)
        byFolder.insert(layer.folder, layer);
    EXPECT_TRUE(byFolder.value(QStringLiteral("render")).mayInclude.contains(QStringLiteral("platform")));
    EXPECT_FALSE(byFolder.value(QStringLiteral("render")).mayInclude.contains(QStringLiteral("publish")));
    EXPECT_FALSE(byFolder.value(QStringLiteral("browsers")).mayInclude.contains(QStringLiteral("document")));
    EXPECT_TRUE(byFolder.value(QStringLiteral("editor")).mayInclude.contains(QStringLiteral("browsers")));
    EXPECT_FALSE(byFolder.value(QStringLiteral("editor")).mayInclude.contains(QStringLiteral("shell")));
    EXPECT_FALSE(byFolder.value(QStringLiteral("document")).widgets);
    EXPECT_TRUE(byFolder.value(QStringLiteral("shell")).widgets);
}

} // namespace
