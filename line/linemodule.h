// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <chrono>
#include <optional>

struct FoundModule;
struct ModelReadings;

// One module of a line as a technician keeps it: what it is, where it answers, and what
// the line's view, its recording and its file call it.
struct LineModule {
    Q_DECLARE_TR_FUNCTIONS(LineModule)

public:
    QString model;   // one of the twelve model codes, "2412"
    quint8 address = 1;
    int baud = 9600;
    // How long it was found to take to start answering (the search says): its answers'
    // time grows by it.
    std::chrono::milliseconds latency{0};
    QString name;              // typed by the technician; empty: none given
    QStringList channelNames;  // one per channel, in order; an empty or missing one: the model's
    // What its decoding is read under, one text per setting as ModelReadings takes them:
    // the 2412's range (one), the 2418's ranges and the 2424's types (one per channel, as
    // read from the module). Empty: not known yet.
    QStringList settings;

    // A module the search found, as it lists it; nothing for a model none of the twelve, or
    // at a rate its panel does not take.
    [[nodiscard]] static std::optional<LineModule> of(const FoundModule &found);
    // As the search would have listed it, for the grid a line opened from a file fills.
    [[nodiscard]] FoundModule found() const;

    // The model's row of readings; nullptr for an output module, which is not polled.
    [[nodiscard]] const ModelReadings *readings() const;
    [[nodiscard]] bool polled() const { return readings() != nullptr; }
    // Whether the module says its settings when asked (the 2418, the 2424): read before
    // its first poll, rather than taken from the description.
    [[nodiscard]] bool readsSettings() const;
    // What the decoding starts under: the settings described, or where a setting is the
    // view's and none is described (the 2412's range), the one its panel's box starts at.
    [[nodiscard]] QStringList startingSettings() const;
    // The model's channel names with the typed ones in their place; none for an output module.
    [[nodiscard]] QStringList shownChannelNames() const;
    // The name typed, or "QLIX-2412R，地址 1" when there is none.
    [[nodiscard]] QString shownName() const;

    bool operator==(const LineModule &) const = default;
};

// A line as a file keeps it: the port it is on (a port number "1" … "9" or a device, as
// the port box and --port take it) and its modules in the order they are shown and polled.
struct LineDescription {
    QString port;
    QList<LineModule> modules;

    bool operator==(const LineDescription &) const = default;
};
