// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

// A reply that passed the CRC check, read by the fixed byte positions the tool decodes
// with. A position the reply does not reach reads as 0, as an unset byte of the reply
// buffer does: a short reply that happens to pass the check shows zeros, never garbage.
class RegisterReply
{
public:
    explicit RegisterReply(QByteArray bytes)
        : bytes_(std::move(bytes))
    {
    }

    [[nodiscard]] quint8 byte(int index) const
    {
        return index >= 0 && index < bytes_.size() ? quint8(bytes_.at(index)) : 0;
    }
    [[nodiscard]] quint8 address() const { return byte(0); }
    [[nodiscard]] quint8 function() const { return byte(1); }
    [[nodiscard]] quint8 byteCount() const { return byte(2); }
    // Data register i, high byte first, from byte 3 + 2i.
    [[nodiscard]] quint16 reg(int i) const { return quint16(byte(3 + 2 * i) << 8 | byte(4 + 2 * i)); }
    // Data bit k, least significant first within byte 3 + k / 8.
    [[nodiscard]] bool bit(int k) const { return k >= 0 && (byte(3 + k / 8) & (1 << (k % 8))); }
    [[nodiscard]] const QByteArray &bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};
