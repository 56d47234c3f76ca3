/*
 * Checks that a fitter copies the scale of its canvas to its root object once, when it goes live,
 * and leaves the root alone when it has no canvas. The fixture makes both nodes, and AddFitter
 * wires a fitter to them before adding it to the world.
 */
#include "input/VScaleFitCanvas.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/App.h"
#include "platform/scene/Node.h"

namespace {

using Platform::Node;
using Platform::Vec3;
using Velto::TwoDee::VScaleFitCanvas;

class VScaleFitCanvasTest : public ::testing::Test {
  protected:
    VScaleFitCanvasTest()
        : canvas(app.GetWorld().CreateRoot("canvas")), root(app.GetWorld().CreateRoot("root")) {
        canvas.SetLocalScale({0.02f, 0.03f, 1});
    }

    // The fitter goes live after its configuration is written, as a scene builder does it.
    void AddFitter(bool withCanvas) {
        auto node = std::make_unique<Node>("fitter");
        auto& fit = node->AddComponent<VScaleFitCanvas>();
        if (withCanvas) fit.canvasObject = canvas.Ref();
        fit.rootObject = root.Ref();
        app.GetWorld().AddRoot(std::move(node));
    }

    Platform::App app;
    // These references point into the world of app, so app has to be declared before them.
    Node& canvas;
    Node& root;
};

}  // namespace

TEST_F(VScaleFitCanvasTest, TheRootTakesTheCanvasScaleOnceAtCreation) {
    AddFitter(true);
    EXPECT_EQ(root.LocalScale(), (Vec3{0.02f, 0.03f, 1}));
    canvas.SetLocalScale({0.5f, 0.5f, 1});
    app.Step(0.1f);
    EXPECT_EQ(root.LocalScale(), (Vec3{0.02f, 0.03f, 1})) << "nothing is done per frame";
}

TEST_F(VScaleFitCanvasTest, WithoutACanvasTheRootKeepsItsScale) {
    // A scale unlike both the default and the canvas's shows that nothing was written.
    root.SetLocalScale({2, 2, 1});
    AddFitter(false);
    app.Step(0.1f);
    EXPECT_EQ(root.LocalScale(), (Vec3{2, 2, 1}));
}
