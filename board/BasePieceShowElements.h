// The stones' images and names, owned by the game style: the three skin images the playing board
// draws (black, white, the mark frame), the small bitmaps the study board draws by size class, and
// the stone names of the move texts.
#pragma once

#include <map>

#include "app/GdipImage.h"
#include "model/BasePiece.h"
#include "platform/base/String.h"

class CBasePieceShowElements {
public:
    // Keys compare by kind, then colour, then flag.
    struct KeyLess {
        bool operator()(const CBasePiece& a, const CBasePiece& b) const;
    };

    CBasePieceShowElements() = default;
    virtual ~CBasePieceShowElements();
    CBasePieceShowElements(const CBasePieceShowElements&) = delete;
    CBasePieceShowElements& operator=(const CBasePieceShowElements&) = delete;

    virtual short GetPieceFlag(const CBasePiece* piece) { return piece->GetFlag(); }
    virtual void LoadPieceImages() {}
    virtual void LoadPieceNames() {}
    // With its flag set, the bitmap of the piece's colour in the size class of the cell (2 below 28
    // pixels, else 1); with flag 0 the bitmap of its colour alone. Null for no piece or none loaded.
    virtual HBITMAP GetPieceBitmap(const CBasePiece* piece, short cellSize);
    // The name kept for the piece's kind and colour, else empty.
    virtual CString GetPieceName(const CBasePiece* piece);
    // Frees and forgets the bitmaps by piece.
    virtual void ClearImages();

    GdipImage m_imgBlack;
    GdipImage m_imgWhite;
    GdipImage m_imgBorder;
    short m_nImageMode = 2;
    // The stone's size on screen.
    short m_nPieceWidth = 0;
    short m_nPieceHeight = 0;
    // Key kind is the size class; the set owns the bitmaps.
    std::map<CBasePiece, HBITMAP, KeyLess> m_mapPieceBitmap;
    std::map<CBasePiece, CString, KeyLess> m_mapPieceName;
    // Empty for Gobang; owned as well.
    std::map<short, HBITMAP> m_mapColourBitmap;
};
