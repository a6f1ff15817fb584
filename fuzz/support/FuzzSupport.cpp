/*
 * Sets up the process that fuzz targets run in and gives them helpers for input, files and
 * failures. start() keeps what it builds in statics, so a target can call it for each input and
 * pay for it once. From then on prompts go to QuietAnswerer, and a request to end the program only
 * sets a flag, which programEnded() hands over and clears. Relative file names depend on the
 * folder that start() or workInMemory() last made current.
 */
#include "support/FuzzSupport.h"

#include "platform/Cp1252.h"
#include "platform/ProgramEnd.h"
#include "platform/core/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {
namespace {
bool ended = false;

// Ok to every message, Cancel to every input box and dialog.
class QuietAnswerer : public PromptAnswerer {
public:
    PromptReply answer(const PromptRequest &request) override
    {
        PromptReply reply;
        if (request.kind != PromptKind::Message) {
            reply.answer = PromptAnswer::Cancel;
            reply.accepted = false;
        }
        return reply;
    }
};
} // namespace

void workInMemory(const char *name)
{
    // Being static, the folder is made on the first call only, and a later call with another name
    // changes nothing. When it cannot be made, the current folder stays as it was. Call this after
    // start(), which would otherwise move the current folder to its own.
    static QTemporaryDir shm(QStringLiteral("/dev/shm/fuzz-%1-XXXXXX").arg(QLatin1String(name)));
    static const bool entered = shm.isValid() && QDir::setCurrent(shm.path());
    Q_UNUSED(entered);
}

QByteArray readFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void start()
{
    static bool started = false;
    if (started)
        return;
    // The variables are set before QApplication is built, because it picks its platform plugin
    // while being constructed. It also keeps references to argc and argv, so these must live as
    // long as it does.
    started = true;
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(home.path() + QStringLiteral("/.config/davuvava"));
    QDir::setCurrent(home.path());
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DAVUVAVA"));
    static QuietAnswerer answerer;
    Prompts::setAnswerer(&answerer);
    ProgramEnd::setHandler([](int) { ended = true; });
}

bool programEnded()
{
    const bool was = ended;
    ended = false;
    return was;
}

void writeFile(const QString &name, const QByteArray &bytes, bool inConfig)
{
    // The configuration folder comes from the variable start() sets, so start() must have run
    // before a write with inConfig.
    const QString path = inConfig ? qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/davuvava/") + name : name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("the fuzz input could be written", path);
}

// The list is padded with empty parts, so for a count of 1 or more it has exactly that many
// entries. With count 3, "a" gives "a", "", "", and four pieces give the first two and then the
// last two still joined by their 0x1F.
QList<QByteArray> parts(const uint8_t *data, size_t size, int count)
{
    QList<QByteArray> out;
    const QByteArray all(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    qsizetype from = 0;
    while (out.size() < count - 1) {
        const qsizetype at = all.indexOf('\x1f', from);
        if (at < 0)
            break;
        out.append(all.mid(from, at - from));
        from = at + 1;
    }
    out.append(all.mid(from));
    while (out.size() < count)
        out.append(QByteArray());
    return out;
}

QByteArray layoutLine(int number, const char *name, bool numeric, int start, int length, const char *type, char key)
{
    // Offsets here are one less than the columns ColumnTable::AnalyzeLayout reads. Numbers must
    // fit their widths, since rightJustified does not cut a longer one and the line would grow.
    QByteArray line(104, ' ');
    line.replace(0, 4, QByteArray::number(number).rightJustified(4, ' '));
    line.replace(4, qstrlen(name), name);
    line[34] = numeric ? '9' : ' ';
    line[78] = key;
    // Column 80 must be Y, or AnalyzeLayout passes the line by.
    line[79] = 'Y';
    line.replace(80, 6, QByteArray::number(start).rightJustified(6, ' '));
    line.replace(86, 4, QByteArray::number(length).rightJustified(4, ' '));
    line.replace(95, 4, QByteArray::number(length).rightJustified(4, ' '));
    line.replace(99, 5, QByteArray(type).leftJustified(5, ' '));
    return line + "\r\n";
}

QString text(const QByteArray &bytes) { return Cp1252::decode(bytes); }

void fail(const char *property, const QString &detail)
{
    std::fprintf(stderr, "Property does not hold: %s\n%s\n", property, detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace FuzzSupport
