/*
 * Makes GUIDs and converts them to and from their 38-character braced text. Both directions rely
 * on the same fixed positions: GuidToString writes digits straight to them, while GuidFromString
 * checks the punctuation and reads the digits through two tables built at compile time. NewGuid
 * asks the installed generator, or the built-in random one when none is set; that pointer and the
 * random engine are the shared state.
 */
#include "model/common/Guid.h"

#include "model/common/Text.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>

namespace zentaro {

namespace {

// Each byte's value as a hex digit; 0xFF for none.
constexpr std::array<uint8_t, 256> kHexValues = [] {
    std::array<uint8_t, 256> values{};
    values.fill(0xFF);
    for (uint8_t d = 0; d < 10; ++d) {
        values['0' + d] = d;
    }
    for (uint8_t d = 0; d < 6; ++d) {
        values['a' + d] = static_cast<uint8_t>(10 + d);
        values['A' + d] = static_cast<uint8_t>(10 + d);
    }
    return values;
}();

// Where "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" has its 32 digits.
constexpr std::array<uint8_t, 32> kDigitPlaces = [] {
    std::array<uint8_t, 32> places{};
    uint8_t at = 1;
    for (uint8_t& place : places) {
        // The dashes stand at 9, 14, 19 and 24, so the digits fall at 1-8, 10-13, 15-18, 20-23 and
        // 25-36.
        if (at == 9 || at == 14 || at == 19 || at == 24) {
            ++at;
        }
        place = at++;
    }
    return places;
}();

// The 16 digits from kDigitPlaces[first] on as one number; a byte that is no digit sets the high
// bits of seen.
uint64_t ReadDigits(std::string_view text, size_t first, uint8_t& seen) {
    uint64_t value = 0;
    for (size_t i = first; i < first + 16; ++i) {
        const uint8_t d = kHexValues[static_cast<unsigned char>(text[kDigitPlaces[i]])];
        // A digit is at most 0x0F, so the high half of seen stays 0 unless some byte gave 0xFF;
        // one test at the end serves all 32 digits.
        seen |= d;
        value = value << 4 | (d & 0xF);
    }
    return value;
}

class RandomGuidGenerator : public GuidGenerator {
public:
    Guid NewGuid() override {
        // Each draw changes the engine's state, so concurrent callers must take turns.
        std::lock_guard lock(mutex_);
        Guid g;
        g.data1 = static_cast<uint32_t>(engine_());
        const auto mid = engine_();
        g.data2 = static_cast<uint16_t>(mid);
        g.data3 = static_cast<uint16_t>((mid >> 16 & 0x0FFF) | 0x4000);  // version 4
        const uint64_t tail = engine_();
        for (int i = 0; i < 8; ++i) {
            g.data4[i] = static_cast<uint8_t>(tail >> (8 * i));
        }
        g.data4[0] = static_cast<uint8_t>((g.data4[0] & 0x3F) | 0x80);  // RFC 4122 variant
        return g;
    }

private:
    std::mutex mutex_;
    std::mt19937_64 engine_{std::random_device{}()};
};

RandomGuidGenerator& RandomGenerator() {
    static RandomGuidGenerator generator;
    return generator;
}

// Not owned: an installed generator must live as long as it can still be used.
std::atomic<GuidGenerator*> installedGenerator{nullptr};

}  // namespace

std::string GuidToString(const Guid& g) {
    // Every object's stored form writes one: digits placed directly, without a format pass.
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Filling with dashes puts the four separators in place; put then overwrites only digit
    // positions. It works from the right and keeps leading zeros: 0x1F in 4 digits is 001F.
    std::string text(38, '-');
    const auto put = [&](size_t at, uint64_t value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value >>= 4) {
            text[at + static_cast<size_t>(i)] = kHex[value & 0xF];
        }
    };
    text.front() = '{';
    text.back() = '}';
    put(1, g.data1, 8);
    put(10, g.data2, 4);
    put(15, g.data3, 4);
    put(20, static_cast<uint64_t>(g.data4[0]) << 8 | g.data4[1], 4);
    for (size_t i = 2; i < 8; ++i) {
        put(25 + 2 * (i - 2), g.data4[i], 2);
    }
    return text;
}

std::optional<Guid> GuidFromString(std::string_view text) {
    // These tests must come before ReadDigits, which indexes as far as position 36 without a
    // check.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-') {
        return std::nullopt;
    }
    uint8_t seen = 0;
    const uint64_t high = ReadDigits(text, 0, seen);
    const uint64_t low = ReadDigits(text, 16, seen);
    if ((seen & 0xF0) != 0) {
        return std::nullopt;
    }
    Guid g;
    g.data1 = static_cast<uint32_t>(high >> 32);
    g.data2 = static_cast<uint16_t>(high >> 16);
    g.data3 = static_cast<uint16_t>(high);
    for (size_t i = 0; i < 8; ++i) {
        // The first digits in the text are the high bits, so the shift runs from 56 down to 0.
        g.data4[i] = static_cast<uint8_t>(low >> (56 - 8 * i));
    }
    return g;
}

bool SameGuid(const Guid& a, const Guid& b) {
    return a == b;
}

GuidGenerator& DefaultGuidGenerator() {
    // Loaded once, so that the pointer tested is the one used even if another thread installs a
    // new one in between.
    GuidGenerator* installed = installedGenerator.load();
    return installed ? *installed : RandomGenerator();
}

void SetDefaultGuidGenerator(GuidGenerator* generator) {
    installedGenerator.store(generator);
}

Guid NewGuid() {
    return DefaultGuidGenerator().NewGuid();
}

}  // namespace zentaro
