/*
 * Points the active arrow, if any, here when S goes down, not up.
 */
#include "ui/tutorial/ArrowTest.h"

#include "platform/input/Input.h"
#include "ui/tutorial/Arrow.h"

void ArrowTest::OnKey(const bt::KeyEvent& event) {
    if (!event.down || event.key != bt::Key::S) return;
    if (Arrow* arrow = Arrow::Active()) arrow->SetTarget(&GetGameObject());
}
