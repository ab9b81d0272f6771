// The scores at the end of a game: a table with a row per seat (nickname, this game's score, the
// total and the counts of wins, losses and draws) under a title band, and a close button with the
// seconds left beside it. It draws its own surface, is dragged like the skinned dialogs and closes
// itself after 30 seconds, modal or modeless.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/mfc/Pen.h"
#include "ui/MaskedBarPainter.h"
#include "ui/SkinDialog.h"

class CDialogResult : public CSkinDialog {
public:
    static constexpr UINT IDD = 206;
    // The title band's ends and middle.
    static constexpr UINT IDB_BAND_LEFT = 2040;
    static constexpr UINT IDB_BAND_MIDDLE = 2041;
    static constexpr UINT IDB_BAND_RIGHT = 2042;

    // In the order of the score message: this game's score of seat 0 and seat 1, then their
    // totals, wins, losses and draws.
    explicit CDialogResult(const std::array<std::int32_t, 10>& values, CWnd* pParent = nullptr);

protected:
    struct Column {
        char title[50];
        short width;
    };
    struct Row {
        char name[32];
        // "本局", "总分", "赢", "输", "平".
        std::int32_t values[5];
    };

    const char* PaintedCaption() const override { return ""; }
    const char* WindowText() const override { return ""; }
    int CountdownSeconds() const override { return m_nCountdown; }
    // The close button (and Escape) closes it: a modal run with IDOK.
    void OnDialogButton(int nCommand) override;

    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    // Counts on whether modal or not.
    void OnTimer(UINT_PTR nId) override;

    short m_nRowHeight = 22;
    // The band's height; the header row starts there.
    short m_nTableTop = 38;
    MaskedBarPainter m_barPainter;
    CPen m_penGrid;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    std::array<std::int32_t, 10> m_nValues;
    int m_nCountdown = 30;

private:
    void AddColumn(const char* title, short width);
    // The player at the seat and the values of its row.
    void AddRow(short seat);
    // The bottom of the table.
    int TableBottom() const;
    void PaintTable(CDC* pDC);
};
