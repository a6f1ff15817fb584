/*
 * Creates the Qt application, then enters its event loop only when Start returns 0; another result
 * becomes the exit code.
 */
#include "program/ProgramStart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DAVUVAVA"));
    ProgramStart program;
    const int started = program.Start(QApplication::arguments().mid(1));
    return started == 0 ? app.exec() : started;
}
