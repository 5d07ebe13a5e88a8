/*
 * Keeps a table of named answer functions, filled from C++ and called by the page's script through
 * one exported C function.
 */
#include "platform/backend/web/browser/PageHooks.h"

#include <emscripten/emscripten.h>

#include <map>

namespace bt::web {

namespace {

// Built on first use, so a name can be exposed even during static initialisation. std::less<> lets
// find take a string_view without making a string.
std::map<std::string, PageQuery, std::less<>>& PageQueries() {
    static std::map<std::string, PageQuery, std::less<>> queries;
    return queries;
}

}  // namespace

void ExposeToPage(const std::string& name, PageQuery answer) { PageQueries()[name] = std::move(answer); }

}  // namespace bt::web

// Valid until the next call; "null" for a name nothing answers.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bt_page_query(const char* name, const char* argument) {
    static std::string answer;
    const auto& queries = bt::web::PageQueries();
    const auto found = queries.find(std::string_view(name ? name : ""));
    answer = found == queries.end() ? "null" : found->second(argument ? argument : "");
    return answer.c_str();
}
