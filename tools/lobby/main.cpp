// lobby: the stand-in for the platform's lobby. It records its install folder, its web site and
// its window titles, shows its main window, reaches the table's StartGame object (through the
// address a running table recorded, or by starting the registered local server with "-Embedding";
// a table about to end refuses new objects, and a new one is started then), makes the calls of a
// launch file and prints each answer and event.
//
//   lobby [--folder DIR] [--site URL] [--title TEXT]... [--timeout SECONDS] [--stay] LAUNCHFILE
//   lobby --record-only [--folder DIR] [--site URL] [--title TEXT]...
//
// --stay keeps the window, and the objects the launch file did not release, until the standard
// input closes. Exit status: 0 when every step was
// answered with success, 1 when a step failed or the table could not be reached, 2 for bad input.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Gbk.h"
#include "platform/com/LocalServerClient.h"
#include "platform/com/ServerModule.h"
#include "platform/com/TransportLine.h"
#include "platform/com/TypeLib.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Shell.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"
#include "tools/lobby/LaunchFile.h"

namespace {

constexpr UINT kTypeLibrary = 1;

struct Options {
    std::string folder = TARVIK_LOBBY_FOLDER;
    // The pages the avatar boards open lie under it.
    std::string site = "https://example.com";
    std::vector<std::string> titles;
    int timeoutSeconds = 30;
    bool stay = false;
    bool recordOnly = false;
    std::string launchFile;
};

void SetText(HKEY key, const char* name, const std::string& text) {
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>(text.size() + 1));
}

// "AppPath", "WebSite" and "LobbyTitle1..N" for the table; the titles in GBK.
bool Record(const Options& options) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano", 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    SetText(key, "AppPath", options.folder);
    SetText(key, "WebSite", options.site);
    for (std::size_t i = 0; i < options.titles.size(); ++i) {
        SetText(key, ("LobbyTitle" + std::to_string(i + 1)).c_str(), Gbk::FromUtf8(options.titles[i]));
    }
    RegCloseKey(key);
    return true;
}

LRESULT CALLBACK LobbyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND ShowMainWindow(const std::string& title) {
    WNDCLASS cls{};
    cls.lpfnWndProc = LobbyProc;
    cls.lpszClassName = "LobbyMainWindow";
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClass(&cls);
    HWND hwnd = CreateWindowEx(0, "LobbyMainWindow", Gbk::FromUtf8(title).c_str(), WS_OVERLAPPEDWINDOW, 40,
                               40, 480, 320, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    return hwnd;
}

// Dispatches what the loop holds, so that the window is drawn and sent to the screen.
void PumpWindow() {
    MSG msg;
    while (CMessageLoop::Instance().Take(msg, true, false)) {
        if (msg.message == WM_QUIT) {
            break;
        }
        DispatchMessage(&msg);
    }
}

void Sleep100ms() {
    ::poll(nullptr, 0, 100);
}

// Starts the registered local server with "-Embedding" and waits for it to record an address
// other than the one of a table about to end (kept in address) and to answer there; the address
// reached goes into address.
bool Launch(CLocalServerClient& client, REFCLSID clsid, int timeoutSeconds, std::string& address) {
    const std::string stopping = address;
    HKEY key = nullptr;
    char command[1024] = {};
    DWORD size = sizeof command;
    DWORD type = REG_NONE;
    const std::string name = "CLSID\\" + GuidToText(clsid) + "\\LocalServer32";
    const bool found = RegOpenKeyEx(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS &&
                       RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(command),
                                       &size) == ERROR_SUCCESS &&
                       type == REG_SZ && command[0] != '\0';
    if (key != nullptr) {
        RegCloseKey(key);
    }
    if (!found) {
        std::fprintf(stderr, "lobby: no table is running and none is registered\n");
        return false;
    }
    const std::string program = command[0] == '"' ? command : "\"" + std::string(command) + "\"";
    if (WinExec((program + " -Embedding").c_str(), SW_SHOWNORMAL) <= 31) {
        std::fprintf(stderr, "lobby: cannot start %s\n", program.c_str());
        return false;
    }
    std::string problem = "no address recorded";
    for (int waited = 0; waited < timeoutSeconds * 10; ++waited) {
        address = CLocalServerClient::FindAddress(clsid);
        if (!address.empty() && address != stopping && client.Connect(address, &problem)) {
            return true;
        }
        Sleep100ms();
    }
    std::fprintf(stderr, "lobby: the table did not offer its object in time (%s)\n", problem.c_str());
    return false;
}

// Through the recorded address, else by starting the registered local server; the address
// reached goes into address.
bool Reach(CLocalServerClient& client, REFCLSID clsid, int timeoutSeconds, std::string& address) {
    std::string problem;
    address = CLocalServerClient::FindAddress(clsid);
    if (!address.empty() && client.Connect(address, &problem)) {
        return true;
    }
    address.clear();
    return Launch(client, clsid, timeoutSeconds, address);
}

// "event <cookie> <dispid> <args>" as the event's name and its arguments by name.
std::string EventText(const std::string& line, const TypeInterface* events) {
    auto fields = TransportLine::Split(line);
    if (!fields || fields->size() < 3 || events == nullptr) {
        return line;
    }
    auto dispid = TransportLine::Number((*fields)[2], 1, 0x7FFFFFFF);
    const TypeMethod* method = dispid ? events->Find(static_cast<DISPID>(*dispid)) : nullptr;
    if (method == nullptr || method->params.size() != fields->size() - 3) {
        return line;
    }
    std::string text = "event " + method->name;
    for (std::size_t i = 0; i < method->params.size(); ++i) {
        const std::string_view token = (*fields)[3 + i];
        text += " " + method->params[i].name + "=" + std::string(token.substr(token.find(':') + 1));
    }
    return text;
}

void PrintEvents(CLocalServerClient& client, const TypeInterface* events) {
    for (const std::string& e : client.TakeEvents()) {
        std::printf("%s\n", EventText(e, events).c_str());
    }
    std::fflush(stdout);
}

// Keeps the window until the standard input closes; once.
void Stay() {
    static bool stayed = false;
    if (stayed) {
        return;
    }
    stayed = true;
    CMessageLoop& loop = CMessageLoop::Instance();
    loop.Watch(0, POLLIN, [](short) {
        char buffer[256];
        if (::read(0, buffer, sizeof buffer) <= 0) {
            PostQuitMessage(0);
        }
    });
    MSG msg;
    while (loop.Take(msg, true, true) && msg.message != WM_QUIT) {
        DispatchMessage(&msg);
    }
}

int Run(const Options& options, const std::vector<LaunchStep>& steps, const TypeCoclass& coclass,
        const TypeInterface* events) {
    CLocalServerClient client;
    std::string address;
    if (!Reach(client, coclass.clsid, options.timeoutSeconds, address)) {
        return 1;
    }
    const int timeoutMs = options.timeoutSeconds * 1000;
    std::map<std::string, std::string> objects;
    int status = 0;
    for (const LaunchStep& step : steps) {
        std::string request;
        std::string what;
        switch (step.kind) {
            case LaunchStep::Kind::Create:
                request = "create";
                what = "create " + step.object;
                break;
            case LaunchStep::Kind::Advise:
                request = "advise " + objects[step.object];
                what = "advise " + step.object;
                break;
            case LaunchStep::Kind::Release:
                request = "release " + objects[step.object];
                what = "release " + step.object;
                break;
            case LaunchStep::Kind::Call:
                request = "call " + objects[step.object] + " " + std::to_string(step.dispid);
                for (const std::string& token : step.tokens) {
                    request += " " + token;
                }
                what = "call " + step.object + " " + step.method;
                break;
            case LaunchStep::Kind::WaitEvent:
                if (!client.WaitForEvent(timeoutMs)) {
                    std::printf("wait-event: none\n");
                    status = 1;
                }
                PrintEvents(client, events);
                continue;
        }
        // An object that could not be made: its steps fail without being sent.
        if (step.kind != LaunchStep::Kind::Create && objects[step.object].empty()) {
            std::printf("%s: no object\n", what.c_str());
            status = 1;
            continue;
        }
        auto answer = client.Request(request, timeoutMs);
        if (step.kind == LaunchStep::Kind::Create &&
            answer == TransportLine::ErrorLine(CO_E_SERVER_STOPPING)) {
            // The table is about to end, so it holds no object of ours: a new one serves this object
            // and the steps after it.
            client.Close();
            if (!Launch(client, coclass.clsid, options.timeoutSeconds, address)) {
                std::printf("%s: no table\n", what.c_str());
                return 1;
            }
            answer = client.Request(request, timeoutMs);
        }
        PrintEvents(client, events);
        if (!answer) {
            std::printf("%s: no answer\n", what.c_str());
            return 1;
        }
        std::printf("%s: %s\n", what.c_str(), answer->c_str());
        std::fflush(stdout);
        if (answer->rfind("ok", 0) != 0) {
            status = 1;
        } else if (step.kind == LaunchStep::Kind::Create) {
            objects[step.object] = answer->substr(answer->find(' ') + 1);
        }
        PumpWindow();
    }
    if (options.stay) {
        // The objects are held while the client lives: the table stays open as long as the lobby.
        Stay();
    }
    return status;
}

bool ReadOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--folder" && hasValue) {
            options.folder = argv[++i];
        } else if (arg == "--site" && hasValue) {
            options.site = argv[++i];
        } else if (arg == "--title" && hasValue) {
            options.titles.emplace_back(argv[++i]);
        } else if (arg == "--timeout" && hasValue) {
            auto n = TransportLine::Number(argv[++i], 1, 3600);
            if (!n) {
                return false;
            }
            options.timeoutSeconds = static_cast<int>(*n);
        } else if (arg == "--stay") {
            options.stay = true;
        } else if (arg == "--record-only") {
            options.recordOnly = true;
        } else if (!arg.empty() && arg[0] != '-' && options.launchFile.empty()) {
            options.launchFile = arg;
        } else {
            return false;
        }
    }
    if (options.titles.empty()) {
        options.titles.emplace_back("五子棋游戏大厅");
    }
    return options.recordOnly || !options.launchFile.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: lobby [--folder DIR] [--site URL] [--title TEXT]... [--timeout SECONDS] [--stay] "
            "LAUNCHFILE\n"
            "       lobby --record-only [--folder DIR] [--site URL] [--title TEXT]...\n");
        return 2;
    }
    if (!Record(options)) {
        std::fprintf(stderr, "lobby: cannot write the registry\n");
        return 1;
    }
    if (options.recordOnly) {
        return 0;
    }
    const CTypeLib* library = CTypeLib::FromResource(kTypeLibrary);
    const TypeCoclass* coclass =
        library != nullptr && !library->GetCoclasses().empty() ? &library->GetCoclasses().front() : nullptr;
    const TypeInterface* type =
        coclass != nullptr ? library->FindInterface(coclass->defaultInterface) : nullptr;
    if (type == nullptr) {
        std::fprintf(stderr, "lobby: the type library is missing\n");
        return 1;
    }
    std::ifstream in(options.launchFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "lobby: cannot read %s\n", options.launchFile.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    auto steps = CLaunchFile::Parse(text.str(), *type, &problem);
    if (!steps) {
        std::fprintf(stderr, "lobby: %s: %s\n", options.launchFile.c_str(), problem.c_str());
        return 2;
    }
    StartDisplay();
    ShowMainWindow(options.titles.front());
    PumpWindow();
    const int status = Run(options, *steps, *coclass, library->FindInterface(coclass->source));
    if (options.stay) {
        Stay();
    }
    return status;
}
