#pragma once
// The large plant written into a temporary folder that becomes the current folder, as the
// program runs in its plant's folder.
#include "startup/DemoPlant.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

class LargePlantFolder {
public:
    // False, after saying why, when the plant cannot be written.
    bool enter()
    {
        QString error;
        if (!DemoPlant::write(m_dir.path(), DemoPlant::Size::Large, &error)) {
            std::fprintf(stderr, "cannot write the large plant: %s\n", qPrintable(error));
            return false;
        }
        return QDir::setCurrent(m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};
