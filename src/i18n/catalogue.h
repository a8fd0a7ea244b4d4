// A compiled catalogue as the game holds it: each translation under the hash of its Finnish
// original, found by binary search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace i18n {

// The hash of a text (its UTF-8 bytes) that a catalogue files its translation under: 32-bit
// FNV-1a, as cmake/embed_catalogues.cmake computes it when it makes the tables (and fails when
// two texts would share one).
class MessageHash {
  public:
    constexpr MessageHash& add(std::string_view bytes) {
        for (const char c : bytes) {
            value_ = (value_ ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        return *this;
    }
    constexpr std::uint32_t value() const { return value_; }

  private:
    std::uint32_t value_ = 2166136261u;
};

constexpr std::uint32_t messageHash(std::string_view utf8) {
    return MessageHash().add(utf8).value();
}

// A read-only view of a catalogue's bytes: a count N, then the N hashes of its entries in
// ascending order, then the N ends of their translations (all 32-bit words, least significant
// byte first), then the translations (UTF-8) one after another, entry i's from the end of entry
// i - 1's (of the first, from 0) to its own end, counted from the start of the translations.
// The hashes stand together, apart from the ends, so that the catalogues of languages that
// translate the same texts share one run of bytes, which compression stores once.
// Bytes that are no well-formed table (too short for their entries, hashes out of order or
// twice, an end before the last one or after the bytes) make an empty catalogue, so a lookup
// never reads outside them.
class Catalogue {
  public:
    Catalogue() = default;
    explicit Catalogue(std::span<const unsigned char> table);

    std::size_t size() const { return count_; }
    // The index of the message filed under `hash`.
    std::optional<std::size_t> find(std::uint32_t hash) const;
    std::string_view translation(std::size_t index) const;

  private:
    std::uint32_t word(std::size_t offset) const;
    std::uint32_t hash(std::size_t index) const { return word(4 + index * 4); }
    std::size_t end(std::size_t index) const { return word(4 + (count_ + index) * 4); }

    std::span<const unsigned char> table_;
    std::size_t count_ = 0;
};

}  // namespace i18n
