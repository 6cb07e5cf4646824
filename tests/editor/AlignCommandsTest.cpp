#include "editor/AlignCommands.h"
#include "document/NewApplet.h"
#include "platform/AppGlobals.h"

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
        updatingControls = false;
        form = NewAppletDocument();
        const int bounds[4][4] = {{40, 10, 50, 20}, {12, 50, 80, 40}, {25, 30, 30, 10}, {300, 300, 20, 20}};
        for (const auto& b : bounds) {
            const int slot = form->CreateMenuItem();
            for (int s = 1; s <= 3; ++s)
                form->panel(s, slot)->SetBounds(b[0], b[1], b[2], b[3]);
        }
        for (int slot = 0; slot < 3; ++slot)
            for (int s = 1; s <= 3; ++s)
                form->panel(s, slot)->Setselected(true);
        form->Setmodified(false);
    }

    int coordinate(TAlignEdge edge, int slot, int state = 1) const
    {
        const TTazuPanel* p = form->panel(state, slot);
        return edge == TAlignEdge::LeftSides || edge == TAlignEdge::RightSides ? p->Left() : p->Top();
    }

    std::unique_ptr<TTazuForm> form;
};

TEST_P(AlignTest, MovesSelectedStateOneObjectsToTheOutermostEdge)
{
    const AlignCase c = GetParam();
    QList<int> before;
    for (int slot = 0; slot < 3; ++slot)
        before << coordinate(c.edge, slot);
    alignButtons(*form, c.edge);

    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(coordinate(c.edge, slot), c.expected[slot]) << "slot " << slot;
        EXPECT_EQ(coordinate(c.edge, slot, 2), before[slot]) << "state 2 of slot " << slot << " stays";
        EXPECT_EQ(coordinate(c.edge, slot, 3), before[slot]) << "state 3 of slot " << slot << " stays";
    }
    EXPECT_EQ(form->panel(1, 3)->Left(), 300);
    EXPECT_EQ(form->panel(1, 3)->Top(), 300);
    EXPECT_FALSE(form->modified());
}

INSTANTIATE_TEST_SUITE_P(Edges, AlignTest,
                         ::testing::Values(AlignCase{TAlignEdge::LeftSides, {12, 12, 12}},
                                           AlignCase{TAlignEdge::RightSides, {42, 12, 62}},
                                           AlignCase{TAlignEdge::Tops, {10, 10, 10}},
                                           AlignCase{TAlignEdge::Bottoms, {70, 50, 80}}));

TEST_F(AlignTest, SingleSelectionGuardAndEmptyDesignMoveNothing)
{
    for (int slot = 1; slot < 3; ++slot)
        for (int s = 1; s <= 3; ++s)
            form->panel(s, slot)->Setselected(false);
    for (TAlignEdge edge :
         {TAlignEdge::LeftSides, TAlignEdge::RightSides, TAlignEdge::Tops, TAlignEdge::Bottoms})
        EXPECT_TRUE(alignButtons(*form, edge).isEmpty());
    EXPECT_EQ(form->panel(1, 0)->Left(), 40);

    form->panel(1, 1)->Setselected(true);
    {
        UpdatingControlsGuard guard;
        EXPECT_TRUE(alignButtons(*form, TAlignEdge::LeftSides).isEmpty());
    }
    EXPECT_EQ(form->panel(1, 0)->Left(), 40);
    EXPECT_EQ(alignButtons(*form, TAlignEdge::LeftSides), QList<int>({0}));

    auto empty = NewAppletDocument();
    EXPECT_TRUE(alignButtons(*empty, TAlignEdge::Tops).isEmpty());
}

} // namespace
