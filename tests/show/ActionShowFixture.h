// What the tests of magic actions at a table share: the lobby's folder, a copy of the build's named as
// its install folder, whose show tool records what it is given and ends at once (the including test
// names the build folder as TARVIK_BUILD_DIR); the action records they send; the view's avatar boards.
// A fixture derives from it after its table fixture, so that the folder is in place before the
// table opens and the copy-data endpoint is closed after the table has gone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "net/wire/ActionRecord.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/Wnd.h"
#include "platform/wm/CopyDataEndpoint.h"
#include "show/AvactBoard.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/ScratchFolder.h"

class CActionShowFixture {
public:
    CActionShowFixture() {
        std::filesystem::copy(std::string(TARVIK_BUILD_DIR) + "/lobby", m_lobby.Native("lobby"),
                              std::filesystem::copy_options::recursive);
        m_registry.SetAppPath(PathMap::ToWindows(m_lobby.Native("lobby")));
        m_record.Set(m_lobby.Native("record.txt").c_str());
        m_length.Set("0");
    }
    ~CActionShowFixture() { CCopyDataEndpoint::Instance().Close(); }
    CActionShowFixture(const CActionShowFixture&) = delete;
    CActionShowFixture& operator=(const CActionShowFixture&) = delete;

    static ActionRecord Action(short serial, std::int32_t id, std::uint32_t sender, std::uint32_t receiver) {
        ActionRecord action;
        action.m_nSerial = serial;
        action.m_nType = 0;
        action.m_nItemId = id;
        action.m_nSenderId = static_cast<std::int32_t>(sender);
        action.m_nReceiverId = static_cast<std::int32_t>(receiver);
        return action;
    }

    // The show tool's starts, one line of fields each.
    std::vector<std::vector<std::string>> Started() const {
        std::vector<std::vector<std::string>> starts;
        const std::string text = m_lobby.Exists("record.txt") ? m_lobby.Get("record.txt") : "";
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            if (end == std::string::npos) {
                break;  // still being written
            }
            std::vector<std::string> fields;
            for (std::size_t from = at; from <= end;) {
                const std::size_t tab = std::min(text.find('\t', from), end);
                fields.push_back(text.substr(from, tab - from));
                from = tab + 1;
            }
            starts.push_back(fields);
            at = end + 1;
        }
        return starts;
    }

    // The view's board of that user, if it has one.
    static CAvactBoard* BoardOf(const CWnd& view, std::uint32_t nUserId) {
        for (HWND child = GetWindow(view.GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            auto* pBoard = dynamic_cast<CAvactBoard*>(CWnd::FromHandlePermanent(child));
            if (pBoard != nullptr && pBoard->GetAvatarInfo().nUserId == static_cast<std::int32_t>(nUserId)) {
                return pBoard;
            }
        }
        return nullptr;
    }

private:
    CScratchFolder m_lobby;
    CLobbyRegistry m_registry;
    CEnvironmentGuard m_record{"TARVIK_SHOWTOOL_RECORD"};
    CEnvironmentGuard m_length{"TARVIK_SHOWTOOL_LENGTH"};
};
