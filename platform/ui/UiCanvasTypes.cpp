/*
 * Fills the global type registry with the canvas components and the text animation player, pairing
 * the field names used in data with the members that receive them. The names of the text
 * alignments are registered first. Types that share fields name a base, so those fields are listed
 * once, on Graphic or Selectable. The strings here are the data format: renaming one breaks the
 * files that use it, while renaming a member does not.
 */
#include "platform/ui/UiCanvasTypes.h"

#include <string>

#include "platform/assets/EnumInfo.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/text/TextAnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

void RegisterUiCanvasTypes() {
    using namespace bt;
    using A = TextAlignment;
    // Each name is tied to its enumerator, so reordering the enum leaves data written with these
    // names valid.
    EnumInfo<TextAlignment>::Register(
        "TextAlignment", {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter}, {"UpperRight", A::UpperRight},
                          {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter},
                          {"MiddleRight", A::MiddleRight}, {"LowerLeft", A::LowerLeft},
                          {"LowerCenter", A::LowerCenter}, {"LowerRight", A::LowerRight}});

    TypeRegistry& types = TypeRegistry::Global();
    // The data name "anchoredPosition" goes to placedAt, not to the Transform: the position can be
    // worked out only against the parent's rectangle, so OnCreated does that later.
    types.Add<RectLayout>()
        .Field("anchorMin", &RectLayout::anchorMin)
        .Field("anchorMax", &RectLayout::anchorMax)
        .Field("pivot", &RectLayout::pivot)
        .Field("sizeDelta", &RectLayout::sizeDelta)
        .Field("anchoredPosition", &RectLayout::placedAt);
    types.Add<Canvas>()
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
    types.Add<CanvasScaler>()
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("match", &CanvasScaler::match);
    types.Add<CanvasGroup>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // This type and RectMask are listed without fields: data can name them but has nothing to set
    // on them here.
    types.Add<EventSystem>();
    types.Add<RectMask>();

    types.Add<Graphic>().Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    // The lambda gives Image a check of its own, which reports a bad picture under the field
    // "sprite".
    types.Add<Image>().Base<Graphic>().Field("sprite", &Image::sprite).Check([](const Image& image, auto& problems) {
        // Its picture loads as the image comes to life, which a check of the data never lets happen.
        std::string problem;
        // An empty sprite name is accepted as no picture; otherwise Check fills `problem` with the
        // reason, which completes the message.
        if (!image.sprite.empty() && !Picture::Check(image.sprite, problem))
            problems.push_back({"sprite", "picture \"" + image.sprite + "\" " + problem});
    });
    types.Add<TextLabel>()
        .Base<Graphic>()
        .Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("alignment", &TextLabel::alignment);

    types.Add<Selectable>().Field("interactable", &Selectable::interactable);
    // Button adds no field of its own to the "interactable" it shares with InputField through
    // Selectable.
    types.Add<Button>().Base<Selectable>();
    types.Add<InputField>()
        .Base<Selectable>()
        .Field("text", &InputField::text)
        .Field("textLabel", &InputField::textLabel)
        .Field("placeholder", &InputField::placeholder);

    types.Add<TextAnimationPlayer>()
        .Field("bounceAmplitude", &TextAnimationPlayer::bounceAmplitude)
        .Field("bounceFrequency", &TextAnimationPlayer::bounceFrequency)
        .Field("bouncePhasePerLetter", &TextAnimationPlayer::bouncePhasePerLetter)
        .Field("lettersPerSecond", &TextAnimationPlayer::lettersPerSecond);
}
