// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <utility>

namespace FuzzApplication {

inline QtMessageHandler loudHandler = nullptr;

// Qt's warnings of an offscreen run would drown libFuzzer's report.
inline void quiet(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        loudHandler(type, context, message);
}

// The application of a target that drives Qt objects, made by the first input for the whole
// run, as the tool's own: true then, when the target connects what it listens to.
template<typename Application>
bool start(char *name)
{
    static bool started = false;
    if (std::exchange(started, true))
        return false;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    loudHandler = qInstallMessageHandler(quiet);
    static int argc = 1;
    static char *argv[] = {name, nullptr};
    new Application(argc, argv);
    return true;
}

} // namespace FuzzApplication
