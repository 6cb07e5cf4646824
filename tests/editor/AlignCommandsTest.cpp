#include "editor/AlignCommands.h"
#include "document/NewApplet.h"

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

} // namespace
