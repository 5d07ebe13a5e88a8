#pragma once
// Plays an animated text on the ITextDisplay of its object (a canvas TextLabel). ShowText takes text
// with animation tags: letters inside <bounce>...</bounce> bob up and down for as long as the text
// shows, each a little behind the one before; letters inside <incr>...</incr> appear one after another,
// a fixed number per second, while the letters outside show at once. The display gets the text without
// those tags (other markup stays), and the renderer asks here, letter by letter, where to draw and
// whether to draw.
// Letters are counted as RichText counts them. Time is game time since ShowText.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace bt {

class TextAnimationPlayer : public Component {
public:
    float bounceAmplitude = 6.0f;       // canvas units above and below the line
    float bounceFrequency = 1.5f;       // bobs per second
    float bouncePhasePerLetter = 0.6f;  // radians each letter lags behind the one before
    float lettersPerSecond = 12.0f;     // of <incr> text

    void ShowText(std::string_view tagged);
    const std::string& TaggedText() const { return tagged; }

    int LetterCount() const { return static_cast<int>(letters.size()); }
    // Offset from where the letter would be drawn without animation; zero out of range.
    Vector2 LetterOffset(int index) const;
    // False for an <incr> letter whose turn has not come yet, and out of range.
    bool LetterVisible(int index) const;

protected:
    void OnFrame() override;

private:
    struct Letter {
        bool bounces = false;
        int appearOrder = -1;  // place among the <incr> letters; -1: shown from the start
    };

    int VisibleIncrLetters() const;

    std::string tagged;
    std::vector<Letter> letters;
    int incrLetters = 0;
    float elapsed = 0.0f;
};

}  // namespace bt
