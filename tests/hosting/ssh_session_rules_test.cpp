// What ssh-session decides from the client's side alone: the block of addresses a connection
// stands for (one IPv4 address, one IPv6 /64), and the language of a refused player's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ssh_session/rules.h"

namespace {

// Only the first field, the client's address, decides the block. From 2001:db8:1:2:3:4:5:6 the
// first four groups stay and the other 64 bits become zero, giving "2001:db8:1:2::"; ::1 has
// nothing but zeros in those groups, so it gives "::". An empty string, an octet above 255 and a
// host name give no block.
TEST(SshSessionRules, AConnectionStandsForItsAddressOrItsIpv6Block) {
    const struct {
        const char* connection;  // sshd's SSH_CONNECTION
        const char* block;       // nullptr: none
    } cases[] = {
        {"192.0.2.7 51234 192.0.2.1 22", "192.0.2.7"},
        {"2001:db8:1:2:3:4:5:6 5000 2001:db8::1 22", "2001:db8:1:2::"},
        {"2001:db8:1:2:ffff:ffff:ffff:ffff 5001 2001:db8::1 22", "2001:db8:1:2::"},
        {"2001:db8:1:3::1 5002 2001:db8::1 22", "2001:db8:1:3::"},
        {"::1 5003 ::1 22", "::"},
        {"", nullptr},
        {"256.0.0.1 1 192.0.2.1 22", nullptr},
        {"example.org 1 192.0.2.1 22", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connection);
        char block[64] = {};
        const bool found = ssh_session::sourceBlock(c.connection, block, sizeof block);
        EXPECT_EQ(found, c.block != nullptr);
        if (c.block) {
            EXPECT_STREQ(block, c.block);
        }
    }
}

// STREETFOX_LANGUAGE wins over LC_ALL, LC_MESSAGES and LANG, in that order, and Finnish is the
// answer when nothing decides. A value the game does not speak, such as "sv", falls through to the
// next variable. "eng_XX" stays Finnish, so beginning with "en" is not enough.
TEST(SshSessionRules, TheRefusedPlayersLanguage) {
    using ssh_session::Language;
    const struct {
        std::vector<const char*> environment;
        Language language;
    } cases[] = {
        {{}, Language::Finnish},
        {{"LANG=en_GB.UTF-8"}, Language::English},
        {{"LANG=en"}, Language::English},
        {{"LANG=eng_XX"}, Language::Finnish},
        {{"LANG=C.UTF-8"}, Language::Finnish},
        {{"LANG=en_GB.UTF-8", "LC_MESSAGES=fi_FI.UTF-8"}, Language::Finnish},
        {{"LC_MESSAGES=fi_FI.UTF-8", "LC_ALL=en_US.UTF-8"}, Language::English},
        {{"LC_ALL=fi_FI", "STREETFOX_LANGUAGE=en"}, Language::English},
        {{"LANG=en_GB.UTF-8", "STREETFOX_LANGUAGE=fi"}, Language::Finnish},
        {{"LANG=en_GB.UTF-8", "STREETFOX_LANGUAGE=sv"}, Language::English},
    };
    for (const auto& c : cases) {
        std::vector<const char*> environment = c.environment;
        std::string trace;
        for (const char* e : environment) trace += std::string(e) + " ";
        SCOPED_TRACE(trace);
        // The null ends the list, as in environ. It goes in after the trace is built, because
        // making a std::string from a null pointer is undefined.
        environment.push_back(nullptr);
        EXPECT_EQ(ssh_session::playerLanguage(environment.data()), c.language);
    }
}

}  // namespace
