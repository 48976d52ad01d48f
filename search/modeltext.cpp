/*
 * Builds the display text of a model byte by byte, placing the blanks by position in the reply and
 * not by what the byte holds.
 */
#include "search/modeltext.h"

namespace {

constexpr int FirstByte = 3;
constexpr int FirstDigit = 8;
constexpr int LastDigit = 11;
constexpr int LastByte = 12;

QString printable(quint8 byte)
{
    if (byte >= 0x20 && byte < 0x7F)
        return QString(QChar(byte));
    return QStringLiteral("\\x") + QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString modelText(const QByteArray &reply)
{
    QString text;
    // A short reply gives a shorter text: 4 bytes show one character, fewer than 4 none.
    for (int i = FirstByte; i <= LastByte && i < reply.size(); ++i) {
        if (i >= FirstDigit && i <= LastDigit)
            text += QLatin1Char(' ');
        text += printable(quint8(reply.at(i)));
    }
    return text;
}
