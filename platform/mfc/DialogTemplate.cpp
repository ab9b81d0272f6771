/*
 * Turns the text of a dialog template into a CDialogTemplate and keeps the parsed resources. Parse
 * cuts the text into lines and hands them to one CParser, whose Line splits a line into tokens and
 * lets the first word choose the statement that fills the output. The parser keeps the output, the
 * current tokens and the line number between its methods, so Fail can name the line. The first
 * error stops the parse and leaves the output partly filled. FromResource does this for the
 * program's resources and remembers failures as well as successes.
 */
#include "platform/mfc/DialogTemplate.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "platform/base/DebugOutput.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/res/Resources.h"

namespace {

struct StyleName {
    const char* name;
    DWORD value;
};

// Some names are 0 in Win32, such as SS_LEFT, ES_LEFT and BS_PUSHBUTTON: they are accepted and
// change no bit. Others cover several bits: WS_CAPTION is WS_BORDER | WS_DLGFRAME, so NOT
// WS_CAPTION clears both. A name without a row here fails the parse, so a new style in a template
// needs one.
constexpr StyleName kStyles[] = {
    {"WS_POPUP", WS_POPUP},
    {"WS_CHILD", WS_CHILD},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_BORDER", WS_BORDER},
    {"WS_DLGFRAME", WS_DLGFRAME},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_SYSMENU", WS_SYSMENU},
    {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP},
    {"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"DS_CENTER", DS_CENTER},
    {"SS_LEFT", SS_LEFT},
    {"SS_CENTER", SS_CENTER},
    {"SS_RIGHT", SS_RIGHT},
    {"SS_NOTIFY", SS_NOTIFY},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_GROUPBOX", BS_GROUPBOX},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    {"ES_LEFT", ES_LEFT},
    {"ES_MULTILINE", ES_MULTILINE},
    {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"ES_READONLY", ES_READONLY},
    {"ES_WANTRETURN", ES_WANTRETURN},
    {"TVS_SHOWSELALWAYS", TVS_SHOWSELALWAYS},
    {"LVS_LIST", LVS_LIST},
    {"LVS_SINGLESEL", LVS_SINGLESEL},
    {"LVS_SHOWSELALWAYS", LVS_SHOWSELALWAYS},
};

constexpr StyleName kExStyles[] = {
    {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME}, {"WS_EX_TOPMOST", WS_EX_TOPMOST},
    {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW},       {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
    {"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
};

// The flag keeps a quoted "|", "NOT" or "EXSTYLE" apart from the bare word that steers the parser.
struct Token {
    std::string text;
    bool quoted;
};

// Words, '|' and quoted texts; false for a text without its closing quote.
bool Tokenize(std::string_view line, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
        } else if (ch == '#') {
            // A comment starts only where a token could start; a '#' inside a word or a quoted
            // text belongs to it.
            break;
        } else if (ch == '|') {
            tokens.push_back({"|", false});
            ++i;
        } else if (ch == '"') {
            std::string text;
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    return false;
                }
                if (line[i] == '"') {
                    // A doubled quote is one quote of the text and does not end it: "a""b" gives
                    // a"b. The test for i + 1 lets a closing quote be the last byte of the line.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Going byte by byte is right for GBK too: its trail bytes start at 0x40, so half
                // a character cannot look like a quote.
                text += line[i++];
            }
            tokens.push_back({text, true});
        } else {
            std::size_t end = i;
            // The word also ends at '|' and '"', so WS_POPUP|DS_CENTER without spaces still gives
            // three tokens.
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
                   line[end] != '|' && line[end] != '"') {
                ++end;
            }
            tokens.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return true;
}

// Takes the whole token as a decimal number or nothing: "12" gives 12, while "12x" and "0x10"
// leave characters behind and fail. A number too large for long comes back from strtol as its
// limit, which the range checks of the callers refuse.
std::optional<long> Number(const Token& token) {
    if (token.quoted || token.text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    long value = std::strtol(token.text.c_str(), &end, 10);
    if (*end != '\0') {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ControlId(const Token& token) {
    if (token.text == "IDOK") {
        return IDOK;
    }
    if (token.text == "IDCANCEL") {
        return IDCANCEL;
    }
    if (token.text == "IDC_STATIC") {
        return -1;
    }
    std::optional<long> n = Number(token);
    // Keeps an id within 16 bits, with -1 as the one negative value.
    if (!n || *n < -1 || *n > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

template <std::size_t N>
std::optional<DWORD> StyleValue(const StyleName (&names)[N], const std::string& name) {
    for (const StyleName& s : names) {
        if (name == s.name) {
            return s.value;
        }
    }
    return std::nullopt;
}

class CParser {
public:
    CParser(CDialogTemplate& out, std::string* error) : m_out(out), m_error(error) {}

    bool Line(int number, std::string_view line) {
        m_number = number;
        m_tokens.clear();
        if (!Tokenize(line, m_tokens)) {
            return Fail("a text without its closing quote");
        }
        if (m_tokens.empty()) {
            return true;
        }
        // A quoted first token becomes an empty keyword, so a text reading "DIALOG" cannot pass as
        // the statement.
        const std::string keyword = m_tokens[0].quoted ? std::string() : m_tokens[0].text;
        if (keyword == "DIALOG") {
            return Dialog();
        }
        if (!m_bDialogSeen) {
            return Fail("DIALOG must come first");
        }
        if (keyword == "STYLE") {
            // Works on the style gathered so far, so a second STYLE line adds to the first and its
            // NOT can take away what that one set.
            return Styles(1, m_tokens.size(), kStyles, m_out.m_style);
        }
        if (keyword == "EXSTYLE") {
            return Styles(1, m_tokens.size(), kExStyles, m_out.m_exStyle);
        }
        if (keyword == "CAPTION") {
            if (m_tokens.size() != 2 || !m_tokens[1].quoted) {
                return Fail("want CAPTION \"text\"");
            }
            m_out.m_caption = m_tokens[1].text;
            return true;
        }
        if (keyword == "FONT") {
            std::optional<long> points = m_tokens.size() == 3 ? Number(m_tokens[1]) : std::nullopt;
            if (!points || *points < 1 || *points > 72 || !m_tokens[2].quoted) {
                return Fail("want FONT points \"face\"");
            }
            m_out.m_nFontPoints = static_cast<int>(*points);
            m_out.m_fontFace = m_tokens[2].text;
            return true;
        }
        if (keyword == "CONTROL") {
            return Control();
        }
        return Fail("unknown statement " + keyword);
    }

    // Checks what no single line can show. The line number goes back to 0 first, so these errors
    // carry no line prefix; 0 points can stand for a missing FONT because the statement accepts 1
    // to 72.
    bool Finish() {
        m_number = 0;
        if (!m_bDialogSeen) {
            return Fail("no DIALOG statement");
        }
        if (m_out.m_nFontPoints == 0) {
            return Fail("no FONT statement");
        }
        return true;
    }

private:
    bool Fail(const std::string& what) {
        if (m_error != nullptr) {
            *m_error = (m_number > 0 ? "line " + std::to_string(m_number) + ": " : std::string()) + what;
        }
        return false;
    }

    // Reads four tokens from first on as x y cx cy and stores edges: 10 20 50 14 becomes left 10,
    // top 20, right 60, bottom 34. Positions may be negative, sizes may not. A missing token fails
    // like a bad number, and rect is written only on success.
    bool Rect(std::size_t first, CRect& rect) {
        long v[4];
        for (std::size_t i = 0; i < 4; ++i) {
            std::optional<long> n = first + i < m_tokens.size() ? Number(m_tokens[first + i]) : std::nullopt;
            if (!n || *n < -0x7FFF || *n > 0x7FFF || (i >= 2 && *n < 0)) {
                return false;
            }
            v[i] = *n;
        }
        rect = CRect(v[0], v[1], v[0] + v[2], v[1] + v[3]);
        return true;
    }

    bool Dialog() {
        if (m_bDialogSeen) {
            return Fail("a second DIALOG statement");
        }
        if (m_tokens.size() != 5 || !Rect(1, m_out.m_rect)) {
            return Fail("want DIALOG x y cx cy");
        }
        m_bDialogSeen = true;
        return true;
    }

    // Applies the tokens from first up to, not including, last to style, from left to right, so a
    // later name can undo an earlier one. Bare '|' tokens are skipped wherever a name could stand.
    // On failure the message is already set and style keeps the changes made so far.
    template <std::size_t N>
    bool Styles(std::size_t first, std::size_t last, const StyleName (&names)[N], DWORD& style) {
        for (std::size_t i = first; i < last; ++i) {
            if (m_tokens[i].text == "|" && !m_tokens[i].quoted) {
                continue;
            }
            bool remove = !m_tokens[i].quoted && m_tokens[i].text == "NOT";
            // Steps on to the name after NOT; without one, the index would leave the range.
            if (remove && ++i == last) {
                return Fail("NOT without a style");
            }
            std::optional<DWORD> value =
                m_tokens[i].quoted ? std::nullopt : StyleValue(names, m_tokens[i].text);
            if (!value) {
                return Fail("unknown style " + m_tokens[i].text);
            }
            style = remove ? (style & ~*value) : (style | *value);
        }
        return true;
    }

    bool Control() {
        DialogItemTemplate item;
        // The count is checked before the tokens are used: keyword, class, id, four numbers and
        // the text make the eight that must be there.
        std::optional<int> id = m_tokens.size() >= 8 ? ControlId(m_tokens[2]) : std::nullopt;
        if (!id || m_tokens[1].quoted || !Rect(3, item.rect) || !m_tokens[7].quoted) {
            return Fail("want CONTROL class id x y cx cy \"text\" styles");
        }
        item.className = m_tokens[1].text;
        item.id = *id;
        item.text = m_tokens[7].text;
        // The starting value that NOT works on: NOT WS_VISIBLE leaves WS_CHILD, a control created
        // hidden.
        item.style = WS_CHILD | WS_VISIBLE;
        std::size_t ex = 8;
        // Finds the bare EXSTYLE that ends the styles. Without it ex reaches the end of the tokens
        // and the extended style stays 0.
        while (ex < m_tokens.size() && (m_tokens[ex].quoted || m_tokens[ex].text != "EXSTYLE")) {
            ++ex;
        }
        if (!Styles(8, ex, kStyles, item.style) ||
            (ex < m_tokens.size() && !Styles(ex + 1, m_tokens.size(), kExStyles, item.exStyle))) {
            // Styles has already reported the error, so a second Fail here would replace the exact
            // message.
            return false;
        }
        m_out.m_items.push_back(item);
        return true;
    }

    CDialogTemplate& m_out;
    std::string* m_error;
    std::vector<Token> m_tokens;
    int m_number = 0;
    bool m_bDialogSeen = false;
};

}  // namespace

// Clears out before parsing, so nothing of an earlier template remains. Tokens are copies, so the
// text need not outlive the call.
bool CDialogTemplate::Parse(std::string_view gbk, CDialogTemplate& out, std::string* error) {
    out = CDialogTemplate();
    CParser parser(out, error);
    int number = 1;
    // The comparison is <= so that the text after the last '\n' is a line too, if only an empty
    // one. An empty text thus passes as one blank line and then fails in Finish for want of
    // DIALOG. The '\r' of a CRLF ending is skipped as a blank.
    for (std::size_t start = 0; start <= gbk.size(); ++number) {
        std::size_t end = gbk.find('\n', start);
        if (end == std::string_view::npos) {
            end = gbk.size();
        }
        if (!parser.Line(number, gbk.substr(start, end - start))) {
            return false;
        }
        start = end + 1;
    }
    return parser.Finish();
}

const CDialogTemplate* CDialogTemplate::FromResource(UINT id) {
    // Never deleted, so the returned templates stay valid until the program ends; callers must not
    // free them.
    static auto* cache = new std::map<UINT, std::unique_ptr<CDialogTemplate>>;
    auto found = cache->find(id);
    if (found != cache->end()) {
        return found->second.get();
    }
    std::unique_ptr<CDialogTemplate> parsed;
    HRSRC resource = FindResource(nullptr, MAKEINTRESOURCE(id), RT_DIALOG);
    if (resource != nullptr) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
        parsed = std::make_unique<CDialogTemplate>();
        std::string error;
        if (!Parse(std::string_view(bytes, SizeofResource(nullptr, resource)), *parsed, &error)) {
            OutputDebugString(("dialog template " + std::to_string(id) + ": " + error + "\n").c_str());
            parsed.reset();
        }
    }
    // Stores a null entry too when the resource is missing or does not parse, so the search and
    // the debug output happen once for an id.
    return cache->emplace(id, std::move(parsed)).first->second.get();
}
