// Builds the eight template designs that ship beside the program ("Toolbar One.qmf" ...
// "Toolbar Eight.qmf") with the document model and writes them with the project writer. Every
// state's text must stand out from what lies behind it by at least 4.5:1 (WCAG AA); a template
// that falls short is reported and not written, and the program fails.
// Run: make_templates DATA_FOLDER. The images and sounds they name come from make_media and lie
// beside the templates.

#include "document/Codes.h"
#include "document/NewApplet.h"
#include "document/ProjectFile.h"
#include "platform/Color.h"
#include "render/AppletPainter.h"
#include "render/ButtonPainter.h"
#include "render/CaptionFont.h"
#include "render/ColorRules.h"
#include "render/ImageFiles.h"
#include "render/TextLayer.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

TColor rgb(quint32 hex)
{
    return makeColor(int(hex >> 16) & 0xFF, int(hex >> 8) & 0xFF, int(hex) & 0xFF);
}

// Short names for the codes the tables below use.
constexpr int TimesRoman = FontFace::TimesRoman, Courier = FontFace::Courier, Arial = FontFace::Arial;
constexpr int Plain = FontStyle::Plain, Italic = FontStyle::Italic, Bold = FontStyle::Bold;
constexpr int LeftAlign = TextAlignment::Left, Centre = TextAlignment::Center,
              RightAlign = TextAlignment::Right;
constexpr int Free = ImagePlacement::Free, Center = ImagePlacement::Center, Left = ImagePlacement::Left,
              Right = ImagePlacement::Right, Tile = ImagePlacement::Tile, Resize = ImagePlacement::Resize;
constexpr int Frame = BorderKind::Frame, Bevel = BorderKind::Bevel, Bump = BorderKind::Bump;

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

// A flat look: one colour, no border.
Look flat(quint32 bk, quint32 text, int style = Plain)
{
    Look l;
    l.bk = bk;
    l.text = text;
    l.style = style;
    l.size = 14;
    l.borderWidth = 0;
    l.borderStyle = 0;
    return l;
}

// "Flat Bar": a slate bar of flat buttons that light up under the pointer.
void flatBar(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0x1E293B, 0, 0, true, 0x1E293B);
    const Look load = flat(0x1E293B, 0xE2E8F0);
    Look over = flat(0x334155, 0xFFFFFF);
    over.sound = QStringLiteral("tick.au");
    Look click = flat(0x0F172A, 0x7DD3FC);
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 5; ++i)
        b.add(Pages[i], QRect(2 + i * 104, 2, 104, 36), load, over, click);
    f.SetClientSize(524, 40);
}

// "Bar over a Photo": links without backgrounds of their own on a photograph of a city at night.
void photoBar(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0x0B102A, 0, 0, true, 0x0B102A);
    f.SetimageName(QStringLiteral("night.jpg"));
    f.SetimagePath(QStringLiteral("night.jpg"));
    f.SetimageStyle(Resize);
    Look load = flat(0, 0xFFFFFF);
    load.transparent = true;
    load.shadow = true;
    load.shadowColor = 0x000000;
    Look over = load;
    over.text = 0xFDE68A;
    over.sound = QStringLiteral("tick.au");
    Look click = load;
    click.text = 0xFCD34D;
    click.style = Bold;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 5; ++i)
        b.add(Pages[i], QRect(100 + i * 100, 0, 100, 44), load, over, click);
    f.SetClientSize(600, 44);
}

// "Pills": flat teal pills on white, darker under the pointer and when pressed.
void pills(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0xFFFFFF, 0, 0, true, 0xFFFFFF);
    // The pictures' transparent corners show the button's colour, the page's white.
    Look load = flat(0xFFFFFF, 0xFFFFFF, Bold);
    load.placement = Free;
    Look over = load;
    over.sound = QStringLiteral("pop.au");
    Look click = load;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 5; ++i)
        b.add(Pages[i], QRect(8 + i * 112, 8, 104, 32), load, over, click,
              {QStringLiteral("pill_teal.gif"), QStringLiteral("pill_teal_hot.gif"),
               QStringLiteral("pill_teal_down.gif")});
    f.SetClientSize(8 + 5 * 112, 48);
}

// "Sidebar": a dark column of left-aligned links for the side of a page.
void sidebar(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0x0F172A, 0, 0, true, 0x0F172A);
    Look load = flat(0x0F172A, 0xCBD5E1);
    load.align = LeftAlign;
    Look over = load;
    over.bk = 0x1E293B;
    over.text = 0x38BDF8;
    over.sound = QStringLiteral("tick.au");
    Look click = load;
    click.bk = 0x0369A1;
    click.text = 0xFFFFFF;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 6; ++i) {
        b.add(Pages[i], QRect(8, 8 + i * 40, 164, 40), load, over, click);
        // Blanks keep the text clear of the left edge.
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = f.panel(s, f.slotAt(i));
            p->SetCaption(QStringLiteral("    ") + p->Caption());
        }
    }
    f.SetClientSize(180, 16 + 6 * 40);
}

// "Icon Bar": a light bar, a small picture before every link, orange under the pointer.
void iconBar(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0xF1F5F9, 0, 0, true, 0xF1F5F9);
    const char* icons[] = {"home", "search", "cart", "info", "mail"};
    Look load = flat(0xF1F5F9, 0x334155);
    load.align = LeftAlign;
    load.placement = Free;
    load.imageX = 10;
    load.imageY = 10;
    Look over = load;
    over.bk = 0xFFFFFF;
    over.text = 0xC2410C;
    over.sound = QStringLiteral("tick.au");
    Look click = over;
    click.bk = 0xE2E8F0;
    click.text = 0x9A3412;
    click.imageX = 11;
    click.imageY = 11;
    click.sound = QStringLiteral("click.au");
    const Entry entries[] = {Pages[0],
                             {"Search", "search.html", "Find a page"},
                             {"Shop", "shop.html", "Our online shop"},
                             {"About", "about.html", "Who we are"},
                             Pages[4]};
    for (int i = 0; i < 5; ++i) {
        const QString icon = QLatin1String(icons[i]);
        b.add(entries[i], QRect(i * 112, 0, 112, 40), load, over, click,
              {icon + QStringLiteral("20.gif"), icon + QStringLiteral("20_hot.gif"),
               icon + QStringLiteral("20_hot.gif")});
        for (int s = 1; s <= 3; ++s) {
            TTazuPanel* p = f.panel(s, f.slotAt(i));
            p->SetCaption(QStringLiteral("          ") + p->Caption());
        }
    }
    f.SetClientSize(5 * 112, 40);
}

// "Dark Header": a tall black header with large links and a yellow accent.
void darkHeader(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0x111111, 0, 0, true, 0x111111);
    Look load = flat(0x111111, 0xF5F5F5, Bold);
    load.size = 16;
    Look over = load;
    over.bk = 0x262626;
    over.text = 0xFACC15;
    over.sound = QStringLiteral("tick.au");
    Look click = load;
    click.bk = 0xFACC15;
    click.text = 0x111111;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 6; ++i)
        b.add(Pages[i], QRect(16 + i * 104, 0, 104, 56), load, over, click);
    f.SetClientSize(32 + 6 * 104, 56);
}

// "Underlined Tabs": grey links on white; the one under the pointer turns blue and underlined.
void underlinedTabs(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0xFFFFFF, 0, 0, true, 0xFFFFFF);
    const Look load = flat(0xFFFFFF, 0x374151);
    Look over = load;
    over.text = 0x1D4ED8;
    over.placement = Free;
    over.imageX = 12;
    over.imageY = 37;
    over.sound = QStringLiteral("tick.au");
    Look click = over;
    click.text = 0x1E3A8A;
    click.style = Bold;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 6; ++i)
        b.add(Pages[i], QRect(i * 96, 0, 96, 40), load, over, click,
              {QString(), QStringLiteral("underline_blue.gif"), QStringLiteral("underline_blue.gif")});
    f.SetClientSize(6 * 96, 40);
}

// "Soft Gradient": blue buttons with a gentle left-to-right gradient and a fine edge.
void softGradient(Builder& b)
{
    TTazuForm& f = b.form();
    appletLook(f, 0xE2E8F0, 0, 0, true, 0xE2E8F0);
    Look load = flat(0x2563EB, 0xFFFFFF, Bold);
    load.fade = true;
    load.fadeTo = 0x1D4ED8;
    load.borderWidth = 1;
    load.borderStyle = Bump;
    load.borderColor = 0x1D4ED8;
    load.shading = 24;
    load.raised = true;
    Look over = load;
    over.bk = 0x1D4ED8;
    over.fadeTo = 0x1E40AF;
    over.sound = QStringLiteral("pop.au");
    Look click = load;
    click.bk = 0x1E40AF;
    click.fadeTo = 0x1E3A8A;
    click.raised = false;
    click.sound = QStringLiteral("click.au");
    for (int i = 0; i < 5; ++i)
        b.add(Pages[i], QRect(6 + i * 110, 6, 104, 34), load, over, click);
    f.SetClientSize(6 + 5 * 110, 46);
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(QRgb c)
{
    auto linear = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest contrast of a state's text against any pixel behind its text box: the state is
// painted without its caption (background or gradient, picture, applet beneath a transparent
// state, border) and every pixel inside the rows' boxes is measured.
double worstContrast(TTazuPanel& panel, const TTazuForm& form, QString& where)
{
    const QString caption = panel.Caption();
    panel.SetCaption(QString());
    QImage behind;
    renderButtonPicture(panel, form, behind, false);
    panel.SetCaption(caption);
    const TTextLayerStyle style = textLayerStyle(panel);
    const TCaptionFont& font = captionFont(style);
    const QRgb text = toRgb(panel.fontColor());
    double worst = 21;
    for (const TCaptionRow& row :
         layoutCaption(caption, font, style.alignment, panel.Width(), panel.Height())) {
        const QString ink = row.text.trimmed();
        if (ink.isEmpty())
            continue;
        // The box of the row's visible text, blanks before it skipped.
        const int lead = int(font.measure(row.text.left(row.text.indexOf(ink))));
        const QRect box = QRect(row.x + lead, row.baseline - font.ascent(), int(std::ceil(font.measure(ink))),
                                font.ascent() + font.descent())
                              .intersected(behind.rect());
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const double c = contrast(text, behind.pixel(x, y));
                if (c < worst) {
                    worst = c;
                    where = QStringLiteral("\"%1\" at (%2, %3)").arg(ink).arg(x).arg(y);
                }
            }
    }
    return worst;
}

// Loads the pictures beside the templates and checks every state of every button; prints the
// worst contrast of each state and returns false when one is below AA's 4.5:1.
bool checkContrast(TTazuForm& form, const QDir& data, const char* file)
{
    const QString folder = data.absolutePath() + QLatin1Char('/');
    LoadImage(form, folder);
    PaintApplet(form);
    bool ok = true;
    for (int s = 1; s <= 3; ++s) {
        double worst = 21;
        QString where;
        for (int position = 0; position < form.buttonCount(); ++position) {
            TTazuPanel& panel = *form.panel(s, form.slotAt(position));
            LoadImage(panel, folder);
            QString at;
            const double c = worstContrast(panel, form, at);
            if (c < worst) {
                worst = c;
                where = QStringLiteral("button %1, %2").arg(position + 1).arg(at);
            }
        }
        const bool pass = worst >= 4.5;
        std::printf("%s state %d: lowest text contrast %.2f:1 (%s)%s\n", file, s, worst, qPrintable(where),
                    pass ? "" : " - below 4.5:1");
        ok = ok && pass;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts and pictures, no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates DATA_FOLDER\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const struct {
        const char* file;
        void (*build)(Builder&);
    } templates[] = {
        {"Toolbar One.qmf", flatBar},          {"Toolbar Two.qmf", photoBar},
        {"Toolbar Three.qmf", pills},          {"Toolbar Four.qmf", sidebar},
        {"Toolbar Five.qmf", iconBar},         {"Toolbar Six.qmf", darkHeader},
        {"Toolbar Seven.qmf", underlinedTabs}, {"Toolbar Eight.qmf", softGradient},
    };
    int failures = 0;
    for (const auto& t : templates) {
        // The check loads the pictures, which ties them to their full paths on this machine; the
        // file keeps the names it was built with, found beside the template wherever it is.
        Builder checked;
        t.build(checked);
        Builder b;
        t.build(b);
        if (!checkContrast(checked.form(), data, t.file) || !b.write(data, QLatin1String(t.file)))
            ++failures;
    }
    return failures ? 1 : 0;
}
