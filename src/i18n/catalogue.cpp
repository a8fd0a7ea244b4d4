/*
 * Checks a .mo file's bytes once, in the constructor, so that later lookups can follow its tables
 * without checking again. Only a span is kept, so the bytes must outlive the catalogue. A failed
 * check leaves the count at 0, which makes `find` and `text` come back empty.
 */
#include "i18n/catalogue.h"

namespace i18n {

namespace {
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kEntrySize = 8;  // a string's length and offset
}  // namespace

Catalogue::Catalogue(std::span<const unsigned char> mo) : mo_(mo) {
    if (mo.size() < kHeaderSize) return;
    // Must be settled before the first `word` call, which picks its byte order by it.
    bigEndian_ = mo[0] == 0x95;
    if (word(0) != kMagic || (word(4) >> 16) != 0) return;  // no major revision but 0 is known
    const std::size_t count = word(8);
    const std::size_t originals = word(12);
    const std::size_t translations = word(16);
    for (const std::size_t table : {originals, translations}) {
        // Dividing the space left avoids the overflow that count * kEntrySize could have; testing
        // the table first keeps the subtraction from wrapping.
        if (table > mo.size() || count > (mo.size() - table) / kEntrySize) return;
    }
    // Set before the strings are checked, because `original` returns "" for an index not below
    // count_ and the order test would fail.
    count_ = count;
    originals_ = originals;
    translations_ = translations;
    // Every string inside the bytes and NUL-terminated; the originals strictly ascending, as the
    // binary search needs.
    for (std::size_t i = 0; i < count; ++i) {
        for (const std::size_t table : {originals, translations}) {
            const std::size_t length = word(table + i * kEntrySize);
            const std::size_t offset = word(table + i * kEntrySize + 4);
            // Strictly less than the remaining bytes, so the terminating NUL has room too.
            if (offset > mo.size() || length >= mo.size() - offset || mo[offset + length] != 0) {
                count_ = 0;
                return;
            }
        }
        // Equal neighbours fail as well, so keys are unique.
        if (i > 0 && !(original(i - 1) < original(i))) {
            count_ = 0;
            return;
        }
    }
}

std::uint32_t Catalogue::word(std::size_t offset) const {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t byte = bigEndian_ ? offset + k : offset + 3 - k;
        value = (value << 8) | mo_[byte];
    }
    return value;
}

std::string_view Catalogue::text(std::size_t table, std::size_t index) const {
    if (index >= count_) return {};
    const std::size_t length = word(table + index * kEntrySize);
    const std::size_t offset = word(table + index * kEntrySize + 4);
    return {reinterpret_cast<const char*>(mo_.data() + offset), length};
}

std::optional<std::size_t> Catalogue::find(std::string_view key) const {
    std::size_t low = 0;
    std::size_t high = count_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::string_view candidate = original(middle);
        if (candidate == key) return middle;
        if (candidate < key) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return std::nullopt;
}

}  // namespace i18n
