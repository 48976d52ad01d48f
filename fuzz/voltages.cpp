// SPDX-License-Identifier: GPL-3.0-or-later
// The voltage and current input panels' decoding (the 2412 with one range for all
// channels, the 2418 with a range per channel): every register of the reply, and one past
// its end, under every range of each model and under the range text the input begins
// with. Input layout: a length byte, that many bytes of range text (UTF-8), the reply.
// Oracles: a range text shows a reading exactly when it is one of the model's; the text
// is "DD.DDDDV" or "DD.DDDDmA", no minus on zero, and its value is the range's exact
// reading (raw × span / 65535 or / 32768, less the offset of a bipolar range) rounded to
// four decimals, either way at an exact tie; a 2418 range code (the register's low byte)
// names a range exactly when it is 0x20 … 0x23.

#include "facts/modulefacts.h"
#include "fuzz/codelookup.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/replyreading.h"
#include "readings/voltagescale.h"

#include <QRegularExpression>

#include <array>

namespace {

// A range's reading in ten-thousandths of its unit: (raw × scale + offset) / divisor.
struct Range {
    const char16_t *text;
    const char16_t *unit;
    qint64 scale;
    qint64 offset;
    qint64 divisor;
};

constexpr qint64 Tenths4 = 10000;

constexpr std::array Ranges2412{
    Range{u"0～5V", u"V", 5 * Tenths4, 0, 65535},
    Range{u"0～10V", u"V", 10 * Tenths4, 0, 65535},
    Range{u"±5V", u"V", 10 * Tenths4, -5 * Tenths4 * 65535, 65535},
    Range{u"±10V", u"V", 20 * Tenths4, -10 * Tenths4 * 65535, 65535},
    Range{u"0～20mA", u"mA", 20 * Tenths4, 0, 65535},
    Range{u"4～20mA", u"mA", 20 * Tenths4, 0, 65535},
};

constexpr std::array Ranges2418{
    Range{u"0～+5V", u"V", 5 * Tenths4, 0, 65535},
    Range{u"0～+10V", u"V", 10 * Tenths4, 0, 65535},
    Range{u"±5V", u"V", 5 * Tenths4, -5 * Tenths4 * 32768, 32768},
    Range{u"±10V", u"V", 10 * Tenths4, -10 * Tenths4 * 32768, 32768},
};

void checkReading(const Range &range, quint16 raw, const std::optional<QString> &shown)
{
    FUZZ_CHECK(shown.has_value());
    static const QRegularExpression number(QStringLiteral("^(-?)([0-9]{2,})\\.([0-9]{4})(V|mA)\\z"));
    const QRegularExpressionMatch m = number.match(*shown);
    FUZZ_CHECK(m.hasMatch() && m.captured(4) == QStringView(range.unit));
    const qint64 magnitude = m.captured(2).toLongLong() * Tenths4 + m.captured(3).toLongLong();
    FUZZ_CHECK(m.captured(1).isEmpty() || magnitude != 0);
    const qint64 units = m.captured(1).isEmpty() ? magnitude : -magnitude;
    // |units - exact| <= 1/2, with exact = (raw × scale + offset) / divisor.
    const qint64 off = units * range.divisor - (raw * range.scale + range.offset);
    FUZZ_CHECK(2 * qAbs(off) <= range.divisor);
}

template<typename Ranges>
void checkModel(const VoltageScale &scale, const Ranges &ranges, const QString &typed, quint16 raw)
{
    bool typedNamesOne = false;
    for (const Range &range : ranges) {
        checkReading(range, raw, scale.shown(QString::fromUtf16(range.text), raw));
        typedNamesOne = typedNamesOne || typed == QStringView(range.text);
    }
    FUZZ_CHECK(scale.shown(typed, raw).has_value() == typedNamesOne);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString typed = QString::fromUtf8(input.bytes(input.value<quint8>()));
    const QByteArray reply = input.bytes(size);
    ReplyReading::forEachRegister(reply, [&](quint16 raw) {
        checkModel(VoltageScale::model2412(), Ranges2412, typed, raw);
        checkModel(VoltageScale::model2418(), Ranges2418, typed, raw);
        const quint8 code = raw & 0xFF;
        checkCodeLookup(ModuleFacts::ranges2418(), code, code >= 0x20 && code <= 0x23);
    });
    return 0;
}
