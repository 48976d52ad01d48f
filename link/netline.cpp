// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/netline.h"

#include "link/typedtext.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>

namespace {

// Gives the free functions here the translation context of NetLine.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(NetLine)
};

constexpr std::array NetKinds{LineKind::Tcp, LineKind::Rfc2217, LineKind::ModbusTcp};

QString badLine(const QString &text, const QString &why)
{
    // "“tcp://x”不是网络端口（缺少端口号）：须写作 tcp://主机:端口、rfc2217://主机:端口 或 mbtcp://主机[:端口]"
    return Text::tr("“%1”不是网络端口（%2）：须写作 tcp://主机:端口、rfc2217://主机:端口 或 mbtcp://主机[:端口]")
        .arg(TypedText::shown(text, TypedText::ShownPathCharacters), why);
}

} // namespace

bool NetLine::isUrl(const QString &text)
{
    // Anchored at the start and led by a letter, so "/dev/ttyUSB0" and "COM3" do not match. The
    // scheme need not be a known one: parse() refuses the others with a message.
    static const QRegularExpression url(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return url.match(text).hasMatch();
}

std::variant<NetLine, QString> NetLine::parse(const QString &text)
{
    const qsizetype separator = text.indexOf(QLatin1String("://"));
    if (separator < 0)
        return badLine(text, Text::tr("缺少“://”"));
    const QString scheme = text.left(separator).toLower();
    NetLine line;
    const auto kind = std::ranges::find_if(NetKinds, [&](LineKind k) { return LineKinds::scheme(k) == scheme; });
    if (kind == NetKinds.end())
        return badLine(text, Text::tr("不认识的类型“%1”").arg(TypedText::shown(text.left(separator))));
    line.kind = *kind;

    QStringView rest = QStringView(text).sliced(separator + 3);
    // One closing slash is forgiven. A second would stay in the host or port text and be refused
    // there.
    if (rest.endsWith(u'/'))
        rest.chop(1);
    QStringView portText;
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        if (close < 0)
            return badLine(text, Text::tr("IPv6 地址缺少“]”"));
        line.host = rest.sliced(1, close - 1).toString();
        rest = rest.sliced(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            return badLine(text, Text::tr("地址后只能是“:端口”"));
        // A null view means that no port was written, which line kinds judge differently below. A
        // lone ":" is caught next as a missing number.
        portText = rest.isEmpty() ? QStringView() : rest.sliced(1);
        if (rest.size() == 1)
            return badLine(text, Text::tr("缺少端口号"));
    } else {
        // The last colon splits host from port. An address without brackets such as "fe80::1"
        // leaves "fe80:" as the host, whose remaining colon gives it away.
        const qsizetype colon = rest.lastIndexOf(u':');
        line.host = (colon < 0 ? rest : rest.left(colon)).toString();
        if (line.host.contains(u':'))
            return badLine(text, Text::tr("IPv6 地址须写在“[]”中"));
        if (colon >= 0 && colon == rest.size() - 1)
            return badLine(text, Text::tr("缺少端口号"));
        portText = colon < 0 ? QStringView() : rest.sliced(colon + 1);
    }
    static const QRegularExpression hostChars(QStringLiteral("^[A-Za-z0-9._:%-]+$"));
    // Tested before the pattern, which would refuse an empty host as well but with a less fitting
    // message.
    if (line.host.isEmpty())
        return badLine(text, Text::tr("缺少主机"));
    if (!hostChars.match(line.host).hasMatch())
        return badLine(text, Text::tr("主机名“%1”含有不允许的字符").arg(TypedText::shown(line.host)));
    if (portText.isNull()) {
        if (line.kind != LineKind::ModbusTcp)
            return badLine(text, Text::tr("缺少端口号"));
        line.port = ModbusTcpPort;
        return line;
    }
    bool number = false;
    const uint port = portText.toUInt(&number);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // The pattern holds the text to one to five digits, whatever else toUInt() would accept.
    // "00502" passes as 502.
    if (!number || !digits.match(portText).hasMatch() || port < 1 || port > 65535)
        return badLine(text, Text::tr("端口号须为 1 … 65535"));
    line.port = quint16(port);
    return line;
}

QString NetLine::url() const
{
    const QString shownHost = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return QStringLiteral("%1://%2:%3").arg(LineKinds::scheme(kind), shownHost, QString::number(port));
}
