// The catalogues: the table lookup on well-formed and broken bytes, `tr` in each language, and
// every translated message of every compiled catalogue, through `tr`, against the layout of its
// Finnish text.
#include "i18n/language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "i18n/catalogue.h"
#include "support/catalogue_checks.h"
#include "support/catalogue_messages.h"
#include "support/languages.h"

namespace {

using console::operator""_cp;

// Appends a number of `size` bytes, least significant first.
void appendNumber(std::vector<unsigned char>& bytes, std::uint32_t w, int size) {
    // The shift reaches 24 bits for a size of 4; a larger size would shift a 32-bit value by its
    // whole width, which is undefined.
    for (int k = 0; k < size; ++k) bytes.push_back(static_cast<unsigned char>(w >> (8 * k)));
}

// The bytes of a catalogue's table of `messages` (original, translation), as the build makes it.
std::vector<unsigned char> table(std::vector<std::pair<std::string, std::string>> messages) {
    // The catalogue accepts only hashes in rising order, so the entries are sorted by hash and not
    // by text. The hashes, ends and texts below all follow this one order.
    std::sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) {
        return i18n::messageHash(a.first) < i18n::messageHash(b.first);
    });
    std::vector<unsigned char> bytes;
    // The layout is the count, then all hashes, then all ends, then the texts run together. The
    // four messages of kMessages take 4 + 16 + 16 = 36 bytes before the texts and 35 bytes of
    // text, 71 in all.
    appendNumber(bytes, static_cast<std::uint32_t>(messages.size()), 4);
    for (const auto& m : messages) appendNumber(bytes, i18n::messageHash(m.first), 4);
    std::string texts;
    for (const auto& m : messages) {
        texts += m.second;
        // The end is counted from the start of the texts, and a text begins where the one before
        // it ended. Translations "ab", "" and "c" would give the ends 2, 2 and 3, so an empty one
        // repeats the end before it.
        appendNumber(bytes, static_cast<std::uint32_t>(texts.size()), 4);
    }
    bytes.insert(bytes.end(), texts.begin(), texts.end());
    return bytes;
}

// The last entry has an empty translation on purpose: it must be found, and so differ from a text
// that has no entry.
const std::vector<std::pair<std::string, std::string>> kMessages = {
    {"Kiitos...", "Thanks..."},
    {"Kuolit.", "You died."},
    {"Täti vastaa:", "The lady answers:"},
    {"Tyhjä?", ""},
};

// Gives nullopt when there is no entry and an empty view when the entry's translation is empty;
// the tests rely on the difference.
std::optional<std::string_view> lookUp(const i18n::Catalogue& catalogue, std::string_view text) {
    const auto index = catalogue.find(i18n::messageHash(text));
    if (!index) return std::nullopt;
    return catalogue.translation(*index);
}

// The hash is part of the table's format: the side that builds a table and the side that looks up
// must agree on each bit. The empty text gives the 32-bit offset basis, and adding a text in
// pieces must equal hashing it whole.
TEST(Catalogue, TheHashIsFnv1aOfTheBytes) {
    EXPECT_EQ(i18n::messageHash(""), 0x811c9dc5u);
    EXPECT_EQ(i18n::messageHash("a"), 0xe40c292cu);
    EXPECT_EQ(i18n::messageHash("foobar"), 0xbf9cf968u);
    EXPECT_EQ(i18n::MessageHash().add("foo").add("bar").value(), i18n::messageHash("foobar"));
}

TEST(Catalogue, FindsEveryMessageAndNothingElse) {
    const std::vector<unsigned char> bytes = table(kMessages);
    const i18n::Catalogue catalogue(bytes);
    ASSERT_EQ(catalogue.size(), kMessages.size());
    for (const auto& [original, translation] : kMessages)
        EXPECT_EQ(lookUp(catalogue, original), translation) << original;
    // Two of these differ from "Kiitos..." by a single dot, one shorter and one longer, so a match
    // on a part of the text would show.
    for (const char* absent : {"", "Kiitos..", "Kiitos....", "A", "Ö", "zzz"})
        EXPECT_FALSE(lookUp(catalogue, absent)) << absent;
    // An index just past the last entry gives an empty text instead of reading on.
    EXPECT_EQ(catalogue.translation(kMessages.size()), "");
}

TEST(Catalogue, BrokenBytesMakeAnEmptyCatalogue) {
    const std::vector<unsigned char> good = table(kMessages);
    // Each change is made to a fresh copy of the good table, so one fault is tried at a time. Size
    // 0 means the whole table was refused, not just the bad entry.
    auto broken = [&](auto change) {
        std::vector<unsigned char> bytes = good;
        change(bytes);
        return i18n::Catalogue(bytes).size();
    };
    auto setWord = [](std::vector<unsigned char>& b, std::size_t at, std::uint32_t w) {
        for (int k = 0; k < 4; ++k) b[at + k] = static_cast<unsigned char>(w >> (8 * k));
    };
    // Where entry i's hash and its translation's end lie.
    const auto hashAt = [](std::size_t i) { return 4 + 4 * i; };
    // The ends follow the hashes: with four entries the hashes start at 4, 8, 12 and 16, and the
    // ends at 20, 24, 28 and 32.
    const auto endAt = [](std::size_t i) { return 4 + 4 * (kMessages.size() + i); };
    EXPECT_EQ(broken([](auto& b) { b.resize(3); }), 0u) << "shorter than the count";
    // 200 entries would need 4 + 200 * 8 = 1604 bytes for the numbers alone, and the table has 71.
    EXPECT_EQ(broken([&](auto& b) { setWord(b, 0, 200); }), 0u) << "more entries than the bytes";
    // Reckoned in 32 bits, 4 + 4 * 0xffffffff wraps to 0, so a size check done that way would let
    // this count through.
    EXPECT_EQ(broken([&](auto& b) { setWord(b, 0, 0xffffffff); }), 0u) << "a count past any size";
    // The last end still says 35 while only 34 bytes of text are left.
    EXPECT_EQ(broken([](auto& b) { b.pop_back(); }), 0u) << "the last text past the bytes";
    EXPECT_EQ(broken([&](auto& b) { setWord(b, endAt(0), 0xfffffff0); }), 0u)
        << "an end past the bytes";
    // The end before it cannot be 0, as only one of the messages has an empty translation, so this
    // entry would have a negative length.
    EXPECT_EQ(broken([&](auto& b) { setWord(b, endAt(2), 0); }), 0u)
        << "an end before the last one";
    EXPECT_EQ(
        broken([&](auto& b) { std::copy_n(b.begin() + hashAt(0), 4, b.begin() + hashAt(1)); }), 0u)
        << "one hash twice";
    EXPECT_EQ(broken([&](auto& b) {
                  std::swap_ranges(b.begin() + hashAt(0), b.begin() + hashAt(1),
                                   b.begin() + hashAt(1));
              }),
              0u)
        << "hashes out of order";
    EXPECT_EQ(i18n::Catalogue().size(), 0u);
    EXPECT_FALSE(i18n::Catalogue().find(i18n::messageHash("")));
    // A table without messages is four zero bytes; it is well formed and has size 0 all the same.
    EXPECT_EQ(i18n::Catalogue(table({})).size(), 0u);
}

// Whatever the bytes (every cut of a good table, every byte of it changed), a lookup reads
// nothing outside them.
TEST(Catalogue, NoBytesMakeALookupReadOutsideThem) {
    const std::vector<unsigned char> good = table(kMessages);
    // A found text must lie within the bytes the catalogue was given, which shows that it points
    // into them: they have to outlive the catalogue and its texts. A failed ASSERT leaves only
    // this lambda, so the remaining tables are still tried.
    auto lookUpAll = [](const std::vector<unsigned char>& bytes) {
        const i18n::Catalogue catalogue(bytes);
        const auto* first = reinterpret_cast<const char*>(bytes.data());
        for (const auto& m : kMessages) {
            const auto text = lookUp(catalogue, m.first);
            // An empty text is passed over, because its pointer need not lie in the table.
            if (text && !text->empty()) {
                ASSERT_GE(text->data(), first);
                ASSERT_LE(text->data() + text->size(), first + bytes.size());
            }
        }
    };
    for (std::size_t size = 0; size < good.size(); ++size) {
        // A copy of just `size` bytes, so that a sanitizer sees any read past them.
        lookUpAll(std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(size)));
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // The smallest values and those around the sign bit, tried in the count, the hashes, the
        // ends and the texts alike. A change within the texts leaves a table that is still
        // accepted, so lookups succeed here too.
        for (const unsigned char value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
            std::vector<unsigned char> bytes = good;
            bytes[at] = value;
            lookUpAll(bytes);
        }
    }
}

// Sets a language for one test and puts Finnish back after it.
struct InLanguage {
    // The language is shared by the whole program, so the destructor puts it back even when a
    // failed ASSERT leaves the test early. A constructor cannot use ASSERT, hence EXPECT.
    explicit InLanguage(std::string_view code) { EXPECT_TRUE(i18n::setLanguage(code)); }
    ~InLanguage() { i18n::setLanguage(i18n::kOriginalLanguage); }
};

TEST(Tr, FinnishIsTheTextItselfAndEnglishComesFromTheCatalogueInCodePage437) {
    const std::string_view finnish = "Joudut vankilaan missä Jöpi raiskaa sinut ja sinä kuolet!"_cp;
    EXPECT_EQ(i18n::currentLanguage(), "fi");
    // Comparing the pointers shows that Finnish gives back the caller's own bytes, with no copy
    // and no lookup result in between.
    EXPECT_EQ(i18n::tr(finnish).data(), finnish.data());
    {
        InLanguage english("en");
        EXPECT_EQ(i18n::currentLanguage(), "en");
        const std::string_view text = i18n::tr(finnish);
        EXPECT_EQ(text, "You end up in jail where Jöpi rapes you and you die!"_cp);
        EXPECT_EQ(i18n::tr(finnish).data(), text.data()) << "converted once and kept";
        const std::string_view unknown = "Ei tällaista tekstiä"_cp;
        EXPECT_EQ(i18n::tr(unknown).data(), unknown.data()) << "a text without an entry";
        EXPECT_EQ(i18n::tr(""), "") << "the catalogue's header is no translation";
    }
    EXPECT_EQ(i18n::tr(finnish).data(), finnish.data());
    // A refused code must leave the language as it was, which the check of currentLanguage below
    // confirms.
    EXPECT_FALSE(i18n::setLanguage(testing_support::kNoLanguage));
    EXPECT_FALSE(i18n::setLanguage(""));
    EXPECT_EQ(i18n::currentLanguage(), "fi");
    EXPECT_TRUE(i18n::isLanguage("en"));
}

// Every translated entry of every compiled catalogue, however complete the catalogue is, is the
// table's translation through `tr` and keeps the layout of its Finnish text (how complete each
// catalogue is, scripts/po check tells).
TEST(CompiledCatalogues, EveryEntryKeepsTheLayoutOfItsFinnishText) {
    // With no catalogues the loop would check nothing and pass.
    ASSERT_FALSE(i18n::compiledCatalogues().empty());
    // The two lists are walked by one index, so they must have the same length and, as checked for
    // each pair, the same order of languages.
    ASSERT_EQ(catalogueMessages().size(), i18n::compiledCatalogues().size());
    for (std::size_t c = 0; c < catalogueMessages().size(); ++c) {
        const CatalogueMessages& compiled = catalogueMessages()[c];
        ASSERT_EQ(compiled.language, i18n::compiledCatalogues()[c].language);
        // A refused table has size 0, so this also catches two originals that share a hash.
        EXPECT_EQ(i18n::Catalogue(i18n::compiledCatalogues()[c].table).size(),
                  compiled.messages.size())
            << compiled.language;
        InLanguage language(compiled.language);
        for (const CatalogueMessage& message : compiled.messages) {
            const std::string where = std::string(compiled.language) + ": " +
                                      std::string(message.original) + " -> " +
                                      std::string(message.translation);
            const std::string fi = console::fromUtf8(message.original);
            // A character that code page 437 lacks does not survive the way there and back, and
            // the game's text could then not match the original.
            EXPECT_EQ(console::toUtf8(fi), message.original) << "not in code page 437: " << where;
            EXPECT_EQ(i18n::tr(fi), console::fromUtf8(message.translation))
                << "the table's translation: " << where;
            // Takes both texts in UTF-8, as they stand in the catalogue, and each problem is
            // reported without stopping the loop.
            for (const std::string& problem :
                 catalogue_checks::layoutProblems(message.original, message.translation))
                ADD_FAILURE() << where << ": the translation " << problem;
        }
    }
}

// The typical mistakes of a translator, each found and named in words; a translation that
// keeps the layout has none.
TEST(CompiledCatalogues, TheLayoutCheckNamesEachMistake) {
    struct Case {
        const char* finnish;
        const char* translation;
        const char* found;  // a part of the one message; none for a good translation
    };
    // Named variables, because the cases keep only the pointers from c_str and the strings must
    // live as long as they do.
    const std::string row79 = std::string(79, 'x');
    const std::string row80 = std::string(80, 'x');
    // Columns count from 1: "5 = Kuopio" and seven blanks put the bracket at 18, six blanks at 17.
    // The long Swedish money line is 80 wide with a five-digit amount; measured with the four
    // characters of {mk} it would be 79 and pass. A translation of 80 columns is accepted where
    // the Finnish text is that wide itself.
    const Case cases[] = {
        {"3 = Poistu", "3 = Avsluta", nullptr},
        {"Sulla on {mk} mk rahaa!", "Du har {mk} mk på fickan!", nullptr},
        {"3 = Poistu", "Avsluta", "does not begin with \"3 = \""},
        {"Kiitos...", "Tack…", "code page 437 lacks, which the game shows as ?: …"},
        {"Kiitos...", "’Tack’ €", "code page 437 lacks, which the game shows as ?: ’ €"},
        {"Kiitos...", "Tack\nså mycket", "has a newline where the Finnish text has none"},
        {"Kiitos...", row79.c_str(), nullptr},
        {"Kiitos...", row80.c_str(), "is 80 columns wide, 79 at most"},
        {row80.c_str(), row80.c_str(), nullptr},
        // The amount is counted at its widest, five digits.
        {"Rahavarannot sinulla ovat: {mk} mk!",
         "Dina penningreserver i gamla finska mark uppgår nu till hela och fina: {mk} mk!",
         "is 80 columns wide, 79 at most"},
        {"Tervetuloa pelaamaan Streetfoxia, ", "Välkommen till Streetfox,",
         "ends with 0 blanks, the Finnish text with 1 blank"},
        {" (tyhjä)", "(tom)", "begins with 0 blanks, the Finnish text with 1 blank"},
        {"5 = Kuopio       (bussilippu -20mk)", "5 = Kuopio      (bussbiljett -20mk)",
         "second columns at 17, the Finnish text at 18"},
        {"Nappi ■", "Knappen ■", "the button ■ in column 9, the Finnish text in column 7"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems =
            catalogue_checks::layoutProblems(c.finnish, c.translation);
        if (!c.found) {
            EXPECT_TRUE(problems.empty())
                << c.translation << ": " << testing::PrintToString(problems);
            continue;
        }
        // Exactly one problem, so a mistake must not set off a second rule as well; ASSERT also
        // guards the use of problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.translation << ": " << testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.found), std::string::npos) << problems[0];
    }
}

}  // namespace
