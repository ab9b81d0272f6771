// What the table draws, drawn here by the same skin, font and chat code, to be compared with what
// the screen shows: the player panels' texts over the skin's background where the skin puts them,
// and a chat line as the chat history lays it out and paints it.
#pragma once

#include <memory>
#include <string>

#include "app/SkinManager.h"
#include "platform/base/Geometry.h"
#include "platform/gdi/Surface.h"

class CTableLook {
public:
    enum class Field {
        TopNickName,
        TopUserName,
        TopTotalTime,
        TopPaceTime,
        BottomNickName,
        BottomUserName,
        BottomTotalTime,
        BottomPaceTime,
        Rule
    };

    // The skin the table loads on a screen of that size.
    CTableLook(int screenWidth, int screenHeight);
    ~CTableLook();
    CTableLook(const CTableLook&) = delete;
    CTableLook& operator=(const CTableLook&) = delete;

    // Where the field lies in the view.
    CRect Rect(Field field) const;
    // The field as the table paints it with that (GBK) text in that colour.
    std::shared_ptr<CSurface> Panel(Field field, const std::string& text, COLORREF colour) const;
    COLORREF NameColour() const { return m_skin.m_clrNickNameColor; }
    COLORREF InfoColour() const { return m_skin.m_clrPersonInfoColor; }
    COLORREF HotColour() const { return m_skin.m_clrHotInfoColor; }
    COLORREF TimeInfoColour() const { return m_skin.m_clrTimeInfoColor; }

    // A received chat line (the default style: black, 9 points) in a history of that width, on
    // the history's white.
    static std::shared_ptr<CSurface> ChatLine(const std::string& text, int width);

    // The clock's texts.
    static std::string Seconds(int seconds);
    static std::string MinutesSeconds(int seconds);

private:
    class CCanvas;

    CSkinManager m_skin;
    // The view's background as the table paints it, and a copy to write the texts on.
    std::unique_ptr<CCanvas> m_back;
    std::unique_ptr<CCanvas> m_work;
};
