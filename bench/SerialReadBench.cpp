// How quickly a reading returns once the indicator's message is complete, and what a reading
// costs the processor while it waits for an indicator that sends nothing.
#include "platform/SettingsStore.h"
#include "startup/ComRead.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <pty.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono;

namespace {
const QByteArray Frame = "\x02G 12340 LB\r";

struct Terminal {
    int master = -1;
    int slave = -1;
    Terminal()
    {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            SettingsStore::save(SettingsStore::executableName(), "ComPorts", "1", QString::fromLocal8Bit(name));
    }
    ~Terminal()
    {
        ::close(master);
        ::close(slave);
    }
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// From the last byte of a frame written by the indicator to ReadVBCOM returning the frame.
void FrameToReading(benchmark::State &state)
{
    Terminal pty;
    ComRead reader;
    reader.InitVBCOM(QStringLiteral("1 %1 9600,N,8,1").arg(Frame.size()));
    double worst = 0;
    for (auto _ : state) {
        std::atomic<steady_clock::time_point> written{};
        std::thread indicator([&] {
            std::this_thread::sleep_for(10ms);   // the reader is waiting by now
            // One write hands over the whole frame; timed from just before it.
            written = steady_clock::now();
            if (::write(pty.master, Frame.constData(), Frame.size()) != Frame.size())
                written = steady_clock::time_point::max();
        });
        QString buffer;
        reader.ReadVBCOM(buffer);
        const auto returned = steady_clock::now();
        indicator.join();
        if (buffer.size() != Frame.size() || written.load() == steady_clock::time_point::max()) {
            state.SkipWithError("the frame was not read");
            break;
        }
        const double seconds = duration<double>(returned - written.load()).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(FrameToReading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// A reading of a silent indicator waits one second: the processor time it takes shows that the
// wait sleeps instead of polling.
void SilentSecondCpu(benchmark::State &state)
{
    Terminal pty;
    ComRead reader;
    reader.setWaitTime(1000ms);
    reader.InitVBCOM(QStringLiteral("1 12 9600,N,8,1"));
    for (auto _ : state) {
        const double before = cpuSeconds();
        QString buffer;
        reader.ReadVBCOM(buffer);
        state.counters["cpu_ms"] = (cpuSeconds() - before) * 1000;
    }
}
BENCHMARK(SilentSecondCpu)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char **argv)
{
    // The benchmark maps its com port in a settings store of its own, never the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
