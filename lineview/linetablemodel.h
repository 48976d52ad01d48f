// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/linemodule.h"
#include "line/pollrun.h"
#include "readings/channelreading.h"
#include "readings/pollbook.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>

#include <chrono>

struct ModelReadings;

// The rows of the line view: one module each, in the line's order, with what it is, the
// name and channel names typed for it, its setting, its line status and its channels as
// its panel shows them. The status is the panel's status line, kept per module.
//
// A channel cell shows its name above its reading; what is typed into it names the
// channel, an empty text gives the model's name back. Its tick puts the channel on the
// trend.
class LineTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Clock = QDateTime (*)();
    enum Column { ModelColumn, AddressColumn, RateColumn, NameColumn, SettingColumn, StatusColumn, FirstChannel };

    // A channel ticked for the trend.
    struct Channel {
        int row;
        int channel;
        bool operator==(const Channel &) const = default;
    };

    LineTableModel(const QList<LineModule> &modules, Clock clock, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The modules as named and set now.
    [[nodiscard]] const LineModule &module(int row) const { return rows_.at(row).module; }
    [[nodiscard]] QList<LineModule> modules() const;
    // The channel of a cell, -1 for the module's own columns.
    [[nodiscard]] static int channelOf(const QModelIndex &index) { return index.column() - FirstChannel; }
    [[nodiscard]] QList<Channel> ticked() const;

    // Polling started at a cycle of period, or stopped: every module's status from there.
    void started(std::chrono::milliseconds period);
    void stopped();
    // An answer of the module of row, as the cycle judged and decoded it.
    void answered(int row, const PollRun::Answer &answer);
    // The module said its settings (the 2418's ranges, the 2424's types).
    void settingsRead(int row, const QStringList &settings);
    // The module of row cannot be reached on a line whose server runs at lineBaud; refusal is
    // the port's word for it. Its status says so from now on.
    void unreachable(int row, int lineBaud, const QString &refusal);
    // The ages of the statuses move on.
    void refresh();

signals:
    // A setting chosen in the table (the 2412's range).
    void settingChosen(int row, const QStringList &settings);
    // A channel was ticked or unticked.
    void tickChanged(const LineTableModel::Channel &channel, bool ticked);

private:
    struct Row {
        LineModule module;
        const ModelReadings *readings; // nullptr for an output module
        QStringList channelNames;      // as shown: the typed ones in the model's place
        ChannelReadings shown;         // the last reading of each channel
        PollBook book;
        QList<bool> ticked;
        QString unreachable; // why the module cannot be reached, and the port's word for it
        QString refusal;
    };

    [[nodiscard]] QVariant moduleData(const Row &row, int column, int role) const;
    [[nodiscard]] QVariant channelData(const Row &row, int channel, int role) const;
    [[nodiscard]] QString settingTip(const Row &row, int channel) const;
    void statusChanged(int row);

    QList<Row> rows_;
    int channelColumns_ = 0;
    Clock clock_;
};
