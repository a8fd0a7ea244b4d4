// A compiled gettext catalogue (a .mo file held in memory): its messages found by binary search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace i18n {

// A read-only view of a .mo file's bytes. Bytes that are no well-formed catalogue (a wrong
// magic number, a table or a string outside the bytes, originals out of order) make an empty
// catalogue, so a lookup never reads outside them.
class Catalogue {
  public:
    Catalogue() = default;
    explicit Catalogue(std::span<const unsigned char> mo);

    std::size_t size() const { return count_; }
    // The index of the message whose original (its key, in UTF-8) is `original`.
    std::optional<std::size_t> find(std::string_view original) const;
    std::string_view original(std::size_t index) const { return text(originals_, index); }
    std::string_view translation(std::size_t index) const { return text(translations_, index); }

  private:
    std::uint32_t word(std::size_t offset) const;
    std::string_view text(std::size_t table, std::size_t index) const;

    std::span<const unsigned char> mo_;
    bool bigEndian_ = false;
    std::size_t count_ = 0;
    std::size_t originals_ = 0;     // offset of the originals' table
    std::size_t translations_ = 0;  // offset of the translations' table
};

}  // namespace i18n
