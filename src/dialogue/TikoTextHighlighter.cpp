/*
 * Steps a highlight through a sentence. Set splits the text and queues the words that have a
 * duration; Animate takes one from the queue, publishes the whole sentence with that word coloured
 * and starts the timer, whose end calls Animate again. An empty queue brings back the plain text,
 * so no durations at all means the sentence simply appears.
 */
#include "dialogue/TikoTextHighlighter.h"

#include <algorithm>
#include <utility>

#include "core/Assert.h"

namespace Tiko {

TikoTextHighlighter::TikoTextHighlighter() : TikoTextHighlighter(Options{}) {}

TikoTextHighlighter::TikoTextHighlighter(Options options) : _options(std::move(options)) {
    _timerDone = _timer.OnDone += [this] {
        // Dropped first, because Animate holds the timer again when another word follows.
        _isTimerHeld = false;
        Animate();
    };
}

TikoTextHighlighter::TikoTextHighlighter(const std::string& highlightCol)
    : TikoTextHighlighter(Options{.HighlightColor = highlightCol}) {}

TikoTextHighlighter& TikoTextHighlighter::Set(const std::string& text,
                                              const std::vector<float>& highlightDurations) {
    _words.clear();
    _initialText = text;
    _text.clear();
    std::size_t start = 0;
    for (;;) {
        // Two spaces in a row produce an empty piece, which uses up a duration like a word does.
        const std::size_t space = text.find(' ', start);
        if (space == std::string::npos) {
            _text.push_back(text.substr(start));
            break;
        }
        _text.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    Velto::Assert::If(highlightDurations.size() < _text.size(),
                      "highlight duration len must be greater than word in text " + text);
    // Reading past the given durations would be undefined; the rest of the sentence simply stays
    // plain.
    const std::size_t count = std::min(highlightDurations.size(), _text.size());
    for (std::size_t i = 0; i < count; ++i)
        _words.push_back(
            Word{.Idx = static_cast<int>(i), .Txt = _text[i], .Duration = highlightDurations[i]});
    Animate();
    return *this;
}

void TikoTextHighlighter::Animate() {
    if (_words.empty()) {
        Clear();
        return;
    }
    const Word w = std::move(_words.front());
    _words.pop_front();
    std::string line;
    for (std::size_t i = 0; i < _text.size(); ++i) {
        if (static_cast<int>(i) == w.Idx)
            line.append(" <color=")
                .append(_options.HighlightColor)
                .append(">")
                .append(_text[i])
                .append("</color>");
        else
            line.append(" ").append(_text[i]);
    }
    const std::size_t first = line.find_first_not_of(' ');
    const std::size_t last = line.find_last_not_of(' ');
    line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    CurrentText.Next(std::move(line));
    _timer.Reset(w.Duration);
    _isTimerHeld = true;
}

// Words still queued stay there, so calling Animate afterwards continues with the next one.
void TikoTextHighlighter::Clear() {
    _isTimerHeld = false;
    CurrentText.Next(_initialText);
}

void TikoTextHighlighter::Update(float dt) {
    if (_isTimerHeld) _timer.UpdateTimer(dt);
}

}  // namespace Tiko
