#pragma once
// The game's XML data file: one path, one document, and create / add / read / update / delete
// passes that each hand the document to a callback and, except reading, save it back.
#include <functional>
#include <string>

#include "platform/xml/XmlDocument.h"

class XML {
public:
    explicit XML(std::string path) : path(std::move(path)) {}

    // Loads the file into the document when there is one. A file that does not read as XML still
    // exists: its problem is logged and the document is left as it was.
    bool Exist();

    // Only for a new file: an existing one, even a broken one, is never overwritten.
    void Create(const std::function<void(bt::XmlDocument&)>& create);
    // These need a file that loads; otherwise nothing is called or saved (a broken file's problem
    // is logged, a missing file logs nothing).
    void Add(const std::function<void(bt::XmlDocument&)>& add);
    void Read(const std::function<void(const bt::XmlDocument&)>& read);
    void UpdateXML(const std::function<void(bt::XmlDocument&)>& update);
    void DeleteXML(const std::function<void(bt::XmlDocument&)>& remove);

private:
    enum class Loaded { Missing, Broken, Done };

    Loaded Load();
    void Change(const std::function<void(bt::XmlDocument&)>& change, const char* verb);

    std::string path;
    bt::XmlDocument xml;
};
