/*
 * Loads the settings from local storage once and afterwards writes the whole store back when a
 * frame changed something. Two JavaScript functions make the storage calls and answer with
 * allocated C strings, which TakeText copies and frees. `unsaved` makes EndFrame write even
 * without new changes, and `failing` keeps repeated refusals to one log line.
 */
#include "platform/backend/web/browser/BrowserSettingsStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/backend/web/SettingsCodec.h"
#include "platform/log/Log.h"

namespace bt::web {

namespace {

// A new C string: 'A' when nothing is stored, 'V' and the stored text, or 'R' and why the browser
// refused.
EM_JS(char*, bt_storage_read, (const char* key), {
    var answer;
    try {
        // Merely reaching for localStorage can throw when the browser blocks it, so that happens
        // inside the try as well.
        var value = window.localStorage.getItem(UTF8ToString(key));
        answer = value === null ? 'A' : 'V' + value;
    } catch (e) {
        answer = 'R' + e;
    }
    var size = lengthBytesUTF8(answer) + 1;
    var text = _malloc(size);
    stringToUTF8(answer, text, size);
    return text;
});

// Null when written, else a new C string saying why not.
EM_JS(char*, bt_storage_write, (const char* key, const char* value, int length), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value, length));
        return 0;
    } catch (e) {
        var answer = String(e);
        var size = lengthBytesUTF8(answer) + 1;
        var text = _malloc(size);
        stringToUTF8(answer, text, size);
        return text;
    }
});

// Takes ownership of a string from _malloc, so each answer must pass through here once. Null gives
// an empty string.
std::string TakeText(char* text) {
    std::string taken = text ? text : "";
    std::free(text);
    return taken;
}

}  // namespace

std::unique_ptr<BrowserSettingsStore> BrowserSettingsStore::Open(std::string storageKey) {
    std::unique_ptr<BrowserSettingsStore> store(new BrowserSettingsStore(storageKey));
    const std::string source = "browser storage \"" + storageKey + "\"";
    const std::string read = TakeText(bt_storage_read(storageKey.c_str()));
    if (read.empty() || read[0] == 'R') {
        Log::Error(source + " is refused by the browser (" + (read.empty() ? "no answer" : read.substr(1)) +
                   "): progress lasts until the page closes");
        // Keeps the first refused write from being logged as a second error, and lets a later
        // success be reported.
        store->failing = true;
        return store;
    }
    if (read[0] == 'V') {
        std::string problem;
        if (!DecodeSettings(std::string_view(read).substr(1), source, *store, problem)) {
            // The next write replaces the text under the main key, so the unreadable text is
            // copied to another key first.
            const std::string aside = storageKey + ".corrupt";
            std::string moved = TakeText(bt_storage_write(aside.c_str(), read.data() + 1,
                                                          static_cast<int>(read.size() - 1)));
            Log::Error(source + " holds no readable settings (" + problem + "): " +
                       (moved.empty() ? "kept as \"" + aside + "\"" : "it could not be kept aside (" + moved + ")") +
                       ", and the game starts afresh");
            // Has the fresh store written at the next EndFrame although nothing in it has changed.
            store->unsaved = true;
        }
    }
    // Decoding goes through the ordinary setters; changes they recorded are dropped so that
    // loading alone does not cause a write.
    store->ForgetChanges();
    return store;
}

BrowserSettingsStore::~BrowserSettingsStore() {
    if (unsaved || !PendingChanges().Empty()) Write();
}

void BrowserSettingsStore::EndFrame() {
    if (PendingChanges().Empty() && !unsaved) return;
    // The changes can be forgotten before the write because Write encodes the whole store, and a
    // refusal sets `unsaved` for the next frame.
    ForgetChanges();
    Write();
}

void BrowserSettingsStore::Write() {
    EncodeSettings(*this, text);
    char* refused = bt_storage_write(storageKey.c_str(), text.data(), static_cast<int>(text.size()));
    unsaved = refused != nullptr;
    if (!refused) {
        if (failing) Log::Info("browser storage \"" + storageKey + "\" takes the settings again");
        failing = false;
        return;
    }
    const std::string why = TakeText(refused);
    if (!failing)
        Log::Error("browser storage \"" + storageKey + "\" refused the settings (" + why +
                   "): they are kept in memory and written again each frame");
    failing = true;
}

}  // namespace bt::web
