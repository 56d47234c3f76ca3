#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "core/VObservable.h"

namespace Tiko {

/// Reads along a sentence: colours one word at a time for its own duration, then shows the plain
/// sentence again. The owner binds `CurrentText` to a rich text and calls `Update` every frame.
class TikoTextHighlighter {
  public:
    struct Options {
        std::string HighlightColor = "green";
    };

    struct Word {
        int Idx = 0;
        std::string Txt;
        float Duration = 0.0f;
    };

    TikoTextHighlighter();
    explicit TikoTextHighlighter(Options options);
    explicit TikoTextHighlighter(const std::string& highlightCol);
    TikoTextHighlighter(const TikoTextHighlighter&) = delete;
    TikoTextHighlighter& operator=(const TikoTextHighlighter&) = delete;

    /// One duration per space-separated piece; pieces without a duration are not highlighted.
    TikoTextHighlighter& Set(const std::string& text, const std::vector<float>& highlightDurations);
    void Animate();
    void Clear();
    void Update(float dt);

    Velto::VObservable<std::string> CurrentText{std::string()};

  private:
    Options _options;
    std::string _initialText;
    std::vector<std::string> _text;
    std::deque<Word> _words;
    Velto::Chrono::ObservableTimer _timer{0.0f};
    bool _isTimerHeld = false;
    Velto::ScopedSubscription _timerDone;
};

}  // namespace Tiko
