// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/linefile.h"

#include "line/modelpace.h"
#include "link/filefailure.h"
#include "link/linetime.h"
#include "link/typedtext.h"
#include "link/wholefile.h"
#include "readings/modelreadings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>

namespace {

// The keys of the file, one spelling for the writer and the reader.
const QString FormatKey = QStringLiteral("format");
// Tells a line file from other JSON. fromJson() also looks for it in the raw bytes when the text
// does not parse, so it has to stay plain Latin-1.
const QString FormatName = QStringLiteral("qlixline");
const QString VersionKey = QStringLiteral("version");
const QString PortKey = QStringLiteral("port");
const QString ModulesKey = QStringLiteral("modules");
const QString ModelKey = QStringLiteral("model");
const QString AddressKey = QStringLiteral("address");
const QString BaudKey = QStringLiteral("baud");
const QString LatencyKey = QStringLiteral("latencyMs");
const QString NameKey = QStringLiteral("name");
const QString ChannelsKey = QStringLiteral("channels");
const QString SettingsKey = QStringLiteral("settings");

QJsonArray texts(const QStringList &list)
{
    QJsonArray array;
    for (const QString &text : list)
        array.append(text);
    return array;
}

// A JSON number as a whole number, or nothing. 9600 passes; 2.5 fails because its integer form
// differs from it, and "9600" in quotes fails because it is text.
std::optional<qint64> whole(const QJsonValue &value)
{
    if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
        return std::nullopt;
    return value.toInteger();
}

// A missing key is an empty list, so a file may leave it out. A value of another type, or a single
// item that is not text, refuses the whole list rather than dropping the item, which would shift
// the later ones to other channels.
std::optional<QStringList> textList(const QJsonValue &value)
{
    if (value.isUndefined())
        return QStringList();
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list << item.toString();
    }
    return list;
}

// Parse errors that mean the text stopped before its end, rather than went wrong inside.
bool endsEarly(const QJsonParseError &error, const QByteArray &json)
{
    // The length is taken without surrounding whitespace, so that a line break after the cut does
    // not hide it. A blank text counts as not cut short.
    return error.offset >= json.trimmed().size() && !json.trimmed().isEmpty();
}

} // namespace

// Translated at each call, so that it follows the language installed by then.
QString LineFile::dialogFilter()
{
    return tr("线路文件 (*.%1)").arg(QLatin1String(Suffix));
}

// Writes what fromJson() reads back. Name, channels and settings are written even when empty; the
// reader takes them as missing or empty alike.
QByteArray LineFile::toJson(const LineDescription &line)
{
    QJsonArray modules;
    for (const LineModule &module : line.modules) {
        QJsonObject object{{ModelKey, module.model},
                           {AddressKey, int(module.address)},
                           {BaudKey, module.baud},
                           {NameKey, module.name},
                           {ChannelsKey, texts(module.channelNames)},
                           {SettingsKey, texts(module.settings)}};
        // No latency is written as no key, which the reader takes as 0.
        if (module.latency.count() > 0)
            object.insert(LatencyKey, qint64(module.latency.count()));
        modules.append(object);
    }
    const QJsonObject file{{FormatKey, FormatName}, {VersionKey, Version}, {PortKey, line.port}, {ModulesKey, modules}};
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

// Goes from the outside in and stops at the first fault, with wrong saying which; on success wrong
// is left as it was. The format comes before the version and the version before the content, so
// that a file of a newer format is named as such and not blamed for keys this reader does not
// know.
std::optional<LineDescription> LineFile::fromJson(const QByteArray &json, QString &wrong)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        // A file cut short (a full disk, a copy broken off) says so; anything else is not ours.
        const bool ours = json.trimmed().startsWith('{') && json.contains(FormatName.toLatin1());
        // Qt writes an object's keys in sorted order, which puts "format" first among these. A
        // line file cut anywhere after that entry therefore still holds the name and can be
        // recognised.
        wrong = ours && endsEarly(error, json) ? tr("文件不完整，像是被截断了") : tr("不是线路文件");
        return std::nullopt;
    }
    const QJsonObject file = document.object();
    if (!document.isObject() || file.value(FormatKey).toString() != FormatName) {
        wrong = tr("不是线路文件");
        return std::nullopt;
    }
    // A missing version gives no number and is refused like 0 or 1.5; versions from 1 up to
    // Version go on.
    const std::optional<qint64> version = whole(file.value(VersionKey));
    if (!version || *version < 1) {
        wrong = tr("格式版本缺少或不对");
        return std::nullopt;
    }
    if (*version > Version) {
        wrong = tr("由较新的版本保存（格式 %1），本程序只读到格式 %2").arg(*version).arg(Version);
        return std::nullopt;
    }
    if (!file.value(PortKey).isString() || !file.value(ModulesKey).isArray()) {
        wrong = tr("缺少串口或模块列表");
        return std::nullopt;
    }

    LineDescription line{file.value(PortKey).toString(), {}};
    const QJsonArray modules = file.value(ModulesKey).toArray();
    for (int n = 0; n < modules.size(); ++n) {
        // Counts modules from 1 for the reader: a fault at n = 0 is told of module 1. It returns
        // nullopt, so that each check can set the message and leave in one statement.
        const auto refuse = [&](const QString &what) {
            wrong = tr("第 %1 个模块：%2").arg(n + 1).arg(what);
            return std::nullopt;
        };
        // An item that is not an object gives an empty one here, whose keys are all missing; the
        // check below refuses it.
        const QJsonObject object = modules.at(n).toObject();
        const QJsonValue model = object.value(ModelKey);
        const std::optional<qint64> address = whole(object.value(AddressKey));
        const std::optional<qint64> baud = whole(object.value(BaudKey));
        const QJsonValue latencyValue = object.value(LatencyKey);
        const std::optional<qint64> latency = latencyValue.isUndefined() ? 0 : whole(latencyValue);
        const std::optional<QStringList> channels = textList(object.value(ChannelsKey));
        const std::optional<QStringList> settings = textList(object.value(SettingsKey));
        const QJsonValue name = object.value(NameKey);
        if (!modules.at(n).isObject() || !model.isString() || !address || !baud || !channels || !settings
            || !(name.isUndefined() || name.isString()))
            return refuse(tr("缺少型号、地址或波特率，或某项的值不对"));
        // Has to come before ModelPace::of(), which is then asked only for a code in the list.
        const bool known = std::any_of(ModelPace::all().cbegin(), ModelPace::all().cend(),
                                       [&](const ModelPace &pace) { return pace.code == model.toString(); });
        if (!known)
            return refuse(tr("型号 %1 不是本工具的型号").arg(TypedText::quoted(model.toString())));
        // The range also keeps the cast to quint8 below exact: 300 would otherwise turn into
        // address 44.
        if (*address < 1 || *address > 254)
            return refuse(tr("地址 %1 不在 1–254 之内").arg(*address));
        const ModelPace &pace = ModelPace::of(model.toString());
        if (!pace.acceptedRates().contains(QString::number(*baud)))
            return refuse(tr("QLIX-%1R 不用 %2 波特").arg(pace.code).arg(*baud));
        if (*latency < 0 || *latency > LineTime::LongestLatency.count())
            return refuse(tr("响应延时 %1 ms 不在 0–%2 ms 之内").arg(*latency).arg(LineTime::LongestLatency.count()));
        const ModelReadings *readings = ModelReadings::of(model.toString());
        // A model without readings has no channels here, so a single name or setting is already
        // too many. Fewer than the channels are accepted: three names for eight channels pass.
        const qsizetype channelCount = readings ? readings->channels.size() : 0;
        if (channels->size() > channelCount || settings->size() > channelCount)
            return refuse(tr("通道名称或设置多于它的 %1 个通道").arg(channelCount));
        // Only address and rate together must be unique, the same pair by which LineCycle looks up
        // a module's latency. Address 5 at 9600 and again at 19200 is accepted; twice at 9600 is
        // refused, with both modules named, which is why refuse() is not used.
        for (int earlier = 0; earlier < line.modules.size(); ++earlier) {
            const LineModule &other = line.modules.at(earlier);
            if (other.address == *address && other.baud == *baud) {
                wrong = tr("第 %1 个和第 %2 个模块的地址和波特率相同（地址 %3，%4 波特）")
                            .arg(earlier + 1)
                            .arg(n + 1)
                            .arg(*address)
                            .arg(*baud);
                return std::nullopt;
            }
        }
        // Appended only after its checks, so the search for duplicates compares with accepted
        // modules. A missing name becomes an empty one.
        line.modules.append({model.toString(), quint8(*address), int(*baud), std::chrono::milliseconds(*latency),
                             name.toString(), *channels, *settings});
    }
    return line;
}

std::optional<LineDescription> LineFile::read(const QString &path, QString &error)
{
    QFile file(path);
    // Cleared first, so that an open that fails without setting errno is not explained by an error
    // left from an earlier call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("无法打开线路文件 %1：%2").arg(TypedText::path(path), FileFailure::reason(errno, file.errorString()));
        return std::nullopt;
    }
    QString wrong;
    std::optional<LineDescription> line = fromJson(file.readAll(), wrong);
    // fromJson() says only what is wrong with the content; the path is added here, as for a file
    // that does not open.
    if (!line)
        error = tr("无法打开线路文件 %1：%2").arg(TypedText::path(path), wrong);
    return line;
}

// The result is the failure, so an empty one means saved, the other way round from read(). The
// text is complete before the file is touched.
std::optional<QString> LineFile::save(const QString &path, const LineDescription &line)
{
    const QByteArray bytes = toJson(line);
    // A write that takes fewer bytes than given counts as failed, not only one that reports an
    // error.
    const std::optional<QString> failure =
        WholeFile::save(path, [&](QIODevice &file) { return file.write(bytes) == bytes.size(); });
    if (failure)
        return tr("无法保存线路文件 %1：%2").arg(TypedText::path(path), *failure);
    return std::nullopt;
}
