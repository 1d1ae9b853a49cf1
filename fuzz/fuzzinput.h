// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the fuzzer's bytes into the program's inputs: texts read as UTF-8,
// as raw UTF-16 (lone surrogates included), or drawn from a small alphabet
// of bases, spaces and letters whose upper case is longer (ß, ﬁ) so that
// deep checks are reached; and integers.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ >= end_; }
    uint8_t byte() { return empty() ? 0 : *p_++; }
    int integer()
    {
        int32_t v = 0;
        const size_t n = std::min<size_t>(sizeof v, size_t(end_ - p_));
        std::memcpy(&v, p_, n);
        p_ += n;
        return v;
    }
    // A text of at most `max` bytes of input.
    QString text(size_t max = 200)
    {
        const uint8_t mode = byte();
        const size_t n = std::min<size_t>(std::min<size_t>(byte(), max), size_t(end_ - p_));
        const uint8_t* s = p_;
        p_ += n;
        switch (mode % 4) {
        case 0:
            return QString::fromUtf8(reinterpret_cast<const char*>(s), qsizetype(n));
        case 1: {
            QString out;
            for (size_t i = 0; i + 1 < n; i += 2)
                out += QChar(char16_t(s[i] | (s[i + 1] << 8)));
            return out;
        }
        default: {
            static const char16_t alphabet[] = u"ACGUTACGUTACGUacgut \t\n\r\u00a0\u2003\u3000\u200bß\ufb01\u0130\u0149"
                                               u"NSILETRYOP0é\u200f\U0001F9EC";
            constexpr size_t count = sizeof(alphabet) / sizeof(alphabet[0]) - 1;
            QString out;
            for (size_t i = 0; i < n; ++i)
                out += QChar(alphabet[s[i] % count]);
            return out;
        }
        }
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// A broken property: says which and stops the fuzzer with a crash report.
#define FUZZ_CHECK(cond, ...)                                                   \
    do {                                                                        \
        if (!(cond)) {                                                          \
            std::fprintf(stderr, "property broken: %s\n", #cond);               \
            std::fprintf(stderr, __VA_ARGS__);                                  \
            std::fprintf(stderr, "\n");                                         \
            std::abort();                                                       \
        }                                                                       \
    } while (0)
