#pragma once
// What every fuzz target shares: a headless application in a private folder, prompts answered
// without a window, and a way to fail on a property that does not hold.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

// Once per process: the offscreen application, HOME and XDG_CONFIG_HOME in a new temporary
// folder that is also the current folder, every message answered Ok and every input box
// cancelled, and the program's end recorded instead of done.
void start();
// Whether the program asked to end since the last call (a fatal layout error, for example).
bool programEnded();
// Once per process: a new folder in memory, where the system offers one, becomes the current
// folder (`name` tells it from another target's); a target whose saves sync its files runs fast
// there.
void workInMemory(const char *name);
// A file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &name);
// Writes a file in the current folder (the configuration folder when inConfig).
void writeFile(const QString &name, const QByteArray &bytes, bool inConfig = false);
// The fuzz input cut at each byte 0x1F into at most `count` parts (the last keeps the rest).
QList<QByteArray> parts(const uint8_t *data, size_t size, int count);
// One record layout line (CR LF ended): number, name, numeric flag, start, length (also the
// display size), type code and key mark at their columns.
QByteArray layoutLine(int number, const char *name, bool numeric, int start, int length, const char *type,
                      char key = ' ');
// Bytes as the program's files hold them (Windows-1252).
QString text(const QByteArray &bytes);
// Reports a property that does not hold and aborts, which libFuzzer reports as a crash.
[[noreturn]] void fail(const char *property, const QString &detail);

} // namespace FuzzSupport

#define FUZZ_CHECK(condition, detail)                                                            \
    do {                                                                                         \
        if (!(condition))                                                                        \
            FuzzSupport::fail(#condition, (detail));                                             \
    } while (0)
