#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/UrlOpener.h"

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
        {"", false},
    };
    std::size_t expected = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::Open(c.url), c.opens) << c.url;
        expected += c.opens ? 1 : 0;
        EXPECT_EQ(UrlOpener::Opened().size(), expected) << c.url;
    }
    Platform::Log::SetEcho(true);
}
