#include "editor/AlignCommands.h"
#include "document/EditStep.h"
#include "document/NewApplet.h"

#include <QRect>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct AlignCase {
    TAlignEdge edge;
    QList<int> expected; // Left (sides) or Top (tops, bottoms) of slots 0, 1, 2 afterwards
};

// Three selected buttons at left 40 / 12 / 25 with widths 50 / 80 / 30 (tops 10 / 50 / 30,
// heights 20 / 40 / 10) and an unselected fourth far away.
class AlignTest : public ::testing::TestWithParam<AlignCase> {
protected:
    void SetUp() override
    {
        auto made = NewAppletDocument();
        TTazuForm* form = made.get();
        const int bounds[4][4] = {{40, 10, 50, 20}, {12, 50, 80, 40}, {25, 30, 30, 10}, {300, 300, 20, 20}};
        for (const auto& b : bounds) {
            const int slot = form->CreateMenuItem();
            for (int s = 1; s <= 3; ++s)
                form->panel(s, slot)->SetBounds(b[0], b[1], b[2], b[3]);
        }
        form->Setmodified(false);
        document = std::make_unique<TDocument>(std::move(made));
        document->setSelection({"0", "1", "2"});
    }

    int coordinate(TAlignEdge edge, int slot, int state = 1) const
    {
        const TTazuPanel* p = document->panel(state, slot);
        return edge == TAlignEdge::LeftSides || edge == TAlignEdge::RightSides ? p->Left() : p->Top();
    }

    std::unique_ptr<TDocument> document;
};

// The edge is found on the "On Load" states; every state of a moved button moves, so the preview
// shows on every page where the published menu puts it.
TEST_P(AlignTest, MovesEveryStateOfTheSelectedButtonsToTheOutermostEdge)
{
    const AlignCase c = GetParam();
    // The other states stand elsewhere: they do not decide the edge.
    for (int slot = 0; slot < 3; ++slot)
        document->paintTarget(2, slot)->SetBounds(500, 500, 5, 5);
    QList<TChange> changes;
    QObject::connect(document.get(), &TDocument::changed, [&](const TChange& ch) { changes << ch; });
    alignButtons(*document, c.edge);

    for (int slot = 0; slot < 3; ++slot)
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(coordinate(c.edge, slot, s), c.expected[slot]) << "slot " << slot << " state " << s;
    EXPECT_EQ(document->panel(1, 3)->Left(), 300);
    EXPECT_EQ(document->panel(1, 3)->Top(), 300);
    EXPECT_TRUE(document->modified());
    EXPECT_EQ(changes.size(), 1) << "one command, one announcement";
}

INSTANTIATE_TEST_SUITE_P(Edges, AlignTest,
                         ::testing::Values(AlignCase{TAlignEdge::LeftSides, {12, 12, 12}},
                                           AlignCase{TAlignEdge::RightSides, {42, 12, 62}},
                                           AlignCase{TAlignEdge::Tops, {10, 10, 10}},
                                           AlignCase{TAlignEdge::Bottoms, {70, 50, 80}}));

TEST_F(AlignTest, SingleSelectionGuardAndEmptyDesignMoveNothing)
{
    document->setSelection({"0"});
    document->setModified(false);
    for (TAlignEdge edge :
         {TAlignEdge::LeftSides, TAlignEdge::RightSides, TAlignEdge::Tops, TAlignEdge::Bottoms})
        EXPECT_TRUE(alignButtons(*document, edge).isEmpty());
    EXPECT_EQ(document->panel(1, 0)->Left(), 40);
    EXPECT_FALSE(document->modified()) << "nothing moved, nothing changed";

    document->select(1);
    EXPECT_EQ(alignButtons(*document, TAlignEdge::LeftSides), QList<int>({0}));

    TDocument empty;
    EXPECT_TRUE(alignButtons(empty, TAlignEdge::Tops).isEmpty());
}

// The bounds of slots 0, 1 and 2 in every state, and the steps a command recorded.
struct SizeCase {
    const char* name;
    std::function<QList<int>(TDocument&)> command;
    QList<QRect> expected; // slots 0, 1, 2 afterwards
    QString step;          // the one step's name; empty: no step at all
};

TEST_F(AlignTest, SizesAndSpacingFollowTheFirstSelectedAndTheOutermostButtons)
{
    // Before: slot 0 at (40,10) 50x20, slot 1 at (12,50) 80x40, slot 2 at (25,30) 30x10.
    const QRect b0(40, 10, 50, 20), b1(12, 50, 80, 40), b2(25, 30, 30, 10);
    const SizeCase cases[] = {
        {"same width",
         [](TDocument& d) { return matchSizes(d, TSizeMatch::Width); },
         {b0, QRect(12, 50, 50, 40), QRect(25, 30, 50, 10)},
         "Make Same Width"},
        {"same height",
         [](TDocument& d) { return matchSizes(d, TSizeMatch::Height); },
         {b0, QRect(12, 50, 80, 20), QRect(25, 30, 30, 20)},
         "Make Same Height"},
        {"same size",
         [](TDocument& d) { return matchSizes(d, TSizeMatch::Both); },
         {b0, QRect(12, 50, 50, 20), QRect(25, 30, 50, 20)},
         "Make Same Size"},
        // Tops 10, 30, 50 with heights 20, 10, 40: 10 pixels of gap shared out, 5 and 5; the
        // first and the last stay.
        {"spaced down",
         [](TDocument& d) { return spaceEvenly(d, TSpacing::Down); },
         {b0, b1, QRect(25, 35, 30, 10)},
         "Space Evenly Down"},
        // Lefts 12, 25, 40 with widths 80, 30, 50: the buttons overlap by 82 pixels, shared out
        // as two overlaps of 41; the last stays where it ends.
        {"spaced across",
         [](TDocument& d) { return spaceEvenly(d, TSpacing::Across); },
         {QRect(40, 10, 50, 20), b1, QRect(51, 30, 30, 10)},
         "Space Evenly Across"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        QStringList steps;
        QObject::connect(document.get(), &TDocument::stepRecorded,
                         [&](const TEditStep& step) { steps << step.name; });
        c.command(*document);
        for (int slot = 0; slot < 3; ++slot)
            for (int s = 1; s <= 3; ++s) {
                const TTazuPanel* p = document->panel(s, slot);
                EXPECT_EQ(QRect(p->Left(), p->Top(), p->Width(), p->Height()), c.expected[slot])
                    << "slot " << slot << " state " << s;
            }
        EXPECT_EQ(document->panel(1, 3)->Left(), 300);
        EXPECT_EQ(steps, QStringList{c.step}) << "one undo step, named after the command";
    }

    // Spacing needs three buttons; sizes need a first-selected one.
    SetUp();
    document->setSelection({"0", "1"});
    EXPECT_TRUE(spaceEvenly(*document, TSpacing::Across).isEmpty());
    document->setSelection({});
    EXPECT_TRUE(matchSizes(*document, TSizeMatch::Both).isEmpty());
    EXPECT_FALSE(document->modified());
}

} // namespace
