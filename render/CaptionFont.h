#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <memory>

struct hb_font_t;

// One face at one pixel size, laid out the way browsers lay out canvas text: HarfBuzz shapes
// every blank-separated word on its own (browsers cache words, so no kerning reaches across a
// blank), and glyphs stand at the exact fractional advances of the font's design units.
class TCaptionFont {
public:
    // The face, resolved through fontconfig, in grey-scale anti-aliasing, with the desktop's
    // hinting or, with `hinted` false, none. Instances are cached per thread; the reference stays
    // valid for the thread.
    static const TCaptionFont& get(const QString& face, int pixelSize, bool bold, bool italic,
                                   bool hinted = true);

    ~TCaptionFont();
    TCaptionFont(const TCaptionFont&) = delete;
    TCaptionFont& operator=(const TCaptionFont&) = delete;

    // Whole pixels above and below the baseline: the font's hhea ascender and descender at this
    // size, rounded to the nearest pixel.
    int ascent() const { return m_ascent; }
    int descent() const { return m_descent; }

    // The advance width of `text` in pixels.
    double measure(QStringView text) const;

    // The glyphs of `text`, placed from the origin on the baseline.
    QGlyphRun glyphs(QStringView text) const;

private:
    TCaptionFont(const QString& face, int pixelSize, bool bold, bool italic, bool hinted);
    // Appends the glyphs of one word starting at `x`; returns the pen position after it.
    double shapeWord(QStringView word, double x, QList<quint32>* ids, QList<QPointF>* positions) const;

    // A shaped glyph in the font's design units, as HarfBuzz gives it.
    struct TShapedGlyph {
        quint32 id;
        qint32 xOffset;
        qint32 yOffset;
        qint32 xAdvance;
    };
    // The words shaped so far: the captions of a design repeat in every state and every repaint.
    const QList<TShapedGlyph>& shaped(QStringView word) const;

    mutable QHash<QString, QList<TShapedGlyph>> m_words;
    QRawFont m_raw;
    hb_font_t* m_font = nullptr;
    double m_unit = 0; // pixels per design unit
    quint32 m_space = 0;
    double m_spaceAdvance = 0;
    int m_ascent = 0;
    int m_descent = 0;
};
