/*
 * Reveals queued lines step by step on one timer that is restarted after each step. NextLine loads
 * a line, NextLetter appends its next piece to the shown text, and OnLetterTimer chooses between
 * the two until no line is left. SetDone cuts this short by showing everything. Both endings
 * release the timer before raising OnDone, so listeners find IsWriting false.
 */
#include "dialogue/TikoTypewriter.h"

namespace Tiko {

namespace {

constexpr const char* kLineBreak = "<br>";

// Length of the UTF-8 sequence starting with lead; a stray continuation byte counts alone so a
// broken text still advances.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Length of a complete "<...>" tag at pos, or 0 when none starts there.
std::size_t TagLength(const std::string& s, std::size_t pos) {
    if (pos >= s.size() || s[pos] != '<') return 0;
    for (std::size_t i = pos + 1; i < s.size(); ++i) {
        // A second '<' means the first was plain text: in "a < b <i>" the first one is revealed
        // like a letter.
        if (s[i] == '<') return 0;
        if (s[i] == '>') return i - pos + 1;
    }
    return 0;
}

std::size_t ClosingTagLength(const std::string& s, std::size_t pos) {
    return pos + 1 < s.size() && s[pos + 1] == '/' ? TagLength(s, pos) : 0;
}

}  // namespace

TikoTypewriter::TikoTypewriter() : TikoTypewriter(Options{}) {}

TikoTypewriter::TikoTypewriter(Options options) : _options(options), _timer(options.TypeDuration) {
    _timerDone = _timer.OnDone += [this] { OnLetterTimer(); };
    Reset();
}

TikoTypewriter& TikoTypewriter::Reset() {
    _texts.clear();
    _shown.clear();
    // Published while empty, so the display clears at once instead of at the first new letter.
    Publish();
    _curTextIdx = -1;
    _curLetterIdx = -1;
    _curByte = 0;
    _curSentence.clear();
    return *this;
}

TikoTypewriter& TikoTypewriter::AddTexts(const std::vector<std::string>& texts) {
    _texts.insert(_texts.end(), texts.begin(), texts.end());
    return *this;
}

TikoTypewriter& TikoTypewriter::Start() {
    NextLine(true);
    Type();
    return *this;
}

bool TikoTypewriter::NextLine(bool isNew) {
    ++_curTextIdx;
    if (_curTextIdx >= static_cast<int>(_texts.size())) return false;
    _curSentence = _texts[static_cast<std::size_t>(_curTextIdx)];
    _curLetterIdx = -1;
    _curByte = 0;
    // The break is a step of its own: the first letter of the new line follows one interval later.
    if (!isNew) UpdateCurText(kLineBreak);
    return true;
}

void TikoTypewriter::Type() {
    _timer.Reset(_options.TypeDuration);
    _isTimerHeld = true;
}

// Takes leading tags, one character and the tags that belong to it as one step. "<b>Hi</b>!"
// appears as "<b>H", then "i</b>", then "!".
bool TikoTypewriter::NextLetter() {
    const std::size_t size = _curSentence.size();
    if (_curByte >= size) return false;
    ++_curLetterIdx;
    const std::size_t begin = _curByte;
    std::size_t pos = begin;
    while (std::size_t tag = TagLength(_curSentence, pos)) pos += tag;
    if (pos < size) {
        pos += SequenceLength(static_cast<unsigned char>(_curSentence[pos]));
        // A sequence cut off at the end of the line claims more bytes than remain.
        if (pos > size) pos = size;
        // Closing tags go with the letter they close, and so do tags that end the line: a step
        // should always show something new.
        std::size_t runEnd = pos;
        while (std::size_t tag = TagLength(_curSentence, runEnd)) runEnd += tag;
        // Only tags are left, so opening ones are taken too; otherwise they would cost a step that
        // shows nothing.
        if (runEnd == size) {
            pos = size;
        } else {
            while (std::size_t tag = ClosingTagLength(_curSentence, pos)) pos += tag;
        }
    }
    _curByte = pos;
    _shown.append(_curSentence, begin, pos - begin);
    Publish();
    return true;
}

TikoTypewriter& TikoTypewriter::SetDone() {
    _isTimerHeld = false;
    // Rebuilt from all lines, so the result is the same however far typing had come.
    _shown.clear();
    for (std::size_t i = 0; i < _texts.size(); ++i) {
        if (i > 0) _shown.append(kLineBreak);
        _shown.append(_texts[i]);
    }
    Publish();
    OnDone();
    return *this;
}

void TikoTypewriter::Update(float dt) {
    if (_isTimerHeld) _timer.UpdateTimer(dt);
}

void TikoTypewriter::UpdateCurText(const std::string& delta) {
    _shown.append(delta);
    Publish();
}

// The end of a line is noticed one interval after its last letter: a single line "Hi" takes three
// ticks, two for letters and one to finish.
void TikoTypewriter::OnLetterTimer() {
    if (NextLetter()) {
        Type();
        return;
    }
    if (NextLine(false)) {
        Type();
        return;
    }
    _isTimerHeld = false;
    OnDone();
}

void TikoTypewriter::Publish() {
    CurText.Next(_shown);
}

}  // namespace Tiko
