#include "engine_project.h"
#include "engine_window.h"
#include "host_utils.h"
#include "native_window.h"
#include "plugin_registrant.h"
#include "single_copy_window.h"

#include <QCoreApplication>
#include <QWidget>

#include <sys/stat.h>

int main(int argc, char** argv) {
    // The web engine, loaded only when the first web page opens, shares its OpenGL resources with
    // the windows' contexts; that must be settled before the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // What the program creates (its data, the web engine's profile, copies for the user) is the
    // user's alone.
    umask(0077);
    // Read before the application object: Qt's X11 platform takes it out of the environment.
    const QByteArray activationToken = tw::SingleCopy::launcherActivationToken();
    // Declared before the session, so that it goes after it: the lock is let go once the session
    // has drained the application's thread pools, after the last write to the data folder.
    tw::SingleCopy::HeldLock lock;
    nw::Session session(argc, argv);
    // Qt would take the name from argv[0]; the folders it names (data, cache, the web engine's
    // profile) must be the same however the program was started. Without an organization they
    // sit directly under the user's data and cache folders.
    QCoreApplication::setApplicationName(QStringLiteral("tidewatch"));
    QCoreApplication::setOrganizationName(QString());
    if (!attachParentConsole() && debuggerPresent()) createConsole();
    // No COM apartment to enter on Linux.

    // Before the engine loads the application, which opens the database: a second copy opens nothing.
    tw::SingleCopy::Claim claim = claimTheCopy(activationToken);
    if (!claim.lock) return claim.exitCode;
    lock = std::move(claim.lock);

    EngineProject project(u"data");
    project.setArguments(commandLineArguments());

    int exitCode = 1;
    {
        EngineWindow window(project, registerPlugins);
        if (window.create(u"Keelbook", {10, 10}, {1280, 720})) {
            window.setQuitOnClose(true);
            claim.server->setFrontHandler(
                [&window](const QByteArray& token) { return bringToFront(window.windowHandle(), token); });
            nw::Msg message;
            while (nw::getMessage(&message)) {
                nw::translateMessage(&message);
                nw::dispatchMessage(&message);
            }
            exitCode = 0;
        }
        claim.server->setFrontHandler({});
    }
    return exitCode;
}
