// The small parsers under the games service: the addresses the connection check
// and the client take, and base64 of saved-game bytes.
#include <gtest/gtest.h>

#include "platform/services/Base64.h"
#include "platform/services/GamesService.h"
#include "platform/services/Network.h"

namespace bm {
namespace {

// Without a port the scheme decides: https gives 443 and http gives 80, while a bare host is
// refused. Path and query are dropped, and the brackets around an IPv6 host are removed. Ports run
// from 1 to 65535, so 0 and 65536 fail.
TEST(ServiceAddress, HostAndPortFromTheAddressesTheSettingsHold) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    const char* port;
    bool loopback;
  };
  for (const Case& c : {Case{"http://127.0.0.1:8750", true, "127.0.0.1", "8750", true},
                        Case{"http://127.0.0.1:8733/ping", true, "127.0.0.1", "8733", true},
                        Case{"https://cloud.example.org", true, "cloud.example.org", "443", false},
                        Case{"http://cloud.example.org/v1?x#y", true, "cloud.example.org", "80", false},
                        Case{"localhost:9", true, "localhost", "9", true},
                        Case{"http://[::1]:8750/", true, "::1", "8750", true},
                        Case{"127.1.2.3:80", true, "127.1.2.3", "80", true},
                        Case{"10.0.0.1:80", true, "10.0.0.1", "80", false},
                        Case{"", false, "", "", false},
                        Case{"http://", false, "", "", false},
                        Case{"127.0.0.1", false, "", "", false},  // no port
                        Case{"127.0.0.1:0", false, "", "", false},
                        Case{"127.0.0.1:65536", false, "", "", false},
                        Case{"127.0.0.1:80a", false, "", "", false},
                        Case{"http://user@host:80", false, "", "", false},
                        Case{"http://[::1:80", false, "", "", false}}) {
    SCOPED_TRACE(c.text);
    ServiceAddress a;
    std::string error;
    ASSERT_EQ(ParseServiceAddress(c.text, a, error), c.ok) << error;
    // A refused address must explain itself, and its host and port are not looked at.
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(a.host, c.host);
    EXPECT_EQ(a.port, c.port);
    EXPECT_EQ(a.IsLoopback(), c.loopback);
  }
}

TEST(ServiceAddress, BytesSurviveBase64AndWhatIsNoBase64IsRefused) {
  // The lengths 0, 1, 2, 3 and 7 leave remainders 0, 1 and 2 when divided by 3, so each form of
  // padding occurs.
  for (const std::vector<std::uint8_t>& bytes :
       {std::vector<std::uint8_t>{}, {0}, {0xff, 0xfe}, {0x7b, 0x00, 0x22}, {0, 0xff, 0x80, 0x7f, 1, 2, 3}}) {
    const std::string text = EncodeBase64(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(DecodeBase64(text), bytes) << text;
  }
  EXPECT_EQ(EncodeBase64(std::vector<std::uint8_t>{'M', 'a', 'n'}), "TWFu");
  // One byte fills two characters: 0x4D splits into 010011 (T) and 01 padded to 010000 (Q), and
  // two "=" complete the group of four.
  EXPECT_EQ(EncodeBase64(std::vector<std::uint8_t>{'M'}), "TQ==");
  // In order: a short group, data after padding, a single character that cannot hold a byte, data
  // after a padded group, characters outside the alphabet, and a line break.
  for (const char* bad : {"TWF", "TW=u", "T===", "TQ==TWFu", "%%%%", "TWF\n"}) EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

TEST(ServiceAddress, SavedGameNamesAreSafeAsFileNamesAndInAddresses) {
  for (const char* good : {"GameData", "a", "save-2.v1", "x_y"}) EXPECT_TRUE(IsSavedGameName(good)) << good;
  // Refusing "%" also keeps out an escaped slash such as "a%2f".
  for (const char* bad : {"", ".hidden", "../GameData", "a/b", "a b", "a%2f", "GameData?x"})
    EXPECT_FALSE(IsSavedGameName(bad)) << bad;
  // Length is limited too: 65 otherwise allowed characters are too many.
  EXPECT_FALSE(IsSavedGameName(std::string(65, 'a')));
}

}  // namespace
}  // namespace bm
