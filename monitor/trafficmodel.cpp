// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/trafficmodel.h"

#include "link/framesummary.h"
#include "link/mbapheader.h"

#include <QBrush>
#include <QDateTime>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTimer>

#include <array>

namespace {

// Keeps the newest frames up to a fixed capacity and turns them into table cells on demand. add()
// only queues a frame, or counts it while paused, and arms a single-shot timer; showIncoming()
// then moves the whole queue into the rows with at most one removal and one insertion. setPaused()
// shows the queue before it switches, whereas clear() drops queue and rows together. No cell text
// is stored: data() builds it from the frame at each call. The captions here stand in the order of
// the Column enum, which indexes them.
const std::array<const char *, TrafficModel::ColumnCount> Headers{
    QT_TRANSLATE_NOOP("TrafficModel", "时间"), QT_TRANSLATE_NOOP("TrafficModel", "端口"),
    QT_TRANSLATE_NOOP("TrafficModel", "方向"), QT_TRANSLATE_NOOP("TrafficModel", "报文"),
    QT_TRANSLATE_NOOP("TrafficModel", "校验"), QT_TRANSLATE_NOOP("TrafficModel", "解析"),
};

// None, the verdict of sent frames, gives an empty cell. There is no default branch, so a compiler
// that warns of unhandled enumerators will point here when a Verdict is added.
QString verdictText(TrafficFrame::Verdict verdict)
{
    switch (verdict) {
    case TrafficFrame::Verdict::None:
        break;
    case TrafficFrame::Verdict::CrcCorrect:
        return TrafficModel::tr("CRC 正确");
    case TrafficFrame::Verdict::CrcWrong:
        return TrafficModel::tr("CRC 错误");
    case TrafficFrame::Verdict::CutShort:
        return TrafficModel::tr("截断");
    case TrafficFrame::Verdict::Foreign:
        return TrafficModel::tr("非本次请求的应答");
    case TrafficFrame::Verdict::MbapCorrect:
        return TrafficModel::tr("MBAP 正确");
    case TrafficFrame::Verdict::MbapWrong:
        return TrafficModel::tr("MBAP 错误");
    }
    return {};
}

// What framed an mbtcp:// frame on the wire, before the RTU frame's own summary.
QString summaryText(const TrafficFrame &frame)
{
    const QString rtu = FrameSummary::describe(frame.direction, frame.bytes);
    const std::optional<MbapHeader> header = MbapHeader::read(frame.header);
    if (frame.line != LineKind::ModbusTcp || !header)
        return rtu;
    // The protocol is 0 on every sound frame: shown only when it is not.
    const QString protocol =
        header->protocol == 0 ? QString() : TrafficModel::tr("协议 %1，").arg(header->protocol);
    //: the MBAP header of a Modbus TCP frame, then the frame's summary; %2 is "协议 N，" or nothing
    return TrafficModel::tr("MBAP 事务 %1，%2长度 %3，单元 %4；%5")
        .arg(header->transaction)
        .arg(protocol)
        .arg(header->length)
        .arg(header->unit)
        .arg(rtu);
}

QString cellText(const TrafficFrame &frame, int column)
{
    switch (column) {
    case TrafficModel::TimeColumn:
        return QDateTime::fromMSecsSinceEpoch(frame.timeMs).toString(u"HH:mm:ss.zzz");
    case TrafficModel::PortColumn:
        // The two-argument arg() fills both places in one pass, so a device name that contains %1
        // or %2 stays as it is.
        return QStringLiteral("COM%1 (%2)").arg(QString::number(frame.port), frame.device);
    case TrafficModel::DirectionColumn:
        return frame.direction == TrafficFrame::Direction::Sent ? TrafficModel::tr("发送") : TrafficModel::tr("接收");
    case TrafficModel::BytesColumn:
        return QString::fromLatin1(frame.bytes.toHex(' ').toUpper());
    case TrafficModel::VerdictColumn:
        return verdictText(frame.verdict);
    case TrafficModel::SummaryColumn:
        return summaryText(frame);
    }
    return {};
}

// Bad receptions stand out: a wrong CRC or MBAP header in red, bytes cut short in orange.
QVariant verdictColour(TrafficFrame::Verdict verdict)
{
    if (verdict == TrafficFrame::Verdict::CrcWrong || verdict == TrafficFrame::Verdict::MbapWrong)
        return QBrush(QColor(0xB0, 0x00, 0x00));
    // Foreign frames share the orange of those cut short.
    if (verdict == TrafficFrame::Verdict::CutShort || verdict == TrafficFrame::Verdict::Foreign)
        return QBrush(QColor(0xB0, 0x60, 0x00));
    // An empty variant leaves the view's own text colour.
    return {};
}

} // namespace

// A capacity below 1 is raised to 1, so the table can hold at least the newest frame.
TrafficModel::TrafficModel(int capacity, QObject *parent)
    : QAbstractTableModel(parent)
    , capacity_(qMax(1, capacity))
    , showTimer_(new QTimer(this))
    , bytesFont_(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{
    // Hex digits in columns, at the size of the rest of the row.
    bytesFont_.setPointSizeF(QGuiApplication::font().pointSizeF());
    showTimer_->setObjectName(QStringLiteral("ShowTimer"));
    // Single shot: the period runs from the first change after a showing, and an idle line causes
    // no timer events.
    showTimer_->setSingleShot(true);
    showTimer_->setInterval(ShowPeriod);
    connect(showTimer_, &QTimer::timeout, this, &TrafficModel::showIncoming);
}

void TrafficModel::add(const TrafficFrame &frame)
{
    if (paused_)
        ++missed_;
    else
        incoming_ << frame;
    // Armed while paused too, so that the count of missed frames on display keeps up.
    arm();
}

void TrafficModel::arm()
{
    changed_ = true;
    // Starting a running timer would begin its interval again: with frames closer together than
    // ShowPeriod, nothing would be shown until the line fell quiet.
    if (!showTimer_->isActive())
        showTimer_->start();
}

void TrafficModel::showIncoming()
{
    // The call may also come from setPaused() or from the monitor's close; a timer still running
    // would then fire for nothing.
    showTimer_->stop();
    if (!changed_)
        return;
    changed_ = false;
    if (!incoming_.isEmpty()) {
        // More than the capacity at once: only the newest count.
        if (incoming_.size() > capacity_)
            incoming_.remove(0, incoming_.size() - capacity_);
        // With a capacity of 10000, 9990 rows and 30 new frames, the overflow is 20: rows 0 to 19
        // go, and the new ones become rows 9970 to 9999. As the queue was cut to the capacity
        // above, the overflow never exceeds the rows there are.
        const int overflow = int(rows_.size()) + int(incoming_.size()) - capacity_;
        if (overflow > 0) {
            // The last row is given inclusively, hence the minus one. The views must be told
            // before rows_ changes and again after it.
            beginRemoveRows({}, 0, overflow - 1);
            rows_.erase(rows_.begin(), rows_.begin() + overflow);
            endRemoveRows();
        }
        const int first = int(rows_.size());
        beginInsertRows({}, first, first + int(incoming_.size()) - 1);
        rows_.insert(rows_.end(), incoming_.cbegin(), incoming_.cend());
        endInsertRows();
        incoming_.clear();
    }
    // Sent without new rows as well: during a pause only the missed count has changed.
    emit statusChanged();
}

void TrafficModel::setPaused(bool paused)
{
    // Without this, pausing twice would set the missed count back to 0.
    if (paused == paused_)
        return;
    // What came before the pause is still shown; what comes after it is only counted.
    showIncoming();
    paused_ = paused;
    // Reset in both directions: each pause counts from 0, and resuming forgets the count.
    missed_ = 0;
    emit statusChanged();
}

void TrafficModel::clear()
{
    // The pause itself survives a clear; only its count starts again.
    beginResetModel();
    rows_.clear();
    incoming_.clear();
    endResetModel();
    missed_ = 0;
    changed_ = false;
    showTimer_->stop();
    emit statusChanged();
}

int TrafficModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TrafficModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TrafficModel::data(const QModelIndex &index, int role) const
{
    // Only the row is checked here; a column outside the enum gets an empty text from cellText().
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const TrafficFrame &frame = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // the whole text of a cell too narrow for it
        return cellText(frame, index.column());
    case Qt::ForegroundRole:
        return index.column() == VerdictColumn ? verdictColour(frame.verdict) : QVariant();
    case Qt::FontRole:
        return index.column() == BytesColumn ? QVariant(bytesFont_) : QVariant();
    default:
        return {};
    }
}

QVariant TrafficModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    // Translated at each call, since the array holds only the source texts.
    return tr(Headers.at(size_t(section)));
}
