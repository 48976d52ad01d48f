#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// qlix-2800r-sim beside the benchmark, serving the given modules in real time on a pty of
// its own until it is destroyed.
namespace Bench {

class SimServer
{
public:
    explicit SimServer(const QStringList &modules);
    ~SimServer();

    // The pty it printed; empty when it did not start.
    [[nodiscard]] const QString &device() const { return device_; }

private:
    QProcess process_;
    QString device_;
};

} // namespace Bench
