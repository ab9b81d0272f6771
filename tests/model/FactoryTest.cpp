/*
 * Checks that the diagram, piece and rule registries choose their object by
 * CSingletonGameParas::m_nGameType and keep it until they are emptied. The tests start from the
 * Gobang settings written by ModelTest::SetUp and set the static game type themselves where they
 * need another. Diagrams and factories belong to the registries, while pieces and rules made by
 * the factories are deleted by the test. ModelTest::TearDown destroys the registries, so a later
 * test starts without these objects.
 */
#include <gtest/gtest.h>

#include "model/GobangRule.h"
#include "tests/model/ModelFixture.h"

namespace {

using FactoryTest = ModelTest;

TEST_F(FactoryTest, GobangGetsOneSharedDiagramAndOneFactoryEach) {
    CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance();
    ASSERT_NE(diagram, nullptr);
    EXPECT_NE(dynamic_cast<CGobangDiagram*>(diagram), nullptr);
    EXPECT_EQ(CSingletonDiagramFactory::GetInstance(), diagram);
    EXPECT_EQ(CSingletonDiagramFactory::GetDiagram(GAMETYPE_GOBANG), diagram);

    CBasePieceFactory* pieces = CSingletonPieceFactory::GetInstance();
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(CSingletonPieceFactory::GetInstance(), pieces);
    CBaseRuleFactory* rules = CSingletonRuleFactory::GetInstance();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(CSingletonRuleFactory::GetFactory(GAMETYPE_GOBANG), rules);
}

TEST_F(FactoryTest, OtherGameTypesGetNothing) {
    // The registries are not emptied between types, so each lookup has to read the game type anew.
    for (short type : {-1, 0, 101, 103}) {
        CSingletonGameParas::m_nGameType = type;
        EXPECT_EQ(CSingletonDiagramFactory::GetInstance(), nullptr) << type;
        EXPECT_EQ(CSingletonPieceFactory::GetInstance(), nullptr) << type;
        EXPECT_EQ(CSingletonRuleFactory::GetInstance(), nullptr) << type;
    }
}

TEST_F(FactoryTest, ObjectsOfAnEarlierTypeStayUntilDeleted) {
    CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance();
    diagram->IncRound();
    CSingletonGameParas::m_nGameType = -1;
    EXPECT_EQ(CSingletonDiagramFactory::GetInstance(), nullptr);
    CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
    EXPECT_EQ(CSingletonDiagramFactory::GetInstance(), diagram);
    // The round is compared too, because a rebuilt diagram could land at the same address but
    // would lack the increment.
    EXPECT_EQ(diagram->GetRound(), 2);
}

// A registry made afresh holds a new, empty diagram.
TEST_F(FactoryTest, DeleteAllAndDestroyInstanceStartAfresh) {
    using Empty = void (*)();
    const struct {
        const char* name;
        Empty empty;
    } cases[] = {
        {"DeleteAll", &CSingletonDiagramFactory::DeleteAll},
        {"DestroyInstance", &CSingletonDiagramFactory::DestroyInstance},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance();
        MoveRecord move = Stone(0, 707, 1);
        diagram->DoMoveRecord(&move, nullptr);
        ASSERT_EQ(diagram->m_mapPiece.size(), 1u);
        // The old diagram pointer must not be used after this call. A fresh diagram may get the
        // same address, so the test compares contents, not pointers.
        c.empty();
        CBaseDiagram* fresh = CSingletonDiagramFactory::GetInstance();
        ASSERT_NE(fresh, nullptr);
        EXPECT_TRUE(fresh->m_mapPiece.empty());
        EXPECT_TRUE(fresh->m_mapMove.empty());
    }
}

TEST_F(FactoryTest, EmptyingARegistryThatDoesNotExistDoesNothing) {
    CSingletonPieceFactory::DestroyInstance();
    CSingletonPieceFactory::DeleteAll();
    CSingletonPieceFactory::DestroyInstance();
    EXPECT_NE(CSingletonPieceFactory::GetInstance(), nullptr);
}

// Colour is the one argument that reaches the piece: Case{0, 2, 7} still gives kind 1 and flag 1,
// with colour 0.
TEST_F(FactoryTest, GobangPieceIsAlwaysKindOneFlagOne) {
    struct Case {
        short colour, kind, flag;
    };
    for (const Case c : {Case{1, 1, 1}, Case{1, 5, 0}, Case{0, -1, -1}, Case{0, 2, 7}}) {
        CBasePiece* piece = CSingletonPieceFactory::GetInstance()->CreatePiece(c.colour, c.kind, c.flag);
        EXPECT_EQ(piece->GetKind(), 1);
        EXPECT_EQ(piece->GetColour(), c.colour);
        EXPECT_EQ(piece->GetFlag(), 1);
        delete piece;
    }
}

TEST_F(FactoryTest, RuleFactoryMakesANewGobangRuleEachTime) {
    CBasePoint point(7, 7);
    CBaseRuleFactory* rules = CSingletonRuleFactory::GetInstance();
    CBaseRule* first = rules->CreateRule(&point, CSingletonDiagramFactory::GetInstance());
    CBaseRule* second = rules->CreateRule(nullptr, nullptr);
    EXPECT_NE(dynamic_cast<CGobangRule*>(first), nullptr);
    EXPECT_NE(dynamic_cast<CGobangRule*>(second), nullptr);
    // Both rules are alive here, so equal pointers could only mean a shared object.
    EXPECT_NE(first, second);
    delete first;
    delete second;
}

}  // namespace
