/*
 * Gathers touch, mouse and key events from browser callbacks into a queue and replays them into
 * Input at each Poll. Positions stay in CSS pixels until then and are scaled with the metrics of
 * that moment, which must hold nonzero sizes. The HTML text box goes another way: its listeners
 * set flags in Module.btTextBox, and UpdateTextBox reads them and sends the difference to the game
 * through TextBoxSync.
 */
#include "platform/backend/web/browser/WebInputSource.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string_view>

#include "platform/backend/web/WebKeys.h"

namespace bt::web {

namespace {

constexpr const char* kInputCanvas = "#canvas";

// The text box: the page's <input id="textbox"> (made here if the page has none) and what its
// listeners saw since the last look. Its keys stay in it, away from the game's key handler.
EM_JS(void, bt_textbox_install, (), {
    var box = document.getElementById('textbox');
    if (!box) {
        box = document.createElement('input');
        box.id = 'textbox';
        box.type = 'text';
        document.body.appendChild(box);
    }
    box.style.display = 'none';
    var state = {box : box, changed : false, confirmed : false, composing : false};
    Module.btTextBox = state;
    box.addEventListener('compositionstart', function() { state.composing = true; });
    box.addEventListener('compositionend', function() {
        state.composing = false;
        // Input events during composition are ignored, so the finished text is marked as a change
        // here.
        state.changed = true;
    });
    box.addEventListener('input', function(e) {
        if (!e.isComposing) state.changed = true;
    });
    box.addEventListener('keydown', function(e) {
        e.stopPropagation();
        // While an input method composes, Enter accepts its suggestion and must not confirm the
        // box. Browsers report keyCode 229 for a key the input method has taken.
        if (e.key === 'Enter' && !e.isComposing && e.keyCode !== 229) {
            e.preventDefault();
            // Forces one more read of the value before bt_textbox_confirmed lets the confirmation
            // through.
            state.changed = true;
            state.confirmed = true;
        }
    });
    box.addEventListener('keyup', function(e) { e.stopPropagation(); });
});

EM_JS(void, bt_textbox_show, (double left, double top, double width, double height, int opening, const char* text,
                               int length), {
    var state = Module.btTextBox;
    var box = state.box;
    box.style.left = left + 'px';
    box.style.top = top + 'px';
    box.style.width = width + 'px';
    box.style.height = height + 'px';
    box.style.fontSize = Math.max(12, Math.round(height * 0.55)) + 'px';
    if (opening) {
        box.value = length > 0 ? UTF8ToString(text, length) : "";
        // Setting the value from script fires no input event, so these flags can only be left over
        // from an earlier opening.
        state.changed = false;
        state.confirmed = false;
        box.style.display = 'block';
        // Comes after the box is displayed, since a hidden element cannot take the focus.
        box.focus({preventScroll : true});
    }
});

EM_JS(void, bt_textbox_hide, (), {
    var box = Module.btTextBox.box;
    box.blur();
    box.style.display = 'none';
});

// The box's value in UTF-8 bytes; written into `into` when it fits with its terminator. -1 while
// nothing changed since the last whole read, or while the input method is still composing.
EM_JS(int, bt_textbox_read, (char* into, int capacity), {
    var state = Module.btTextBox;
    if (!state.changed || state.composing) return -1;
    var size = lengthBytesUTF8(state.box.value);
    if (size + 1 <= capacity) {
        // Only a full copy clears `changed`; otherwise just the size goes back, and the caller can
        // grow its buffer and ask again.
        stringToUTF8(state.box.value, into, capacity);
        state.changed = false;
    }
    return size;
});

// Reports a confirmation once, and holds it back while a change is unread, so that Return cannot
// overtake the text it confirms.
EM_JS(int, bt_textbox_confirmed, (), {
    var state = Module.btTextBox;
    if (!state.confirmed || state.changed) return 0;
    state.confirmed = false;
    return 1;
});

WebInputSource& SourceOf(void* data) { return *static_cast<WebInputSource*>(data); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    const FingerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? FingerPhase::Down
                              : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? FingerPhase::Move
                              : type == EMSCRIPTEN_EVENT_TOUCHEND  ? FingerPhase::Up
                                                                   : FingerPhase::Cancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that did nothing; without this test, lifting one finger
        // would end the others too.
        if (!touch.isChanged) continue;
        SourceOf(data).Queue({.kind = WebInputSource::EventKind::Finger,
                              .phase = phase,
                              .finger = touch.identifier,
                              .x = static_cast<double>(touch.targetX),
                              .y = static_cast<double>(touch.targetY)});
    }
    // Taken: no scrolling, zooming, or mouse events made from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    // Only the main button presses or releases the pointer. Moves pass whatever the field says,
    // since no button causes them.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const auto kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebInputSource::EventKind::MouseDown
                      : type == EMSCRIPTEN_EVENT_MOUSEUP ? WebInputSource::EventKind::MouseUp
                                                         : WebInputSource::EventKind::MouseMove;
    SourceOf(data).Queue({.kind = kind, .x = static_cast<double>(event->targetX), .y = static_cast<double>(event->targetY)});
    // True cancels the browser's default for a press, such as starting a selection.
    return kind == WebInputSource::EventKind::MouseDown ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    const std::optional<Key> key = KeyFromCode(event->code);
    if (!key) return EM_FALSE;
    // A held key sends keydown again and again; only the first one is queued.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && event->repeat) return EM_TRUE;
    SourceOf(data).Queue({.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? WebInputSource::EventKind::KeyDown
                                                                   : WebInputSource::EventKind::KeyUp,
                          .key = *key});
    // The browser keeps its own keys (reload, zoom, developer tools); the page does not scroll.
    const bool scrolls = *key == Key::Space || *key == Key::Tab || *key == Key::Backspace ||
                         (*key >= Key::PageUp && *key <= Key::RightArrow);
    // The range above depends on the order of Key: whatever lies from PageUp to RightArrow loses
    // its browser default.
    return scrolls ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebInputSource::WebInputSource() {
    pending.reserve(256);
    // Sized rather than reserved, because the JavaScript writes straight into these bytes and
    // takes size() as its capacity.
    boxValue.resize(256);
    bt_textbox_install();
    // Each callback gets `this` as its data, so the object must stay at one address while the
    // listeners are registered.
    emscripten_set_touchstart_callback(kInputCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kInputCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kInputCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kInputCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kInputCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kInputCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kInputCanvas, this, EM_TRUE, OnMouse);
    // Keys bubble up to the window: those typed into the text box stop there and stay its own.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
}

WebInputSource::~WebInputSource() {
    // Otherwise the browser would go on calling back with a pointer to a destroyed object.
    emscripten_html5_remove_all_event_listeners();
}

Vector2 WebInputSource::ToScreen(double x, double y) const {
    // CSS y runs down from the top, screen y up from the bottom. With a 400 by 300 CSS canvas
    // drawn at 800 by 600, (100, 50) becomes x = 200 and y = 600 - 100 = 500.
    const double scaleX = metrics.drawableWidth / metrics.cssWidth;
    const double scaleY = metrics.drawableHeight / metrics.cssHeight;
    return {static_cast<float>(x * scaleX), static_cast<float>(metrics.drawableHeight - y * scaleY)};
}

void WebInputSource::Poll(int /*frame*/, Input& input) {
    // Goes before the queue, so a Return held since the last Poll is released ahead of newer key
    // events.
    UpdateTextBox(input);
    for (const Event& event : pending) {
        switch (event.kind) {
            case EventKind::Finger:
                fingers.Apply(event.phase, event.finger, ToScreen(event.x, event.y), input);
                break;
            case EventKind::MouseDown:
                input.PointerPress(ToScreen(event.x, event.y));
                break;
            case EventKind::MouseMove:
                input.PointerMove(ToScreen(event.x, event.y));
                break;
            case EventKind::MouseUp:
                // Moves first, so the pointer is let go where the button came up.
                input.PointerMove(ToScreen(event.x, event.y));
                input.PointerRelease();
                break;
            case EventKind::KeyDown:
                input.KeyPress(event.key);
                break;
            case EventKind::KeyUp:
                input.KeyRelease(event.key);
                break;
        }
    }
    pending.clear();
}

void WebInputSource::UpdateTextBox(Input& input) {
    // Return is pressed in one Poll and released in the next. Doing this before the target check
    // means a closing box cannot leave it down.
    if (returnHeld) {
        input.KeyRelease(Key::Return);
        returnHeld = false;
    }
    const std::optional<TextTarget> target = textTarget ? textTarget() : std::nullopt;
    if (!target) {
        if (boxShown) bt_textbox_hide();
        boxShown = false;
        // A confirmation not yet sent must not carry over to the next field that opens.
        confirmPending = false;
        return;
    }
    const Rect& box = target->box;
    const bool moved = !boxShown || !(box == boxAt);
    if (moved) {
        // The reverse of ToScreen: on a canvas 600 pixels high shown at 300 CSS pixels, a box with
        // YMax 500 gets its top at (600 - 500) * 0.5 = 50.
        const double toCssX = metrics.cssWidth / metrics.drawableWidth;
        const double toCssY = metrics.cssHeight / metrics.drawableHeight;
        // Only a box that opens takes the field's text and the focus; one that moves keeps its own.
        bt_textbox_show(box.XMin() * toCssX, (metrics.drawableHeight - box.YMax()) * toCssY, box.width * toCssX,
                        box.height * toCssY, boxShown ? 0 : 1, target->text.data(),
                        static_cast<int>(target->text.size()));
        if (!boxShown) {
            sync.Start(target->text);
            // The read below gives -1 until the user edits, so starting from the field's own text
            // leaves Step nothing to send.
            boxText.assign(target->text);
        }
        boxShown = true;
        boxAt = box;
    }
    int size = bt_textbox_read(boxValue.data(), static_cast<int>(boxValue.size()));
    // A value of 300 bytes needs 301 with its terminator, so a buffer of 256 grows to 301 and the
    // second read fills it.
    if (size >= 0 && static_cast<std::size_t>(size) + 1 > boxValue.size()) {
        boxValue.resize(static_cast<std::size_t>(size) + 1);
        size = bt_textbox_read(boxValue.data(), static_cast<int>(boxValue.size()));
    }
    // Asked after the read, because an unread change holds the confirmation back; this way text
    // and confirmation can arrive in the same Poll.
    if (bt_textbox_confirmed()) confirmPending = true;
    if (size >= 0) boxText.assign(boxValue.data(), static_cast<std::size_t>(size));
    const bool level = sync.Step(boxText, input);
    // Return waits until the field holds the whole text; `confirmPending` keeps it for a later
    // Poll when Step needs more than one.
    if (level && confirmPending) {
        input.KeyPress(Key::Return);
        returnHeld = true;
        confirmPending = false;
    }
}

}  // namespace bt::web
