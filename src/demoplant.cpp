// Writes the demo plant into a folder: `davuvava-demo-plant demo` remakes the committed demo/
// folder, `davuvava-demo-plant --large FOLDER` writes the large plant used by the benchmarks.
#include "startup/DemoPlant.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    DemoPlant::Size size = DemoPlant::Size::Demo;
    QString folder;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--large"))
            size = DemoPlant::Size::Large;
        else
            folder = arg;
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: davuvava-demo-plant [--large] FOLDER\n");
        return 2;
    }
    QString error;
    if (!QDir().mkpath(folder) || !DemoPlant::write(folder, size, &error)) {
        std::fprintf(stderr, "davuvava-demo-plant: %s\n", qPrintable(error.isEmpty() ? folder : error));
        return 1;
    }
    return 0;
}
