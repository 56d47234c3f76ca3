/*
 * Plays chunks one after another through a single writer. Start builds the writer, forwards its
 * text and calls Next, which reloads it with the following chunk; Update drives the letters.
 */
#include "dialogue/TikoDialogueController.h"

#include <utility>

namespace Tiko {

TikoDialogueController::TikoDialogueController() : TikoDialogueController(Options{}) {}

TikoDialogueController::TikoDialogueController(Options options) : _options(options) {}

TikoDialogueController& TikoDialogueController::SetModel(std::vector<TikoDialogueChunkModel> texts) {
    _curTexts = std::move(texts);
    return *this;
}

void TikoDialogueController::Start() {
    // Both listen to the old writer, so they let go before it is replaced.
    _writerText.Reset();
    _writerDone.Reset();
    _writer =
        std::make_unique<TikoTypewriter>(TikoTypewriter::Options{.TypeDuration = _options.TypeDuration});
    _writerText = _writer->CurText.Subscribe([this](const std::string& t) { CurText.Next(t); });
    _writerDone = _writer->OnDone += [this] {
        OnWriterDone(CurTextIdx);
        if (IsLastChunk()) OnComplete(CurTextIdx);
    };
    Next();
}

bool TikoDialogueController::Next() {
    // With two chunks the index goes -1, 0, 1 and stops, since 1 >= 2 - 1. An empty list stops at
    // once.
    if (IsLastChunk() || !_writer) return false;
    ++CurTextIdx;
    _lines.clear();
    for (const auto& line : _curTexts[static_cast<std::size_t>(CurTextIdx)].texts)
        _lines.push_back(line.text);
    _writer->Reset().AddTexts(_lines);
    _writer->NextLine(true);
    _writer->Type();
    OnNext(CurTextIdx);
    return true;
}

void TikoDialogueController::Skip() {
    if (!_writer) return;
    // Raises the writer's OnDone, so OnWriterDone, and OnComplete on the last chunk, come before
    // OnSkip.
    _writer->SetDone();
    OnSkip(CurTextIdx);
}

bool TikoDialogueController::SkipOrNext() {
    if (!IsWriting()) return Next();
    Skip();
    return true;
}

void TikoDialogueController::Update(float dt) {
    if (_writer) _writer->Update(dt);
}

}  // namespace Tiko
