#include <QApplication>
#include <QMainWindow>

#include "shell/SingleInstance.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // A later start hands its command line to the running instance and ends.
    zentaro::SingleInstance instance;
    if (zentaro::HandOverToRunningInstance(zentaro::ConfigLocations::FromEnvironment({}), app.arguments().mid(1),
                                           instance)) {
        return 0;
    }
    instance.Listen();
    QMainWindow window;
    window.setWindowTitle("Zentaro 2");
    window.resize(1024, 720);
    instance.SetMainWindow(&window);
    window.show();
    return app.exec();
}
