#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/net/UrlOpener.h"

using Platform::UrlOpener;

TEST(UrlOpener, OpensOnlyPlainHttpAndHttpsAddresses) {
    Platform::Log::SetEcho(false);
    UrlOpener::Set(nullptr);
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/app?id=1", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https://exa mple.org", false},
        {"; rm -rf ~", false},
        // Hosts are judged after the URL parser decodes them: no escaped byte reaches the system.
        {"https://exaNSt6local%e5x", false},
        {"https://exa%00mple.org/", false},
        {"https://exa%20mple.org/", false},
        {"https://example%2eorg/", true},
        {"https://xn--bcher-kva.example/", true},
        {"https://[2001:db8::1]/page", true},
        {"https://127.0.0.1:8080/", true},
        {"", false},
    };
    std::size_t expected = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::Open(c.url), c.opens) << c.url;
        expected += c.opens ? 1 : 0;
        EXPECT_EQ(UrlOpener::Opened().size(), expected) << c.url;
    }
    for (const std::string& opened : UrlOpener::Opened())
        for (char ch : opened) EXPECT_TRUE(ch > 0x20 && ch < 0x7F) << opened;
    Platform::Log::SetEcho(true);
}
