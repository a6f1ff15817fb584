// The cost of one ticket saved, as the weigh office saves it: the sales row added and written,
// then the control record's last ticket number changed and written, each with its edit log (the
// journal, the records, the syncs, the log lines). Measured on the demo plant and on the same
// plant whose sales and control logs hold 100,000 tickets, in the same run and alternately, each
// in a process of its own so that its peak memory is its own. A save adds its lines to a log
// and reads only the log's first line and the bytes before its end: the ratio of the two stays
// near 1 (the goal is at most 1.5x), and the peak memory is the same.
#include "grid/GridShared.h"
#include "grid/GridTableModel.h"
#include "grid/TickGridForm.h"
#include "grid/core/RowColumns.h"
#include "printing/core/SalesColumns.h"
#include "printing/core/SalesRecord.h"
#include "startup/DemoPlant.h"
#include "startup/core/ControlValues.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int historyTickets = 100000;
constexpr int ticketsPerRun = 20;

struct Figures {
    double msPerTicket = 0; // the median of the run's tickets
    long peakKb = 0;        // the process's peak resident memory
};

// Saves `count` tickets from `first` on in the plant of the current folder, as the ticketing
// window saves them, and gives each one's milliseconds.
std::vector<double> saveTickets(int first, int count)
{
    GridShared::instance().GridLoadMode = 2;
    const PlantFile salesFile = DemoPlant::salesFile();
    const PlantFile controlFile = DemoPlant::controlFile();
    TickGridForm sales, control;
    sales.LoadProgGrid(salesFile.datFile(), salesFile.layoutFile(), salesFile.recordLength());
    control.LoadProgGrid(controlFile.datFile(), controlFile.layoutFile(), controlFile.recordLength());
    std::vector<double> ms;
    for (int n = first; n < first + count; ++n) {
        QElapsedTimer t;
        t.start();
        SalesRecord ticket;
        ticket.SalesCo = 1;
        ticket.SalesPlant = 1;
        ticket.SalesTicket = QString::number(n);
        ticket.SalesCust = QStringLiteral("CASH");
        const QStringList cells = SalesColumns::cellsOf(ticket);
        sales.SetRows(sales.Rows() + 1);
        const int row = sales.Rows() - 1;
        sales.model()->SetRowCells(row, 0, cells.constData(), std::min<int>(sales.Cols(), int(cells.size())));
        sales.AddEditedRow(row, QStringLiteral("A"));
        ControlValues values;
        values.LastTicketNo = n;
        control.ChangeRowCells(1, RowColumns::changedCells(control, 1, ControlValues::Columns(), values,
                                                           {&ControlValues::LastTicketNo}));
        if (!sales.SaveAndLogEdits() || !control.SaveAndLogEdits()) {
            std::fprintf(stderr, "ticket %d was not saved\n", n);
            return {};
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

// One run in a child process of its own.
Figures measure(const QString &folder, int first)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        QDir::setCurrent(folder);
        std::vector<double> ms = saveTickets(first, ticketsPerRun);
        Figures f;
        if (!ms.empty()) {
            std::sort(ms.begin(), ms.end());
            f.msPerTicket = ms[ms.size() / 2];
        }
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        f.peakKb = usage.ru_maxrss;
        const bool sent = ::write(pipeFds[1], &f, sizeof f) == sizeof f;
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeFds[1]);
    Figures f;
    if (::read(pipeFds[0], &f, sizeof f) != sizeof f)
        f = {};
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return f;
}

// The running count of a log's first line.
qint64 countOf(const QByteArray &log) { return log.mid(1, 19).trimmed().toLongLong(); }

// Adds the lines of a sample log `repeats` times to the log at `path` (created when missing),
// its first line counting them, without holding them all.
bool appendHistory(const QString &path, const QByteArray &sample, int repeats)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadWrite))
        return false;
    const qint64 count = countOf(log.read(22)) + countOf(sample) * repeats;
    const QByteArray lines = sample.mid(22);
    if (!log.seek(0) || log.write(("~" + QByteArray::number(count)).leftJustified(20, ' ') + "\r\n") != 22 ||
        !log.seek(log.size()))
        return false;
    for (int i = 0; i < repeats; ++i)
        if (log.write(lines) != lines.size())
            return false;
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir demo, history;
    if (!DemoPlant::write(demo.path(), DemoPlant::Size::Demo) || !DemoPlant::write(history.path(), DemoPlant::Size::Demo)) {
        std::fprintf(stderr, "cannot write the demo plant\n");
        return 1;
    }
    // The lines twenty tickets leave in each log, as the program writes them, repeated to
    // 100,000 tickets.
    {
        QTemporaryDir sample;
        DemoPlant::write(sample.path(), DemoPlant::Size::Demo);
        for (const QString &log : {QStringLiteral("stfsales.log"), QStringLiteral("stfcf.log")})
            QFile::remove(QDir(sample.path()).filePath(log));
        if (measure(sample.path(), 900001).msPerTicket <= 0)
            return 1;
        for (const QString &log : {QStringLiteral("stfsales.log"), QStringLiteral("stfcf.log")}) {
            QFile f(QDir(sample.path()).filePath(log));
            f.open(QIODevice::ReadOnly);
            const QByteArray lines = f.readAll();
            const QString target = QDir(history.path()).filePath(log);
            if (!QFile::exists(target)) {
                QFile created(target);
                created.open(QIODevice::WriteOnly);
                created.write(QByteArray("~0").leftJustified(20, ' ') + "\r\n");
            }
            if (!appendHistory(target, lines, historyTickets / ticketsPerRun))
                return 1;
            std::printf("%s: %lld bytes of history (%lld a ticket)\n", qPrintable(log),
                        qint64(QFileInfo(target).size()), qint64((lines.size() - 22) / ticketsPerRun));
        }
    }
    std::printf("%8s %14s %12s %14s %12s %7s\n", "round", "demo ms", "demo MB", "history ms", "history MB", "ratio");
    std::vector<double> ratios;
    for (int round = 1; round <= 5; ++round) {
        const int first = 10000 + round * 100;
        const Figures small = measure(demo.path(), first);
        const Figures large = measure(history.path(), first);
        if (small.msPerTicket <= 0 || large.msPerTicket <= 0)
            return 1;
        ratios.push_back(large.msPerTicket / small.msPerTicket);
        std::printf("%8d %14.2f %12.1f %14.2f %12.1f %6.2fx\n", round, small.msPerTicket, small.peakKb / 1024.0,
                    large.msPerTicket, large.peakKb / 1024.0, ratios.back());
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("one ticket with 100,000 tickets in its logs against the demo plant: %.2fx (median of %zu rounds)\n",
                ratios[ratios.size() / 2], ratios.size());
    return 0;
}
