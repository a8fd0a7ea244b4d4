// Every message of every compiled catalogue, Finnish original and translation, as the build
// read them from the .mo files (cmake/embed_catalogues.cmake), for the tests of the tables.
#pragma once

#include <span>
#include <string_view>

struct CatalogueMessage {
    std::string_view original;     // UTF-8
    std::string_view translation;  // UTF-8
};

struct CatalogueMessages {
    std::string_view language;
    std::span<const CatalogueMessage> messages;
};

// In the order of i18n::compiledCatalogues(); the header entry left out.
std::span<const CatalogueMessages> catalogueMessages();
