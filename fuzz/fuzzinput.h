// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// A fuzz input read front to back as the fields of a target's own layout. A field the
// input no longer reaches reads as zeros, so every input is a valid one.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : data_(data)
        , size_(size)
    {
    }

    [[nodiscard]] bool atEnd() const { return position_ >= size_; }

    // Up to count bytes; fewer where the input ends.
    [[nodiscard]] QByteArray bytes(std::size_t count)
    {
        const std::size_t n = std::min(count, size_ - position_);
        QByteArray taken(reinterpret_cast<const char *>(data_ + position_), qsizetype(n));
        position_ += n;
        return taken;
    }

    // The next sizeof(T) bytes as the machine stores a T.
    template<typename T>
    [[nodiscard]] T value()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const QByteArray raw = bytes(sizeof(T)).leftJustified(sizeof(T), '\0');
        T v;
        std::memcpy(&v, raw.constData(), sizeof(T));
        return v;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t position_ = 0;
};
