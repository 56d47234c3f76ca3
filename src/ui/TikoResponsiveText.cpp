/*
 * Writes the values published by a TikoResponsiveNumber into a text component. Until Init has
 * built that number, the setters and Update do nothing.
 */
#include "ui/TikoResponsiveText.h"

#include <charconv>

#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko {

void TikoResponsiveText::Init(int value) {
    _text = GetComponent<Platform::Text>();
    Show(value);
    // Unsubscribes before emplace destroys the old number that the subscription belongs to.
    // Duration and delay are read here only, so later changes wait for the next Init.
    _valueSub.Reset();
    _controller.emplace(value, duration, delay);
    _valueSub = _controller->CurrentValue.Subscribe([this](int v) { Show(v); });
    _controller->Set(value);
}

void TikoResponsiveText::Set(int newValue) {
    if (_controller) _controller->Set(newValue);
}

void TikoResponsiveText::Add(int deltaValue) {
    if (_controller) _controller->Add(deltaValue);
}

void TikoResponsiveText::ForceSet(int newValue) {
    if (_controller) _controller->CurrentValue.Next(newValue);
}

void TikoResponsiveText::Update(float dt) {
    if (_controller) _controller->Update(dt);
}

void TikoResponsiveText::Show(int value) {
    if (!_text) return;
    // Written without a temporary string: a count rewrites the text every frame.
    char digits[16];
    // The longest int, -2147483648, takes 11 characters, so 16 are enough.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    _text->text.assign(digits, end);
}

}  // namespace Tiko
