#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/VObservable.h"
#include "dialogue/TikoDialogueConfig.h"
#include "dialogue/TikoTypewriter.h"

namespace Tiko {

/// Walks a conversation chunk by chunk over a typewriter; every event carries the chunk index.
class TikoDialogueController {
  public:
    struct Options {
        float TypeDuration = 0.05f;
    };

    TikoDialogueController();
    explicit TikoDialogueController(Options options);
    TikoDialogueController(const TikoDialogueController&) = delete;
    TikoDialogueController& operator=(const TikoDialogueController&) = delete;

    TikoDialogueController& SetModel(std::vector<TikoDialogueChunkModel> texts);
    void Start();
    /// False on the last chunk (and before `Start`, when there is nothing to type with).
    bool Next();
    void Skip();
    /// One tap: finish the chunk being typed, else advance; false once the conversation is over.
    bool SkipOrNext();
    void Update(float dt);

    bool IsLastChunk() const { return CurTextIdx >= static_cast<int>(_curTexts.size()) - 1; }
    bool IsWriting() const { return _writer && _writer->IsWriting(); }

    Velto::Event<int> OnSkip;
    Velto::Event<int> OnNext;
    Velto::Event<int> OnWriterDone;
    Velto::Event<int> OnComplete;
    Velto::VObservable<std::string> CurText{std::string()};
    int CurTextIdx = -1;

  private:
    std::vector<TikoDialogueChunkModel> _curTexts;
    Options _options;
    std::unique_ptr<TikoTypewriter> _writer;
    // Filled once per chunk and handed to the writer, so a chunk change reuses its storage.
    std::vector<std::string> _lines;
    Velto::ScopedSubscription _writerText;
    Velto::ScopedSubscription _writerDone;
};

}  // namespace Tiko
