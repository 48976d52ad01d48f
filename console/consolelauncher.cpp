#include "console/consolelauncher.h"

#include "console/registerconsole.h"

ConsoleLauncher::ConsoleLauncher(const PortFactory &ports, Prompt &prompt, QObject *parent)
    : QObject(parent)
    , ports_(ports)
    , prompt_(prompt)
{
}

ConsoleLauncher::~ConsoleLauncher() = default;

void ConsoleLauncher::openConsole(const QString &portText, const QString &rateText)
{
    if (!console_)
        console_ = std::make_unique<RegisterConsole>(ports_, prompt_, portText, rateText);
    if (console_->isMinimized())
        console_->showNormal();
    else
        console_->show();
    console_->raise();
    console_->activateWindow();
}
