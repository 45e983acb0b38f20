#include "app/program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    app::configureApplication(application);
    app::Program program;
    program.mainWindow.show();
    return QApplication::exec();
}
