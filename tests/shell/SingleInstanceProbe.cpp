#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include "shell/SingleInstance.h"

// "serve": the running instance; prints "ready", then every argument it receives ("arg:" ...) and
// ends. "start ARGS...": a later start, which ends with 0 when it handed ARGS over, 3 when no
// instance listens and 5 when the instance did not confirm; "start-impatient" waits 1.5 s for that.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    zentaro::SingleInstance instance;
    if (arguments.value(0) == "start" || arguments.value(0) == "start-impatient") {
        const zentaro::ConfigLocations locations = zentaro::ConfigLocations::FromEnvironment({});
        const int timeoutMs = arguments.value(0) == "start" ? 30000 : 1500;
        switch (zentaro::HandOverToRunningInstance(locations, arguments.mid(1), instance, timeoutMs)) {
            case zentaro::SingleInstance::HandOverResult::Confirmed:
                return 0;
            case zentaro::SingleInstance::HandOverResult::Unconfirmed:
                return 5;
            case zentaro::SingleInstance::HandOverResult::NoInstance:
                break;
        }
        return 3;
    }
    if (!instance.Listen()) {
        return 4;
    }
    QTextStream out(stdout);
    QObject::connect(&instance, &zentaro::SingleInstance::ArgumentsReceived, [&](const QStringList& received) {
        for (const QString& argument : received) {
            out << "arg:" << argument << "\n";
        }
        out.flush();
        app.exit(0);
    });
    QTimer::singleShot(30000, [&app] { app.exit(2); });
    out << "ready\n";
    out.flush();
    return app.exec();
}
