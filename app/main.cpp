// The table client's program: the screen, the socket control the frame hosts, the application.
// Without a display, TARVIK_SCREENSHOT names a PNG the program writes once its start has settled,
// and then it ends.
#include <cstdlib>

#include "app/LorvaneApp.h"
#include "platform/controls/Chat.h"
#include "platform/controls/PersonList.h"
#include "platform/controls/XmlDom.h"
#include "platform/display/Display.h"
#include "platform/net/GameSocketControl.h"

CLorvaneApp theApp;

int main(int argc, char** argv) {
    if (StartDisplay() == DisplayKind::Headless) {
        if (const char* png = std::getenv("TARVIK_SCREENSHOT"); png != nullptr && png[0] != '\0') {
            theApp.SetScreenshot(png);
        }
    }
    RegisterGameSocketControl();
    RegisterChatControl();
    RegisterPersonListControl();
    RegisterXmlDocument();
    return AfxWinMain(argc, argv);
}
