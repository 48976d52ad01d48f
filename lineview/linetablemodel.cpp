// SPDX-License-Identifier: GPL-3.0-or-later
#include "lineview/linetablemodel.h"

#include "facts/codetable.h"
#include "facts/modulefacts.h"
#include "readings/modelreadings.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

#include <algorithm>

namespace {

// Holds one Row per module and answers the view from it: data() sends the module's own columns to
// moduleData() and the channel columns to channelData(). Names, ranges and ticks come in through
// setData(), poll results through answered(), which feeds the row's PollBook and keeps the last
// readings. For a module that is polled, status and colours are worked out from the PollBook and
// the clock whenever data() is asked, so refresh() must be called regularly for them to age on
// screen. Row numbers passed in index rows_ directly and must exist.
const QColor Stale(255, 0, 0);
const QString Model2412 = QStringLiteral("2412");

// A model that is no number is looked up as 0; one that is not found is shown as it stands.
QString modelText(const LineModule &module)
{
    const ModuleFacts::ModelId *model = ModuleFacts::findModel(module.model.toInt());
    return model ? model->idText : module.model;
}

// As the 2412's panel opens: its first listed range, until another is chosen. A range a file
// kept in the other language is this one's; one that names none stays as typed.
QString shownRange(const QString &kept)
{
    if (kept.isEmpty())
        return ModuleFacts::rangeList2412().first();
    const CodeTable &ranges = ModuleFacts::rangeTable2412();
    // The exact spelling is tried first, so that a range already in this language comes back
    // unchanged.
    if (ranges.codeOf(kept))
        return kept;
    const std::optional<quint16> code = ranges.codeOfAnySpelling(kept);
    return code ? ranges.textOf(*code).value_or(kept) : kept;
}

} // namespace

LineTableModel::LineTableModel(const QList<LineModule> &modules, Clock clock, QObject *parent)
    : QAbstractTableModel(parent)
    , clock_(clock)
{
    for (const LineModule &module : modules) {
        Row row{module, module.readings(), module.shownChannelNames(), {}, {}, {}, {}, {}};
        // The range is settled before the row is stored, so modules() hands out the same one that
        // the table shows.
        if (module.model == Model2412)
            row.module.settings = QStringList{shownRange(module.settings.value(0))};
        // Both lists get an entry per channel at once: the cells index them by channel without a
        // further check.
        row.shown.resize(row.channelNames.size());
        row.ticked.resize(row.channelNames.size());
        // The module with the most channels sets the width for all. With modules of 8 and 4
        // channels columnCount() is 6 + 8 = 14, and the last four cells of the shorter row stay
        // blank.
        channelColumns_ = std::max(channelColumns_, int(row.channelNames.size()));
        rows_.append(row);
    }
}

int LineTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int LineTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FirstChannel + channelColumns_;
}

QList<LineModule> LineTableModel::modules() const
{
    QList<LineModule> modules;
    for (const Row &row : rows_)
        modules << row.module;
    return modules;
}

// Goes by row, then by channel, which is also the order in which a newly opened trend gets its
// channels.
QList<LineTableModel::Channel> LineTableModel::ticked() const
{
    QList<Channel> channels;
    for (int r = 0; r < rows_.size(); ++r) {
        for (int c = 0; c < rows_.at(r).ticked.size(); ++c) {
            if (rows_.at(r).ticked.at(c))
                channels.append({r, c});
        }
    }
    return channels;
}

QVariant LineTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ModelColumn:
        return tr("型号");
    case AddressColumn:
        return tr("地址");
    case RateColumn:
        return tr("波特率");
    case NameColumn:
        return tr("名称");
    case SettingColumn:
        return tr("设置");
    case StatusColumn:
        return tr("状态");
    default:
        // The channels as their models count them, from 0.
        return QString::number(section - FirstChannel);
    }
}

Qt::ItemFlags LineTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Row &row = rows_.at(index.row());
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int channel = channelOf(index);
    // A cell past the module's last channel can be selected, but neither named nor ticked.
    if (channel >= 0)
        return channel < row.channelNames.size() ? flags | Qt::ItemIsEditable | Qt::ItemIsUserCheckable : flags;
    if (index.column() == NameColumn || (index.column() == SettingColumn && row.module.model == Model2412))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant LineTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Row &row = rows_.at(index.row());
    const int channel = channelOf(index);
    if (channel < 0)
        return moduleData(row, index.column(), role);
    if (channel >= row.channelNames.size())
        return {};
    return channelData(row, channel, role);
}

QVariant LineTableModel::moduleData(const Row &row, int column, int role) const
{
    const LineModule &module = row.module;
    // The cases go by precedence: an output module has no readings and so no poll status, and an
    // unreachable one shows its reason whatever its PollBook says. Nothing here clears that reason
    // again.
    if (column == StatusColumn) {
        if (!row.readings)
            return role == Qt::DisplayRole ? QVariant(tr("输出模块")) : QVariant();
        if (!row.unreachable.isEmpty()) {
            if (role == Qt::DisplayRole)
                return row.unreachable;
            if (role == Qt::ToolTipRole)
                return row.refusal;
            return role == Qt::ForegroundRole ? QVariant(QBrush(Stale)) : QVariant();
        }
        const PollBook::Status status = row.book.status(clock_());
        switch (role) {
        case Qt::DisplayRole:
            return status.text;
        case Qt::ToolTipRole:
            return status.details;
        case Qt::ForegroundRole:
            return status.stale ? QVariant(QBrush(Stale)) : QVariant();
        default:
            return {};
        }
    }
    if (role == Qt::EditRole) {
        // The editor starts from the typed name, not from shownName(): committed unchanged, it
        // must not turn a name that was merely shown into a typed one.
        if (column == NameColumn)
            return module.name;
        if (column == SettingColumn)
            return module.settings.value(0);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case ModelColumn:
        return modelText(module);
    case AddressColumn:
        return module.address;
    case RateColumn:
        return module.baud;
    case NameColumn:
        return module.shownName();
    case SettingColumn:
        // The 2412's one range; what the 2418 and the 2424 read is each channel's own.
        return module.model == Model2412 ? module.settings.value(0) : QString();
    default:
        return {};
    }
}

QVariant LineTableModel::channelData(const Row &row, int channel, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return QStringLiteral("%1\n%2").arg(row.channelNames.at(channel), row.shown.at(channel).shown);
    case Qt::EditRole:
        // The typed names may be fewer than the channels; value() then gives an empty text.
        return row.module.channelNames.value(channel);
    case Qt::CheckStateRole:
        return row.ticked.at(channel) ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole:
        return settingTip(row, channel);
    case Qt::ForegroundRole:
        // Readings a silent module left are old: grey, as its status says red.
        return row.book.stale(clock_()) ? QVariant(QPalette().brush(QPalette::Disabled, QPalette::Text)) : QVariant();
    default:
        return {};
    }
}

QString LineTableModel::settingTip(const Row &row, int channel) const
{
    const QString unit = row.shown.at(channel).unit;
    // An output module has no readings to take the setting's name from, so the pointer is tested
    // first.
    const QString setting = row.readings && !row.readings->settingName.isEmpty()
                                ? row.module.settings.value(channel)
                                : QString();
    QStringList tip;
    if (!setting.isEmpty())
        tip << tr("%1：%2").arg(row.readings->settingName, setting);
    if (!unit.isEmpty())
        tip << tr("单位：%1").arg(unit);
    return tip.join(u'\n');
}

bool LineTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    Row &row = rows_[index.row()];
    const int channel = channelOf(index);
    if (channel >= 0 && channel < row.channelNames.size() && role == Qt::CheckStateRole) {
        // Any state but Checked counts as unticked.
        row.ticked[channel] = value.value<Qt::CheckState>() == Qt::Checked;
        emit dataChanged(index, index, {role});
        // Sent after the tick is stored, and also when it was set to what it already was, so a
        // receiver must bear repeats.
        emit tickChanged({index.row(), channel}, row.ticked.at(channel));
        return true;
    }
    // The flags also bound what follows: a channel that passes is one the module has, and a column
    // that is neither a channel nor the name can only be a 2412's setting.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString().trimmed();
    if (channel >= 0) {
        // The list of typed names may be shorter than the channel written to. With none typed and
        // 8 channels, naming channel 5 makes 8 entries, seven of them empty.
        row.module.channelNames.resize(row.channelNames.size());
        row.module.channelNames[channel] = text;
        row.channelNames = row.module.shownChannelNames();
    } else if (index.column() == NameColumn) {
        row.module.name = text;
    } else {
        // The range as typed: one that names none shows no readings, as in the panel's box.
        row.module.settings = QStringList{value.toString()};
        emit settingChosen(index.row(), row.module.settings);
    }
    emit dataChanged(index, index);
    return true;
}

void LineTableModel::started(std::chrono::milliseconds period)
{
    // One time for all rows, so that their statuses count from the same moment.
    const QDateTime now = clock_();
    for (Row &row : rows_)
        row.book.start(now, period);
    refresh();
}

void LineTableModel::stopped()
{
    for (Row &row : rows_)
        row.book.stop();
    refresh();
}

void LineTableModel::answered(int row, const PollRun::Answer &answer)
{
    // Answers to other requests touch neither the status nor the readings.
    if (answer.purpose != PollRun::Purpose::Poll)
        return;
    Row &r = rows_[row];
    // Both calls are made for a failed poll too, since the status has to reflect it. The readings
    // below change on a valid answer alone; old ones stay and turn grey once the book calls them
    // stale.
    r.book.polled();
    r.book.settled(answer.verdict, clock_());
    if (answer.verdict.valid() && answer.readings) {
        // A channel that reads nothing new (a range not known) keeps what it showed.
        for (int c = 0; c < r.shown.size() && c < answer.readings->size(); ++c) {
            if (!answer.readings->at(c).shown.isEmpty())
                r.shown[c] = answer.readings->at(c);
        }
        emit dataChanged(index(row, FirstChannel), index(row, FirstChannel + int(r.shown.size()) - 1));
    }
    statusChanged(row);
}

void LineTableModel::settingsRead(int row, const QStringList &settings)
{
    rows_[row].module.settings = settings;
    // The range runs from the setting to the last column because the channels' tooltips quote the
    // settings. settingChosen() is not emitted: these came from the module, not from the user.
    emit dataChanged(index(row, SettingColumn), index(row, columnCount() - 1));
}

void LineTableModel::unreachable(int row, int lineBaud, const QString &refusal)
{
    Row &r = rows_[row];
    // The text is made once, with the rates of this moment; moduleData() then prefers it to the
    // PollBook's status.
    r.unreachable = tr("波特率 %1 与服务器的 %2 不同，无法访问").arg(r.module.baud).arg(lineBaud);
    r.refusal = refusal;
    statusChanged(row);
}

void LineTableModel::refresh()
{
    // Without rows the last index would be row -1, which is no valid cell to announce.
    if (rows_.isEmpty())
        return;
    // The ages, and whether a module has gone silent, for every row at once.
    emit dataChanged(index(0, StatusColumn), index(int(rows_.size()) - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::ForegroundRole, Qt::ToolTipRole});
}

void LineTableModel::statusChanged(int row)
{
    // The channel cells' grey depends on the same PollBook but is not announced here; it follows
    // with the next refresh().
    emit dataChanged(index(row, StatusColumn), index(row, StatusColumn));
}
