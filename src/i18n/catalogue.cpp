/*
 * Checks a table of hashes, ends and texts once in the constructor, then answers lookups from it
 * in place. find turns a hash into an index, and translation turns the index into a view of the
 * table's own bytes, which must outlive the catalogue and its views.
 */
#include "i18n/catalogue.h"

namespace i18n {

namespace {
constexpr std::size_t kCountSize = 4;
constexpr std::size_t kEntrySize = 8;  // a hash and the end of its translation, apart
}  // namespace

Catalogue::Catalogue(std::span<const unsigned char> table) : table_(table) {
    if (table.size() < kCountSize) return;
    const std::size_t count = word(0);
    // Dividing avoids the overflow that count * kEntrySize could have with a 32-bit size_t.
    if (count > (table.size() - kCountSize) / kEntrySize) return;
    const std::size_t texts = table.size() - kCountSize - count * kEntrySize;
    // The ends are found by the count; it stands only once the whole table is checked.
    count_ = count;
    for (std::size_t i = 0; i < count; ++i) {
        // The search in find needs strictly ascending hashes; equal ends are allowed and give an
        // empty translation.
        const bool ordered = i == 0 || (hash(i - 1) < hash(i) && end(i - 1) <= end(i));
        if (!ordered || end(i) > texts) {
            count_ = 0;
            return;
        }
    }
}

std::uint32_t Catalogue::word(std::size_t offset) const {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) value |= std::uint32_t{table_[offset + k]} << (8 * k);
    return value;
}

std::string_view Catalogue::translation(std::size_t index) const {
    if (index >= count_) return {};
    // With two entries the texts start at byte 4 + 2 * 8 = 20.
    const std::size_t texts = kCountSize + count_ * kEntrySize;
    const std::size_t begin = index == 0 ? 0 : end(index - 1);
    return {reinterpret_cast<const char*>(table_.data() + texts + begin), end(index) - begin};
}

std::optional<std::size_t> Catalogue::find(std::uint32_t key) const {
    std::size_t low = 0;
    std::size_t high = count_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::uint32_t candidate = hash(middle);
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
