// The configuration paths file "QUVPaths.cfg" and the paths it gives.
#include "grid/QUVFiles.h"
#include "support/FuzzSupport.h"

#include <QDir>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    const QList<QByteArray> p = FuzzSupport::parts(data, size, 2);
    FuzzSupport::writeFile(QStringLiteral("QUVPaths.cfg"), p[0], true);
    QString name = FuzzSupport::text(p[1].left(20)).remove(u'/').remove(u'\\').trimmed();
    for (const QChar c : name)
        if (c == u'[' || c == u'=' || c == u';' || c.unicode() < 32)
            return 0; // no configuration name holds these
    if (name.isEmpty())
        name = QStringLiteral("FileMnt");
    // A name gives a path, the same path each time (the first call may add its entry).
    const QString path = QUVFiles::GetConfigPath(name);
    FUZZ_CHECK(!path.isEmpty(), name);
    FUZZ_CHECK(QUVFiles::GetConfigPath(name) == path, name + QStringLiteral(" -> ") + path);
    // Path tokens are replaced, whatever their case.
    const QString expanded = QUVFiles::ExpandPathTokens(FuzzSupport::text(p[0].left(200)));
    FUZZ_CHECK(!expanded.contains(QLatin1String("[AppPath]"), Qt::CaseInsensitive) ||
                   QFileInfo(QDir::currentPath()).fileName().contains(u'['),
               expanded);
    return 0;
}
