// The rule's answers on generated positions, frozen once in data/rule_answers.txt from the rule that
// the worked tables in RuleTest had checked: a change that makes the rule cheaper must keep every
// one of them. A missing file is written from the rule in hand.
//
// File: lines starting with '#' are comments. Every other line is one position: 225 cells row by row
// (cell y * 15 + x; '.' free, 'X' Black, 'O' White), then, for each question of kQuestions in order,
// the points (PointIndex) where the answer is true, separated by commas, or '-' for none.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/GobangDiagram.h"
#include "model/GobangPiece.h"
#include "model/GobangRule.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/StubBoard.h"

namespace {

constexpr int kSize = 15;
constexpr int kCells = kSize * kSize;
constexpr int kPositions = 3000;
const char* const kAnswerFile = "data/rule_answers.txt";

struct Question {
    short subType;
    bool forbidden;  // IsForbidden, else IsWin for side
    short side;
};
const Question kQuestions[] = {
    {0, true, 0},
    {0, false, 0},
    {0, false, 1},
    {SUBTYPE_FREE, true, 0},
    {SUBTYPE_FREE, false, 0},
    {SUBTYPE_FREE, false, 1},
};
constexpr int kQuestionCount = sizeof(kQuestions) / sizeof(kQuestions[0]);

using Answers = std::vector<std::vector<PointIndex>>;

struct Position {
    std::string cells;
    Answers answers;
};

CBasePoint CellPoint(int cell) {
    return CBasePoint(static_cast<short>(cell % kSize), static_cast<short>(cell / kSize));
}

// Stones in clusters and along lines, mostly Black, so that threes, fours, fives and overlines of
// every kind meet, near the edges too.
std::string GenerateCells(std::mt19937& random) {
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    std::string cells(kCells, '.');
    const int blackPercent = 40 + below(45);
    auto colour = [&] { return below(100) < blackPercent ? 'X' : 'O'; };
    const int side = 5 + below(11);
    const int left = below(kSize - side + 1);
    const int top = below(kSize - side + 1);
    const int scattered = below(side * side / 3 + 1);
    for (int i = 0; i < scattered; ++i) {
        cells[(top + below(side)) * kSize + left + below(side)] = colour();
    }
    const int dx[] = {1, 0, 1, 1};
    const int dy[] = {0, 1, -1, 1};
    const int lines = below(7);
    for (int i = 0; i < lines; ++i) {
        int x = left + below(side);
        int y = top + below(side);
        const int direction = below(4);
        const char stone = colour();
        const int length = 2 + below(6);
        for (int k = 0; k < length; ++k, x += dx[direction], y += dy[direction]) {
            if (x < 0 || x >= kSize || y < 0 || y >= kSize) {
                break;
            }
            // Now and then a gap or a stone of the other colour.
            const int roll = below(10);
            cells[y * kSize + x] = roll == 0 ? '.' : roll == 1 ? (stone == 'X' ? 'O' : 'X') : stone;
        }
    }
    return cells;
}

// A board that does not give the rule its diagram: the rule asks it point by point.
class CPointByPointBoard : public CStubBoard {
public:
    using CStubBoard::CStubBoard;
    const CBaseDiagram* GetDiagram() override { return nullptr; }
};

class FrozenRuleAnswersTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        CSingletonGameParas::m_nSubType = 0;
    }

    Answers Ask(const std::string& cells, CModelBoard* board) {
        m_diagram.Reset();
        for (int cell = 0; cell < kCells; ++cell) {
            if (cells[cell] != '.') {
                m_diagram.PutPiece(CellPoint(cell), new CGobangPiece(1, cells[cell] == 'X' ? 0 : 1, 1));
            }
        }
        Answers answers(kQuestionCount);
        for (int q = 0; q < kQuestionCount; ++q) {
            const Question& question = kQuestions[q];
            CSingletonGameParas::m_nSubType = question.subType;
            for (int cell = 0; cell < kCells; ++cell) {
                if (cells[cell] != '.') {
                    continue;
                }
                const CBasePoint point = CellPoint(cell);
                bool answer = false;
                if (question.forbidden) {
                    answer = m_rule.IsForbidden(point, board);
                } else {
                    MoveRecord move = Stone(question.side, point.GetIndex(), 20);
                    answer = m_rule.IsWin(&move, board);
                }
                if (answer) {
                    answers[q].push_back(point.GetIndex());
                }
            }
        }
        return answers;
    }

    static std::vector<Position> Read() {
        std::vector<Position> positions;
        std::ifstream in(kAnswerFile);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::istringstream fields(line);
            Position position;
            fields >> position.cells;
            position.answers.resize(kQuestionCount);
            for (auto& points : position.answers) {
                std::string list;
                fields >> list;
                if (list == "-") {
                    continue;
                }
                std::istringstream numbers(list);
                std::string number;
                while (std::getline(numbers, number, ',')) {
                    points.push_back(std::stoi(number));
                }
            }
            positions.push_back(std::move(position));
        }
        return positions;
    }

    void Write() {
        std::mt19937 random(20240601);
        std::ofstream out(kAnswerFile);
        out << "# The Gobang rule's answers on generated positions; see FrozenRuleAnswersTest.cpp.\n"
               "# cells, then the true points of: forbidden, Black wins, White wins (subtype 0);\n"
               "# the same three under subtype 1.\n";
        for (int i = 0; i < kPositions; ++i) {
            const std::string cells = GenerateCells(random);
            out << cells;
            for (const auto& points : Ask(cells, &m_board)) {
                out << ' ';
                if (points.empty()) {
                    out << '-';
                }
                for (std::size_t k = 0; k < points.size(); ++k) {
                    out << (k == 0 ? "" : ",") << points[k];
                }
            }
            out << '\n';
        }
    }

    // Every answer on every stride-th position through the board, against the file.
    void Compare(const std::vector<Position>& positions, CModelBoard* board, std::size_t stride = 1) {
        int differing = 0;
        for (std::size_t i = 0; i < positions.size(); i += stride) {
            const Answers answers = Ask(positions[i].cells, board);
            for (int q = 0; q < kQuestionCount; ++q) {
                if (answers[q] != positions[i].answers[q] && ++differing <= 10) {
                    ADD_FAILURE() << "position " << i << " (" << positions[i].cells << "), question " << q;
                }
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_TRUE(m_rule.m_mapTrial.empty());
    }

    CGobangDiagram m_diagram;
    CStubBoard m_board{&m_diagram};
    CPointByPointBoard m_pointByPointBoard{&m_diagram};
    CGobangRule m_rule;
};

TEST_F(FrozenRuleAnswersTest, EveryEmptyPointAnswersAsFrozen) {
    if (!std::filesystem::exists(kAnswerFile)) {
        Write();
        FAIL() << kAnswerFile << " was missing and has been written from the rule in hand";
    }
    const std::vector<Position> positions = Read();
    ASSERT_EQ(positions.size(), static_cast<std::size_t>(kPositions));
    // The positions hold every kind of answer, so that no question goes untested.
    for (int q = 0; q < kQuestionCount; ++q) {
        std::size_t trueAnswers = 0;
        for (const Position& position : positions) {
            trueAnswers += position.answers[q].size();
        }
        EXPECT_EQ(trueAnswers == 0, kQuestions[q].forbidden && kQuestions[q].subType == SUBTYPE_FREE)
            << "question " << q;
    }
    Compare(positions, &m_board);
}

TEST_F(FrozenRuleAnswersTest, BoardWithoutItsDiagramGetsTheSameAnswers) {
    const std::vector<Position> positions = Read();
    ASSERT_EQ(positions.size(), static_cast<std::size_t>(kPositions));
    // Only the way the rule reads the board differs here: a fifth of the positions is enough.
    Compare(positions, &m_pointByPointBoard, 5);
}

}  // namespace
