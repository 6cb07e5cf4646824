/*
 * Shapes caption text with HarfBuzz over the very font tables Qt draws with, and turns the result
 * into a QGlyphRun. get() keeps one object per face, size, weight, slant and hinting in each
 * thread. Each object caches the glyphs of the words it has shaped. measure() and glyphs() both
 * split text at spaces, shape each word alone and join the words with the space glyph's advance,
 * so the width one reports is the width the other lays out.
 */
#include "render/CaptionFont.h"

#include <QFont>
#include <QtEndian>
#include <cmath>
#include <hb.h>
#include <map>
#include <tuple>

namespace {

// HarfBuzz reads the face's tables through Qt, so it shapes exactly the file that Qt draws.
hb_blob_t* referenceTable(hb_face_t*, hb_tag_t tag, void* rawFont)
{
    // The OpenType tag packs four characters into 32 bits, first character highest. They are
    // unpacked into the table name QRawFont::fontTable takes.
    const char name[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
    auto* bytes = new QByteArray(static_cast<const QRawFont*>(rawFont)->fontTable(name));
    // A missing table gives no blob at all, rather than a blob of zero bytes.
    if (bytes->isEmpty()) {
        delete bytes;
        return nullptr;
    }
    // The blob borrows the array's bytes and deletes the array in its destroy callback, so the
    // table stays alive until HarfBuzz releases it.
    return hb_blob_create(bytes->constData(), unsigned(bytes->size()), HB_MEMORY_MODE_READONLY, bytes,
                          [](void* data) { delete static_cast<QByteArray*>(data); });
}

} // namespace

const TCaptionFont& TCaptionFont::get(const QString& face, int pixelSize, bool bold, bool italic, bool hinted)
{
    using Key = std::tuple<QString, int, bool, bool, bool>;
    // Kept to the end of the process: destroyed after the application object, the raw fonts
    // would reach for a font database that is gone.
    thread_local auto* cache = new std::map<Key, std::unique_ptr<TCaptionFont>>;
    // A new key inserts an empty pointer, which the next line fills. Map entries never move, so
    // every reference returned stays on the same object.
    std::unique_ptr<TCaptionFont>& entry = (*cache)[Key(face, pixelSize, bold, italic, hinted)];
    if (!entry)
        entry.reset(new TCaptionFont(face, pixelSize, bold, italic, hinted));
    return *entry;
}

TCaptionFont::TCaptionFont(const QString& face, int pixelSize, bool bold, bool italic, bool hinted)
{
    QFont font(face);
    // Qt gets at least 1 pixel, while m_unit below still uses the given pixelSize.
    font.setPixelSize(std::max(pixelSize, 1));
    font.setBold(bold);
    font.setItalic(italic);
    // Browsers draw canvas text in grey levels even where the desktop asks for sub-pixel colour.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    if (!hinted)
        font.setHintingPreference(QFont::PreferNoHinting);
    m_raw = QRawFont::fromFont(font);

    // The face reads tables through &m_raw whenever it needs them, so this object must not move
    // while m_font lives. get() keeps each one behind a unique_ptr.
    hb_face_t* hbFace = hb_face_create_for_tables(referenceTable, &m_raw, nullptr);
    const unsigned upem = std::max(1u, hb_face_get_upem(hbFace));
    m_font = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    // With the scale equal to units per em, positions come back in font units. m_unit turns them
    // into pixels: 2048 units at 16 px gives 0.0078125 px per unit.
    hb_font_set_scale(m_font, int(upem), int(upem));
    m_unit = double(pixelSize) / upem;

    // Starts at 0 so the id is defined even when the font has no space glyph.
    hb_codepoint_t space = 0;
    hb_font_get_nominal_glyph(m_font, ' ', &space);
    m_space = space;
    m_spaceAdvance = hb_font_get_glyph_h_advance(m_font, space) * m_unit;

    const QByteArray hhea = m_raw.fontTable("hhea");
    // hhea stores the ascender at byte 4 and the descender at byte 6, signed big-endian. The
    // descender is negative, so it is negated to give a positive descent.
    if (hhea.size() >= 8) {
        const auto* d = reinterpret_cast<const uchar*>(hhea.constData());
        m_ascent = int(std::lround(qFromBigEndian<qint16>(d + 4) * m_unit));
        m_descent = int(std::lround(-qFromBigEndian<qint16>(d + 6) * m_unit));
    } else {
        m_ascent = int(std::lround(m_raw.ascent()));
        m_descent = int(std::lround(m_raw.descent()));
    }
}

// Only the font is freed here: the constructor released the face after the font took its own
// reference.
TCaptionFont::~TCaptionFont()
{
    hb_font_destroy(m_font);
}

const QList<TCaptionFont::TShapedGlyph>& TCaptionFont::shaped(QStringView word) const
{
    const QString key = word.toString();
    if (const auto found = m_words.constFind(key); found != m_words.cend())
        return *found;
    // A bound on what a long session of typing leaves behind.
    if (m_words.size() >= 4096)
        m_words.clear();
    QList<TShapedGlyph> glyphs;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(word.utf16()), int(word.size()), 0,
                        int(word.size()));
    // Direction, script and language are guessed from the word itself.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    glyphs.reserve(count);
    // Ids and font-unit positions are copied out before the buffer is destroyed.
    for (unsigned i = 0; i < count; ++i)
        glyphs.append({info[i].codepoint, pos[i].x_offset, pos[i].y_offset, pos[i].x_advance});
    hb_buffer_destroy(buffer);
    return *m_words.insert(key, std::move(glyphs));
}

double TCaptionFont::shapeWord(QStringView word, double x, QList<quint32>* ids,
                               QList<QPointF>* positions) const
{
    if (word.isEmpty())
        return x;
    for (const TShapedGlyph& g : shaped(word)) {
        if (ids) {
            ids->append(g.id);
            // `positions` must be given whenever `ids` is. y is negated because HarfBuzz offsets
            // grow upward, while Qt's y grows downward.
            positions->append(QPointF(x + g.xOffset * m_unit, -g.yOffset * m_unit));
        }
        x += g.xAdvance * m_unit;
    }
    return x;
}

double TCaptionFont::measure(QStringView text) const
{
    double x = 0;
    bool first = true;
    // Text is never shaped across a space. "a  b" splits into "a", "" and "b", so it adds two
    // space advances.
    for (QStringView word : text.split(QLatin1Char(' '))) {
        if (!first)
            x += m_spaceAdvance;
        first = false;
        x = shapeWord(word, x, nullptr, nullptr);
    }
    return x;
}

QGlyphRun TCaptionFont::glyphs(QStringView text) const
{
    QList<quint32> ids;
    QList<QPointF> positions;
    double x = 0;
    bool first = true;
    for (QStringView word : text.split(QLatin1Char(' '))) {
        if (!first) {
            // Each space becomes the space glyph at the pen position and advances exactly as
            // measure() does.
            ids.append(m_space);
            positions.append(QPointF(x, 0));
            x += m_spaceAdvance;
        }
        first = false;
        x = shapeWord(word, x, &ids, &positions);
    }
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(ids);
    run.setPositions(positions);
    return run;
}
