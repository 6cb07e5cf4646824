// Builds the eight template designs that ship beside the program ("Toolbar One.qmf" ...
// "Toolbar Eight.qmf") with the document model and writes them with the project writer.
// Run: make_templates DATA_FOLDER. The images and sounds they name come from make_media and lie
// beside the templates.

#include "document/NewApplet.h"
#include "document/ProjectFile.h"
#include "platform/Color.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace {

TColor rgb(quint32 hex)
{
    return makeColor(int(hex >> 16) & 0xFF, int(hex >> 8) & 0xFF, int(hex) & 0xFF);
}

enum Font { TimesRoman = 0, Courier = 1, Arial = 2 };
enum Style { Plain = 0, Italic = 1, Bold = 2 };
enum Align { LeftAlign = 1, Centre = 2, RightAlign = 3 };
enum Placement { Free = 0, Center = 1, Left = 2, Right = 3, Tile = 4, Resize = 5 };
enum Border { Frame = 1, Bevel = 2, Bump = 3 };

// The look of one state of a button.
struct Look {
    quint32 bk = 0x000000;
    quint32 fadeTo = 0;
    bool fade = false;
    bool transparent = false;
    quint32 text = 0xFFFFFF;
    bool shadow = false;
    quint32 shadowColor = 0x000000;
    int size = 12;
    int style = Bold;
    int align = Centre;
    int font = Arial;
    int borderWidth = 0;
    int borderStyle = Bevel;
    bool raised = true;
    quint32 borderColor = 0x808080;
    int shading = 24;
    bool highlight = false;
    quint32 highlightColor = 0xFFFFFF;
    QString image;
    int placement = Left;
    int imageX = 0;
    int imageY = 0;
    QString sound;
};

struct Entry {
    const char* caption;
    const char* link;
    const char* hint;
};

const Entry Pages[] = {
    {"Home", "index.html", "Back to the front page"}, {"Products", "products.html", "What we make"},
    {"Services", "services.html", "How we can help"}, {"Support", "support.html", "Answers and downloads"},
    {"Contact", "contact.html", "Write to us"},       {"About", "about.html", "Who we are"},
};

void applyLook(TTazuPanel& p, const Look& l)
{
    p.SetbkColor(rgb(l.bk));
    p.SetfadeColor(rgb(l.fade ? l.fadeTo : l.bk));
    p.Setfade(l.fade && !l.transparent);
    p.SettransparentBk(l.transparent);
    p.SetfontColor(rgb(l.text));
    p.SetfontShadow(l.shadow);
    p.SetfontShadowColor(rgb(l.shadowColor));
    p.SetfontSize(quint8(l.size));
    p.SetfontStyle(quint8(l.style));
    p.SetfontAlignment(quint8(l.align));
    p.SetfontName(quint8(l.font));
    p.SetborderWidth(qint16(l.borderWidth));
    p.SetborderStyle(qint16(l.borderStyle));
    p.Setraised(l.raised);
    p.SetborderColor(rgb(l.borderColor));
    p.SetborderShading(l.shading);
    p.SetshowHighlight(l.highlight);
    p.SethighlightColor(rgb(l.highlightColor));
    p.SetimageName(l.image);
    p.SetimagePath(l.image);
    p.SetimageStyle(quint8(l.placement));
    p.SetimageX(qint16(l.imageX));
    p.SetimageY(qint16(l.imageY));
    // A sound name of one blank is how the program writes "no sound".
    p.SetsoundName(l.sound.isEmpty() ? QStringLiteral(" ") : l.sound);
    p.SetsoundPath(l.sound);
}

class Builder {
public:
    Builder() : m_form(NewAppletDocument()) {}
    TTazuForm& form() { return *m_form; }

    // Adds a button with one look per state; `images` (optional) replace the looks' image names
    // per state.
    void add(const Entry& e, QRect bounds, const Look& load, const Look& over, const Look& click,
             const QStringList& images = {})
    {
        const int slot = m_form->CreateMenuItem();
        const Look* looks[3] = {&load, &over, &click};
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = m_form->panel(s, slot);
            Look l = *looks[s - 1];
            if (images.size() == 3)
                l.image = images[s - 1];
            applyLook(*p, l);
            p->SetCaption(QString::fromUtf8(e.caption));
            p->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        }
        TTazuPanel* first = m_form->panel(1, slot);
        first->SetitemName(QString::fromUtf8(e.caption));
        first->Setlink(QString::fromUtf8(e.link));
        first->Setframe(QStringLiteral("_self"));
        first->SethintText(QString::fromUtf8(e.hint));
        m_form->panel(2, slot)->Setstatus(QStringLiteral("Go to %1").arg(QString::fromUtf8(e.link)));
    }

    bool write(const QDir& data, const QString& name)
    {
        m_form->Setmodified(false);
        const QString path = data.filePath(name);
        const QString error = writeProjectFile(*m_form, path);
        std::printf("%s %s%s%s\n", error.isEmpty() ? "wrote" : "FAILED", qPrintable(path),
                    error.isEmpty() ? "" : ": ", qPrintable(error));
        return error.isEmpty();
    }

private:
    std::unique_ptr<TTazuForm> m_form;
};

void appletLook(TTazuForm& f, quint32 bk, int border, int style, bool raised, quint32 borderColor)
{
    f.SetbkColor(rgb(bk));
    f.SetborderWidth(qint16(border));
    f.SetbdrStyle(qint16(style));
    f.Setraised(raised);
    f.SetborderColor(rgb(borderColor));
    f.SetloadBkColor(rgb(bk));
}

// "Colorful Toolbar": one row, every button its own colour, fading to a deeper shade.
void colorfulToolbar(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0x1E2230, 2, Bevel, true, 0x3A4258);
    const quint32 hues[][3] = {{0xE94B3C, 0xB0281C, 0xFF7A6B},
                               {0xF39C12, 0xC06A00, 0xFFC24D},
                               {0x27AE60, 0x147A3E, 0x52D68A},
                               {0x2D8CE0, 0x145EA8, 0x62B0FF},
                               {0x8E44AD, 0x5E2378, 0xB679D0}};
    for (int i = 0; i < 5; ++i) {
        Look load;
        load.bk = hues[i][0];
        load.fade = true;
        load.fadeTo = hues[i][1];
        load.shadow = true;
        load.shadowColor = hues[i][1];
        load.borderWidth = 2;
        load.borderStyle = Bevel;
        load.borderColor = hues[i][0];
        Look over = load;
        over.bk = hues[i][2];
        over.fadeTo = hues[i][0];
        over.highlight = true;
        over.highlightColor = 0xFFFFFF;
        over.sound = QStringLiteral("pop.au");
        Look click = load;
        click.bk = hues[i][1];
        click.fadeTo = hues[i][0];
        click.raised = false;
        click.sound = QStringLiteral("click.au");
        b.add(Pages[i], QRect(4 + i * 104, 4, 100, 34), load, over, click);
    }
    f.SetClientSize(4 + 5 * 104 + 4 - 4, 42);
    f.SetloadText(QStringLiteral("Loading menu..."));
}

// "Transparent Buttons": text on a sunset picture, the buttons have no background of their own.
void transparentButtons(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0x231A4D, 1, Frame, false, 0x231A4D);
    f.SetimageName(QStringLiteral("sunset.jpg"));
    f.SetimagePath(QStringLiteral("sunset.jpg"));
    f.SetimageStyle(Resize);
    Look load;
    load.transparent = true;
    load.text = 0xFFFFFF;
    load.shadow = true;
    load.shadowColor = 0x231A4D;
    load.style = Bold;
    Look over = load;
    over.text = 0xFFE08A;
    over.highlight = true;
    over.highlightColor = 0xFFE08A;
    over.sound = QStringLiteral("tick.au");
    Look click = over;
    click.text = 0xFFFFFF;
    click.shadowColor = 0xA83F6E;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 5; ++i)
        b.add(Pages[i], QRect(10 + i * 92, 5, 90, 30), load, over, click);
    f.SetClientSize(480, 40);
}

// "Staggered Buttons": a diagonal flight of buttons.
void staggeredButtons(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0xEAF4F4, 2, Frame, false, 0x7FB5B5);
    f.Setfade(true);
    f.SetfadeColor(rgb(0xB8DCDC));
    Look load;
    load.bk = 0x1C8C8C;
    load.fade = true;
    load.fadeTo = 0x0E5A5A;
    load.borderWidth = 3;
    load.borderStyle = Bump;
    load.raised = true;
    load.borderColor = 0x1C8C8C;
    load.shading = 30;
    load.size = 12;
    Look over = load;
    over.bk = 0x25B5B5;
    over.fadeTo = 0x1C8C8C;
    over.text = 0xFFF3B0;
    over.sound = QStringLiteral("pop.au");
    Look click = load;
    click.raised = false;
    click.bk = 0x0E5A5A;
    click.fadeTo = 0x1C8C8C;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 5; ++i)
        b.add(Pages[i], QRect(8 + i * 36, 8 + i * 36, 120, 32), load, over, click);
    f.SetClientSize(8 + 4 * 36 + 120 + 8, 8 + 4 * 36 + 32 + 8);
}

// "Vertical Toolbar": a column of navy buttons with left-aligned text.
void verticalToolbar(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0x16233A, 3, Bump, true, 0x5B7BA8);
    Look load;
    load.bk = 0x2B4A6F;
    load.fade = true;
    load.fadeTo = 0x1B3150;
    load.align = LeftAlign;
    load.size = 12;
    load.borderWidth = 1;
    load.borderStyle = Frame;
    load.raised = true;
    load.borderColor = 0x3D628F;
    load.text = 0xDCE6F2;
    Look over = load;
    over.bk = 0xE8731A;
    over.fadeTo = 0xB8560C;
    over.text = 0xFFFFFF;
    over.borderColor = 0xFF9A4A;
    over.sound = QStringLiteral("tick.au");
    Look click = over;
    click.raised = false;
    click.borderStyle = Bevel;
    click.borderWidth = 2;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 6; ++i) {
        Entry e = Pages[i];
        b.add(e, QRect(4, 4 + i * 30, 140, 30), load, over, click);
        // A few blanks keep the text clear of the left edge.
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = f.panel(s, f.slotAt(i));
            p->SetCaption(QStringLiteral("  ") + p->Caption());
        }
    }
    f.SetClientSize(4 + 140 + 4, 4 + 6 * 30 + 4);
}

// "Image Buttons": a light toolbar, every button with a picture that lights up under the pointer.
void imageButtons(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0xC9D1DC, 1, Frame, true, 0x9AA6B8);
    const char* icons[] = {"home", "cart", "search", "info", "mail"};
    Look load;
    load.bk = 0xF4F6F9;
    load.fade = true;
    load.fadeTo = 0xD9DFE8;
    load.text = 0x2B4A6F;
    load.align = RightAlign;
    load.size = 12;
    load.borderWidth = 1;
    load.borderStyle = Frame;
    load.raised = true;
    load.borderColor = 0xB4BFCE;
    load.placement = Free;
    load.imageX = 8;
    load.imageY = 6;
    Look over = load;
    over.text = 0xE8731A;
    over.borderColor = 0xE8731A;
    over.sound = QStringLiteral("tick.au");
    Look click = over;
    click.bk = 0xD9DFE8;
    click.fadeTo = 0xF4F6F9;
    click.imageX = 9;
    click.imageY = 7;
    click.sound = QStringLiteral("click.au");
    const Entry entries[] = {
        Pages[0], Pages[1], {"Search", "search.html", "Find a page"}, Pages[3], Pages[4]};
    for (int i = 0; i < 5; ++i) {
        const QString icon = QLatin1String(icons[i]);
        b.add(entries[i], QRect(2 + i * 102, 2, 100, 32), load, over, click,
              {icon + QStringLiteral("20.gif"), icon + QStringLiteral("20_hot.gif"),
               icon + QStringLiteral("20_hot.gif")});
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = f.panel(s, f.slotAt(i));
            p->SetCaption(p->Caption() + QStringLiteral("   "));
        }
    }
    f.SetClientSize(2 + 5 * 102, 36);
}

// "Staggered Image Buttons": dark tiles with pictures, in a zig-zag on paper.
void staggeredImageButtons(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0xF1ECDF, 2, Frame, false, 0xB7AE98);
    f.SetimageName(QStringLiteral("paper.jpg"));
    f.SetimagePath(QStringLiteral("paper.jpg"));
    f.SetimageStyle(Tile);
    const char* icons[] = {"home", "star", "cart", "mail"};
    const Entry entries[] = {Pages[0],
                             {"Favourites", "favourites.html", "What visitors like most"},
                             {"Shop", "shop.html", "Our online shop"},
                             Pages[4]};
    Look load;
    load.bk = 0x2E4A70;
    load.fade = true;
    load.fadeTo = 0x1B2F4A;
    load.text = 0xFFFFFF;
    load.align = RightAlign;
    load.size = 12;
    load.borderWidth = 2;
    load.borderStyle = Bevel;
    load.raised = true;
    load.borderColor = 0x2E4A70;
    load.placement = Free;
    load.imageX = 8;
    load.imageY = 6;
    Look over = load;
    over.bk = 0x3B5E8C;
    over.fadeTo = 0x243B5A;
    over.text = 0xFFD04A;
    over.highlight = true;
    over.highlightColor = 0xFFD04A;
    over.sound = QStringLiteral("pop.au");
    Look click = over;
    click.raised = false;
    click.imageX = 9;
    click.imageY = 7;
    click.sound = QStringLiteral("chime.au");
    for (int i = 0; i < 4; ++i) {
        const QString icon = QLatin1String(icons[i]);
        b.add(entries[i], QRect(10 + i * 118, i % 2 ? 52 : 12, 130, 40), load, over, click,
              {icon + QStringLiteral("28.gif"), icon + QStringLiteral("28_hot.gif"),
               icon + QStringLiteral("28_hot.gif")});
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = f.panel(s, f.slotAt(i));
            p->SetCaption(p->Caption() + QStringLiteral("  "));
        }
    }
    f.SetClientSize(10 + 3 * 118 + 130 + 10, 104);
}

// "Navigation Bar": a slim steel bar with text links.
void navigationBar(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0x3A3F47, 0, Frame, true, 0x202328);
    f.SetimageName(QStringLiteral("steel.jpg"));
    f.SetimagePath(QStringLiteral("steel.jpg"));
    f.SetimageStyle(Resize);
    Look load;
    load.transparent = true;
    load.text = 0xE6ECF2;
    load.size = 12;
    load.style = Plain;
    load.shadow = true;
    load.shadowColor = 0x1A1D22;
    Look over = load;
    over.text = 0x7FD1FF;
    over.style = Plain;
    over.highlight = true;
    over.highlightColor = 0x7FD1FF;
    over.sound = QStringLiteral("tick.au");
    Look click = over;
    click.text = 0xFFFFFF;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 6; ++i)
        b.add(Pages[i], QRect(4 + i * 98, 4, 96, 24), load, over, click);
    f.SetClientSize(4 + 6 * 98 + 2, 32);
}

// "Rounded Buttons": glossy pill-shaped pictures behind transparent buttons.
void roundedButtons(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0xF4F6FA, 1, Frame, false, 0xC8D0DC);
    // A transparent state draws no picture, so the buttons take the applet's colour, which
    // then shows in the pictures' transparent corners.
    Look load;
    load.bk = 0xF4F6FA;
    load.text = 0xFFFFFF;
    load.shadow = true;
    load.shadowColor = 0x174894;
    load.size = 12;
    load.placement = Free;
    Look over = load;
    over.shadowColor = 0xB05510;
    over.sound = QStringLiteral("pop.au");
    Look click = over;
    click.shadowColor = 0x8C4008;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 4; ++i)
        b.add(Pages[i], QRect(8 + i * 118, 8, 110, 30), load, over, click,
              {QStringLiteral("pill_blue.gif"), QStringLiteral("pill_orange.gif"),
               QStringLiteral("pill_pressed.gif")});
    f.SetClientSize(8 + 4 * 118, 46);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates DATA_FOLDER\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const struct {
        const char* file;
        void (*build)(Builder&);
    } templates[] = {
        {"Toolbar One.qmf", colorfulToolbar},    {"Toolbar Two.qmf", transparentButtons},
        {"Toolbar Three.qmf", staggeredButtons}, {"Toolbar Four.qmf", verticalToolbar},
        {"Toolbar Five.qmf", imageButtons},      {"Toolbar Six.qmf", staggeredImageButtons},
        {"Toolbar Seven.qmf", navigationBar},    {"Toolbar Eight.qmf", roundedButtons},
    };
    int failures = 0;
    for (const auto& t : templates) {
        Builder b;
        t.build(b);
        if (!b.write(data, QLatin1String(t.file)))
            ++failures;
    }
    return failures ? 1 : 0;
}
