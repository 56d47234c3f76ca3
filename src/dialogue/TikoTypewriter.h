#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "core/VObservable.h"

namespace Tiko {

/// Reveals lines letter by letter at a fixed pace, "<br>" between lines. The owner binds `CurText`
/// to a text display and calls `Update` every frame.
///
/// A step reveals one whole character (a full UTF-8 sequence) together with any rich-text tags
/// touching it, so the display never sees half a letter or half a tag.
class TikoTypewriter {
  public:
    struct Options {
        float TypeDuration = 0.05f;
    };

    TikoTypewriter();
    explicit TikoTypewriter(Options options);
    TikoTypewriter(const TikoTypewriter&) = delete;
    TikoTypewriter& operator=(const TikoTypewriter&) = delete;

    TikoTypewriter& Reset();
    TikoTypewriter& AddTexts(const std::vector<std::string>& texts);
    TikoTypewriter& Start();
    /// False when there is no line left.
    bool NextLine(bool isNew);
    void Type();
    /// False when the current line is exhausted.
    bool NextLetter();
    /// Shows every line at once and reports done.
    TikoTypewriter& SetDone();
    void Update(float dt);
    void UpdateCurText(const std::string& delta);

    /// A letter timer is held. A line set that finished by itself drops it, so one tap after the
    /// end already counts as "not writing".
    bool IsWriting() const { return _isTimerHeld; }

    Velto::Event<> OnDone;
    Velto::VObservable<std::string> CurText{std::string()};

  private:
    void OnLetterTimer();
    void Publish();

    Options _options;
    std::vector<std::string> _texts;
    int _curTextIdx = -1;
    std::string _curSentence;
    // Steps revealed in the current line, minus one.
    int _curLetterIdx = -1;
    // Next unrevealed byte of `_curSentence`.
    std::size_t _curByte = 0;
    // The revealed text is built here so a new letter does not rebuild the string.
    std::string _shown;
    // One timer reused for every letter: a letter costs no allocation of timer state.
    Velto::Chrono::ObservableTimer _timer;
    bool _isTimerHeld = false;
    Velto::ScopedSubscription _timerDone;
};

}  // namespace Tiko
