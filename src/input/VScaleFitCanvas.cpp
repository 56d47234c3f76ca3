/*
 * Copies the local scale only while both nodes exist; later canvas changes need another ReScale
 * call.
 */
#include "input/VScaleFitCanvas.h"

namespace Velto::TwoDee {

void VScaleFitCanvas::ReScale() {
    Platform::Node* canvas = canvasObject.Get();
    Platform::Node* root = rootObject.Get();
    if (canvas && root) root->SetLocalScale(canvas->LocalScale());
}

void VScaleFitCanvas::Created() {
    if (canvasObject) ReScale();
}

}  // namespace Velto::TwoDee
