/*
 * Splits a tagged text once into the string to display and one record for each letter left, then
 * answers offset and visibility queries from those records and a running time. ShowText resets the
 * records and the time together, so a new text starts its bounce and reveal afresh. OnFrame only
 * adds up time; the queries compute their results on demand and store nothing. The letter indices
 * must stay in step with those of the layout, which passes its own index to the queries.
 */
#include "platform/text/TextAnimationPlayer.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/text/ITextDisplay.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

namespace bt {
namespace {

enum class AnimationTag { None, BounceOpen, BounceClose, IncrOpen, IncrClose };

// Matches only at `at`, exactly and case-sensitively. `length` is written only on a match, so read
// it only for a tag other than None.
AnimationTag ReadAnimationTag(std::string_view text, std::size_t at, std::size_t& length) {
    static constexpr std::pair<std::string_view, AnimationTag> kTags[] = {
        {"<bounce>", AnimationTag::BounceOpen},
        {"</bounce>", AnimationTag::BounceClose},
        {"<incr>", AnimationTag::IncrOpen},
        {"</incr>", AnimationTag::IncrClose},
    };
    const std::string_view rest = text.substr(at);
    for (const auto& [spelling, tag] : kTags)
        if (rest.starts_with(spelling)) {
            length = spelling.size();
            return tag;
        }
    return AnimationTag::None;
}

}  // namespace

void TextAnimationPlayer::ShowText(std::string_view text) {
    tagged = std::string(text);
    letters.clear();
    incrLetters = 0;
    elapsed = 0.0f;

    std::string shown;
    shown.reserve(text.size());
    // Depths rather than flags: nested tags of one kind last until the outermost one closes, and
    // the two kinds may overlap in any order.
    int bounceDepth = 0;
    int incrDepth = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 0;
        const AnimationTag tag = ReadAnimationTag(text, pos, length);
        // A closing tag with nothing open is not a tag, so it shows as text like any unknown one.
        bool consumed = true;
        switch (tag) {
            case AnimationTag::BounceOpen:
                ++bounceDepth;
                break;
            case AnimationTag::IncrOpen:
                ++incrDepth;
                break;
            case AnimationTag::BounceClose:
                consumed = bounceDepth > 0;
                if (consumed) --bounceDepth;
                break;
            case AnimationTag::IncrClose:
                consumed = incrDepth > 0;
                if (consumed) --incrDepth;
                break;
            case AnimationTag::None:
                consumed = false;
                break;
        }
        if (consumed) {
            pos += length;
            continue;
        }
        // Other markup is copied whole and gets no letter record; a record for it would shift the
        // index of each letter after it.
        if (const MarkupTag markup = ReadMarkupTag(text, pos); markup.kind != MarkupKind::None) {
            shown.append(text.substr(pos, markup.length));
            pos += markup.length;
            continue;
        }
        const std::size_t start = pos;
        NextCodePoint(text, pos);
        shown.append(text.substr(start, pos - start));
        // Reveal order runs on across separate incr spans: with a and b in one span, c outside and
        // d in a second, the orders are 0, 1, -1 and 2.
        letters.push_back({bounceDepth > 0, incrDepth > 0 ? incrLetters++ : -1});
    }

    if (ITextDisplay* display = GetGameObject().GetComponent<ITextDisplay>())
        display->SetText(std::move(shown));
    else
        Log::Error("TextAnimationPlayer on " + GetGameObject().Path() +
                   ": no text display (a TextLabel) to show \"" + tagged + "\"");
}

int TextAnimationPlayer::VisibleIncrLetters() const {
    // A rate of zero or less turns the gradual reveal off, which also keeps a negative count from
    // arising below.
    if (lettersPerSecond <= 0.0f) return incrLetters;
    const float due = std::floor(elapsed * lettersPerSecond);
    // Compared as floats first, because casting a value beyond the range of int is undefined. At
    // 12 letters per second, 0.25 s gives 3 letters.
    return due >= static_cast<float>(incrLetters) ? incrLetters : static_cast<int>(due);
}

Vector2 TextAnimationPlayer::LetterOffset(int index) const {
    if (index < 0 || index >= LetterCount() || !letters[static_cast<size_t>(index)].bounces) return Vector2::Zero();
    const float phase = 2.0f * Math::Pi * bounceFrequency * elapsed - bouncePhasePerLetter * static_cast<float>(index);
    return {0.0f, bounceAmplitude * std::sin(phase)};
}

bool TextAnimationPlayer::LetterVisible(int index) const {
    if (index < 0 || index >= LetterCount()) return false;
    // An order of -1 is below even a count of 0, so letters outside incr show at once, while order
    // 0 waits until the count reaches 1.
    return letters[static_cast<size_t>(index)].appearOrder < VisibleIncrLetters();
}

void TextAnimationPlayer::OnFrame() { elapsed += GetGameObject().GetWorld().GetClock().DeltaTime(); }

}  // namespace bt
