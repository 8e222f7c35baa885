#include "engine_project.h"
#include "engine_window.h"
#include "host_utils.h"
#include "native_window.h"

int main(int argc, char** argv) {
    nw::Session session(argc, argv);
    if (!attachParentConsole() && debuggerPresent()) createConsole();
    // No COM apartment to enter on Linux.

    EngineProject project(u"data");
    project.setArguments(commandLineArguments());

    int exitCode = 1;
    {
        EngineWindow window(project);
        if (window.createAndShow(u"Keelbook", {10, 10}, {1280, 720})) {
            window.setQuitOnClose(true);
            nw::Msg message;
            while (nw::getMessage(&message)) {
                nw::translateMessage(&message);
                nw::dispatchMessage(&message);
            }
            exitCode = 0;
        }
    }
    return exitCode;
}
