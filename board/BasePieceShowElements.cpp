/*
 * Finds stone bitmaps and names in maps keyed by piece and deletes the bitmaps when they are
 * cleared or the set goes.
 */
#include "board/BasePieceShowElements.h"

#include <tuple>

#include "platform/gdi/Gdi.h"

bool CBasePieceShowElements::KeyLess::operator()(const CBasePiece& a, const CBasePiece& b) const {
    return std::make_tuple(a.GetKind(), a.GetColour(), a.GetFlag()) <
           std::make_tuple(b.GetKind(), b.GetColour(), b.GetFlag());
}

// Inside a destructor this call runs this class's ClearImages, even if a derived class overrides
// it.
CBasePieceShowElements::~CBasePieceShowElements() {
    ClearImages();
    for (auto& [colour, bitmap] : m_mapColourBitmap) {
        DeleteObject(bitmap);
    }
}

HBITMAP CBasePieceShowElements::GetPieceBitmap(const CBasePiece* piece, short cellSize) {
    if (piece == nullptr) {
        return nullptr;
    }
    if (GetPieceFlag(piece) == 0) {
        auto found = m_mapColourBitmap.find(piece->GetColour());
        return found != m_mapColourBitmap.end() ? found->second : nullptr;
    }
    const short sizeClass = cellSize < 28 ? 2 : 1;
    // A find would compare the flag as well; the scan leaves it out, and the first key of that
    // colour and size class wins.
    for (const auto& [key, bitmap] : m_mapPieceBitmap) {
        if (key.GetColour() == piece->GetColour() && key.GetKind() == sizeClass) {
            return bitmap;
        }
    }
    return nullptr;
}

CString CBasePieceShowElements::GetPieceName(const CBasePiece* piece) {
    if (piece != nullptr) {
        for (const auto& [key, name] : m_mapPieceName) {
            if (key.GetColour() == piece->GetColour() && key.GetKind() == piece->GetKind()) {
                return name;
            }
        }
    }
    return CString();
}

void CBasePieceShowElements::ClearImages() {
    for (auto& [key, bitmap] : m_mapPieceBitmap) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
    }
    // The handles are dead now, so the entries must go too, or the destructor would delete them
    // again.
    m_mapPieceBitmap.clear();
}
