/*
 * Finds the text field that has the focus and returns its text and rectangle, or nullopt without
 * an event system or a focused field.
 */
#include "app/session/FocusedField.h"

#include <array>

#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectLayout.h"

std::optional<FocusedFieldView> FocusedField() {
    const bt::EventSystem* events = bt::EventSystem::Current();
    const bt::InputField* field = events ? events->FocusedField() : nullptr;
    if (!field) return std::nullopt;
    const auto* layout = field->GetGameObject().GetComponent<bt::RectLayout>();
    // Without a layout the text is still reported, with a default rectangle.
    if (!layout) return FocusedFieldView{bt::Rect{}, field->Text()};
    std::array<bt::Vector3, 4> corners;
    layout->GetWorldCorners(corners);
    return FocusedFieldView{bt::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y),
                            field->Text()};
}
