// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

// The title of a tool window, which is also the text of the entry that opens it on every
// window: declared once beside the window, marked for translation there
// (QT_TRANSLATE_NOOP with the window's class as the context), and translated each time it
// is taken as a text, so in the language installed by then, not at the program's start.
//
//     static constexpr TitleText Title{"TrafficMonitor", QT_TRANSLATE_NOOP("TrafficMonitor", "通讯监视")};
class TitleText
{
public:
    constexpr TitleText(const char *context, const char *source)
        : context_(context)
        , source_(source)
    {
    }

    // Implicit, so that it is taken wherever a text is.
    operator QString() const { return QCoreApplication::translate(context_, source_); }

private:
    const char *context_;
    const char *source_;
};
