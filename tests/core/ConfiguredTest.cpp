/*
 * Checks how VELTO_REQUIRE treats a component whose reference was left unset. Blinker is stepped
 * through real app frames, and the tests then read the error log and its count of blinks. The log
 * is shared by the whole process, so the fixture empties it before and after a test.
 */
#include "core/Configured.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace {

// A component as the scene builders configure them: a reference it cannot work without.
class Blinker : public Platform::Component {
  public:
    Platform::Node* lamp = nullptr;
    int blinks = 0;

  protected:
    void Update(float) override {
        // With lamp null the macro logs the component, field and node, then leaves Update, so the
        // lines below can use the pointer. The update still runs every frame, but the message is
        // logged once per component.
        VELTO_REQUIRE(lamp);
        lamp->SetActive(!lamp->ActiveSelf());
        ++blinks;
    }
};

class ConfiguredTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The errors are provoked on purpose, so echoing is off during a test and restored
        // afterwards.
        Platform::Log::SetEcho(false);
        Platform::Log::ClearErrors();
    }
    void TearDown() override {
        Platform::Log::ClearErrors();
        Platform::Log::SetEcho(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(1.0f / 60.0f);
    }
    Platform::App app;
};

TEST_F(ConfiguredTest, AMissingReferenceIsSaidOnceNamingTheComponentTheFieldAndTheNode) {
    Blinker& blinker = app.GetWorld().CreateRoot("Sign").AddComponent<Blinker>();
    Frames(30);
    EXPECT_EQ(Platform::Log::Errors(), (std::vector<std::string>{"Blinker.lamp is not set (node Sign)"}));
    EXPECT_EQ(blinker.blinks, 0) << "it goes on without, as before";
}

TEST_F(ConfiguredTest, EachComponentSaysItOnceForItself) {
    app.GetWorld().CreateRoot("Left").AddComponent<Blinker>();
    app.GetWorld().CreateRoot("Right").AddComponent<Blinker>();
    Frames(10);
    EXPECT_EQ(Platform::Log::Errors(), (std::vector<std::string>{"Blinker.lamp is not set (node Left)",
                                                                 "Blinker.lamp is not set (node Right)"}));
}

TEST_F(ConfiguredTest, AConfiguredReferenceIsUsedAndNothingIsSaid) {
    Platform::Node& sign = app.GetWorld().CreateRoot("Sign");
    Blinker& blinker = sign.AddComponent<Blinker>();
    blinker.lamp = &sign.CreateChild("Lamp");
    Frames(4);
    EXPECT_EQ(blinker.blinks, 4);
    EXPECT_TRUE(Platform::Log::Errors().empty());
}

}  // namespace
