// What the search lists of a module from its reply: the model text of bytes 3 … 12 and
// the rate of byte 28. Every byte of the model text shows, in order, as itself when it is
// printable ASCII and as \xNN otherwise, so no raw control or non-ASCII character ever
// reaches the grid; the text has a bounded length; the rate is the one bits 3 … 5 of
// byte 28 name.

#include "fuzz/fuzzcheck.h"
#include "fuzz/replyreading.h"
#include "link/baudcodes.h"
#include "search/modeltext.h"

#include <array>

namespace {

constexpr qsizetype FirstByte = 3;
constexpr qsizetype LastByte = 12;
// Ten bytes of four characters each (\xNN) and a blank before each of the four digits.
constexpr qsizetype LongestText = 10 * 4 + 4;
constexpr qsizetype RateByte = 28;

// The rates by bits 3 … 5 of the rate byte.
constexpr std::array<const char *, 8> Rates{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};

bool printable(quint8 byte)
{
    return byte >= 0x20 && byte <= 0x7E;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = modelText(reply);

    FUZZ_CHECK(text.size() <= LongestText);
    for (const QChar c : text)
        FUZZ_CHECK(c.unicode() < 0x80 && printable(quint8(c.unicode())));
    qsizetype from = 0;
    for (qsizetype i = FirstByte; i <= LastByte && i < reply.size(); ++i) {
        const auto byte = quint8(reply[i]);
        const QString shown = printable(byte) ? QString(QChar(byte)) : QString::asprintf("\\x%02X", byte);
        const qsizetype at = text.indexOf(shown, from, printable(byte) ? Qt::CaseSensitive : Qt::CaseInsensitive);
        FUZZ_CHECK(at >= 0);
        from = at + shown.size();
    }
    if (reply.size() <= FirstByte)
        FUZZ_CHECK(text.isEmpty());

    const quint8 rateByte = ReplyReading::byteAt(reply, RateByte);
    FUZZ_CHECK(BaudCode::rateFromRegisterTwelve(rateByte) == QLatin1String(Rates[(rateByte >> 3) & 7]));
    return 0;
}
