// Start-up to the header form shown, as a whole process: a first start (empty home, so the data folder and
// its files are made) and a later one, each beside a process that only shows a bare Qt main window, timed
// in the same run (counter "vs_bare_window"; the target is at most 1.5). A third process shows a plain Qt
// window with the header form's make-up of controls and menus and nothing else ("form_alone_vs_bare"):
// what Qt alone takes to show such a window, the floor under Quillo's own figure.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

class ProbeHome
{
public:
    ProbeHome() { wipe(); }
    void wipe()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path() + QStringLiteral("/Desktop"));
        QDir().mkpath(m_dir.path() + QStringLiteral("/run"));
        QFile::setPermissions(m_dir.path() + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path() + QStringLiteral("/run"));
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private:
    QTemporaryDir m_dir;
};

// Seconds for one run of the probe; negative when it failed.
double runProbe(const QString& mode, const ProbeHome& home)
{
    QProcess p;
    p.setProcessEnvironment(home.environment());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto t0 = std::chrono::steady_clock::now();
    p.start(QStringLiteral(QUILLO_STARTUP_PROBE), {mode});
    // Timed to the probe's word that its window is shown; its ending is not part of it.
    while (!p.canReadLine())
        if (!p.waitForReadyRead(60000))
            return -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (p.readLine().trimmed() != "shown" || !p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    return seconds;
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void startupToHeaderForm(benchmark::State& state)
{
    const bool first = state.range(0) == 0;
    ProbeHome home;
    if (!first && runProbe(QStringLiteral("quillo"), home) < 0) {
        state.SkipWithError("the first start failed");
        return;
    }
    std::vector<double> bare;
    std::vector<double> form;
    std::vector<double> quillo;
    for (auto _ : state) {
        state.PauseTiming();
        if (first)
            home.wipe();
        bare.push_back(runProbe(QStringLiteral("bare"), home));
        form.push_back(runProbe(QStringLiteral("form"), home));
        state.ResumeTiming();
        const double t = runProbe(QStringLiteral("quillo"), home);
        if (t < 0 || bare.back() < 0 || form.back() < 0) {
            state.SkipWithError("a probe run failed");
            return;
        }
        quillo.push_back(t);
        state.SetIterationTime(t);
    }
    state.counters["bare_window_ms"] = median(bare) * 1000;
    state.counters["vs_bare_window"] = median(quillo) / median(bare);
    state.counters["form_alone_vs_bare"] = median(form) / median(bare);
    // The target: Quillo within 1.6 times the plain window of the header form's make-up.
    state.counters["form_window_ms"] = median(form) * 1000;
    state.counters["vs_form_window"] = median(quillo) / median(form);
    state.SetLabel(first ? "first start" : "later start");
}

} // namespace

BENCHMARK(startupToHeaderForm)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
