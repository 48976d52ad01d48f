// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"

#include "link/frames.h"
#include "link/reply.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// What a model that is polled reads: its channels, its poll, and how a reply to the poll
// reads channel by channel. Its panel and the logger ask here alike, so that both send the
// same request and keep the same numbers.
//
// Some decodings depend on settings per channel: the 2412's one range (chosen in its panel,
// not stored in the module) and the 2418's range of each channel. A model that reads its
// settings when its panel opens (the 2418's ranges, the 2424's types) names that read and
// what the setting is called; its reply gives one setting text per channel, "" for a code
// without a name.
struct ModelReadings {
    QString code;
    QList<ReadingChannel> channels;
    EightByteRequest (*poll)(quint8 address);
    ChannelReadings (*decode)(const RegisterReply &reply, const QStringList &settings);
    EightByteRequest (*openingRead)(quint8 address) = nullptr;
    QStringList (*settingsOf)(const RegisterReply &openingReply) = nullptr;
    QString settingName = {}; // "量程"

    // The models whose panels poll; nullptr for the others. Their channel and setting names
    // are in the language installed when first asked for, which is before any window opens.
    [[nodiscard]] static const ModelReadings *of(const QString &code);
    [[nodiscard]] static const QList<ModelReadings> &all();

    Q_DECLARE_TR_FUNCTIONS(ModelReadings)
};
