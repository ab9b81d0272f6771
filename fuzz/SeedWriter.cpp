// Writes the harnesses' seed inputs into fuzz/seeds/: small files of the repository with the few
// bytes a harness takes in front, and inputs made with the project's own writers. Run it from the
// repository's top after changing it and commit what it writes:
//   build/fuzz/fuzz_seed_writer
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/Check.h"
#include "net/wire/ChatBody.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/RecoveryBodies.h"
#include "net/wire/ResumeRequest.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Paths are relative to the working folder, so a run from elsewhere fails the check instead of
// writing an empty seed.
Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Check(in.good(), "a repository file to seed from");
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces a seed of the same name. A seed that is renamed or dropped in the code stays in its
// folder until it is deleted by hand.
void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
    const std::filesystem::path folder = std::filesystem::path("fuzz/seeds") / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Mind the brackets in the parts: Bytes{0, 7} is the two bytes 0 and 7, while Bytes(17, 0) is
// seventeen zero bytes.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// A literal passed here becomes a std::string first and so ends at its first zero byte. Seeds that
// need zeros are built from Bytes.
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Takes the record by value, so a temporary can be passed. The bytes are copied out before the
// buffer goes out of scope.
template <typename Record>
Bytes Wire(Record record) {
    PacketBuffer out;
    record.WritePacket(out);
    return Bytes(out.GetData(), out.GetData() + out.GetSize());
}

// A message as a server sends it: header and body.
Bytes ServerMessage(std::int16_t type, const Bytes& body) {
    // The length is taken from the body and Finish comes last, when type and length are in place,
    // so the three always agree.
    MessageHeader header;
    header.m_nType = type;
    header.m_nLength = static_cast<std::int32_t>(body.size());
    header.Finish(0);
    const auto* p = reinterpret_cast<const unsigned char*>(&header);
    return Join({Bytes(p, p + sizeof(header)), body});
}

// A step of the scripted streams: a listed type's index, the body's length, the body.
Bytes Step(std::uint8_t kind, const Bytes& body) {
    // The length goes high byte first: a body of 300 bytes gives 0x01, 0x2C. Two bytes hold at
    // most 65535, and a longer body would announce a wrong length.
    return Join(
        {Bytes{kind, static_cast<unsigned char>(body.size() >> 8), static_cast<unsigned char>(body.size())},
         body});
}

// Indices in the script's list of types.
constexpr std::uint8_t kReady = 1, kStart = 9, kMove = 11, kRecoverGame = 24, kLoginResult = 28,
                       kSequenceSync = 32, kChat = 35, kTablePlayers = 44;

ChatBody Chat(const char* text) {
    ChatBody chat;
    chat.m_head.m_nUserId = 1001;
    chat.m_head.m_nWatchNo = -1;
    chat.m_strText = text;
    return chat;
}

MoveRecord Stone(short side, short point) {
    MoveRecord move;
    move.m_nType = MOVE_PLACE;
    move.m_nSide = side;
    move.m_nKind = 1;
    // Source and target are the same point, since a stone is placed and not moved.
    move.m_nFrom = move.m_nTo = point;
    return move;
}

void ProtocolSeeds() {
    SequenceSyncBody sync;
    sync.m_nSequenceClient = 20000;
    sync.m_nSequenceComm = 0x1234;
    LoginResultBody result;
    result.m_nResult = 1;
    result.m_nUserId = 100;
    PlayerInfoBody player;
    player.id = 100;
    RecoverGameBody game;
    game.m_nMoveCount = 2;
    // Two stones, one for each side, to match the move count of 2 in the game body above. Change
    // both together.
    const Bytes moves = Join({Wire(Stone(0, 112)), Wire(Stone(1, 113))});

    Put("FramedReader", "server",
        Join({Bytes{0x02}, Bytes{0, 7}, ServerMessage(MSG_SEQUENCE_SYNC, Wire(sync)),
              ServerMessage(MSG_CHAT, Wire(Chat("hello"))), ServerMessage(MSG_KEEPALIVE, {})}));
    Put("FramedReader", "bound",
        Join({Bytes{0x00, 40, 0, 3}, ServerMessage(MSG_READY, Wire(ReadyBody{0, 1}))}));
    // The seventeen zero bytes are part of the body, so the header's length counts them along with
    // the move record.
    Put("FramedReader", "client",
        Join({Bytes{0x03}, Bytes{0, 5}, ServerMessage(MSG_MOVE, Join({Wire(Stone(0, 7)), Bytes(17, 0)}))}));

    Put("Bodies", "sync", Join({Bytes{1}, Wire(sync)}));
    Put("Bodies", "chat", Join({Bytes{1}, Wire(Chat("你好, five in a row"))}));
    Put("Bodies", "moves", Join({Bytes{4}, moves}));
    Put("Bodies", "player", Join({Bytes{2}, Wire(player)}));
    ResumeRequest resume;
    resume.m_head.m_nSeatCount = 2;
    resume.m_moves = {Stone(0, 112), Stone(1, 113)};
    Put("Bodies", "resume", Join({Bytes{0}, Wire(resume)}));

    // The login result and the player record both carry id 100, the one the frame's harness sets
    // as its own user, so the later steps reach a frame that knows who it is.
    Put("MainFrame", "login",
        Join({Step(kLoginResult, Wire(result)), Step(kTablePlayers, Wire(player)),
              Step(kSequenceSync, Wire(sync)), Step(kChat, Wire(Chat("hi")))}));
    // The moves go in a step of their own, marked 0xFF instead of an index from the list, directly
    // after the game body that announces them.
    Put("MainFrame", "recover",
        Join({Step(kRecoverGame, Wire(game)), Step(0xFF, moves), Step(kReady, Wire(ReadyBody{0, 1}))}));

    LoginBody login;
    login.m_nUserId = 1001;
    login.m_nDeskNo = 1;
    login.m_nGameType = 102;
    login.m_nSubType = 1;
    // Connect two clients, log both in, ready and start both, one move, a chat line, a reset.
    Put("TableServer", "game",
        Join({Bytes{0, 0, 0, 0}, Bytes{1, 0, 0, 1, 0}, Bytes{1, 1, 1, 1, 1}, Bytes{2, 0},
              Step(kReady, Wire(ReadyBody{0, 1})), Bytes{2, 1}, Step(kReady, Wire(ReadyBody{1, 1})),
              Bytes{2, 0}, Step(kStart, Wire(StartBody{0, 1})), Bytes{2, 1},
              Step(kStart, Wire(StartBody{1, 1})), Bytes{2, 0}, Step(kMove, Wire(Stone(0, 112))), Bytes{2, 1},
              Step(kChat, Wire(Chat("gg"))), Bytes{4, 0, 0, 200}, Bytes{3, 0, 0}}));
}

void FileSeeds() {
    for (const char* name :
         {"alpha.png", "anim.gif", "grey_progressive.jpg", "photo.jpg", "solid.bmp", "still.gif"}) {
        const Bytes bytes = Read(std::string("tests/platform/gdiplus/data/") + name);
        const std::string ext = std::filesystem::path(name).extension().string();
        // The extension decides which harnesses get a file: a GIF goes to Gif and OlePicture, a
        // JPEG to ImageDecoder and OlePicture, a PNG to ImageDecoder alone, and a BMP to
        // ImageDecoder, OlePicture and Bmp.
        if (ext == ".gif") {
            Put("Gif", name, bytes);
        } else {
            Put("ImageDecoder", name, bytes);
        }
        if (ext != ".png") {
            Put("OlePicture", name, bytes);
        }
        if (ext == ".bmp") {
            Put("Bmp", name, bytes);
        }
    }
    Put("Bmp", "stone.bmp", Read("res/bitmap/stone_black_small.bmp"));
    Put("ImageDecoder", "frame.png", Read("res/skin/image/1024/frame.png"));
    // The leading 0 is the harness's size choice and asks for the largest image.
    Put("Ico", "program.ico", Join({Bytes{0}, Read("res/icon/program.ico")}));
    for (const char* name : {"135.dlg", "160.dlg", "235.dlg", "5.dlg"}) {
        // The program's templates are GBK once built; these are ASCII or close to it.
        Put("DialogTemplate", name, Read(std::string("res/dialog/") + name));
    }
    const Bytes layout = Read("res/skin/image/1024/config.ini");
    Put("Skin", "config.ini", layout);
    // The first two lines are the section and key the harness asks for, and the real layout file
    // follows as the INI text. The three seeds differ only in the key.
    Put("IniFile", "size", Join({Text("chess\nsize\n"), layout}));
    Put("IniFile", "title", Join({Text("chess\ntitle\n"), layout}));
    Put("IniFile", "rect", Join({Text("chess\nchatrect\n"), layout}));
    Put("ServerConfig", "tableserver.ini", Read("tools/tableserver/tableserver.ini"));
    // The two bytes in front are the id the harness probes: 0x03E9, high byte first, is 1001.
    Put("Roster", "roster.ini", Join({Bytes{0x03, 0xE9}, Read("tools/tableserver/roster.ini")}));
    // The byte 0x05 picks a buffer of 1 + 5 = 6 bytes, room for five and the terminator. The value
    // is longer, so this seed exercises the cut copy.
    Put("PrivateProfile", "lobby",
        Text("Room\nName\n\x05[Room]\r\nName = \"\xC6\xE5\xCA\xD2 one\"\r\n; a note\r\nPort=7300\r\n"));
}

void WebSeeds() {
    // The length of 5 matches "hello", and lines end in CR LF. The redirect below uses bare LF and
    // announces chunks without sending a body.
    Put("HttpHead", "page",
        Text("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=gbk\r\nContent-Length: 5\r\n\r\nhello"));
    Put("HttpHead", "redirect", Text("HTTP/1.0 302 Found\nLocation: /next\nTransfer-Encoding: chunked\n\n"));
    Put("HtmlPage", "picture",
        Text("text/html\n<html><head><title>A &amp; B</title><meta charset=gbk></head><body><p>\xC6\xE5"
             "&nbsp;&#20116;<br><img src='../b.png'></p><script>x()</script></body></html>"));
    // The two charsets disagree on purpose of the test: the first line says utf-8 and the meta tag
    // big5, while the three bytes in the div are one UTF-8 character.
    Put("HtmlPage", "declared",
        Text("text/html; charset=utf-8\n<meta http-equiv=Content-Type content='text/html; charset=big5'>"
             "<div>\xE4\xBD\xA0<style>p{}</style></div>"));
    Put("WebAddress", "relative", Text("http://user@h:8080/a/b?c=1#f\n../img/\xB9\xE3 1.png"));
    Put("WebAddress", "ipv6", Text("HTTP://[::1]:99\n//other/x"));
}

void ShowToolSeeds() {
    // The folder lobby#1 contains the separator itself, so counting fields from the left gives
    // other results than counting from the right.
    Put("ShowLine", "board", Text("/C:\\lobby#1\\ZuqMagicAction\\rose.gif#10#20#130#140#77#\xCB\xCD\xC4\xE3#1"));
    // Holds the smallest 32-bit integer, negative coordinates, and a line break inside the text.
    Put("ShowLine", "middle", Text("/C:\\lobby\\ZuqMagicAction\\fireworks.gif#-5#0#245#250#-2147483648#a b\r\nc#0"));
}

void WriterSeeds() {
    CRegistryStore store;
    bool created = false;
    RegistryKey* key = store.Create(2, {"SoftWare", "Veltrano"}, &created);
    // The map key is the lower-case form of the name, and the value keeps the spelling AppPath. A
    // text fills the third member and a number the fourth.
    key->values["apppath"] = RegistryValue{"AppPath", REG_SZ, "C:\\Game\\\xC6\xE5", 0};
    key->values["port"] = RegistryValue{"Port", REG_DWORD, "", 7300};
    store.Create(1, {"Software", "Tarvik", "Settings"}, &created);
    Put("Registry", "lobby", Text(store.Save()));

    const std::string file = std::filesystem::temp_directory_path() / "tarvik-seed-archive";
    {
        CFile out(PathMap::ToWindows(file).c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&out, CArchive::store);
        // The braces name each type, because the type decides what is written. The last text, at
        // 300 characters, is longer than one byte can count.
        ar << BYTE{7} << WORD{300} << DWORD{70000} << 2.5 << CString("\xC6\xE5 record")
           << CString(std::string(300, 'x'));
        out.Close();
    }
    // The 6 is followed by six codes, one for each value written above in the same order; the two
    // strings share the code 4. Change the codes together with the values.
    Put("Archive", "values", Join({Bytes{6, 0, 1, 2, 3, 4, 4}, Read(file)}));
    std::filesystem::remove(file);

    // A library of one text and one icon of 2 x 2 pixels, as the lobby's head pictures are kept.
    const Bytes icon =
        Join({Bytes{0, 0, 1, 0, 1, 0}, Bytes{2, 2, 0, 0, 1, 0, 24, 0, 64, 0, 0, 0, 22, 0, 0, 0},
              Bytes{40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 24, 0}, Bytes(24, 0),
              Bytes{0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}, Bytes(8, 0)});
    // The leading 1 asks for 16 x 16. In the icon above, the directory's 64 bytes are a 40-byte
    // header, two pixel rows padded from 6 to 8 bytes and two mask rows of 4, starting at 6 + 16 =
    // 22. The header's height is 4 because it counts picture and mask together.
    Put("Ico", "tiny.ico", Join({Bytes{1}, icon}));
    const auto le16 = [](unsigned v) {
        return Bytes{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    };
    // Low half first, so 70000 (0x00011170) becomes 70 11 01 00.
    const auto le32 = [&](unsigned v) { return Join({le16(v & 0xFFFF), le16(v >> 16)}); };
    const Bytes text = Text("\xC6\xE5 head");
    // The leading 1 is the id the harness asks for. After the signature and the count of 2 come a
    // text (type 6) with the number 1 and no name, and an icon (type 3) with the number 0 and the
    // five-letter name IDI_1. Each carries its size before its data.
    Put("ResourceLibrary", "heads",
        Join({Bytes{1}, Text("TRESLIB1"), le32(2), le16(6), le16(1), le16(0),
              le32(static_cast<unsigned>(text.size())), text, le16(3), le16(0), le16(5), Text("IDI_1"),
              le32(static_cast<unsigned>(icon.size())), icon}));
}

}  // namespace

int main() {
    ProtocolSeeds();
    FileSeeds();
    WebSeeds();
    ShowToolSeeds();
    WriterSeeds();
    return 0;
}
