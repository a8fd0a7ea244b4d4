// The catalogues: the .mo lookup on well-formed and broken bytes, `tr` in each language, and
// every entry of every compiled catalogue against the layout of its Finnish text.
#include "i18n/language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "i18n/catalogue.h"

namespace {

using console::operator""_cp;

// The bytes of a .mo file of `messages` (sorted by original), in either byte order.
std::vector<unsigned char> moFile(const std::vector<std::pair<std::string, std::string>>& messages,
                                  bool bigEndian = false) {
    const auto count = static_cast<std::uint32_t>(messages.size());
    // The header is seven words of four bytes, 28 in all, and the table of originals follows it. A
    // table entry takes eight bytes, a length and an offset. With four messages the translations'
    // table starts at 28 + 32 = 60 and the strings at 92.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t strings = translations + 8 * count;
    std::vector<std::uint32_t> words = {0x950412de, 0, count, originals, translations, 0, 0};
    std::string pool;
    std::vector<std::uint32_t> tables[2];
    // The first pass stores the originals and the second the translations, all in one pool. The
    // offset is taken before the string is appended, and the length leaves out the closing NUL.
    // For kMessages the empty original lies at 92, "Kiitos..." with length 9 at 93, and the next
    // one at 103.
    for (int side = 0; side < 2; ++side) {
        for (const auto& m : messages) {
            const std::string& s = side == 0 ? m.first : m.second;
            tables[side].push_back(static_cast<std::uint32_t>(s.size()));
            tables[side].push_back(strings + static_cast<std::uint32_t>(pool.size()));
            pool += s;
            pool += '\0';
        }
    }
    // The tables must follow the header in this order, because the offsets computed above count on
    // it.
    for (const auto& t : tables) words.insert(words.end(), t.begin(), t.end());
    std::vector<unsigned char> bytes;
    for (const std::uint32_t w : words) {
        for (int k = 0; k < 4; ++k) {
            // Little-endian shifts by 0, 8, 16 and 24 bits, big-endian by 24, 16, 8 and 0. Only
            // the words depend on the byte order; the strings are copied as they are.
            const int shift = bigEndian ? 24 - 8 * k : 8 * k;
            bytes.push_back(static_cast<unsigned char>(w >> shift));
        }
    }
    bytes.insert(bytes.end(), pool.begin(), pool.end());
    return bytes;
}

// Sorted by the bytes of the originals, as the lookup needs. The empty original sorts first, which
// makes the header entry 0.
const std::vector<std::pair<std::string, std::string>> kMessages = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Kiitos...", "Thanks..."},
    {"Kuolit.", "You died."},
    {"Täti vastaa:", "The lady answers:"},
};

TEST(Catalogue, FindsEveryMessageInEitherByteOrderAndNothingElse) {
    for (const bool bigEndian : {false, true}) {
        const std::vector<unsigned char> bytes = moFile(kMessages, bigEndian);
        const i18n::Catalogue catalogue(bytes);
        ASSERT_EQ(catalogue.size(), kMessages.size()) << bigEndian;
        for (std::size_t i = 0; i < kMessages.size(); ++i) {
            const auto found = catalogue.find(kMessages[i].first);
            ASSERT_TRUE(found) << kMessages[i].first;
            EXPECT_EQ(catalogue.translation(*found), kMessages[i].second);
        }
        // These fall beside or between the entries: a prefix of "Kiitos...", the same text with
        // one more dot, a text between the header and the first message, and two that sort after
        // the last.
        for (const char* absent : {"Kiitos..", "Kiitos....", "A", "Ö", "zzz"})
            EXPECT_FALSE(catalogue.find(absent)) << absent;
    }
}

TEST(Catalogue, BrokenBytesMakeAnEmptyCatalogue) {
    const std::vector<unsigned char> good = moFile(kMessages);
    // Applies one change to a fresh copy of the good bytes, so that each result comes from a
    // single defect. Size 0 means that the whole file was rejected, not just the damaged entry.
    auto broken = [&](auto change) {
        std::vector<unsigned char> bytes = good;
        change(bytes);
        return i18n::Catalogue(bytes).size();
    };
    EXPECT_EQ(broken([](auto& b) { b.resize(20); }), 0u) << "shorter than the header";
    EXPECT_EQ(broken([](auto& b) { b[0] = 0; }), 0u) << "a wrong magic number";
    // Byte 8 is the low byte of the count. Two tables for 200 messages would need 3200 bytes, far
    // more than the file has.
    EXPECT_EQ(broken([](auto& b) { b[8] = 200; }), 0u) << "more messages than the tables hold";
    // Bytes 12 and 13 are the low half of the offset of the originals' table, which becomes 65535.
    EXPECT_EQ(broken([](auto& b) {
                  b[12] = 0xff;
                  b[13] = 0xff;
              }),
              0u)
        << "a table outside";
    EXPECT_EQ(broken([](auto& b) { b.pop_back(); }), 0u) << "a string without its NUL";
    // 28 + 8 is the second entry of the originals' table and + 4 its offset word. The string would
    // then start at 65520, beyond the end.
    EXPECT_EQ(broken([](auto& b) {
                  b[28 + 8 + 4] = 0xf0;
                  b[28 + 8 + 5] = 0xff;
              }),
              0u)
        << "a string outside";
    EXPECT_EQ(i18n::Catalogue(moFile({{"", ""}, {"b", "B"}, {"a", "A"}})).size(), 0u)
        << "originals out of order";
    EXPECT_EQ(i18n::Catalogue().size(), 0u);
    EXPECT_FALSE(i18n::Catalogue().find(""));
}

// Sets a language for one test and puts Finnish back after it.
struct InLanguage {
    // The language is shared by the whole process, so a test that left it changed would affect
    // those after it. EXPECT is used because a constructor cannot contain a fatal ASSERT.
    explicit InLanguage(std::string_view code) { EXPECT_TRUE(i18n::setLanguage(code)); }
    ~InLanguage() { i18n::setLanguage(i18n::kOriginalLanguage); }
};

TEST(Tr, FinnishIsTheTextItselfAndEnglishComesFromTheCatalogueInCodePage437) {
    const std::string_view finnish = "Joudut vankilaan missä Jöpi raiskaa sinut ja sinä kuolet!"_cp;
    EXPECT_EQ(i18n::currentLanguage(), "fi");
    // Comparing the data pointers shows more than equal text: the argument itself comes back,
    // without a copy.
    EXPECT_EQ(i18n::tr(finnish).data(), finnish.data());
    {
        InLanguage english("en");
        EXPECT_EQ(i18n::currentLanguage(), "en");
        const std::string_view text = i18n::tr(finnish);
        EXPECT_EQ(text, "You end up in jail where Jöpi rapes you and you die!"_cp);
        EXPECT_EQ(i18n::tr(finnish).data(), text.data()) << "converted once and kept";
        const std::string_view unknown = "Ei tällaista tekstiä"_cp;
        EXPECT_EQ(i18n::tr(unknown).data(), unknown.data()) << "a text without an entry";
    }
    EXPECT_EQ(i18n::tr(finnish).data(), finnish.data());
    // A refused code must leave the current language as it was, which the check two lines down
    // confirms.
    EXPECT_FALSE(i18n::setLanguage("de"));
    EXPECT_FALSE(i18n::setLanguage(""));
    EXPECT_EQ(i18n::currentLanguage(), "fi");
    EXPECT_TRUE(i18n::isLanguage("en"));
}

// The columns at which a text after a run of two or more blanks starts: a menu's second column.
std::vector<std::size_t> columnStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    // Starts at 2 because two characters before the position are examined. In "1 = A   2 = B" the
    // result is 8: the single blanks around "=" do not count. Two or more blanks at the start of
    // the text count as well.
    for (std::size_t i = 2; i < text.size(); ++i) {
        if (text[i] != ' ' && text[i - 1] == ' ' && text[i - 2] == ' ') starts.push_back(i);
    }
    return starts;
}

std::size_t leading(std::string_view text, char c) {
    std::size_t n = 0;
    while (n < text.size() && text[n] == c) ++n;
    return n;
}

std::size_t trailing(std::string_view text, char c) {
    // The bound is tested before the index is formed, so an empty text, or one made up of c alone,
    // does not run past its start.
    std::size_t n = 0;
    while (n < text.size() && text[text.size() - 1 - n] == c) ++n;
    return n;
}

// The console's rows are 80 columns: a Finnish text that ends within its row keeps its English
// text there, one that fills the row may be filled in English too. A menu keeps its "N = "
// and its columns, a text its blanks at either end and its ■ button where it is.
TEST(CompiledCatalogues, EveryEntryKeepsTheLayoutOfItsFinnishText) {
    constexpr std::size_t kColumns = 80;
    // Without this check and the one on the size below, an empty list or catalogue would pass with
    // nothing compared.
    ASSERT_FALSE(i18n::compiledCatalogues().empty());
    for (const i18n::CompiledCatalogue& compiled : i18n::compiledCatalogues()) {
        const i18n::Catalogue catalogue(compiled.mo);
        ASSERT_GT(catalogue.size(), 200u) << compiled.language;
        for (std::size_t i = 1; i < catalogue.size(); ++i) {  // 0 is the header
            // Lengths and positions are measured in code page 437, where a character is one byte
            // and one column. In UTF-8 "ä" takes two bytes and would shift every column after it.
            const std::string fi = console::fromUtf8(catalogue.original(i));
            const std::string_view translation = catalogue.translation(i);
            const std::string en = console::fromUtf8(translation);
            const std::string where = std::string(compiled.language) + ": " +
                                      std::string(catalogue.original(i)) + " -> " +
                                      std::string(translation);
            // A character that the code page lacks does not survive the way there and back, so the
            // two texts would differ.
            EXPECT_EQ(console::toUtf8(en), translation) << "not in code page 437: " << where;
            // A Finnish text of 30 columns allows up to 79 in translation, and one of 80 or more
            // allows 80.
            EXPECT_LE(en.size(), fi.size() < kColumns ? kColumns - 1 : kColumns) << where;
            EXPECT_EQ(columnStarts(en), columnStarts(fi)) << where;
            EXPECT_EQ(leading(en, ' '), leading(fi, ' ')) << where;
            EXPECT_EQ(trailing(en, ' '), trailing(fi, ' ')) << where;
            // "1 = Kyllä" must keep "1 = " in translation, digit included, because the digit is
            // the key the player types.
            if (fi.size() > 4 && fi[0] >= '1' && fi[0] <= '9' && fi.substr(1, 3) == " = ") {
                EXPECT_EQ(en.substr(0, 4), fi.substr(0, 4)) << where;
            }
            // When neither text has the button, both searches give npos and the check passes.
            EXPECT_EQ(en.find("■"_cp), fi.find("■"_cp)) << where;
        }
    }
}

}  // namespace
